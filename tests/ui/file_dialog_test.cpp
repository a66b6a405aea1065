// 另存为: the file dialog speaks Chinese (its buttons, its columns, the kinds
// of entries and their dates, whatever the language of the environment), and
// the saved picture's path is shown at the window's foot.
#include <QAbstractItemView>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "data_folder.h"
#include "ui/app.h"
#include "ui/untmain.h"
#include "window_checks.h"

class FileDialogTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir_;
  kesu::ui::Program* program_ = nullptr;

 private slots:
  void initTestCase() {
    kesu::test::UseOwnDataFolder(dir_);
    kesu::ui::LoadQtTranslations(*qApp);
    program_ = new kesu::ui::Program;
  }

  void saveDialogInChineseAndThePathAfterwards() {
    kesu::ui::TFrmMain w(*program_, [] { return kesu::ui::LocalNow{kesu::DateTimeRec{2025, 1, 29, 10, 30}, 0}; });
    w.StartUp();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QDir(dir_.path()).mkdir(QStringLiteral("图片"));
    const QString target = QDir(dir_.path()).filePath(QStringLiteral("day.bmp"));
    QStringList english;
    QTimer poll;
    poll.setInterval(100);
    QString message;
    bool answered = false;
    connect(&poll, &QTimer::timeout, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        message = box->text();
        box->close();
        return;
      }
      QFileDialog* dialog = w.findChild<QFileDialog*>(QStringLiteral("DlgPicSave"));
      if (dialog == nullptr || !dialog->isVisible() || answered) return;
      answered = true;
      dialog->setDirectory(dir_.path());
      QTest::qWait(500);  // the folder is read
      kesu::test::SavePicture(dialog, QStringLiteral("save-dialog"));
      // Every text a person reads in the dialog, the list's rows included.
      QStringList texts;
      for (QWidget* c : dialog->findChildren<QWidget*>()) {
        if (!c->isVisible()) continue;
        if (auto* l = qobject_cast<QLabel*>(c)) texts << l->text();
        if (auto* b = qobject_cast<QAbstractButton*>(c)) texts << b->text();
      }
      for (QAbstractItemView* v : dialog->findChildren<QAbstractItemView*>()) {
        if (!v->isVisible() || v->model() == nullptr) continue;
        const QModelIndex root = v->rootIndex();
        for (int c = 0; c < v->model()->columnCount(root); ++c) {
          texts << v->model()->headerData(c, Qt::Horizontal).toString();
          for (int r = 0; r < v->model()->rowCount(root); ++r) texts << v->model()->index(r, c, root).data().toString();
        }
      }
      for (const QString& t : texts) {
        for (const char* word : {"Folder", "File", "Name", "Size", "Type", "Date", "Modified", "Save", "Cancel",
                                 "Look in", "Jan", "Feb", "Dec", "AM", "PM"}) {
          if (t.contains(QLatin1String(word))) english << t;
        }
      }
      if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        name->setText(QStringLiteral("day.bmp"));
      QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
    poll.start();
    w.Mf_saveClick();
    poll.stop();
    QVERIFY2(message.isEmpty(), qPrintable(message));
    QVERIFY2(english.isEmpty(), qPrintable(english.join(QStringLiteral(" | "))));
    QVERIFY(QFileInfo::exists(target));
    QVERIFY(w.Note() != nullptr && w.Note()->isVisible());
    QVERIFY2(w.Note()->text().contains(target), qPrintable(w.Note()->text()));
    kesu::test::SavePicture(&w, QStringLiteral("saved-note"));
  }
};

QTEST_MAIN(FileDialogTest)
#include "file_dialog_test.moc"
