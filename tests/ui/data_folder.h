#pragma once
// Each window test runs with a data folder of its own (settings, state and places
// go there, never beside the program) and with the program's font mapping.
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/paths.h"
#include "ui/fonts.h"

namespace kesu::test {

inline void UseOwnDataFolder(const QTemporaryDir& dir) {
  QVERIFY(dir.isValid());
  qputenv("KESU_DATA_DIR", dir.path().toUtf8());
  ui::InstallFonts();
}

// Back to the default settings: no set.ini in the data folder.
inline void RemoveSettings() { QFile::remove(QString::fromStdString(platform::DataFile("set.ini"))); }

}  // namespace kesu::test
