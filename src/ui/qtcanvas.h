#pragma once
// The almanac's Canvas on a QImage: the day and month pictures. Font sizes are
// points as the almanac gives them; the image is painted at the screen's
// resolution so that points look as they do in the rest of the window.
#include <QColor>
#include <QFont>
#include <QImage>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/recording_canvas.h"

namespace kesu::ui {

class QtCanvas : public platform::Canvas {
 public:
  explicit QtCanvas(int width = 1, int height = 1);

  // A new, white surface of that size (the window's layout decides it).
  void Resize(int width, int height);
  const QImage& Image() const { return image_; }

  // The texts on the surface, in drawing order: those drawn since it was last
  // made blank or painted over whole, each with its font size and colour.
  const std::vector<platform::CanvasOp>& Texts() const { return texts_; }

  int Width() const override { return image_.width(); }
  int Height() const override { return image_.height(); }
  void Clear() override;
  void SetFontName(const std::string& name) override;
  void SetFontSize(int points) override;
  void SetFontColor(platform::Rgb color) override;
  void SetFontBold(bool bold) override;
  void SetBrushColor(platform::Rgb color) override;
  void SetBrushClear() override;
  void SetPenColor(platform::Rgb color) override;
  void SetPenWidth(int width) override;
  void TextOut(int x, int y, const std::string& text) override;
  int TextWidth(const std::string& text) override;
  int TextHeight(const std::string& text) override;
  void Line(int x1, int y1, int x2, int y2) override;
  void Rectangle(int left, int top, int right, int bottom) override;
  void FillRect(int left, int top, int right, int bottom) override;
  void StretchDraw(int left, int top, int right, int bottom, const std::string& picture) override;
  void Draw(int x, int y, const std::string& picture) override;
  platform::PictureSize SizeOfPicture(const std::string& picture) override;

 private:
  void ForgetTextsUnder(int left, int top, int right, int bottom);

  QImage image_;
  std::vector<platform::CanvasOp> texts_;
  QFont font_;
  platform::Rgb fontColor_ = platform::kBlack;
  QColor brushColor_ = Qt::white;
  bool brushClear_ = false;
  QColor penColor_ = Qt::black;
  int penWidth_ = 1;
};

QColor ToQColor(platform::Rgb rgb);

}  // namespace kesu::ui
