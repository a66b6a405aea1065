#include "ui/accessible.h"

#include <QAccessible>
#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QVariant>

#include "ui/qtcanvas.h"
#include "ui/statictext.h"

namespace kesu::ui {

namespace {

// The lines of a picture, kept on the picture's label.
constexpr const char* kLinesProperty = "kesuAccessibleLines";

// The parts of a text interface a text nobody edits needs: the text, no
// selection, no caret.
class ReadOnlyText : public QAccessibleTextInterface {
 public:
  virtual QString Content() const = 0;

  void selection(int, int* start, int* end) const override { *start = *end = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QString text(int start, int end) const override {
    const QString all = Content();
    if (end < 0 || end > all.size()) end = static_cast<int>(all.size());
    return start < 0 || start >= end ? QString() : all.mid(start, end - start);
  }
  int characterCount() const override { return static_cast<int>(Content().size()); }
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int, int* start, int* end) const override {
    *start = 0;
    *end = characterCount();
    return {};
  }
};

// A text box of the page, or a picture: a read-only text named by its caption.
class TextBox : public QAccessibleWidget, public ReadOnlyText {
 public:
  explicit TextBox(QWidget* w) : QAccessibleWidget(w, QAccessible::EditableText) {}

  QString Content() const override { return AccessibleText(widget()); }
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return Content();
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) return Content();
    return QAccessibleWidget::text(t);
  }
  using ReadOnlyText::text;
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = true;
    s.multiLine = true;
    s.editable = false;
    return s;
  }
};

// A drop-down list named by its label; the item it shows is its text.
class LabelledList : public QAccessibleWidget, public ReadOnlyText {
 public:
  explicit LabelledList(QComboBox* c) : QAccessibleWidget(c, QAccessible::ComboBox) {
    addControllingSignal(QStringLiteral("currentIndexChanged(int)"));
  }

  QComboBox* List() const { return static_cast<QComboBox*>(widget()); }
  QString Content() const override { return List()->isEditable() ? List()->lineEdit()->text() : List()->currentText(); }
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return Content();
    return QAccessibleWidget::text(t);
  }
  using ReadOnlyText::text;
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.expandable = true;
    s.expanded = List()->view() != nullptr && List()->view()->isVisible();
    s.editable = List()->isEditable();
    return s;
  }
  QStringList actionNames() const override {
    return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& name) override {
    if (name == showMenuAction() || name == pressAction()) {
      List()->showPopup();
    } else {
      QAccessibleWidget::doAction(name);
    }
  }
};

QAccessibleInterface* Factory(const QString& key, QObject* object) {
  auto* w = qobject_cast<QWidget*>(object);
  // Only for the class itself, so a subclass keeps the first word.
  if (w == nullptr || key != QLatin1String(object->metaObject()->className())) return nullptr;
  if (qobject_cast<StaticText*>(w) != nullptr || w->property(kLinesProperty).isValid()) return new TextBox(w);
  if (auto* list = qobject_cast<QComboBox*>(w); list != nullptr && !list->accessibleName().isEmpty()) {
    return new LabelledList(list);
  }
  return nullptr;
}

}  // namespace

void InstallAccessibility() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(Factory);
}

void SetAccessibleLines(QWidget* picture, const QStringList& lines) { picture->setProperty(kLinesProperty, lines); }

QString AccessibleText(const QWidget* widget) {
  const QVariant lines = widget->property(kLinesProperty);
  if (lines.isValid()) return lines.toStringList().join(QLatin1Char('\n'));
  if (const auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
  return {};
}

QStringList DrawnLines(const QtCanvas& canvas) {
  QStringList lines;
  for (const platform::CanvasOp& op : canvas.Texts()) lines << QString::fromStdString(op.text);
  return lines;
}

void AnnounceChange(QWidget* widget, const QString& before) {
  const QString now = AccessibleText(widget);
  if (now == before || !QAccessible::isActive()) return;
  QAccessibleTextUpdateEvent update(widget, 0, before, now);
  QAccessible::updateAccessibility(&update);
}

}  // namespace kesu::ui
