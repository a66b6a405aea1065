#pragma once
// TFrmMain: the main window, a shell round its two pages. The day page "日历"
// (TDayPage) and the month page "月历" (TMonthPage) own their controls and
// moments; the window holds the tabs, the menus, the one-second clock, the
// skins, the window's place and size, and the state file dat/kesu.ini.
#include <QMainWindow>
#include <functional>
#include <memory>

#include "platform/inifile.h"
#include "ui/app.h"
#include "ui/clock.h"

class QAction;
class QLabel;
class QMenu;
class QTabWidget;
class QTimer;

namespace kesu::ui {

class PageScaler;
class TDayPage;
class TMonthPage;
class WindowPlacement;

class TFrmMain : public QMainWindow {
  Q_OBJECT

 public:
  TFrmMain(Program& program, ClockSource clock, QWidget* parent = nullptr);
  ~TFrmMain() override;

  TDayPage& Day() { return *day_; }
  TMonthPage& Month() { return *month_; }

  // Runs the start-up sequence now (it otherwise runs when first shown).
  void StartUp();
  // Shows a moment on the day page as if typed into its inputs (--at).
  void ShowMoment(const DateTimeRec& civil);
  // The page's scale against its design (the font step's layout): the page
  // follows the window's size.
  double PageScale() const;
  WindowPlacement& Placement() { return *placement_; }
  // 同步月历: the month page shows the day page's moment.
  void Button2Click();
  // 同步日历: the day page shows the month page's inputs.
  void BtoSyncDayClick();
  // The tray's click: the window up, on the day page of now.
  void ShowToday();
  // 我的日子 (menu item Mt_mydates); the pages show the changes after it.
  void OpenMyDates();

  // --- the File menu ------------------------------------------------------------
  void Mf_copyClick();
  void Mf_saveClick();
  void Mf_printClick();
  // A note at the window's foot for a few seconds (a saved file's path).
  void ShowNote(const QString& text);
  QLabel* Note() const { return note_; }
  // The print question (a message box); tests answer it themselves.
  std::function<bool()> askPrint;
  int picturesTaken = 0;

 public slots:
  void Timer1Timer();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildMenus();
  void FitPageHeight();
  void BuildSkinMenu();
  void SkinClicked(QAction* action);
  void LoadWindowState();
  void SaveWindowState();
  void PlaceWindow();
  void PageScaled(double factor);
  void FollowPageScale(bool force);
  void OpenSettings();

  Program& program_;
  ClockSource clock_;
  std::unique_ptr<platform::IniFile> stateFile_;
  WindowPlacement* placement_ = nullptr;
  PageScaler* pageScaler_ = nullptr;
  bool started_ = false;
  // The menu bar's and tabs' font sizes as designed, and the scale the page's
  // fixed pixel sizes (those fonts, skin, drop-down arrows) were last fitted to.
  double menuPointSize_ = 0;
  double tabPointSize_ = 0;
  double fittedScale_ = 1;
  int designMenuHeight_ = 0;
  bool fitting_ = false;
  TDayPage* day_ = nullptr;
  TMonthPage* month_ = nullptr;
  QLabel* note_ = nullptr;
  QTimer* noteTimer_ = nullptr;

 public:
  // The controls, named as the window's objects are.
  QTabWidget* PageControl1 = nullptr;
  QWidget* TabDay = nullptr;
  QWidget* TabMonth = nullptr;
  QTimer* Timer1 = nullptr;
  QMenu* Opt_Skin = nullptr;
};

}  // namespace kesu::ui
