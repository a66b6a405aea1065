#pragma once
// TFrmSearchDay: "通用择日", the search of a lunar year for the days that suit
// chosen activities for a person. The inputs are checked here; the search
// itself is MSearchDay::SearchYear, which shows its result in RedtSearch
// (month headings in bold) and its progress in ProgSearch. The window stays
// responsive while a search runs, with its buttons disabled and closing put
// off until the search ends. "导出日历" saves the days found as an iCalendar
// file; a click on a result line tells why the day suits (TFrmWhy). Made for
// each use, shown modally; scaled by the interface font when shown.
#include <QDialog>
#include <memory>
#include <string>

#include "search/activities.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTextEdit;
class QWidget;

namespace kesu::almanac {
class CKesus;
}
namespace kesu::search {
class MSearchDay;
}

namespace kesu::ui {

class MUiFont;

class TFrmSearchDay : public QDialog {
  Q_OBJECT

 public:
  // The program's search object becomes this window's output until the
  // window is destroyed; the almanac gives the year on display. Neither is
  // owned; the font may be null.
  TFrmSearchDay(search::MSearchDay& search, almanac::CKesus& almanac, MUiFont* uiFont, QWidget* parent = nullptr);
  ~TFrmSearchDay() override;

  // Every activity name, each followed by one space (rebuilt when shown).
  const std::string& Vocabulary() const { return search::ActivityVocabulary(); }
  bool Searching() const { return searching_; }

  // The controls, named as the window's objects are.
  QWidget* Panel1 = nullptr;
  QLabel* LedtYearLabel = nullptr;
  QLineEdit* LedtYear = nullptr;
  QLabel* LedtAgeLabel = nullptr;
  QLineEdit* LedtAge = nullptr;
  QLabel* Label1 = nullptr;
  QPushButton* Button1 = nullptr;
  QLabel* EdtEventLabel = nullptr;
  QLineEdit* EdtEvent = nullptr;
  QCheckBox* ChkLoose = nullptr;
  QCheckBox* ChkSkipMine = nullptr;
  QPushButton* BtoSearch = nullptr;
  QPushButton* BtoExport = nullptr;
  QTextEdit* RedtSearch = nullptr;
  QProgressBar* ProgSearch = nullptr;

 public slots:
  // 查找: checks the inputs, then runs the search.
  void BtoSearchClick();
  // 事项: picks the activities from the list and searches at once.
  void Button1Click();
  // 导出日历: asks for a file and writes the days found to it.
  void BtoExportClick();
  // Writes the days of the last search as an iCalendar file; false when it
  // cannot be written.
  bool ExportTo(const QString& path);
  // Opens the reason window for the result line at a position of RedtSearch;
  // false when the line is no day.
  bool ShowWhyAt(int position);
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  class Output;
  void BuildControls();
  void FormShow();
  void LayOut();
  void SetBusy(bool busy);

  search::MSearchDay& search_;
  almanac::CKesus& almanac_;
  MUiFont* uiFont_;
  std::unique_ptr<Output> output_;
  bool shown_ = false;
  bool searching_ = false;
  bool closeWanted_ = false;
};

}  // namespace kesu::ui
