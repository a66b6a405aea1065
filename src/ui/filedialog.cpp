#include "ui/filedialog.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>

namespace kesu::ui {

namespace {

// The file list's columns as QFileSystemModel has them.
constexpr int kKindColumn = 2;
constexpr int kDateColumn = 3;

// Qt names an entry's kind and formats its date by the environment's language;
// these say them in Chinese.
class ChineseEntries : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;

  QVariant data(const QModelIndex& index, int role) const override {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (files == nullptr || role != Qt::DisplayRole || !index.isValid() ||
        (index.column() != kKindColumn && index.column() != kDateColumn)) {
      return QIdentityProxyModel::data(index, role);
    }
    const QModelIndex source = mapToSource(index);
    if (index.column() == kDateColumn) {
      const QDateTime when = files->lastModified(source);
      return when.isValid() ? when.toString(QStringLiteral("yyyy年M月d日 HH:mm")) : QString();
    }
    const QFileInfo info = files->fileInfo(source);
    if (info.isDir()) return QStringLiteral("文件夹");
    return info.suffix().isEmpty() ? QStringLiteral("文件") : info.suffix() + QStringLiteral(" 文件");
  }
};

}  // namespace

void MakeChinese(QFileDialog& dialog) {
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setLocale(QLocale(QLocale::Chinese, QLocale::China));
  dialog.setProxyModel(new ChineseEntries(&dialog));
}

QString AskSaveFileName(QWidget* parent, const QString& caption, const QString& file, const QString& filter) {
  QFileDialog dialog(parent, caption, file, filter);
  dialog.setObjectName(QStringLiteral("DlgSave"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  MakeChinese(dialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front();
}

}  // namespace kesu::ui
