#pragma once
// Skins: the look of every window, chosen in the menu "界面风格". A skin is a
// Qt style sheet in the file skins/NAME.skn of the shipped files, UTF-8;
// NAME is its menu caption. Applying one styles the whole application;
// clearing it gives the platform's look back.
#include <QString>
#include <QStringList>

namespace kesu::ui {

// The program's skin folder: ShippedFolder() + "skins/".
QString SkinFolder();

// Names of the skins in the folder (its *.skn files without the extension),
// sorted.
QStringList SkinNames(const QString& folder = SkinFolder());

// Makes the skin of that name the application's style sheet. False, and the
// look unchanged, when its file is missing (why is then ""), unreadable or
// larger than platform::kSkinFileLimit, when its rules or pictures pass the
// bounds of platform/skinsheet.h (count, file size, pixels), or when a picture
// is not a regular file (why tells, in Chinese).
bool ApplySkin(const QString& name, const QString& folder = SkinFolder(), QString* why = nullptr);

// Back to the platform's look.
void ClearSkin();

// A style sheet with every length in pixels multiplied by factor (a length
// above zero stays at least one pixel): a page scaled below its design keeps
// the skin's paddings and borders in proportion, so texts keep their room.
QString ScaledSheet(const QString& sheet, double factor);

}  // namespace kesu::ui
