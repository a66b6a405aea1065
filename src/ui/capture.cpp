#include "ui/capture.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace kesu::ui {

QImage CaptureWindow(QWidget* window) {
  window->repaint();
  if (QGuiApplication::platformName() == QLatin1String("xcb") && window->isVisible()) {
    const QRect frame = window->frameGeometry();
    if (QScreen* screen = window->screen()) {
      const QPixmap shot = screen->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
      if (!shot.isNull()) return shot.toImage();
    }
  }
  // Offscreen and Wayland give no screen copy: draw the window itself.
  return window->grab().toImage();
}

QRect PrintTarget(int pw, int ph, int w, int h) {
  float r = static_cast<float>(h) / static_cast<float>(w);
  if (r > 0.68f) r = 0.68f;
  const int a = static_cast<int>(std::trunc(pw * 0.95));
  const int b = static_cast<int>(std::trunc(a * static_cast<double>(r)));
  const int left = (pw - a) / 2;
  const int top = (ph - b) / 2;
  return QRect(left, top, a, b);
}

bool PrintPicture(const QImage& picture, QRect* target) {
  QPrinter printer(QPrinter::HighResolution);
  const QByteArray pdf = qgetenv("KESU_PRINT_PDF");
  if (!pdf.isEmpty()) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromLocal8Bit(pdf));
  } else {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) return false;
    printer.setPrinterName(info.printerName());
  }
  printer.setPageOrientation(QPageLayout::Landscape);
  const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
  const QRect rect = PrintTarget(page.width(), page.height(), picture.width(), picture.height());
  if (target != nullptr) *target = rect;
  QPainter p;
  if (!p.begin(&printer)) return false;
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawImage(rect, picture);
  return p.end();
}

}  // namespace kesu::ui
