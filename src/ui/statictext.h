#pragma once
// A static text of fixed size, as the day page's texts are: lines are set with
// the line spacing of the Song faces the layout was made for (1.15 em, closer
// where the box needs it), not the far taller one of the CJK faces on this
// system, so the texts fit their boxes.
#include <QLabel>

class QScrollBar;

namespace kesu::ui {

class StaticText : public QLabel {
  Q_OBJECT

 public:
  explicit StaticText(QWidget* parent = nullptr) : QLabel(parent) {}

  // An open-ended list (the day's 忌): when its lines do not fit, a scroll bar
  // at the right edge brings the rest into view, instead of the ellipsis.
  void SetScrollable(bool on);
  bool Scrollable() const { return scrollable_; }
  // The first line drawn (scrolled boxes).
  int FirstLine() const;

  // The lines the text is broken into at the current width (for tests).
  QStringList WrappedLines() const;
  // The face and line step the lines are drawn with: the control's font and
  // 1.15 em, closed up (down to 1 em, then a face up to a fifth smaller) where
  // that lets a fixed text show whole in its box.
  QFont TextFont() const;
  int LineStep() const;
  // The number of whole lines the box shows.
  int RoomLines() const;
  // The lines drawn: all that fit; when some do not, the last one drawn ends in
  // "…" and the whole text shows as the hint (unless the text has its own).
  // A scrollable box draws the lines from FirstLine() on instead.
  QStringList ShownLines() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QRect TextRect() const;
  void UpdateScrollBar();

  struct Layout {
    bool valid = false;
    QString text;
    QSize size;
    QFont base;
    QFont font;
    int step = 0;
    QStringList lines;
    int room = 1;
  };
  const Layout& Fitted() const;

  mutable Layout layout_;
  bool scrollable_ = false;
  QScrollBar* bar_ = nullptr;
  QString laidOut_;  // the text the scroll bar's range was set for
};

// Line step in pixels for a font: 1.15 em, at least the em itself.
int CompactLineStep(const QFont& font);

}  // namespace kesu::ui
