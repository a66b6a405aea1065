#include "platform/recording_canvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/map_view.h"

namespace kesu::platform {
namespace {

struct MetricsCase {
  int size;
  const char* text;
  int width;
};

TEST(RecordingCanvas, FixedTextMetrics) {
  const MetricsCase cases[] = {
      {12, "", 0}, {12, "abc", 18}, {12, "中文", 24}, {12, "a中", 18},
      {9, "a", 4}, {9, "ab", 9},    {9, "中", 9},     {20, "12:30", 50},
  };
  RecordingCanvas c(100, 50);
  for (const MetricsCase& m : cases) {
    SCOPED_TRACE(testing::Message() << m.size << " " << m.text);
    c.SetFontSize(m.size);
    EXPECT_EQ(c.TextWidth(m.text), m.width);
    EXPECT_EQ(c.TextHeight(m.text), m.size);
  }
  EXPECT_TRUE(c.Ops().empty());  // measuring draws nothing
}

TEST(RecordingCanvas, RecordsOperationsWithTheirState) {
  RecordingCanvas c(640, 480);
  EXPECT_EQ(c.Width(), 640);
  EXPECT_EQ(c.Height(), 480);
  c.Clear();
  c.SetFontName("黑体");
  c.SetFontSize(14);
  c.SetFontColor(kRed);
  c.SetFontBold(true);
  c.SetBrushClear();
  c.TextOut(10, 20, "甲子年");
  c.SetBrushColor(kBeige);  // a colour makes the brush solid again
  c.SetPenColor(kBlue);
  c.SetPenWidth(2);
  c.Line(1, 2, 3, 4);
  c.Rectangle(5, 6, 7, 8);
  c.FillRect(9, 10, 11, 12);
  c.StretchDraw(0, 0, 64, 32, "b1");
  c.Draw(100, 200, "x3");

  const std::vector<CanvasOp>& ops = c.Ops();
  ASSERT_EQ(ops.size(), 7u);
  const CanvasOpKind kinds[] = {CanvasOpKind::clear, CanvasOpKind::text,    CanvasOpKind::line, CanvasOpKind::rect,
                                CanvasOpKind::fill,  CanvasOpKind::stretch, CanvasOpKind::draw};
  for (size_t i = 0; i < ops.size(); ++i) EXPECT_EQ(ops[i].kind, kinds[i]) << CanvasOpKindName(ops[i].kind);

  const CanvasOp& text = ops[1];
  EXPECT_EQ(text.x1, 10);
  EXPECT_EQ(text.y1, 20);
  EXPECT_EQ(text.text, "甲子年");
  EXPECT_EQ(text.state.fontName, "黑体");
  EXPECT_EQ(text.state.fontSize, 14);
  EXPECT_EQ(text.state.fontColor, kRed);
  EXPECT_TRUE(text.state.fontBold);
  EXPECT_TRUE(text.state.brushClear);
  EXPECT_EQ(text.state.penColor, kBlack);  // the pen changed only later

  EXPECT_EQ(ops[0].state, CanvasState{});  // defaults before any setting
  const CanvasOp& rect = ops[3];
  EXPECT_EQ((std::vector<int>{rect.x1, rect.y1, rect.x2, rect.y2}), (std::vector<int>{5, 6, 7, 8}));
  EXPECT_FALSE(rect.state.brushClear);
  EXPECT_EQ(rect.state.brushColor, kBeige);
  EXPECT_EQ(rect.state.penColor, kBlue);
  EXPECT_EQ(rect.state.penWidth, 2);
  EXPECT_EQ(ops[5].text, "b1");
  EXPECT_EQ(ops[5].x2, 64);
  EXPECT_EQ(ops[6].text, "x3");
  EXPECT_EQ(ops[6].y1, 200);
}

TEST(RecordingCanvas, TextQueriesAndPictures) {
  RecordingCanvas c(10, 10);
  c.TextOut(0, 0, "农历三月");
  c.Line(0, 0, 1, 1);
  c.SetFontColor(kBlue);
  c.TextOut(5, 7, "宜 祭祀");
  c.TextOut(9, 9, "忌 祭祀");
  EXPECT_EQ(c.Texts(), (std::vector<std::string>{"农历三月", "宜 祭祀", "忌 祭祀"}));
  const CanvasOp* op = c.FindText("祭祀");
  ASSERT_NE(op, nullptr);
  EXPECT_EQ(op->text, "宜 祭祀");  // the first one
  EXPECT_EQ(op->state.fontColor, kBlue);
  EXPECT_EQ(c.FindText("冬至"), nullptr);

  EXPECT_EQ(c.SizeOfPicture("b1").width, 0);
  EXPECT_EQ(c.SizeOfPicture("b1").height, 0);
  c.SetPictureSize("b1", 300, 200);
  EXPECT_EQ(c.SizeOfPicture("b1").width, 300);
  EXPECT_EQ(c.SizeOfPicture("b1").height, 200);

  c.ResetOps();
  EXPECT_TRUE(c.Texts().empty());
  EXPECT_EQ(c.State().fontColor, kBlue);
}

TEST(MapDayView, KeepsTextsHintsAndHourCells) {
  MapDayView view(800, 600);
  EXPECT_EQ(view.Page().Width(), 800);
  view.Page().TextOut(1, 2, "初一");
  EXPECT_EQ(view.Canvas().Texts(), std::vector<std::string>{"初一"});

  view.SetText(DayTarget::stxtganzhi, "甲子");
  view.SetText(DayTarget::MeoZiWu, "子时");
  view.SetText(DayTarget::stxtganzhi, "乙丑");  // the last write counts
  view.SetHint(DayTarget::stxtjin, "金符经");
  EXPECT_EQ(view.Text(DayTarget::stxtganzhi), "乙丑");
  EXPECT_EQ(view.Text(DayTarget::MeoZiWu), "子时");
  EXPECT_EQ(view.Text(DayTarget::Memo1), "");
  EXPECT_EQ(view.Hint(DayTarget::stxtjin), "金符经");
  EXPECT_EQ(view.Hint(DayTarget::stxtganzhi), "");

  view.SetHourCell(1, 0, "23-01");
  view.SetHourCell(12, 4, "贵人");
  EXPECT_EQ(view.HourCell(1, 0), "23-01");
  EXPECT_EQ(view.HourCell(12, 4), "贵人");
  EXPECT_EQ(view.HourCell(2, 0), "");
  EXPECT_EQ(view.StrayHourCells(), 0);

  const int stray[][2] = {{0, 0}, {13, 0}, {1, -1}, {1, 5}};
  for (const auto& rc : stray) view.SetHourCell(rc[0], rc[1], "x");
  EXPECT_EQ(view.StrayHourCells(), 4);
  EXPECT_EQ(view.HourCell(0, 0), "");
}

}  // namespace
}  // namespace kesu::platform
