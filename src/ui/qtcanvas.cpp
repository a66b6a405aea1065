#include "ui/qtcanvas.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <cmath>
#include <utility>

#include "ui/statictext.h"

#include "ui/pictures.h"

namespace kesu::ui {

QColor ToQColor(platform::Rgb rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

QtCanvas::QtCanvas(int width, int height) : font_(QString::fromUtf8("宋体")) {
  font_.setPointSize(9);
  Resize(width, height);
}

void QtCanvas::Resize(int width, int height) {
  image_ = QImage(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
  image_.fill(Qt::white);
  texts_.clear();
}

void QtCanvas::Clear() {
  image_.fill(Qt::white);
  texts_.clear();
}

void QtCanvas::ForgetTextsUnder(int left, int top, int right, int bottom) {
  if (left <= 0 && top <= 0 && right >= image_.width() && bottom >= image_.height()) texts_.clear();
}

void QtCanvas::SetFontName(const std::string& name) { font_.setFamily(QString::fromStdString(name)); }
void QtCanvas::SetFontSize(int points) { font_.setPointSize(std::max(points, 1)); }
void QtCanvas::SetFontColor(platform::Rgb color) { fontColor_ = color; }
void QtCanvas::SetFontBold(bool bold) { font_.setBold(bold); }
void QtCanvas::SetBrushColor(platform::Rgb color) {
  brushColor_ = ToQColor(color);
  brushClear_ = false;
}
void QtCanvas::SetBrushClear() { brushClear_ = true; }
void QtCanvas::SetPenColor(platform::Rgb color) { penColor_ = ToQColor(color); }
void QtCanvas::SetPenWidth(int width) { penWidth_ = std::max(width, 1); }

void QtCanvas::TextOut(int x, int y, const std::string& text) {
  platform::CanvasOp drawn{platform::CanvasOpKind::text, x, y, 0, 0, text, {}};
  drawn.state.fontColor = fontColor_;
  drawn.state.fontSize = font_.pointSize();
  texts_.push_back(std::move(drawn));
  const QString s = QString::fromStdString(text);
  QPainter p(&image_);
  p.setFont(font_);
  const QFontMetrics fm(font_);
  const int height = TextHeight(text);
  const QRect box(x, y, fm.horizontalAdvance(s), height);
  // Text is drawn on an opaque cell of the brush colour, unless the brush is clear.
  if (!brushClear_) p.fillRect(box, brushColor_);
  p.setPen(ToQColor(fontColor_));
  // CJK glyphs sit within 0.88 em above the baseline; centre them in the cell.
  const int em = QFontInfo(font_).pixelSize();
  p.drawText(QPoint(x, y + (height - em) / 2 + static_cast<int>(std::lround(em * 0.88))), s);
}

int QtCanvas::TextWidth(const std::string& text) {
  return QFontMetrics(font_).horizontalAdvance(QString::fromStdString(text));
}

// The page was laid out for Song faces, whose line is about one em; the CJK
// faces here have far taller lines, which would push the lines into each other.
int QtCanvas::TextHeight(const std::string&) { return CompactLineStep(font_); }

void QtCanvas::Line(int x1, int y1, int x2, int y2) {
  QPainter p(&image_);
  p.setPen(QPen(penColor_, penWidth_));
  p.drawLine(x1, y1, x2, y2);
}

void QtCanvas::Rectangle(int left, int top, int right, int bottom) {
  QPainter p(&image_);
  p.setPen(QPen(penColor_, penWidth_));
  if (brushClear_) {
    p.setBrush(Qt::NoBrush);
  } else {
    p.setBrush(brushColor_);
    ForgetTextsUnder(left, top, right, bottom);
  }
  // The outline runs on the inside of [left, right) x [top, bottom).
  p.drawRect(left, top, right - left - 1, bottom - top - 1);
}

void QtCanvas::FillRect(int left, int top, int right, int bottom) {
  ForgetTextsUnder(left, top, right, bottom);
  QPainter p(&image_);
  p.fillRect(QRect(left, top, right - left, bottom - top), brushColor_);
}

void QtCanvas::StretchDraw(int left, int top, int right, int bottom, const std::string& picture) {
  const QImage img = Picture(QString::fromStdString(picture));
  QPainter p(&image_);
  if (img.isNull()) {
    // A background that is missing still clears what the last day left.
    p.fillRect(QRect(left, top, right - left, bottom - top), Qt::white);
    return;
  }
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawImage(QRect(left, top, right - left, bottom - top), img);
}

void QtCanvas::Draw(int x, int y, const std::string& picture) {
  const QImage img = Picture(QString::fromStdString(picture));
  if (img.isNull()) return;
  QPainter p(&image_);
  p.drawImage(QPoint(x, y), img);
}

platform::PictureSize QtCanvas::SizeOfPicture(const std::string& picture) {
  const QImage img = Picture(QString::fromStdString(picture));
  return {img.width(), img.height()};
}

}  // namespace kesu::ui
