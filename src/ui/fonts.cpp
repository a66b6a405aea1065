#include "ui/fonts.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

namespace kesu::ui {

namespace {

// The first installed family of a list, or the first of the list.
QString FirstInstalled(const QStringList& families) {
  const QStringList installed = QFontDatabase::families();
  for (const QString& f : families) {
    if (installed.contains(f, Qt::CaseInsensitive)) return f;
  }
  return families.front();
}

}  // namespace

void InstallFonts() {
  const QString song = FirstInstalled({"Noto Serif CJK SC", "AR PL UMing CN", "Noto Sans CJK SC"});
  const QString hei = FirstInstalled({"Noto Sans CJK SC", "WenQuanYi Micro Hei", song});
  const QString mono = FirstInstalled({"Noto Sans Mono CJK SC", "Noto Sans Mono CJK TC", song});
  for (const char* name : {"宋体", "SimSun"}) {
    QFont::insertSubstitutions(QString::fromUtf8(name), {song, hei});
  }
  for (const char* name : {"新宋体", "NSimSun"}) {
    QFont::insertSubstitutions(QString::fromUtf8(name), {mono, song});
  }
  for (const char* name : {"黑体", "SimHei", "微软雅黑", "Microsoft YaHei"}) {
    QFont::insertSubstitutions(QString::fromUtf8(name), {hei, song});
  }
  // Without a Chinese locale (LANG=C) unnamed text would take the Japanese forms
  // of the CJK faces: name the face for the whole application.
  QFont font(song);
  font.setPixelSize(14);
  QApplication::setFont(font);
}

QFont SongFont(int pixelSize) {
  QFont font(QStringLiteral("宋体"));
  font.setPixelSize(pixelSize);
  return font;
}

QFont FixedSongFont(int pixelSize) {
  QFont font(QStringLiteral("新宋体"));
  font.setPixelSize(pixelSize);
  return font;
}

int BaseFontPointSize() {
  // 14 pixels at the screen's resolution, as the windows were designed.
  QFont f = QApplication::font();
  f.setPixelSize(14);
  return QFontInfo(f).pointSize();
}

}  // namespace kesu::ui
