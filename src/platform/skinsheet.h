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

// What a skin may ask of the program, so that any skin accepted starts the
// window within a second: the toolkit matches every rule against every
// control and decodes every picture, so the rules and the pictures are
// bounded, not only the file. The shipped skins are 6.5 KB of 50 rules.
// A skin's style sheet is a few kilobytes.
inline constexpr std::uintmax_t kSkinFileLimit = 256u << 10;  // 256 KB
// Selectors (each rule's comma-separated ones) and declarations of a sheet.
inline constexpr int kSkinSelectorLimit = 500;
inline constexpr int kSkinDeclarationLimit = 2000;
// Pictures of skins are small; a larger one is refused.
inline constexpr std::uintmax_t kSkinPictureLimit = 8u << 20;  // 8 MB
// Distinct pictures a sheet names, and the pixels of each once decoded.
inline constexpr int kSkinPictureCountLimit = 8;
inline constexpr long long kSkinPicturePixelLimit = 2048LL * 2048;
// All pictures of a sheet together, decoded (4 bytes a pixel: 16 MB).
inline constexpr long long kSkinPixelBudget = 4LL << 20;

// "" when the sheet's rules are within the limits above; else why, in Chinese.
std::string CheckStyleSheetRules(std::string_view sheet);

// The sheet with its backslash escapes undone: "\" and 1 to 6 hex digits (and
// one following blank) is that character, "\" and another character is that
// character.
std::string UnescapeStyleSheet(std::string_view sheet);

// The arguments of every url(...) in the sheet, unquoted, each once: read
// both with escapes undone inside the argument and with the whole sheet
// unescaped first, so that either reading of the toolkit is covered.
std::vector<std::string> StyleSheetUrls(std::string_view sheet);

// "" when the sheet names at most kSkinPictureCountLimit pictures and every
// one is a regular file of at most limit bytes (relative names are taken from base, which is "" for the current
// folder, where the toolkit looks); else why not, in Chinese, naming the
// first bad picture. Names starting with ':' are built into the program and
// always fine.
std::string CheckStyleSheetPictures(std::string_view sheet, const std::string& base = "",
                                    std::uintmax_t limit = kSkinPictureLimit);

}  // namespace kesu::platform
