#pragma once
// TFrmMain: the main window. The day page "日历" with its inputs, picture,
// texts and hour table, the month page "月历", the menus, the one-second
// clock and the window state in dat/kesu.ini.
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "almanac/kesus.h"
#include "almanac/places.h"
#include "platform/daypage.h"
#include "platform/inifile.h"
#include "ui/app.h"
#include "ui/clock.h"
#include "ui/qtcanvas.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QTableWidget;
class QLineEdit;
class QTimer;
class QToolButton;
class QWidget;

namespace kesu::ui {

class TFrmMain;
class PageScaler;
class PictureLabel;
class WindowPlacement;
class UpDown;

// The day page's widgets as the almanac's view: the picture and the text controls.
class DayPageWidgets : public platform::DayPageView {
 public:
  explicit DayPageWidgets(TFrmMain& window) : window_(window) {}
  platform::Canvas& Page() override;
  void SetText(platform::DayTarget target, const std::string& text) override;
  void SetHint(platform::DayTarget target, const std::string& text) override;
  void SetHourCell(int row, int column, const std::string& text) override;

 private:
  TFrmMain& window_;
};

class TFrmMain : public QMainWindow {
  Q_OBJECT
  friend class DayPageWidgets;

 public:
  TFrmMain(Program& program, ClockSource clock, QWidget* parent = nullptr);
  ~TFrmMain() override;

  // --- operations of the day page -----------------------------------------
  void FillInputLists();
  void FillYearList(int historicalYear);
  void ReadDayInputs(int seconds);
  void ComputeDay();
  void LayoutHourGrid();
  void CboProvClick(bool fromUser);

  // --- what tests and the screenshot read ---------------------------------
  const almanac::MomentRequest& LastRequest() const { return lastRequest_; }
  double RunningJulianDay() const { return runningJulianDay_; }
  int Seconds() const { return seconds_; }
  almanac::CKesus& Almanac() { return *almanac_; }
  QtCanvas& DayCanvas() { return canvas_; }
  float CityLongitude(int i) const { return cityLongitudes_.at(static_cast<size_t>(i)); }
  float CityLatitude(int i) const { return cityLatitudes_.at(static_cast<size_t>(i)); }
  // The hour omen text of a row 1..12 of the hour table.
  QString HourOmens(int row) const;
  // Shows a moment as if typed into the inputs (the screenshot's --at).
  void ShowMoment(const DateTimeRec& civil);
  // Finds a place of the current province by part of its name (the ">" button
  // without its dialog); true when one was chosen.
  bool FindPlace(const QString& typed);

  // Runs the start-up sequence now (it otherwise runs when first shown).
  void StartUp();
  // The page's scale against its design (the font step's layout): the page
  // follows the window's size.
  double PageScale() const;
  WindowPlacement& Placement() { return *placement_; }

  // --- the month page ---------------------------------------------------------
  void LayoutMonthPicture(int fontSize);
  void InitMonthPage(const DateTimeRec& historical);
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
  void Button2Click();

  // --- the File menu ------------------------------------------------------------
  void Mf_copyClick();
  void Mf_saveClick();
  void Mf_printClick();
  // The print question (a message box); tests answer it themselves.
  std::function<bool()> askPrint;
  int picturesTaken = 0;

 public slots:
  void Timer1Timer();
  void BtnNextClick();
  void BtnPrevClick();
  void BtnNextHClick();
  void BtnPrevHClick();
  void SbtonowClick();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildDayPage(QWidget* page);
  void BuildInputPanel(QWidget* page);
  void BuildMenus();
  void SetKeyboardOrder();
  void FitPageHeight();
  void BuildSkinMenu();
  void SkinClicked(QAction* action);
  void LoadWindowState();
  void SaveWindowState();
  void PlaceWindow();
  void PageScaled(double factor);
  void Step(double days, bool setHour);
  void SetInputs(const DateTimeRec& astronomical);
  bool ReadYear(int& historical) const;
  void YearMessage();
  void RefreshPicture();
  void DrawClock(const DateTimeRec& r);
  void SelectHourRow();
  void GridHourMouseDown(int row);
  void SpeedButton1Click();
  void OpenSettings();
  void OnInputChanged();
  void BuildMonthPage(QWidget* page);
  int MonthYearInput(int fallback) const;
  void SetMonthYear(int historical);

  Program& program_;
  ClockSource clock_;
  QtCanvas canvas_;
  DayPageWidgets view_;
  std::unique_ptr<almanac::CKesus> almanac_;
  std::unique_ptr<platform::IniFile> stateFile_;
  // The places list, read once when first needed.
  const almanac::Places& PlacesList();
  std::unique_ptr<almanac::Places> places_;
  WindowPlacement* placement_ = nullptr;
  PageScaler* pageScaler_ = nullptr;
  std::vector<float> cityLongitudes_;
  std::vector<float> cityLatitudes_;
  almanac::MomentRequest lastRequest_;
  double runningJulianDay_ = 0;
  int seconds_ = 0;
  bool started_ = false;

  QtCanvas monthCanvas_;
  DateTimeRec monthDate_;
  int daysInMonth_ = 0;
  int firstColumn_ = 0;
  TermEntry termSlots_[3];
  std::vector<TermEntry> yearTerms_;
  int monthFontSize_ = 21;

 public:
  // The controls, named as the window's objects are.
  QTabWidget* PageControl1 = nullptr;
  QWidget* TabDay = nullptr;
  QWidget* TabMonth = nullptr;
  QScrollArea* ScrollBox1 = nullptr;
  QLabel* img = nullptr;
  QLabel* PanGanZhi = nullptr;
  QLabel* PanRiShen = nullptr;
  QLabel* stxtganzhi = nullptr;
  QLabel* stxtrishen = nullptr;
  QLabel* stxtchong = nullptr;
  QLabel* stxtsanyuan = nullptr;
  QLabel* stxtrenshen = nullptr;
  QLabel* stxtjin = nullptr;
  QLabel* StxtPengZu = nullptr;
  QLabel* StxtTaiShen = nullptr;
  QLabel* StxtMeng = nullptr;
  QLabel* stxtji = nullptr;
  QLabel* stxtxiong = nullptr;
  QTableWidget* GridHour = nullptr;
  QPlainTextEdit* Memo1 = nullptr;
  QPlainTextEdit* MeoOther = nullptr;
  QPlainTextEdit* MeoZiWu = nullptr;
  QWidget* PanInput = nullptr;
  QComboBox* cboy = nullptr;
  QComboBox* cbom = nullptr;
  QComboBox* cbod = nullptr;
  QComboBox* CboHour = nullptr;
  QComboBox* CboMinute = nullptr;
  QToolButton* Sbtonow = nullptr;
  QPushButton* BtnNext = nullptr;
  QPushButton* BtnPrev = nullptr;
  QPushButton* BtnNextH = nullptr;
  QPushButton* BtnPrevH = nullptr;
  QPushButton* Button2 = nullptr;
  QCheckBox* ChkSun = nullptr;
  QComboBox* CboProv = nullptr;
  QComboBox* CboCity = nullptr;
  QToolButton* SpeedButton1 = nullptr;
  QTimer* Timer1 = nullptr;
  QMenu* Opt_Skin = nullptr;
  // The month page.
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
