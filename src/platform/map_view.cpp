#include "platform/map_view.h"

namespace kesu::platform {
namespace {

size_t Index(DayTarget target) { return static_cast<size_t>(target); }

bool InGrid(int row, int column) { return row >= 1 && row <= kHourRows && column >= 0 && column < kHourColumns; }

const std::string kEmpty;

}  // namespace

void MapDayView::SetText(DayTarget target, const std::string& text) { texts_.at(Index(target)) = text; }

void MapDayView::SetHint(DayTarget target, const std::string& text) { hints_.at(Index(target)) = text; }

void MapDayView::SetHourCell(int row, int column, const std::string& text) {
  if (!InGrid(row, column)) {
    ++strayHourCells_;
    return;
  }
  hours_[row - 1][column] = text;
}

const std::string& MapDayView::Text(DayTarget target) const { return texts_.at(Index(target)); }

const std::string& MapDayView::Hint(DayTarget target) const { return hints_.at(Index(target)); }

const std::string& MapDayView::HourCell(int row, int column) const {
  return InGrid(row, column) ? hours_[row - 1][column] : kEmpty;
}

}  // namespace kesu::platform
