#pragma once
// Expansion of the packed day-correction strings of the historical calendar.
#include <string>
#include <string_view>

namespace kesu::calendar {

// Replaces, symbol by symbol in the table's order, every occurrence of the
// symbol by its run. Characters that are no symbol are kept as they are.
std::string ExpandCorrections(std::string_view packed);

// The expanded strings, built once per process from the stored pieces.
const std::string& ExpandedNewMoonCorrections();
const std::string& ExpandedTermCorrections();

}  // namespace kesu::calendar
