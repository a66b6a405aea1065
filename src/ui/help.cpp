#include "ui/help.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>
#include <exception>

#include "platform/paths.h"
#include "ui/app.h"

namespace kesu::ui {

QString KnowledgeHelpPath() {
  return QString::fromStdString(platform::ShippedFolder()) + QStringLiteral("dat/kvzs.html");
}

void OpenKnowledgeHelp(QWidget* parent) { ShowHelpFile(KnowledgeHelpPath(), parent); }

void ShowHelpFile(const QString& path, QWidget* parent) {
  if (!QFileInfo(path).isFile()) {
    QMessageBox::information(parent, QString::fromUtf8(kTitle), QStringLiteral("找不到帮助文件：\n") + path);
    return;
  }
  if (!OpenHelpFile(path)) {
    // No browser took it: say so, and where the file is, so it can be opened by hand.
    QMessageBox::information(parent, QString::fromUtf8(kTitle),
                             QStringLiteral("没有找到可以打开帮助文件的浏览器。\n帮助文件在：\n") +
                                 QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
  }
}

bool OpenHelpFile(const QString& path) {
  if (!QFileInfo(path).isFile()) return false;
  try {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
  } catch (const std::exception& e) {
    QMessageBox::information(nullptr, QString::fromUtf8(kTitle), QString::fromLocal8Bit(e.what()));
  }
  return false;
}

}  // namespace kesu::ui
