#pragma once
// Where the program's files are. The Windows program kept everything in "dat\"
// beside the executable; here that folder is used while it is writable, and
// otherwise the user's configuration folder, as Linux installs are read-only.
//
// KESU_DATA_DIR, when set and not empty, names the writable data folder
// instead. Tests use it, and so can a user who runs
// several copies with separate settings.
#include <string>
#include <string_view>

namespace kesu::platform {

// Folder of the running executable (from /proc/self/exe), ending in '/';
// "./" when it cannot be found.
std::string ProgramFolder();

// The writable data folder, ending in '/':
// $KESU_DATA_DIR; else ProgramFolder() + "dat/" when it exists and is
// writable; else $XDG_CONFIG_HOME/kesu/ (~/.config/kesu/ when XDG_CONFIG_HOME
// is unset or relative). Only named: reading a setting creates nothing, as a
// missing folder reads as missing files.
std::string DataFolder();

// DataFolder(), created when missing (best effort: when it fails, saving
// reports false). The window program calls it at start, as it saves there.
std::string CreateDataFolder();

// DataFolder() + name: where the program writes a data file (set.ini, kesu.ini).
std::string DataFile(std::string_view name);

// Where to read a data file from: the writable folder's copy when there is one,
// else the copy shipped in ProgramFolder() + "dat/" (dili.ini), else
// DataFile(name), which does not exist and so reads as empty.
std::string ReadableDataFile(std::string_view name);

}  // namespace kesu::platform
