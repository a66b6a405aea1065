#pragma once
// TDayPage: the day page "日历" of the main window. It owns its controls, the
// day picture and the almanac of the day shown, and the user's moment: one
// civil date and time (with the clock's seconds) that the five date inputs
// show, that the steps, the clock and "now" move, and from which the page is
// computed.
#include <QFont>
#include <QWidget>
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

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QTableWidget;
class QToolButton;

namespace kesu::ui {

class TDayPage;

// The bold font of the page's captions (干支, 日神, the month page's title):
// three points above the window's, at the page's scale.
QFont PanelFont(const QFont& windowFont, double scale);

// The day page's widgets as the almanac's view: the picture and the text controls.
class DayPageWidgets : public platform::DayPageView {
 public:
  explicit DayPageWidgets(TDayPage& page) : page_(page) {}
  platform::Canvas& Page() override;
  void SetText(platform::DayTarget target, const std::string& text) override;
  void SetHint(platform::DayTarget target, const std::string& text) override;
  void SetHourCell(int row, int column, const std::string& text) override;

 private:
  TDayPage& page_;
};

class TDayPage : public QWidget {
  Q_OBJECT
  friend class DayPageWidgets;

 public:
  TDayPage(Program& program, ClockSource clock, QWidget* parent = nullptr);
  ~TDayPage() override;

  // --- start and stop -------------------------------------------------------
  // Fills the lists and shows the stored place and moment (or now, as the
  // start-date setting says); returns that moment, where the month page starts.
  DateTimeRec Load(platform::IniFile& state, bool startAtStoredDate);
  void Save(platform::IniFile& state) const;
  // After the font step: the picture takes its (scaled) box, the page is
  // prepared at the window's font size.
  void PreparePicture(int fontPointSize);
  // The boxes were scaled: the picture and the hour table follow.
  void Rescaled(double factor);

  // --- the user's moment ----------------------------------------------------
  // The civil moment shown (astronomical year); the clock's seconds.
  const DateTimeRec& Moment() const { return moment_; }
  int Seconds() const { return seconds_; }
  // The Julian day the clock runs on (the moment and three seconds, so whole
  // minutes survive the round trip).
  double RunningJulianDay() const;
  // Shows a moment as if typed into the inputs (the screenshot's --at).
  void ShowMoment(const DateTimeRec& civil);
  // Shows the month page's inputs (同步日历): the year as typed there.
  void ShowInputs(const QString& yearText, int monthIndex, int dayIndex, int hour, int minute);
  // One second of the clock: the picture's clock, and a new minute recomputes.
  void Tick();

  // --- operations of the page -------------------------------------------------
  void FillInputLists();
  void FillYearList(int historicalYear);
  void ReadDayInputs(int seconds);
  void ComputeDay();
  void LayoutHourGrid();
  void CboProvClick(bool fromUser);
  // Finds a place of the current province by part of its name (the ">" button
  // without its dialog); true when one was chosen.
  bool FindPlace(const QString& typed);
  void BtnNextClick();
  void BtnPrevClick();
  void BtnNextHClick();
  void BtnPrevHClick();
  void SbtonowClick();

  // --- what the windows, tests and the screenshot read ------------------------
  const almanac::MomentRequest& LastRequest() const { return lastRequest_; }
  almanac::CKesus& Almanac() { return *almanac_; }
  QtCanvas& DayCanvas() { return canvas_; }
  float CityLongitude(int i) const { return cityLongitudes_.at(static_cast<size_t>(i)); }
  float CityLatitude(int i) const { return cityLatitudes_.at(static_cast<size_t>(i)); }
  // The hour omen text of a row 1..12 of the hour table.
  QString HourOmens(int row) const;
  // Tab order and the screen reader's names of the page's controls.
  void SetKeyboardOrder();
  // Called with the moment shown when 同步月历 is pressed.
  std::function<void()> monthRequested;

 private:
  void BuildPage();
  void BuildInputPanel();
  void Step(double days, bool setHour);
  void SetInputs(const DateTimeRec& astronomical);
  bool ReadYear(int& historical) const;
  void YearMessage();
  void RefreshPicture();
  void DrawClock(const DateTimeRec& r);
  void SelectHourRow();
  void GridHourMouseDown(int row);
  void SpeedButton1Click();
  void OnInputChanged();
  // Names the user's own dates of the day shown.
  void ShowMyDates();
  const almanac::Places& PlacesList();
  almanac::MomentRequest RequestAt(const DateTimeRec& moment) const;
  // In clock time: refuses a clock time that never happened and asks which of
  // a repeated one is meant (the answer kept for that reading); false when
  // there is nothing to show.
  bool ResolveClockTime(almanac::MomentRequest& r);

  Program& program_;
  ClockSource clock_;
  QtCanvas canvas_;
  DayPageWidgets view_;
  std::unique_ptr<almanac::CKesus> almanac_;
  // The places list, read once when first needed.
  std::unique_ptr<almanac::Places> places_;
  std::vector<float> cityLongitudes_;
  std::vector<float> cityLatitudes_;
  almanac::MomentRequest lastRequest_;
  DateTimeRec moment_;
  int seconds_ = 0;
  // The reading of a repeated clock time last chosen, and the choice.
  std::string foldZone_;
  DateTimeRec foldMoment_;
  uint8_t fold_ = 0;
  double scale_ = 1.0;

 public:
  // The controls, named as the window's objects are.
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
  QCheckBox* ChkClock = nullptr;  // 钟表: the inputs are the clock time of the place
  QComboBox* CboProv = nullptr;
  QComboBox* CboCity = nullptr;
  QToolButton* SpeedButton1 = nullptr;
  QLabel* stxtMyDates = nullptr;  // the user's own dates of the day
};

}  // namespace kesu::ui
