#include "ui/statictext.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QWheelEvent>
#include <QToolTip>
#include <algorithm>
#include <cmath>

namespace kesu::ui {

int CompactLineStep(const QFont& font) {
  const int em = QFontInfo(font).pixelSize();
  return std::max(em, static_cast<int>(std::lround(em * 1.15)));
}

void StaticText::SetScrollable(bool on) {
  scrollable_ = on;
  layout_.valid = false;
  if (on && bar_ == nullptr) {
    bar_ = new QScrollBar(Qt::Vertical, this);
    bar_->setObjectName(objectName() + QStringLiteral("_scroll"));
    bar_->setFocusPolicy(Qt::NoFocus);
    connect(bar_, &QScrollBar::valueChanged, this, [this] { update(); });
  }
  // Reached with Tab and scrolled with the arrow and page keys.
  setFocusPolicy(on ? Qt::TabFocus : Qt::NoFocus);
  UpdateScrollBar();
}

int StaticText::FirstLine() const {
  if (bar_ == nullptr || !scrollable_) return 0;
  const int extra = static_cast<int>(WrappedLines().size()) - RoomLines();
  return std::clamp(bar_->value(), 0, std::max(0, extra));
}

void StaticText::UpdateScrollBar() {
  if (bar_ == nullptr) return;
  laidOut_ = text();
  const QRect c = contentsRect();
  const int barWidth = std::max(12, QFontInfo(font()).pixelSize());
  bar_->setGeometry(c.right() + 1 - barWidth, c.top(), barWidth, c.height());
  // Always there, as the memos' bars are, so the lines keep their width; idle
  // while all lines fit.
  bar_->setVisible(scrollable_);
  const int extra = static_cast<int>(WrappedLines().size()) - RoomLines();
  bar_->setRange(0, std::max(0, extra));
  bar_->setEnabled(extra > 0);
  bar_->setPageStep(std::max(1, RoomLines() - 1));
  bar_->setSingleStep(1);
  if (!bar_->isVisible()) bar_->setValue(0);
}

void StaticText::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  UpdateScrollBar();
}

void StaticText::wheelEvent(QWheelEvent* event) {
  if (bar_ != nullptr && scrollable_) {
    QApplication::sendEvent(bar_, event);
    return;
  }
  QLabel::wheelEvent(event);
}

void StaticText::keyPressEvent(QKeyEvent* event) {
  if (bar_ == nullptr || !scrollable_) {
    QLabel::keyPressEvent(event);
    return;
  }
  switch (event->key()) {
    case Qt::Key_Up: bar_->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
    case Qt::Key_Down: bar_->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
    case Qt::Key_PageUp: bar_->triggerAction(QAbstractSlider::SliderPageStepSub); break;
    case Qt::Key_PageDown: bar_->triggerAction(QAbstractSlider::SliderPageStepAdd); break;
    case Qt::Key_Home: bar_->triggerAction(QAbstractSlider::SliderToMinimum); break;
    case Qt::Key_End: bar_->triggerAction(QAbstractSlider::SliderToMaximum); break;
    default: QLabel::keyPressEvent(event); return;
  }
}

namespace {

// Chinese text breaks between any two characters; blanks at the end of a line
// hang past the edge instead of starting a line of their own.
QStringList Wrap(const QString& text, const QFont& font, int width) {
  const QFontMetrics fm(font);
  QStringList lines;
  for (const QString& paragraph : text.split('\n')) {
    QString line;
    for (const QChar c : paragraph) {
      if (!line.isEmpty() && fm.horizontalAdvance(line + c) > width) {
        if (c.isSpace()) continue;
        lines << line;
        line.clear();
      }
      line += c;
    }
    lines << line;
  }
  return lines;
}

// Lines of that step a box of that height shows: a line fits when its glyphs
// end inside the box, half a leading below its em box.
int Room(int height, int step, int em) { return std::max(1, (height + 1 - (step + em) / 2) / step + 1); }

}  // namespace

