#include "ui/skins.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPixmapCache>
#include <algorithm>

#include "platform/paths.h"
#include "platform/readfile.h"
#include "platform/skinsheet.h"

namespace kesu::ui {

namespace {

const QString kExtension = QStringLiteral(".skn");
// The toolkit's own picture cache, for the program's pictures beside a skin's.
constexpr int kDefaultPictureCacheKb = 10240;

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
  if (const std::string bad = platform::CheckStyleSheetRules(file.bytes); !bad.empty()) {
    return fail("皮肤 " + name.toStdString() + " 没有使用：" + bad);
  }
  // The toolkit opens the pictures itself, relative to the current folder.
  if (const std::string bad = platform::CheckStyleSheetPictures(file.bytes); !bad.empty()) {
    return fail("皮肤 " + name.toStdString() + " 没有使用：" + bad);
  }
  // Their sizes from their headers, before anything decodes them; and room in
  // the picture cache for all of them, so each is decoded once, not once per
  // control that shows it.
  long long pixels = 0;
  for (const std::string& url : platform::StyleSheetUrls(file.bytes)) {
    if (url.empty() || url.front() == ':') continue;
    QImageReader reader(QString::fromStdString(url));
    // What the toolkit cannot read it will not decode either.
    if (!reader.canRead()) continue;
    const QSize size = reader.size();
    const long long n = size.isValid() ? static_cast<long long>(size.width()) * size.height() : -1;
    if (n < 0 || n > platform::kSkinPicturePixelLimit) {
      return fail("皮肤 " + name.toStdString() + " 没有使用：皮肤的图片 " + url +
                  (n < 0 ? " 说不出自己的尺寸" : " 太大（超过 2048×2048 像素）"));
    }
    pixels += n;
  }
  if (pixels > platform::kSkinPixelBudget) {
    return fail("皮肤 " + name.toStdString() + " 没有使用：皮肤的图片合起来太大（超过 400 万像素）");
  }
  const int neededKb = static_cast<int>(pixels * 4 / 1024) + kDefaultPictureCacheKb;
  if (QPixmapCache::cacheLimit() < neededKb) QPixmapCache::setCacheLimit(neededKb);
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
