#pragma once
// TFrmMyDates: "我的日子", the user's own dates (birthdays, memorial days,
// anniversaries) that recur by the lunar or the solar calendar: the list to
// add, change and delete them, the rules, the coming days (30 days or a
// year) and the export to a calendar file. Every change is saved at once
// (mydates.ini in the data folder). Also the small helpers the day and month
// pages use to name and mark the dates of their days, and the login start.
#include <QDialog>
#include <QString>
#include <vector>

#include "almanac/mydates.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace kesu::ui {

// The occurrences of the user's dates on the days from..to (Gregorian), read
// from the file now; none when it cannot be read.
struct MyDayMark {
  DateTimeRec day;
  QString title;        // 妈妈 生日 · 虚岁七十
  QString description;  // 农历…, the note
};
std::vector<MyDayMark> MyDatesBetween(const DateTimeRec& from, const DateTimeRec& to);

// Starting in the tray when the user logs in: an XDG autostart entry
// (autostart/kesu.desktop in $XDG_CONFIG_HOME, ~/.config by default) that runs
// this program with --tray.
QString AutostartFile();
bool AutostartEnabled();
// Writes or removes the entry; false with why on failure.
bool SetAutostart(bool on, QString* why = nullptr);

class TFrmMyDates : public QDialog {
  Q_OBJECT

 public:
  // today: the day the coming days count from (Beijing time by default).
  explicit TFrmMyDates(QWidget* parent = nullptr, const DateTimeRec* today = nullptr);

  // Reads the file again and fills the lists.
  void Reload();
  const std::vector<almanac::MyDate>& Dates() const { return dates_; }

  // The controls, named as the window's objects are.
  QTableWidget* GridDates = nullptr;
  QLineEdit* EdtName = nullptr;
  QComboBox* CboKind = nullptr;
  QLineEdit* EdtLabel = nullptr;
  QComboBox* CboCalendar = nullptr;
  QCheckBox* ChkLeap = nullptr;
  QComboBox* CboMonth = nullptr;
  QComboBox* CboDay = nullptr;
  QLineEdit* EdtYear = nullptr;
  QCheckBox* ChkRemind = nullptr;
  QSpinBox* SpnBefore = nullptr;
  QLineEdit* EdtNote = nullptr;
  QPushButton* BtoAdd = nullptr;
  QPushButton* BtoSave = nullptr;
  QPushButton* BtoDelete = nullptr;
  QComboBox* CboLeapRule = nullptr;
  QComboBox* CboDay30Rule = nullptr;
  QComboBox* CboAgeRule = nullptr;
  QCheckBox* ChkNotify = nullptr;
  QCheckBox* ChkAutostart = nullptr;
  QComboBox* CboSpan = nullptr;
  QTableWidget* GridComing = nullptr;
  QSpinBox* SpnFrom = nullptr;
  QSpinBox* SpnTo = nullptr;
  QCheckBox* ChkAlarms = nullptr;
  QPushButton* BtoExport = nullptr;
  QLabel* LabStatus = nullptr;

  // The editor's fields as a date (id of the row chosen); false with why.
  bool EditedDate(almanac::MyDate& d, QString& why) const;
  void BtoAddClick();
  void BtoSaveClick();
  void BtoDeleteClick();
  // Writes the export to a file (asks for it when path is empty).
  bool ExportTo(QString path);

 private:
  void Build();
  void FillDays();
  void ShowDate(int row);
  void RulesChanged();
  void FillComing();
  void Say(const QString& text, bool error = false);

  DateTimeRec today_;
  std::vector<almanac::MyDate> dates_;
  almanac::MyDatesRules rules_;
  bool filling_ = false;
};

}  // namespace kesu::ui
