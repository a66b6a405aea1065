#include "ui/widgets.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QToolButton>
#include <algorithm>

namespace kesu::ui {

void CentreOnScreen(QWidget* w) {
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect r = w->frameGeometry();
    r.moveCenter(screen->availableGeometry().center());
    w->move(r.topLeft());
  }
}

QComboBox* ListBox(QWidget* parent, const char* name, int x, int y, int rows) {
  auto* c = new QComboBox(parent);
  c->setObjectName(Q(name));
  c->setGeometry(x, y, 80, 22);
  c->setMaxVisibleItems(rows);
  return c;
}

PictureLabel::PictureLabel(QWidget* parent) : QLabel(parent) {}

void PictureLabel::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    const QPoint p = event->position().toPoint();
    emit leftPressed(p.x(), p.y());
  }
  QLabel::mousePressEvent(event);
}

UpDown::UpDown(QWidget* parent) : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this)) {
  up_->setArrowType(Qt::UpArrow);
  down_->setArrowType(Qt::DownArrow);
  up_->setAutoRepeat(true);
  down_->setAutoRepeat(true);
  connect(up_, &QToolButton::clicked, this, [this] { Step(1); });
  connect(down_, &QToolButton::clicked, this, [this] { Step(-1); });
}

void UpDown::setRange(int minimum, int maximum) {
  min_ = minimum;
  max_ = maximum;
  value_ = std::clamp(value_, min_, max_);
}

void UpDown::setValue(int v) { value_ = std::clamp(v, min_, max_); }

void UpDown::Step(int delta) {
  // No wrapping: at either end the arrow does nothing.
  const int v = std::clamp(value_ + delta, min_, max_);
  if (v == value_) return;
  value_ = v;
  emit clicked();
}

void UpDown::resizeEvent(QResizeEvent*) {
  const int h = height() / 2;
  up_->setGeometry(0, 0, width(), h);
  down_->setGeometry(0, h, width(), height() - h);
}

}  // namespace kesu::ui
