#pragma once
// The window picture (a pixel copy of a window as the screen shows it, frame
// included where the platform gives it) and what the File menu does with it:
// clipboard, BMP file, one landscape page on the printer.
#include <QImage>
#include <QRect>
#include <QString>

class QPrinter;
class QWidget;

namespace kesu::ui {

// Repaints the window and copies it: from the screen over its frame where the
// platform allows (X11), else the window drawn into an image.
QImage CaptureWindow(QWidget* window);

// Where the picture goes on a page of pw x ph device pixels: 95 % of the page
// width, at most 0.68 of that high, centred both ways.
QRect PrintTarget(int pageWidth, int pageHeight, int pictureWidth, int pictureHeight);

// Prints the picture on one landscape page; false when the printer cannot.
// The printer prints to the system's default printer, or to a PDF file when
// the environment variable KESU_PRINT_PDF names one.
bool PrintPicture(const QImage& picture, QRect* target = nullptr);

}  // namespace kesu::ui
