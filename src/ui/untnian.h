#pragma once
// TFrmNian: the year-spirit direction chart "年神方位图". The 24 directions sit
// around a small compass, south at the top, each label naming the year spirits
// that stand there in the year of the moment on display. Made for each use
// with the four pillars of the moment, shown modally; its geometry is fixed,
// so the interface font does not scale it.
#include <QDialog>
#include <QImage>
#include <QColor>
#include <QLabel>
#include <array>
#include <cstdint>
#include <string>

#include "almanac/yearspirits.h"

class QToolButton;

namespace kesu::ui {

class MUiFont;
class StaticText;

// One direction label of the chart. Its text is the chart's caption, padding
// included; it is drawn as the caption means it: the direction next to the
// compass, the names beside it, and above and below the compass one character
// per line reading downwards.
class ChartLabel : public QLabel {
 public:
  ChartLabel(almanac::ChartSide side, QWidget* parent);

  almanac::ChartSide Side() const { return side_; }
  // The room the caption needs inside the frame; it fits when this is within
  // contentsRect().
  QSize ContentSize() const;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }
  // A background of the label's own, painted by the label itself so that no
  // skin takes it away.
  void SetFill(const QColor& colour) {
    fill_ = colour;
    update();
  }
  QColor Fill() const { return fill_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor fill_;
  struct Cell {
    QString text;  // empty: a gap
    int height = 0;
  };
  bool Vertical() const;
  QList<Cell> VerticalCells() const;
  QString HorizontalText() const;

  almanac::ChartSide side_;
};

class TFrmNian : public QDialog {
  Q_OBJECT

 public:
  // The window is not scaled by the interface font; the font is taken only
  // so that every tool window is made alike.
  explicit TFrmNian(MUiFont* uiFont = nullptr, QWidget* parent = nullptr);

  // The four pillars of the moment (1 = 甲子 .. 0 = 癸亥); only the year is used.
  void SetPillars(int16_t year, int16_t month, int16_t day, int16_t hour);
  // The spirits of a direction 0..23 in the year of the pillars.
  std::string YearSpirits(int direction) const;
  // Draws the compass and fills every label (done when the window is shown).
  void FillChart();
  // The picture of the whole window, frame and title bar included where the
  // platform lets the screen be read, else of its client area.
  QImage WindowPicture();

  // The controls, named as the window's objects are.
  QLabel* imgshen = nullptr;
  QToolButton* SpeedButton1 = nullptr;
  StaticText* stxtts = nullptr;
  std::array<ChartLabel*, almanac::kDirectionCount> stxt{};  // by Tag

 public slots:
  // Puts the window's picture on the clipboard.
  void SpeedButton1Click();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void BuildControls();

  int16_t yearPillar_ = 0;
  int16_t monthPillar_ = 0;
  int16_t dayPillar_ = 0;
  int16_t hourPillar_ = 0;
};

}  // namespace kesu::ui
