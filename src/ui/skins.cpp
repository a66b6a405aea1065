#include "ui/skins.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "platform/paths.h"

namespace kesu::ui {

namespace {

const QString kExtension = QStringLiteral(".skn");

QString WithSlash(QString folder) {
  if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  return folder;
}

}  // namespace

QString SkinFolder() { return QString::fromStdString(platform::ShippedFolder()) + QStringLiteral("skins/"); }

QStringList SkinNames(const QString& folder) {
  QStringList names;
  const QDir dir(folder);
  // Case-sensitive, as ApplySkin opens NAME + ".skn".
  const QFileInfoList files = dir.entryInfoList({QStringLiteral("*") + kExtension},
                                                QDir::Files | QDir::Readable | QDir::CaseSensitive);
  for (const QFileInfo& file : files) names.append(file.fileName().chopped(kExtension.size()));
  std::sort(names.begin(), names.end());
  return names;
}

bool ApplySkin(const QString& name, const QString& folder) {
  QFile file(WithSlash(folder) + name + kExtension);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QString sheet = QString::fromUtf8(file.readAll());
  qApp->setStyleSheet(sheet);
  return true;
}

void ClearSkin() { qApp->setStyleSheet(QString()); }

}  // namespace kesu::ui
