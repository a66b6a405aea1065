#include "ui/uifont.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QProgressBar>
#include <QScreen>
#include <QScrollArea>
#include <QSizeGrip>
#include <QTabBar>
#include <QTabWidget>
#include <QToolTip>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "platform/settings.h"
#include "ui/fonts.h"

namespace kesu::ui {

namespace {

const QString kMeasureText = QStringLiteral("国");
const QString kSong = QStringLiteral("宋体");
constexpr int kMinSize = 3;
constexpr int kMaxSize = 100;
constexpr int kDesignScreenWidth = 1920;   // the screen the windows were laid out for
constexpr int kSettingsWindowPixels = 14;  // the font of the settings window, which recommends a step

QImage NewProbe() {
  QImage probe(50, 50, QImage::Format_RGB32);
  probe.fill(Qt::white);
  return probe;
}

// Width and height of "国" at that point size, as drawn on the device.
QSize MeasureOn(QFont& font, const QPaintDevice* device, int size) {
  font.setPointSize(size);
  const QFontMetrics fm(font, device);
  return {fm.horizontalAdvance(kMeasureText), fm.height()};
}

int Trunc(double v) { return static_cast<int>(std::trunc(v)); }

// Under a skin (a style sheet) Qt remembers the font a widget had when it was
// first styled and puts it back whenever the sheet changes, ignoring later
// fonts: the remembered one must follow, or a change of skin would undo the
// scaling.

}  // namespace

void SetWidgetFont(QWidget* w, const QFont& font) {
  static const char* const kRemembered = "_q_styleSheetWidgetFont";
  w->setFont(font);
  if (w->property(kRemembered).isValid()) w->setProperty(kRemembered, font);
}

MUiFont::MUiFont() : probe_(NewProbe()), probeFont_(kSong) {
  const auto set = platform::CurrentSettings();
  step_ = set->ReadInteger("set", "iFontSizeVar", 0);
  // The recommendation takes some measuring: only for a step beyond the list.
  if (step_ < -kStepLimit || step_ > kStepLimit) step_ = ClampStep(step_, SettingsWindowRecommendation());
  changeMenus_ = set->ReadBool("set", "bChangeMenuSize", false);
}

int MUiFont::ClampStep(int step, int recommended) {
  return std::clamp(step, std::min(-kStepLimit, recommended), std::max(kStepLimit, recommended));
}

int MUiFont::SettingsWindowRecommendation() {
  QWidget probe;
  probe.setFont(SongFont(kSettingsWindowPixels));
  return RecommendedStep(&probe);
}

QSize MUiFont::Measure(int size) { return MeasureOn(probeFont_, &probe_, size); }

bool MUiFont::ScaleFactors(int size, double& fx, double& fy) {
  const int t = size + step_;
  if (size < 1 || t < kMinSize || t > kMaxSize) return false;
  const QSize before = Measure(size);
  if (before.width() <= 0 || before.height() <= 0) return false;
  const QSize after = Measure(t);
  fx = static_cast<double>(after.width()) / before.width();
  fy = static_cast<double>(after.height()) / before.height();
  return true;
}

bool MUiFont::Apply(QWidget* window, QStringList exempt) {
  if (step_ == 0 || window == nullptr) return false;
  const int s = FontSize(window);
  const int t = s + step_;
  if (t < kMinSize || t > kMaxSize) return false;
  exempt_ = std::move(exempt);
  double fx = 1;
  double fy = 1;
  ScaleFactors(s, fx, fy);
  ScaleControl(window, fx, fy, t);

  QFont font(kSong);
  font.setPointSize(t);
  if (changeMenus_) {
    QApplication::setFont(font, "QMenu");
    QApplication::setFont(font, "QMenuBar");
    // Menus are windows of their own, which Qt does not tell of a new class
    // font: those already made take it here, later ones when they are made.
    for (QWidget* w : QApplication::allWidgets()) {
      if (qobject_cast<QMenu*>(w)) SetWidgetFont(w, QApplication::font(w));
    }
  }
  // A menu bar sits in its window, whose font it would inherit; on the
  // desktop the program was made for, menus had the screen's menu font.
  for (QMenuBar* bar : window->findChildren<QMenuBar*>()) SetWidgetFont(bar, QApplication::font(bar));
  QToolTip::setFont(font);
  return true;
}

void MUiFont::ScaleControl(QWidget* c, double fx, double fy, int n) {
  const QList<QWidget*> children = ChildControls(c);
  if (!children.isEmpty()) {
    const int b = FontSize(c);
    if (b > 0) ScaleFactors(b, fx, fy);
    n = b + step_;
    for (QWidget* child : children) ScaleControl(child, fx, fy, n);
  }
  if (!exempt_.contains(c->objectName(), Qt::CaseInsensitive)) {
    ScaleBounds(c, fx, fy);
    SetFontSize(c, n);
  }
}

void MUiFont::ScaleBounds(QWidget* c, double fx, double fy) {
  const QRect g = c->geometry();
  const int width = Trunc(g.width() * fx);
  const int height = Trunc(g.height() * fy);
  if (auto* label = qobject_cast<QLabel*>(c); label && !label->pixmap().isNull()) {
    label->setPixmap(QPixmap());
  }
  // A fixed size is part of the design: it grows with the control; so does a
  // button's picture, which would otherwise outgrow a shrunk button.
  if (c->minimumSize() == c->maximumSize()) c->setFixedSize(width, height);
  if (auto* button = qobject_cast<QAbstractButton*>(c); button && !button->icon().isNull()) {
    const QSize icon = button->iconSize();
    button->setIconSize(QSize(std::max(1, Trunc(icon.width() * fx)), std::max(1, Trunc(icon.height() * fy))));
  }
  if (c->isWindow()) {
    c->resize(width, height);
  } else {
    c->setGeometry(Trunc(g.x() * fx), Trunc(g.y() * fy), width, height);
  }
}

void MUiFont::SetFontSize(QWidget* c, int size) {
  if (size < 1) return;  // no such font; Qt would only warn
  QFont font = c->font();
  font.setPointSize(size);
  SetWidgetFont(c, font);
}

int MUiFont::RecommendedStep(QWidget* f) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const int screenWidth = screen ? screen->geometry().width() : kDesignScreenWidth;
  return RecommendedStep(FontSize(f), screenWidth);
}

