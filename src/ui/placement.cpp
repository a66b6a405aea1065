#include "ui/placement.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFontInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QWindowStateChangeEvent>
#include <algorithm>
#include <cmath>

#include "ui/uifont.h"

namespace kesu::ui {

QRect FitInside(QRect frame, const QRect& area) {
  if (area.isEmpty()) return frame;
  frame.setWidth(std::min(frame.width(), area.width()));
  frame.setHeight(std::min(frame.height(), area.height()));
  const int x = std::clamp(frame.x(), area.left(), area.right() + 1 - frame.width());
  const int y = std::clamp(frame.y(), area.top(), area.bottom() + 1 - frame.height());
  frame.moveTo(x, y);
  return frame;
}

QRect AvailableAreaFor(const QRect& frame) {
  const QScreen* best = nullptr;
  long long most = 0;
  for (const QScreen* s : QGuiApplication::screens()) {
    const QRect common = s->geometry().intersected(frame);
    const long long area = common.isEmpty() ? 0 : static_cast<long long>(common.width()) * common.height();
    if (area > most) {
      most = area;
      best = s;
    }
  }
  if (best == nullptr) best = QGuiApplication::primaryScreen();
  return best != nullptr ? best->availableGeometry() : QRect();
}

// --- the window on the screens --------------------------------------------------

WindowPlacement::WindowPlacement(QWidget* window) : QObject(window), window_(window) {
  window_->installEventFilter(this);
  for (QScreen* s : QGuiApplication::screens()) WatchScreen(s);
  connect(qApp, &QGuiApplication::screenAdded, this, [this](QScreen* s) {
    WatchScreen(s);
    KeepOnScreen();
  });
  connect(qApp, &QGuiApplication::screenRemoved, this, [this] { KeepOnScreen(); });
  connect(qApp, &QGuiApplication::primaryScreenChanged, this, [this] { KeepOnScreen(); });
}

void WindowPlacement::WatchScreen(QScreen* screen) {
  connect(screen, &QScreen::availableGeometryChanged, this, [this] { KeepOnScreen(); });
  connect(screen, &QScreen::geometryChanged, this, [this] { KeepOnScreen(); });
}

QMargins WindowPlacement::Margins() const {
  // Asked of the window system each time: the frame arrives after the window
  // is mapped, and the widget's own copy of it may lag behind.
  const QWindow* handle = window_->windowHandle();
  return handle != nullptr ? handle->frameMargins() : QMargins();
}

QPoint WindowPlacement::FramePosition() const {
  const QMargins m = Margins();
  return window_->geometry().topLeft() - QPoint(m.left(), m.top());
}

void WindowPlacement::PlaceFrame(const QRect& frame) {
  const QMargins m = Margins();
  const QRect fitted = FitInside(frame, AvailableAreaFor(frame));
  const QSize client = fitted.size().shrunkBy(m);
  const QPoint corner = fitted.topLeft() + QPoint(m.left(), m.top());
  normal_ = QRect(fitted.topLeft(), client);
  // The inside's place and size, stated as such: the same whatever the window
  // manager does with positions that include its frame.
  if (window_->geometry() != QRect(corner, client)) window_->setGeometry(QRect(corner, client));
}

QRect WindowPlacement::NormalPlace() const {
  return normal_.isValid() ? normal_ : QRect(FramePosition(), window_->size());
}

void WindowPlacement::Restore(QPoint framePosition, QSize clientSize) {
  // A visible window takes a new size only when the window system confirms
  // it: the size asked for is kept here, not read back.
  wantedSize_ = clientSize.isValid() && !clientSize.isEmpty() ? clientSize : window_->size();
  wanted_ = framePosition;
  {
    // Where it goes back to if it opens maximised: on the screen, too.
    const QMargins m = Margins();
    const QRect frame(wanted_, wantedSize_.grownBy(m));
    const QRect fitted = FitInside(frame, AvailableAreaFor(frame));
    normal_ = QRect(fitted.topLeft(), fitted.size().shrunkBy(m));
  }
  settling_ = true;
  Settle();
  // Until the frame is known (a moment after the window is mapped) the
  // corner is put right again; later moves are the person's own.
  for (const int ms : {0, 100, 300, 700, 1500}) {
    QTimer::singleShot(ms, this, [this, ms] {
      Settle();
      if (ms == 1500) settling_ = false;
    });
  }
}

void WindowPlacement::Settle() {
  // A maximised window is the window manager's to place.
  if (!settling_ || (window_->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) return;
  const QMargins m = Margins();
  PlaceFrame(QRect(wanted_, wantedSize_.grownBy(m)));
}

void WindowPlacement::KeepOnScreen() {
  if (!window_->isVisible()) return;
  const QMargins m = Margins();
  const QRect frame(FramePosition(), window_->size().grownBy(m));
  if (FitInside(frame, AvailableAreaFor(frame)) != frame) PlaceFrame(frame);
}

bool WindowPlacement::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_) {
    const bool normal = !(window_->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized));
    // While restoring, the window system has not yet confirmed the size asked for.
    if (normal && !settling_ && window_->isVisible() &&
        (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
      normal_ = QRect(FramePosition(), window_->size());
    }
    if (event->type() == QEvent::WindowStateChange && normal && normal_.isValid()) {
      const auto* change = static_cast<QWindowStateChangeEvent*>(event);
      if (change->oldState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
        // Back from maximised: to the place and size it had before, whatever
        // the window system remembered (a window that started maximised has
        // no size of its own there).
        const QRect back = normal_;
        QTimer::singleShot(0, this, [this, back] {
          if (!(window_->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
            PlaceFrame(QRect(back.topLeft(), back.size().grownBy(Margins())));
          }
        });
      }
    }
    switch (event->type()) {
      case QEvent::Move: Settle(); break;
      case QEvent::ScreenChangeInternal: KeepOnScreen(); break;
      default: break;
    }
  }
  return false;
}

// --- the page that follows its window -------------------------------------------

PageScaler::PageScaler(QWidget* container) : QObject(container), container_(container) {
  container_->installEventFilter(this);
}

void PageScaler::RecordControl(QWidget* c) {
  Design d;
  d.geometry = c->geometry();
  d.pointSize = QFontInfo(c->font()).pointSizeF();
  if (c->minimumSize() == c->maximumSize()) d.fixed = c->minimumSize();
  if (auto* button = qobject_cast<QAbstractButton*>(c); button && !button->icon().isNull()) d.icon = button->iconSize();
  controls_.insert(c, d);
  order_.append(c);
  for (QWidget* child : MUiFont::ChildControls(c)) RecordControl(child);
}

void PageScaler::Record(QSize designSize) {
  design_ = designSize;
  designBar_ = TabRowHeight();
  controls_.clear();
  order_.clear();
  factor_ = 1;
  offset_ = 0;
  RecordControl(container_);
  // The container itself follows its window, not the factor.
  controls_[container_].fixed = QSize();
}

double PageScaler::FactorFor(QSize size) const {
  if (design_.isEmpty() || size.isEmpty()) return 1;
  // A tab row keeps a least height of its style's own: the pages below it
  // scale in the height it leaves.
  return std::min(static_cast<double>(size.width()) / design_.width(),
                  static_cast<double>(size.height() - TabRowHeight()) / std::max(1, design_.height() - designBar_));
}

void PageScaler::Apply() {
  if (controls_.isEmpty()) return;
  const double f = FactorFor(container_->size());
  auto scale = [f](int v) { return static_cast<int>(std::lround(v * f)); };
  // A window wider than the page at this scale: the page stands in the middle.
  const int offset = std::max(0, (container_->width() - scale(design_.width())) / 2);
  if (std::abs(f - factor_) < 1e-3 && offset == offset_) return;
  factor_ = f;
  offset_ = offset;
  for (const QPointer<QWidget>& p : order_) {
    QWidget* c = p.data();
    if (c == nullptr) continue;
    const Design& d = controls_[c];
    if (!d.fixed.isEmpty()) c->setFixedSize(scale(d.fixed.width()), scale(d.fixed.height()));
    // The container follows its window; tab pages follow their tab widget.
    if (c != container_ && !qobject_cast<QStackedWidget*>(c->parentWidget())) {
      const bool onPage =
          c->parentWidget() != nullptr && qobject_cast<QStackedWidget*>(c->parentWidget()->parentWidget());
      c->setGeometry(scale(d.geometry.x()) + (onPage ? offset : 0), scale(d.geometry.y()), scale(d.geometry.width()),
                     scale(d.geometry.height()));
    }
    if (!d.icon.isEmpty()) {
      static_cast<QAbstractButton*>(c)->setIconSize(
          QSize(std::max(1, scale(d.icon.width())), std::max(1, scale(d.icon.height()))));
    }
  }
  ApplyFonts();
  if (scaled) scaled(f);
}

int PageScaler::TabRowHeight() const {
  const auto* tabs = qobject_cast<const QTabWidget*>(container_);
  return tabs != nullptr ? tabs->tabBar()->sizeHint().height() : 0;
}

void PageScaler::ApplyFonts() {
  for (const QPointer<QWidget>& p : order_) {
    QWidget* c = p.data();
    if (c == nullptr) continue;
    const Design& d = controls_[c];
    if (d.pointSize <= 0) continue;
    QFont font = c->font();
    font.setPointSizeF(std::max(1.0, d.pointSize * factor_));
    SetWidgetFont(c, font);
  }
}

bool PageScaler::eventFilter(QObject* watched, QEvent* event) {
  if (watched == container_ && event->type() == QEvent::Resize) Apply();
  return false;
}

}  // namespace kesu::ui
