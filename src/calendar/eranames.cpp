#include "calendar/eranames.h"

namespace kesu {

std::string obb_class::EraText(int32_t year) const {
  std::string text;
  for (int i = 0; i < calendar::kEraRowCount; ++i) {
    const calendar::EraRow& row = calendar::kEraRows[i];
    // In 32 bits: the last row runs to 1949 + 9999, and the year may be anything.
    const int32_t start = row.start;
    if (year < start || year >= start + row.length) continue;
    if (!text.empty()) text += "；";
    text += '[';
    text += row.dynasty;
    text += "] ";
    text += row.rulerTitle;
    text += ' ';
    text += row.rulerName;
    text += ' ';
    text += row.era;
    text += std::to_string(year - start + row.offset + 1);
    text += "年";
  }
  return text;
}

}  // namespace kesu
