#pragma once
// Fonts of the windows. The windows ask for "宋体" (SimSun) as the Windows
// program did; on this system the name is mapped to an installed Song/Ming
// CJK face so that no text falls back to boxes or to Japanese glyph forms.

#include <QFont>

namespace kesu::ui {

// Registers the substitutions and gives the application its default font
// ("宋体", 14 pixels). Call once after the QApplication exists.
void InstallFonts();

// "宋体" at a size in pixels, as the windows give their fonts.
QFont SongFont(int pixelSize);

// For texts laid out in columns with spaces: every Chinese character exactly as
// wide as two Latin ones, as in SimSun. Song/Ming faces here have proportional
// Latin letters, so this is a fixed-pitch CJK face.
QFont FixedSongFont(int pixelSize);

// The font point size a 14-pixel window font has (the windows' base size).
int BaseFontPointSize();

}  // namespace kesu::ui
