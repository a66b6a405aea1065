#pragma once
// The settings file set.ini, section "set" (iStartDate, iDayStar,
// iFontSizeVar, bChangeMenuSize), in the data folder.
#include <string_view>

namespace kesu::platform {

// The integer setting, read from the file anew on each call so that a change
// saved by the settings window counts at once. A missing file, a missing key
// or a value that is not a whole number all read as 0.
int ReadSetInt(std::string_view key);

}  // namespace kesu::platform
