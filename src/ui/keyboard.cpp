#include "ui/keyboard.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace kesu::ui {

namespace {

// A control that takes Ctrl+C for itself (a text field copies its selection)
// keeps the key from the window's shortcut. Unless a person selected text in a
// text box, the key is claimed here instead and handed to the window's copy
// command (the date fields select their text by themselves when tabbed into).
class CopyKey : public QObject {
 public:
  CopyKey(QWidget* window, QAction* copy) : QObject(window), window_(window), copy_(copy) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    auto* w = qobject_cast<QWidget*>(watched);
    if (w == nullptr || w->window() != window_ || !key->matches(QKeySequence::Copy) || CopiesItsSelection(w))
      return false;
    if (event->type() == QEvent::ShortcutOverride) {
      // Claimed as the control's own key: the key press comes here next.
      key->accept();
    } else if (copy_->isEnabled()) {
      copy_->trigger();
    }
    return true;
  }

 private:
  QWidget* window_;
  QAction* copy_;
};

}  // namespace

bool CopiesItsSelection(const QWidget* w) {
  if (const auto* memo = qobject_cast<const QPlainTextEdit*>(w)) return memo->textCursor().hasSelection();
  if (const auto* memo = qobject_cast<const QTextEdit*>(w)) return memo->textCursor().hasSelection();
  if (const auto* label = qobject_cast<const QLabel*>(w)) return label->hasSelectedText();
  return false;
}

void CopyKeyEverywhere(QWidget* window, QAction* copy) { qApp->installEventFilter(new CopyKey(window, copy)); }

}  // namespace kesu::ui
