#pragma once
// Keys that work in the whole main window, whatever control has the focus.
class QAction;
class QWidget;

namespace kesu::ui {

// Ctrl+C reaches the window's copy command (the page's picture) also while a
// text field or text box has the focus, which would otherwise take the key for
// itself and copy nothing; a text box with a selection still copies its text.
void CopyKeyEverywhere(QWidget* window, QAction* copy);

// Whether a control is a text box with text selected that Ctrl+C copies.
bool CopiesItsSelection(const QWidget* widget);

}  // namespace kesu::ui
