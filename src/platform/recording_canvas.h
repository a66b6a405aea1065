#pragma once
// A Canvas that draws nothing and remembers everything: every operation in
// order, with the font, brush and pen in force when it was made. Tests read it
// back, and kesu-cli turns it into text.
//
// Text metrics are fixed so that layouts are the same on every machine:
// the font size is taken as pixels, an ASCII character is half the size wide,
// any other character the whole size, and a line is the size high:
//   TextWidth(t)  = size * gbkLength(t) / 2   (rounded down)
//   TextHeight(t) = size
#include <map>
#include <string>
#include <vector>

#include "platform/canvas.h"

namespace kesu::platform {

struct CanvasState {
  std::string fontName = "宋体";
  int fontSize = 9;
  Rgb fontColor = kBlack;
  bool fontBold = false;
  Rgb brushColor = kWhite;
  bool brushClear = false;
  Rgb penColor = kBlack;
  int penWidth = 1;

  bool operator==(const CanvasState&) const = default;
};

enum class CanvasOpKind { text, line, rect, fill, stretch, draw, clear };
const char* CanvasOpKindName(CanvasOpKind kind);

struct CanvasOp {
  CanvasOpKind kind = CanvasOpKind::clear;
  // text and draw: (x1, y1) is the top-left corner; line: from (x1, y1) to
  // (x2, y2); rect, fill, stretch: left, top, right, bottom; clear: all 0.
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  std::string text;  // the text drawn, or the picture's name
  CanvasState state;
};

class RecordingCanvas : public Canvas {
 public:
  RecordingCanvas(int width, int height) : width_(width), height_(height) {}

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void Clear() override;

  void SetFontName(const std::string& name) override { state_.fontName = name; }
  void SetFontSize(int points) override { state_.fontSize = points; }
  void SetFontColor(Rgb color) override { state_.fontColor = color; }
  void SetFontBold(bool bold) override { state_.fontBold = bold; }
  void SetBrushColor(Rgb color) override;
  void SetBrushClear() override { state_.brushClear = true; }
  void SetPenColor(Rgb color) override { state_.penColor = color; }
  void SetPenWidth(int width) override { state_.penWidth = width; }

  void TextOut(int x, int y, const std::string& text) override;
  int TextWidth(const std::string& text) override;
  int TextHeight(const std::string& text) override;

  void Line(int x1, int y1, int x2, int y2) override;
  void Rectangle(int left, int top, int right, int bottom) override;
  void FillRect(int left, int top, int right, int bottom) override;

  void StretchDraw(int left, int top, int right, int bottom, const std::string& picture) override;
  void Draw(int x, int y, const std::string& picture) override;
  // The size given by SetPictureSize, 0 x 0 for a picture never given one.
  PictureSize SizeOfPicture(const std::string& picture) override;

  void SetPictureSize(const std::string& picture, int width, int height);

  const std::vector<CanvasOp>& Ops() const { return ops_; }
  const CanvasState& State() const { return state_; }
  // The texts drawn, in drawing order.
  std::vector<std::string> Texts() const;
  // The first text operation whose text contains the given part; nullptr when none.
  const CanvasOp* FindText(const std::string& part) const;
  // Forgets the operations recorded so far; the state and picture sizes stay.
  void ResetOps() { ops_.clear(); }

 private:
  void Record(CanvasOpKind kind, int x1, int y1, int x2, int y2, const std::string& text);

  int width_;
  int height_;
  CanvasState state_;
  std::vector<CanvasOp> ops_;
  std::map<std::string, PictureSize> pictures_;
};

}  // namespace kesu::platform
