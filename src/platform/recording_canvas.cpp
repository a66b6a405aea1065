#include "platform/recording_canvas.h"

#include "platform/gbk.h"

namespace kesu::platform {

const char* CanvasOpKindName(CanvasOpKind kind) {
  switch (kind) {
    case CanvasOpKind::text: return "text";
    case CanvasOpKind::line: return "line";
    case CanvasOpKind::rect: return "rect";
    case CanvasOpKind::fill: return "fill";
    case CanvasOpKind::stretch: return "stretch";
    case CanvasOpKind::draw: return "draw";
    case CanvasOpKind::clear: return "clear";
  }
  return "";
}

void RecordingCanvas::Record(CanvasOpKind kind, int x1, int y1, int x2, int y2, const std::string& text) {
  ops_.push_back(CanvasOp{kind, x1, y1, x2, y2, text, state_});
}

void RecordingCanvas::Clear() { Record(CanvasOpKind::clear, 0, 0, 0, 0, ""); }

// Choosing a colour makes the brush solid again, as a VCL brush does.
void RecordingCanvas::SetBrushColor(Rgb color) {
  state_.brushColor = color;
  state_.brushClear = false;
}

void RecordingCanvas::TextOut(int x, int y, const std::string& text) { Record(CanvasOpKind::text, x, y, 0, 0, text); }

int RecordingCanvas::TextWidth(const std::string& text) { return state_.fontSize * gbkLength(text) / 2; }

int RecordingCanvas::TextHeight(const std::string&) { return state_.fontSize; }

void RecordingCanvas::Line(int x1, int y1, int x2, int y2) { Record(CanvasOpKind::line, x1, y1, x2, y2, ""); }

void RecordingCanvas::Rectangle(int left, int top, int right, int bottom) {
  Record(CanvasOpKind::rect, left, top, right, bottom, "");
}

void RecordingCanvas::FillRect(int left, int top, int right, int bottom) {
  Record(CanvasOpKind::fill, left, top, right, bottom, "");
}

void RecordingCanvas::StretchDraw(int left, int top, int right, int bottom, const std::string& picture) {
  Record(CanvasOpKind::stretch, left, top, right, bottom, picture);
}

void RecordingCanvas::Draw(int x, int y, const std::string& picture) {
  Record(CanvasOpKind::draw, x, y, 0, 0, picture);
}

PictureSize RecordingCanvas::SizeOfPicture(const std::string& picture) {
  const auto it = pictures_.find(picture);
  return it == pictures_.end() ? PictureSize{} : it->second;
}

void RecordingCanvas::SetPictureSize(const std::string& picture, int width, int height) {
  pictures_[picture] = PictureSize{width, height};
}

std::vector<std::string> RecordingCanvas::Texts() const {
  std::vector<std::string> texts;
  for (const CanvasOp& op : ops_) {
    if (op.kind == CanvasOpKind::text) texts.push_back(op.text);
  }
  return texts;
}

const CanvasOp* RecordingCanvas::FindText(const std::string& part) const {
  for (const CanvasOp& op : ops_) {
    if (op.kind == CanvasOpKind::text && op.text.find(part) != std::string::npos) return &op;
  }
  return nullptr;
}

}  // namespace kesu::platform
