#include "ui/statictext.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <cmath>

namespace kesu::ui {

int CompactLineStep(const QFont& font) {
  const int em = QFontInfo(font).pixelSize();
  return std::max(em, static_cast<int>(std::lround(em * 1.15)));
}

QStringList StaticText::WrappedLines() const {
  const QFontMetrics fm(font());
  const int width = contentsRect().width() - 2 * margin() - 2;
  QStringList lines;
  for (const QString& paragraph : text().split('\n')) {
    // Chinese text breaks between any two characters.
    QString line;
    for (const QChar c : paragraph) {
      if (!line.isEmpty() && fm.horizontalAdvance(line + c) > width) {
        lines << line;
        line.clear();
      }
      line += c;
    }
    lines << line;
  }
  return lines;
}

void StaticText::paintEvent(QPaintEvent*) {
  QPainter p(this);
  drawFrame(&p);
  p.setFont(font());
  p.setPen(palette().color(QPalette::WindowText));
  const QFontInfo info(font());
  const int step = CompactLineStep(font());
  const QRect r = contentsRect().adjusted(margin() + 1, margin() + 1, -margin() - 1, -margin() - 1);
  const QStringList lines = WrappedLines();
  const int total = step * static_cast<int>(lines.size());
  int y = r.top();
  if (alignment() & Qt::AlignVCenter) y = r.top() + (r.height() - total) / 2;
  // CJK glyphs sit within 0.88 em above the baseline.
  const int ascent = static_cast<int>(std::lround(info.pixelSize() * 0.88));
  for (const QString& line : lines) {
    if (y > r.bottom()) break;
    int x = r.left();
    if (alignment() & Qt::AlignHCenter) x = r.left() + (r.width() - QFontMetrics(font()).horizontalAdvance(line)) / 2;
    p.drawText(x, y + ascent + (step - info.pixelSize()) / 2, line);
    y += step;
  }
}

}  // namespace kesu::ui
