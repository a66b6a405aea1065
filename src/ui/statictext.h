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

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// Line step in pixels for a font: 1.15 em, at least the em itself.
int CompactLineStep(const QFont& font);

}  // namespace kesu::ui
