#pragma once
// The drawing surface the almanac paints on: the day page and the month
// picture. The window implements it on a QImage, tests with a recording canvas.
// Texts are UTF-8; sizes are points as the page's font sizes are given; positions
// are pixels, top-left corner of the text.
#include <cstdint>
#include <string>

namespace kesu::platform {

// 0xRRGGBB
using Rgb = uint32_t;
inline constexpr Rgb kBlue = 0x0000FF;
inline constexpr Rgb kRed = 0xFF0000;
inline constexpr Rgb kBlack = 0x000000;
inline constexpr Rgb kYellow = 0xFFFF00;
inline constexpr Rgb kWhite = 0xFFFFFF;
inline constexpr Rgb kBeige = 0xEFEBD0;
inline constexpr Rgb kViolet = 0xB246FF;

struct PictureSize {
  int width = 0;
  int height = 0;
};

class Canvas {
 public:
  virtual ~Canvas() = default;

  virtual int Width() const = 0;
  virtual int Height() const = 0;
  // Clears the whole surface to white.
  virtual void Clear() = 0;

  virtual void SetFontName(const std::string& name) = 0;
  virtual void SetFontSize(int points) = 0;
  virtual void SetFontColor(Rgb color) = 0;
  virtual void SetFontBold(bool bold) = 0;
  // Text is drawn on an opaque background of the brush colour, rectangles are
  // filled with it; a clear brush draws text and rectangles without a background.
  virtual void SetBrushColor(Rgb color) = 0;
  virtual void SetBrushClear() = 0;
  virtual void SetPenColor(Rgb color) = 0;
  virtual void SetPenWidth(int width) = 0;

  virtual void TextOut(int x, int y, const std::string& text) = 0;
  virtual int TextWidth(const std::string& text) = 0;
  virtual int TextHeight(const std::string& text) = 0;

  virtual void Line(int x1, int y1, int x2, int y2) = 0;
  // Outline with the pen, inside filled with the brush (unless clear).
  virtual void Rectangle(int left, int top, int right, int bottom) = 0;
  // Fills with the brush colour, no outline.
  virtual void FillRect(int left, int top, int right, int bottom) = 0;

  // Named pictures of the program ("b1", "x0" .. "x11", ...).
  virtual void StretchDraw(int left, int top, int right, int bottom, const std::string& picture) = 0;
  virtual void Draw(int x, int y, const std::string& picture) = 0;
  virtual PictureSize SizeOfPicture(const std::string& picture) = 0;
};

}  // namespace kesu::platform