int MUiFont::RecommendedStep(int fontSize, int screenWidth) {
  // "国" should take the same share of the screen's width as it did on the
  // design screen: the largest size still no wider than that on a wider
  // screen, the smallest still at least as wide on a narrower one.
  const QImage probe = NewProbe();
  QFont font(kSong);
  const int target = static_cast<int>(static_cast<long long>(MeasureOn(font, &probe, fontSize).width()) * screenWidth /
                                      kDesignScreenWidth);
  const int d = screenWidth > kDesignScreenWidth ? 1 : -1;
  int v = fontSize;
  while (v >= kMinSize && v < kMaxSize) {
    v += d;
    const int w = MeasureOn(font, &probe, v).width();
    if ((d > 0 && w > target) || (d < 0 && w < target)) break;
  }
  return v - fontSize - d;
}

int MUiFont::FontSize(const QWidget* c) {
  const QFont font = c->font();
  if (font.pointSize() > 0) return font.pointSize();
  // A font given in pixels: the point size it comes to on this screen.
  return QFontInfo(font).pointSize();
}

QList<QWidget*> MUiFont::ChildControls(const QWidget* c) {
  QList<QWidget*> controls;
  if (const auto* tabs = qobject_cast<const QTabWidget*>(c)) {
    for (int i = 0; i < tabs->count(); ++i) controls.append(tabs->widget(i));
    return controls;
  }
  if (const auto* area = qobject_cast<const QScrollArea*>(c)) {
    if (area->widget()) controls.append(area->widget());
    return controls;
  }
  if (qobject_cast<const QAbstractScrollArea*>(c) || qobject_cast<const QComboBox*>(c) ||
      qobject_cast<const QAbstractSpinBox*>(c) || qobject_cast<const QLineEdit*>(c) ||
      qobject_cast<const QAbstractButton*>(c) || qobject_cast<const QAbstractSlider*>(c) ||
      qobject_cast<const QLabel*>(c) || qobject_cast<const QProgressBar*>(c) || qobject_cast<const QTabBar*>(c) ||
      qobject_cast<const QMenuBar*>(c) || qobject_cast<const QMenu*>(c)) {
    return controls;
  }
  for (QWidget* child : c->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (child->isWindow() || qobject_cast<QMenuBar*>(child) || qobject_cast<QSizeGrip*>(child)) continue;
    if (child->objectName().startsWith(QLatin1String("qt_"))) continue;  // Qt's own parts
    controls.append(child);
  }
  return controls;
}

}  // namespace kesu::ui
