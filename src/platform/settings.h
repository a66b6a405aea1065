#pragma once
// The settings file set.ini, section "set" (iStartDate, iDayStar,
// iFontSizeVar, bChangeMenuSize), in the data folder.
#include <memory>
#include <string_view>

#include "platform/inifile.h"

namespace kesu::platform {

// set.ini as it is now. The file is read once and again only when it changes
// (another path, or another file identity, size or time stamp), so that a
// change saved by the settings window counts at once without a read for every
// day shown. Safe to call from any thread.
std::shared_ptr<const IniFile> CurrentSettings();

// The integer setting from CurrentSettings(). A missing or unreadable file, a
// missing key or a value that is not a whole number all read as 0.
int ReadSetInt(std::string_view key);

// How many times set.ini has been read since the program started.
unsigned SettingsReadCount();

}  // namespace kesu::platform
