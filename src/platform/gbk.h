#pragma once
// Texts are UTF-8 everywhere in this program, but the almanac counts lengths,
// limits and cuts in GBK bytes (a Chinese character is two bytes), and old data
// files come in GBK. These helpers give the GBK view of a UTF-8 text.
//
// Counting rule, the same for every function here: an ASCII character is one
// byte; any other character is two, including characters GBK cannot encode
// (they are written as the two-byte full-width "？") and bytes that are not
// UTF-8 (each such byte is one character written as "？"). The one exception is
// "€", which the Windows GBK code page keeps in the single byte 0x80.
// So gbkLength(t) == Utf8ToGbk(t).size() always.
#include <string>
#include <string_view>

namespace kesu::platform {

// Bytes the text takes in GBK.
int gbkLength(std::string_view utf8);

// The longest prefix of the text that takes at most maxBytes GBK bytes; never
// splits a character. maxBytes <= 0 gives "".
std::string gbkTruncate(std::string_view utf8, int maxBytes);

// UTF-8 to GBK (Windows code page 936). What GBK lacks becomes "？" (A3 BF),
// so nothing is dropped silently and the length is gbkLength().
std::string Utf8ToGbk(std::string_view utf8);

// GBK to UTF-8. Decoded as GB18030, the superset of GBK, so a file written by a
// tool that saves GB18030 also reads right; 0x80 reads as "€" as in code page
// 936. A byte sequence that is neither becomes U+FFFD, one per bad byte.
std::string GbkToUtf8(std::string_view gbk);

// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text);

// Appends code point c in UTF-8; what is no character (a surrogate, beyond
// U+10FFFF) becomes U+FFFD.
void AppendUtf8(std::string& out, char32_t c);

}  // namespace kesu::platform
