#include "ui/help.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>
#include <exception>

#include "platform/paths.h"

namespace kesu::ui {

QString KnowledgeHelpPath() {
  return QString::fromStdString(platform::ShippedFolder()) + QStringLiteral("dat/kvzs.html");
}

void OpenKnowledgeHelp() { OpenHelpFile(KnowledgeHelpPath()); }

bool OpenHelpFile(const QString& path) {
  if (!QFileInfo(path).isFile()) return false;
  try {
    // A browser that cannot be started is the desktop's to report, not ours.
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
  } catch (const std::exception& e) {
    QMessageBox::information(nullptr, QString(), QString::fromLocal8Bit(e.what()));
  }
  return true;
}

}  // namespace kesu::ui
