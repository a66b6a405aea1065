#pragma once
// The day page kept in memory: a recording canvas for the picture and a map of
// what was written into each text target and hour cell. Tests and kesu-cli read
// it back.
#include <array>
#include <string>

#include "platform/daypage.h"
#include "platform/recording_canvas.h"

namespace kesu::platform {

class MapDayView : public DayPageView {
 public:
  MapDayView(int pageWidth, int pageHeight) : page_(pageWidth, pageHeight) {}

  platform::Canvas& Page() override { return page_; }
  void SetText(DayTarget target, const std::string& text) override;
  void SetHint(DayTarget target, const std::string& text) override;
  // A cell outside rows 1..12 or columns 0..4 is not stored but counted.
  void SetHourCell(int row, int column, const std::string& text) override;

  // The page picture as recorded.
  RecordingCanvas& Canvas() { return page_; }
  const RecordingCanvas& Canvas() const { return page_; }
  // Empty until written.
  const std::string& Text(DayTarget target) const;
  const std::string& Hint(DayTarget target) const;
  const std::string& HourCell(int row, int column) const;
  // Writes that fell outside the hour grid; a correct caller makes none.
  int StrayHourCells() const { return strayHourCells_; }

 private:
  RecordingCanvas page_;
  std::array<std::string, kDayTargetCount> texts_;
  std::array<std::string, kDayTargetCount> hints_;
  std::array<std::array<std::string, kHourColumns>, kHourRows> hours_;
  int strayHourCells_ = 0;
};

}  // namespace kesu::platform
