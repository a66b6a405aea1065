#include "platform/settings.h"

#include "platform/inifile.h"
#include "platform/paths.h"

namespace kesu::platform {

int ReadSetInt(std::string_view key) { return IniFile(DataFile("set.ini")).ReadInteger("set", key, 0); }

}  // namespace kesu::platform
