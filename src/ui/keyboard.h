#pragma once
// Keys that work in the whole main window, whatever control has the focus.
class QWidget;

namespace kesu::ui {

// Ctrl+C reaches the window's copy command (the page's picture) also while a
// text field or text box has the focus, which would otherwise take the key for
// itself and copy nothing; a field with a selection still copies its text.
void CopyKeyEverywhere(QWidget* window);

// Whether a control has text selected that Ctrl+C should copy.
bool HasSelectedText(const QWidget* widget);

}  // namespace kesu::ui
