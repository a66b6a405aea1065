#pragma once
// Where the program's files are. The Windows program kept everything in "dat\"
// beside the executable. Here two layouts are known, both found from the
// executable's own place so that either can be moved as a whole:
// - portable (the build tree, a copied folder): dat/ and skins/ beside the
//   programs; settings go into that dat/ while it is writable;
// - installed (PREFIX/bin and PREFIX/share/kesu, e.g. /usr): the shipped files
//   are read from share/kesu/, and settings go only to the user's
//   configuration folder, never under the prefix.
//
// KESU_DATA_DIR, when set and not empty, names the writable data folder
// instead. Tests use it, and so can a user who runs several copies with
// separate settings; a data file placed there (dili.ini) is read before the
// shipped one.
#include <string>
#include <string_view>

namespace kesu::platform {

// Folder of the running executable (from /proc/self/exe), ending in '/';
// "./" when it cannot be found.
std::string ProgramFolder();

// The folder of the files the program ships (dat/, skins/), ending in '/':
// ProgramFolder() when it holds dat/ (portable); else the lexically normal
// ProgramFolder() + "../share/kesu/" when that exists (installed); else
// ProgramFolder().
std::string ShippedFolder();
// The same rule for a given program folder (ending in '/').
std::string ShippedFolderFor(const std::string& programFolder);

// The writable data folder, ending in '/':
// $KESU_DATA_DIR; else ProgramFolder() + "dat/" when it exists and is
// writable; else $XDG_CONFIG_HOME/kesu/ (~/.config/kesu/ when XDG_CONFIG_HOME
// is unset or relative). Only named: reading a setting creates nothing, as a
// missing folder reads as missing files; the folder is made by the first file
// saved into it (IniFile::Save) or by CreateDataFolder.
std::string DataFolder();

// DataFolder(), created when missing (best effort: when it fails, saving
// reports false). The window program calls it at start, as it saves there.
std::string CreateDataFolder();

// DataFolder() + name: where the program writes a data file (set.ini, kesu.ini).
std::string DataFile(std::string_view name);

// Where to read a data file from: the writable folder's copy when there is one,
// else the copy shipped in ShippedFolder() + "dat/" (dili.ini), else
// DataFile(name), which does not exist and so reads as empty.
std::string ReadableDataFile(std::string_view name);

}  // namespace kesu::platform