const StaticText::Layout& StaticText::Fitted() const {
  const QRect r = TextRect();
  if (layout_.valid && layout_.text == text() && layout_.size == r.size() && layout_.base == font()) return layout_;
  Layout l;
  l.valid = true;
  l.text = text();
  l.size = r.size();
  l.base = font();
  l.font = font();
  const int em0 = QFontInfo(font()).pixelSize();
  l.step = CompactLineStep(font());
  l.lines = Wrap(l.text, l.font, r.width());
  l.room = Room(r.height(), l.step, em0);
  if (!scrollable_ && l.lines.size() > l.room) {
    // The box was made for its text with the Song faces' tighter lines and
    // metrics: the line step closes up to the em, and where rounding at a
    // font step still leaves a line over, the face shrinks a little (at most
    // a fifth). Only beyond that does the last line end in "…".
    for (int px = em0; px >= std::max(1, em0 * 4 / 5); --px) {
      QFont f = font();
      f.setPixelSize(px);
      const int em = QFontInfo(f).pixelSize();
      const QStringList lines = Wrap(l.text, f, r.width());
      const int n = static_cast<int>(lines.size());
      // The largest step with n lines inside: 1 + (n - 1) step + (step + em) / 2 <= height.
      int step = CompactLineStep(f);
      while (step > em && Room(r.height(), step, em) < n) --step;
      if (Room(r.height(), step, em) >= n) {
        l.font = f;
        l.step = step;
        l.lines = lines;
        l.room = Room(r.height(), step, em);
        break;
      }
    }
  }
  layout_ = l;
  return layout_;
}

QStringList StaticText::WrappedLines() const { return Fitted().lines; }
QFont StaticText::TextFont() const { return Fitted().font; }
int StaticText::LineStep() const { return Fitted().step; }

QRect StaticText::TextRect() const {
  QRect r = contentsRect().adjusted(margin() + 1, margin() + 1, -margin() - 1, -margin() - 1);
  if (bar_ != nullptr && scrollable_) r.setRight(bar_->x() - 2);
  return r;
}

int StaticText::RoomLines() const { return Fitted().room; }

QStringList StaticText::ShownLines() const {
  const Layout& l = Fitted();
  QStringList lines = l.lines;
  if (scrollable_) return lines.mid(FirstLine(), l.room);
  if (lines.size() <= l.room) return lines;
  lines = lines.mid(0, l.room);
  const QFontMetrics fm(l.font);
  const QString more = QStringLiteral("…");
  QString& last = lines.back();
  while (!last.isEmpty() && fm.horizontalAdvance(last + more) > TextRect().width()) last.chop(1);
  last += more;
  return lines;
}

bool StaticText::event(QEvent* e) {
  if (e->type() == QEvent::ToolTip && toolTip().isEmpty() && !scrollable_ && ShownLines() != WrappedLines()) {
    QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), text(), this);
    return true;
  }
  return QLabel::event(e);
}

void StaticText::paintEvent(QPaintEvent*) {
  // A new text or font: the scroll bar follows before the lines are drawn.
  if (bar_ != nullptr && laidOut_ != text()) UpdateScrollBar();
  QPainter p(this);
  drawFrame(&p);
  const QFont font = TextFont();
  p.setFont(font);
  p.setPen(palette().color(QPalette::WindowText));
  const QFontInfo info(font);
  const int step = LineStep();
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
    if (alignment() & Qt::AlignHCenter) x = r.left() + (r.width() - QFontMetrics(font).horizontalAdvance(line)) / 2;
    p.drawText(x, y + ascent + (step - info.pixelSize()) / 2, line);
    y += step;
  }
  // Reached with Tab: the box shows that it has the focus.
  if (hasFocus()) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = contentsRect();
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
  }
}

}  // namespace kesu::ui
