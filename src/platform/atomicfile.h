#pragma once
// Replacing a file whole or not at all. The new contents go into a temporary
// file in the same folder, under a name no other writer uses (".NAME.tmp-PID-N",
// created exclusively: whatever already stands at that name, a file, a FIFO or
// a symbolic link, is passed over, never opened or followed), flushed to disk
// and renamed over the file. A crash or a kill leaves the old file or the new
// one, never a part; two writers at once each replace it with a whole file of
// their own, and the last rename wins.
#include <string>
#include <string_view>
#include <vector>

namespace kesu::platform {

struct AtomicWrite {
  // Make missing folders of the path first, private to the user (0700), as the
  // settings folder is made on first use.
  bool makeFolders = false;
};

// Replaces the file at path with data. When path is a symbolic link the file it
// points to is replaced and the link stays; a replaced file keeps its mode, a
// new one gets 0666 less the umask. False on any failure, with why set to
// "无法保存 PATH：reason" (Chinese); the old file is then untouched and no
// temporary file is left.
bool WriteFileAtomically(const std::string& path, std::string_view data, std::string* why = nullptr,
                         AtomicWrite options = {});

// Removes the temporary files a write left when its process was killed in the
// middle: ".NAME.tmp-PID-N" in folder, for each of names, regular files only,
// whose process PID no longer runs. Returns how many were removed.
int RemoveStaleTemporaryFiles(const std::string& folder, const std::vector<std::string>& names);

}  // namespace kesu::platform
