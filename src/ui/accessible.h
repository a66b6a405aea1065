#pragma once
// What a screen reader reads of the windows: the texts behind the captions,
// the pictures as the lines drawn on them, the drop-down lists by their
// labels. Qt's own accessibility objects name a text box by its caption and
// leave its text out, give a picture no text, and on Linux name a drop-down
// list by the item it shows; these stand in for them.
#include <QString>
#include <QStringList>

class QWidget;

namespace kesu::ui {

class QtCanvas;

// Installs the accessibility objects above (once, after the application is made).
void InstallAccessibility();

// The text a picture carries for a screen reader: its lines, in drawing order.
void SetAccessibleLines(QWidget* picture, const QStringList& lines);
QString AccessibleText(const QWidget* widget);
// The texts drawn on a canvas since it was last painted over whole.
QStringList DrawnLines(const QtCanvas& canvas);

// Tells a screen reader that what a control shows has changed (a new day):
// the new text of the picture or text box.
void AnnounceChange(QWidget* widget, const QString& before);

}  // namespace kesu::ui
