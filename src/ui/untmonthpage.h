#pragma once
// TMonthPage: the month page "月历" of the main window. A calendar picture of
// one month with the day pillars, lunar dates and terms, the month's terms
// beside it and the five pillars of the chosen moment. Its own inputs hold the
// moment it shows; 同步日历 hands them to the day page.
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "astro/datetimerec.h"
#include "calendar/yidateex.h"
#include "ui/app.h"
#include "ui/clock.h"
#include "ui/qtcanvas.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace kesu::ui {

class PictureLabel;
class UpDown;

// The colour that marks the days of the user's own dates (我的日子).
inline constexpr platform::Rgb kMyDateMark = 0x9933CC;

class TMonthPage : public QWidget {
  Q_OBJECT

 public:
  TMonthPage(Program& program, ClockSource clock, QWidget* parent = nullptr);

  // The picture's place and size in the page's client height, and its font.
  void LayoutMonthPicture(int fontSize, int clientHeight);
  // Fills the inputs (the hours as the day page names them) and shows the
  // month of a civil moment.
  void InitMonthPage(const DateTimeRec& astronomical, const QStringList& hourNames);
  // Shows the month of a civil moment (同步月历).
  void ShowMonthOf(const DateTimeRec& astronomical);
  // The title's font follows the page's scale.
  void Rescaled(const QFont& windowFont, double factor);
  // Tab order and the screen reader's names of the page's controls.
  void SetKeyboardOrder();
  // Called when 同步日历 is pressed: the day page takes the inputs.
  std::function<void(const QString& yearText, int monthIndex, int dayIndex, int hour, int minute)> dayRequested;

  void LoadYearTerms();
  void ClampMonthDay();
  int DaysIfValid(const DateTimeRec& astronomical);
  void DrawMonth();
  void ShowMonthTitles();
  static int FitFontSize(platform::Canvas& canvas, int size, const std::string& text, int width);
  QtCanvas& MonthCanvas() { return monthCanvas_; }
  int FirstColumn() const { return firstColumn_; }
  int DaysInMonth() const { return daysInMonth_; }
  const DateTimeRec& MonthDate() const { return monthDate_; }
  void Img1MouseDown(int x, int y);
  void BitBtn1Click();
  void BitBtn2Click();
  void UdYearClick();
  void EdtYearKeyPress();
  void sbtnnowClick();
  void BtoSyncDayClick();

 private:
  void BuildPage();
  int MonthYearInput(int fallback) const;
  void SetMonthYear(int historical);
  // The inputs as a moment (astronomical year); the year as given.
  DateTimeRec InputMoment(int astronomicalYear) const;

  Program& program_;
  ClockSource clock_;
  QtCanvas monthCanvas_;
  DateTimeRec monthDate_;
  int daysInMonth_ = 0;
  int firstColumn_ = 0;
  TermEntry termSlots_[3];
  std::vector<TermEntry> yearTerms_;
  int monthFontSize_ = 21;

 public:
  // The controls, named as the window's objects are.
  QLineEdit* labxiao = nullptr;
  PictureLabel* Img1 = nullptr;
  QLabel* labtitle = nullptr;
  QToolButton* sbtnnow = nullptr;
  QPushButton* BitBtn1 = nullptr;
  QPushButton* BitBtn2 = nullptr;
  QLineEdit* EdtYear = nullptr;
  UpDown* UdYear = nullptr;
  QComboBox* cbom2 = nullptr;
  QComboBox* cbod2 = nullptr;
  QComboBox* cbos = nullptr;
  QComboBox* cbomin = nullptr;
  QPlainTextEdit* memjie1 = nullptr;
  QLabel* memgz = nullptr;
  QPushButton* BtoSyncDay = nullptr;
};

}  // namespace kesu::ui
