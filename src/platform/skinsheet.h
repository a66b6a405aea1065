#pragma once
// The pictures a skin's style sheet names with url(...). The toolkit opens
// them itself, with a blocking open and no size limit, so a picture that is a
// FIFO would stop the program at start and a device would be read for ever:
// before a sheet is applied every picture it names is checked here.
//
// The scan is deliberately wider than the style sheet grammar: escapes
// ("\66 ifo", "\)") are undone first as the toolkit's scanner does, and
// url( is found in any case, also inside comments and strings, so that no
// reference the toolkit would follow is missed.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kesu::platform {

// A skin's style sheet is a few kilobytes.
inline constexpr std::uintmax_t kSkinFileLimit = 4u << 20;  // 4 MB
// Pictures of skins are small; a larger one is refused.
inline constexpr std::uintmax_t kSkinPictureLimit = 8u << 20;  // 8 MB

// The sheet with its backslash escapes undone: "\" and 1 to 6 hex digits (and
// one following blank) is that character, "\" and another character is that
// character.
std::string UnescapeStyleSheet(std::string_view sheet);

// The arguments of every url(...) in the sheet, unquoted, each once: read
// both with escapes undone inside the argument and with the whole sheet
// unescaped first, so that either reading of the toolkit is covered.
std::vector<std::string> StyleSheetUrls(std::string_view sheet);

// "" when every picture the sheet names is a regular file of at most limit
// bytes (relative names are taken from base, which is "" for the current
// folder, where the toolkit looks); else why not, in Chinese, naming the
// first bad picture. Names starting with ':' are built into the program and
// always fine.
std::string CheckStyleSheetPictures(std::string_view sheet, const std::string& base = "",
                                    std::uintmax_t limit = kSkinPictureLimit);

}  // namespace kesu::platform
