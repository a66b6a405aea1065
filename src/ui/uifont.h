#pragma once
// MUiFont: the interface font setting of set.ini ("iFontSizeVar",
// "bChangeMenuSize") applied to windows. A window gets its font size plus the
// step, and its controls grow or shrink with the text, so that the program
// stays readable on high-resolution screens. Font sizes are points; the
// measure of a size is the character "国" in "宋体".
#include <QFont>
#include <QImage>
#include <QSize>
#include <QList>
#include <QStringList>

class QWidget;

namespace kesu::ui {

// Sets a widget's font so that it survives a change of skin: a style sheet
// remembers each widget's font when it first styles it and puts that back.
void SetWidgetFont(QWidget* w, const QFont& font);

class MUiFont {
 public:
  // The steps the settings window offers: -10 .. +10, and the step it
  // recommends for the screen when that is beyond them. A step read from the
  // file is held to them, as a hand-edited huge one would make windows larger
  // than any screen (and size + step overflow).
  static constexpr int kStepLimit = 10;
  static int ClampStep(int step, int recommended);
  // The step the settings window recommends on the primary screen.
  static int SettingsWindowRecommendation();

  // Reads the two settings once: a changed setting counts from the next start.
  // Needs the application (and its fonts) to exist.
  MUiFont();

  int Step() const { return step_; }
  bool ChangeMenus() const { return changeMenus_; }

  // fx, fy := width and height of "国" at size + step over those at size.
  // False, with fx and fy untouched, when size + step is outside 3..100.
  bool ScaleFactors(int size, double& fx, double& fy);

  // Scales the window: its controls' fonts, sizes and positions; the window
  // keeps its place on the screen. Controls named in exempt (any case) keep
  // their bounds and font. The menus follow the step only when
  // "bChangeMenuSize" is set; tool tips always do. False when nothing was
  // done: step 0, or the window's size + step outside 3..100.
  bool Apply(QWidget* window, QStringList exempt = {});

  // The walk of Apply. A control with child controls takes factors from its
  // own font and hands its size + step down; one without children gets the
  // size n. Children come before their parent.
  void ScaleControl(QWidget* c, double fx, double fy, int n);

  // Size (and, below a window, position) times the factors, truncated, and a
  // button's picture size with them. A
  // label showing a picture loses the picture: its owner redraws it at the
  // new size.
  static void ScaleBounds(QWidget* c, double fx, double fy);

  // The control's font, at that point size.
  static void SetFontSize(QWidget* c, int size);

  // The step that suits the primary screen's width for a window with f's font.
  static int RecommendedStep(QWidget* f);
  // The same for a font size (points) and a screen width (pixels): 0 at 1920.
  static int RecommendedStep(int fontSize, int screenWidth);

  // The control's font size in points, also when the font was given in pixels.
  static int FontSize(const QWidget* c);

  // The controls the walk treats as c's children: the widgets placed on it.
  // The parts Qt builds a control from (a combo box's editor, a scroll area's
  // viewport, a tab widget's bar) belong to the control; menus are not
  // controls; windows opened from c are windows of their own.
  static QList<QWidget*> ChildControls(const QWidget* c);

 private:
  QSize Measure(int size);

  QImage probe_;     // a surface to measure text on, never shown
  QFont probeFont_;  // "宋体"
  QStringList exempt_;
  int step_ = 0;
  bool changeMenus_ = false;
};

}  // namespace kesu::ui
