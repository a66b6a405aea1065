#pragma once
// TFrmWhy: "宜忌缘由", a small text window that tells why a day suits or avoids
// an activity: the gods of the day and the clauses of 卷十 behind the verdict
// (search::ExplainActivity). A box offers the day's other activities. Opened by
// a click on an activity of 今日宜/今日忌 on the day page or on a result line
// of the year search; it closes itself when its parent closes. The day page
// keeps one open and shows each click's activity in it.
#include <QDialog>
#include <QStringList>
#include <functional>

#include "search/searchday.h"

class QComboBox;
class QLabel;
class QMouseEvent;
class QPlainTextEdit;

namespace kesu::ui {

class TFrmWhy : public QDialog {
  Q_OBJECT

 public:
  // The day as the day page asks for it; names are offered in the box (the
  // day's 宜 and 忌 come first), selected is shown first.
  TFrmWhy(const search::DayRequest& day, const QStringList& names, const QString& selected, QWidget* parent = nullptr);

  // Shows the reason for one activity.
  void ShowActivity(const QString& name);
  // Shows another day (or the same day's other activity), as when opened.
  void ShowDay(const search::DayRequest& day, const QStringList& names, const QString& selected);

  QLabel* LblActivity = nullptr;
  QComboBox* CboActivity = nullptr;
  QPlainTextEdit* MemoWhy = nullptr;

 private:
  search::DayRequest day_;
};

// The activity names of a text of 今日宜/今日忌 ("今日宜：祭祀-入学" or with
// "\r\n" lines before it), in order.
QStringList ActivitiesOfDayText(const QString& text);

// The activity under a point of a label showing such a text, "" when the point
// is on none (a StaticText's lines are measured as it draws them).
QString ActivityAt(const QWidget* label, const QPoint& point);

// Makes a click on an activity of the two day-page texts open TFrmWhy for the
// day that dayOf gives at that time.
void InstallWhyClicks(QWidget* window, QWidget* goodBox, QWidget* badBox, std::function<search::DayRequest()> dayOf);

}  // namespace kesu::ui
