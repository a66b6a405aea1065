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
// larger than platform::kSkinFileLimit, or when a picture it names is not a
// regular file of at most platform::kSkinPictureLimit (why tells, in Chinese).
bool ApplySkin(const QString& name, const QString& folder = SkinFolder(), QString* why = nullptr);

// Back to the platform's look.
void ClearSkin();

}  // namespace kesu::ui
