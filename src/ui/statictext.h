#pragma once
// A static text of fixed size, as the day page's texts are: lines are set with
// the line spacing of the Song faces the layout was made for (1.15 em), not the
// far taller one of the CJK faces on this system, so the texts fit their boxes.
#include <QLabel>

namespace kesu::ui {

class StaticText : public QLabel {
  Q_OBJECT

 public:
  explicit StaticText(QWidget* parent = nullptr) : QLabel(parent) {}

  // The lines the text is broken into at the current width (for tests).
  QStringList WrappedLines() const;
  // The lines drawn: all that fit; when some do not, the last one drawn ends in
  // "…" and the whole text shows as the hint (unless the text has its own).
  QStringList ShownLines() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;

 private:
  QRect TextRect() const;
};

// Line step in pixels for a font: 1.15 em, at least the em itself.
int CompactLineStep(const QFont& font);

}  // namespace kesu::ui
