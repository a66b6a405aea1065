#include "ui/keyboard.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace kesu::ui {

namespace {

class CopyKey : public QObject {
 public:
  explicit CopyKey(QWidget* window) : QObject(window), window_(window) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::ShortcutOverride) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    auto* w = qobject_cast<QWidget*>(watched);
    if (w == nullptr || w->window() != window_ || !key->matches(QKeySequence::Copy) || HasSelectedText(w)) return false;
    // Left unaccepted, the key goes on to the window's shortcut: the page is copied.
    key->ignore();
    return true;
  }

 private:
  QWidget* window_;
};

}  // namespace

bool HasSelectedText(const QWidget* w) {
  if (const auto* edit = qobject_cast<const QLineEdit*>(w)) return edit->hasSelectedText();
  if (const auto* list = qobject_cast<const QComboBox*>(w)) return list->lineEdit() && list->lineEdit()->hasSelectedText();
  if (const auto* memo = qobject_cast<const QPlainTextEdit*>(w)) return memo->textCursor().hasSelection();
  if (const auto* memo = qobject_cast<const QTextEdit*>(w)) return memo->textCursor().hasSelection();
  if (const auto* label = qobject_cast<const QLabel*>(w)) return label->hasSelectedText();
  return false;
}

void CopyKeyEverywhere(QWidget* window) { qApp->installEventFilter(new CopyKey(window)); }

}  // namespace kesu::ui
