#include "ui/skins.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "platform/paths.h"
#include "platform/readfile.h"
#include "platform/skinsheet.h"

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
  const QFileInfoList files =
      dir.entryInfoList({QStringLiteral("*") + kExtension}, QDir::Files | QDir::Readable | QDir::CaseSensitive);
  for (const QFileInfo& file : files) names.append(file.fileName().chopped(kExtension.size()));
  std::sort(names.begin(), names.end());
  return names;
}

bool ApplySkin(const QString& name, const QString& folder, QString* why) {
  const auto fail = [&](const std::string& text) {
    if (why) *why = QString::fromStdString(text);
    return false;
  };
  const std::string path = (WithSlash(folder) + name + kExtension).toStdString();
  const platform::ReadResult file = platform::ReadRegularFile(path, platform::kSkinFileLimit);
  if (file.status == platform::ReadStatus::missing) return fail("");
  if (file.status != platform::ReadStatus::ok) return fail("无法读取皮肤文件 " + path + "：" + file.reason);
  // The toolkit opens the pictures itself, relative to the current folder.
  if (const std::string bad = platform::CheckStyleSheetPictures(file.bytes); !bad.empty()) {
    return fail("皮肤 " + name.toStdString() + " 没有使用：" + bad);
  }
  qApp->setStyleSheet(QString::fromUtf8(file.bytes.data(), static_cast<qsizetype>(file.bytes.size())));
  return true;
}

void ClearSkin() { qApp->setStyleSheet(QString()); }

QString ScaledSheet(const QString& sheet, double factor) {
  static const QRegularExpression kLength(QStringLiteral("(\\d+(?:\\.\\d+)?)px"));
  QString out;
  qsizetype at = 0;
  for (auto it = kLength.globalMatch(sheet); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    const double v = m.captured(1).toDouble();
    const long scaled = v > 0 ? std::max(1L, std::lround(v * factor)) : 0;
    out += sheet.mid(at, m.capturedStart() - at) + QString::number(scaled) + QStringLiteral("px");
    at = m.capturedEnd();
  }
  return out + sheet.mid(at);
}

}  // namespace kesu::ui
