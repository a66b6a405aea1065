#include "ui/statictext.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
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

QRect StaticText::TextRect() const {
  return contentsRect().adjusted(margin() + 1, margin() + 1, -margin() - 1, -margin() - 1);
}

QStringList StaticText::ShownLines() const {
  QStringList lines = WrappedLines();
  const int em = QFontInfo(font()).pixelSize();
  const int step = CompactLineStep(font());
  // A line fits when its glyphs end inside the box: half a leading below its em box.
  const int room = std::max(1, (TextRect().height() + 1 - (step + em) / 2) / step + 1);
  if (lines.size() <= room) return lines;
  lines = lines.mid(0, room);
  const QFontMetrics fm(font());
  const QString more = QStringLiteral("…");
  QString& last = lines.back();
  while (!last.isEmpty() && fm.horizontalAdvance(last + more) > TextRect().width()) last.chop(1);
  last += more;
  return lines;
}

bool StaticText::event(QEvent* e) {
  if (e->type() == QEvent::ToolTip && toolTip().isEmpty() && ShownLines() != WrappedLines()) {
    QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), text(), this);
    return true;
  }
  return QLabel::event(e);
}

void StaticText::paintEvent(QPaintEvent*) {
  QPainter p(this);
  drawFrame(&p);
  p.setFont(font());
  p.setPen(palette().color(QPalette::WindowText));
  const QFontInfo info(font());
  const int step = CompactLineStep(font());
  const QRect r = TextRect();
  const QStringList lines = ShownLines();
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
