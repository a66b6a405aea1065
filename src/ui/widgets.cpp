#include "ui/widgets.h"

#include <QApplication>
#include <QComboBox>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>
#include <QScreen>
#include <QToolButton>
#include <algorithm>
#include <cmath>

namespace kesu::ui {

void CentreOnScreen(QWidget* w) {
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect r = w->frameGeometry();
    r.moveCenter(screen->availableGeometry().center());
    w->move(r.topLeft());
  }
}

namespace {

class ListStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == QStyle::SH_ComboBox_Popup) return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
  // A drop-down list on a page scaled below its design: its arrow shrinks with
  // the page, so the box keeps room for its text.
  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                       const QWidget* widget) const override {
    QRect r = QProxyStyle::subControlRect(control, option, sub, widget);
    const double f = widget != nullptr ? widget->property(kPageScaleProperty).toDouble() : 0;
    if (control != CC_ComboBox || f <= 0 || f >= 1 || (sub != SC_ComboBoxArrow && sub != SC_ComboBoxEditField)) {
      return r;
    }
    const QRect arrow = QProxyStyle::subControlRect(control, option, SC_ComboBoxArrow, widget);
    const int give = arrow.width() - std::max(1, static_cast<int>(std::lround(arrow.width() * f)));
    if (sub == SC_ComboBoxArrow) {
      r.setLeft(r.left() + give);
    } else {
      r.setRight(r.right() + give);
    }
    return r;
  }
};

}  // namespace

void InstallListStyle() {
  if (dynamic_cast<ListStyle*>(QApplication::style()) != nullptr) return;
  QApplication::setStyle(new ListStyle(QStyleFactory::create(QApplication::style()->name())));
}

void SetTextColour(QWidget* w, const QColor& colour) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, colour);
  p.setColor(QPalette::Text, colour);
  w->setPalette(p);
  // A widget's own sheet wins over the application's, whatever its selectors.
  w->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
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
    QPointF p = event->position();
    // A picture stretched to its label reports the point of the picture.
    const QSizeF picture = pixmap().deviceIndependentSize();
    if (hasScaledContents() && !picture.isEmpty() && width() > 0 && height() > 0) {
      p = QPointF(p.x() * picture.width() / width(), p.y() * picture.height() / height());
    }
    emit leftPressed(static_cast<int>(p.x()), static_cast<int>(p.y()));
  }
  QLabel::mousePressEvent(event);
}

namespace {

// A small solid triangle. Drawn arrows of the style (arrow types) vanish under
// a skin that gives tool buttons a border; a picture stays.
QIcon ArrowIcon(bool up) {
  QPixmap pixmap(9, 5);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  const QPolygonF triangle = up ? QPolygonF({QPointF(0, 5), QPointF(9, 5), QPointF(4.5, 0)})
                                : QPolygonF({QPointF(0, 0), QPointF(9, 0), QPointF(4.5, 5)});
  p.drawPolygon(triangle);
  return QIcon(pixmap);
}

}  // namespace

UpDown::UpDown(QWidget* parent) : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this)) {
  up_->setObjectName(QStringLiteral("up"));
  down_->setObjectName(QStringLiteral("down"));
  up_->setIcon(ArrowIcon(true));
  down_->setIcon(ArrowIcon(false));
  up_->setIconSize(QSize(9, 5));
  down_->setIconSize(QSize(9, 5));
  // The arrows keep their room under a skin that pads its tool buttons.
  for (QToolButton* b : {up_, down_}) b->setStyleSheet(QStringLiteral("padding: 0px; margin: 0px;"));
  // One stop for Tab; the arrow keys step the value.
  up_->setFocusPolicy(Qt::NoFocus);
  down_->setFocusPolicy(Qt::NoFocus);
  setFocusPolicy(Qt::StrongFocus);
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

void UpDown::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Up) {
    Step(1);
  } else if (event->key() == Qt::Key_Down) {
    Step(-1);
  } else {
    QWidget::keyPressEvent(event);
  }
}

void UpDown::resizeEvent(QResizeEvent*) {
  const int h = height() / 2;
  up_->setGeometry(0, 0, width(), h);
  down_->setGeometry(0, h, width(), height() - h);
}

}  // namespace kesu::ui
