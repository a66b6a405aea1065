// The main window's place and size across starts: a maximised window comes
// back maximised and, when restored, at the size it had before; the window
// cannot be made too small to read; a window wider than the page shows the
// page in the middle.
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "data_folder.h"
#include "ui/app.h"
#include "ui/placement.h"
#include "ui/untdaypage.h"
#include "ui/untmain.h"

using kesu::ui::TFrmMain;

class WindowStateTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir_;
  kesu::ui::Program* program_ = nullptr;

  std::unique_ptr<TFrmMain> Open() {
    auto w = std::make_unique<TFrmMain>(*program_, [] {
      return kesu::ui::LocalNow{kesu::DateTimeRec{2025, 1, 29, 10, 30}, 0};
    });
    w->show();
    w->StartUp();
    if (!QTest::qWaitForWindowExposed(w.get())) return nullptr;
    return w;
  }
  static void Settle() {
    // The placement puts the window right for a moment after it shows.
    QTest::qWait(1700);
  }

 private slots:
  void initTestCase() {
    kesu::test::UseOwnDataFolder(dir_);
    program_ = new kesu::ui::Program;
  }

  void maximisedAndNormalSizeAreKeptApart() {
    QSize normal;
    {
      auto w = Open();
      QVERIFY(w);
      Settle();
      w->resize(w->minimumSize() + QSize(40, 30));
      QApplication::processEvents();
      normal = w->size();
      w->showMaximized();
      QTRY_VERIFY(w->isMaximized());
      QTRY_VERIFY(w->size() != normal);
      w->close();
    }
    auto w = Open();
    QVERIFY(w);
    QTRY_VERIFY(w->isMaximized());
    Settle();
    QVERIFY(w->isMaximized());
    w->showNormal();
    QTRY_COMPARE(w->size(), normal);
    w->close();
    // Closed normal, it opens normal.
    auto again = Open();
    QVERIFY(again);
    Settle();
    QVERIFY(!again->isMaximized());
    QCOMPARE(again->size(), normal);
  }

  void tooSmallIsRefused() {
    auto w = Open();
    QVERIFY(w);
    Settle();
    w->resize(252, 196);
    QApplication::processEvents();
    // The page keeps three fifths of its size at least (where the screen has room).
    QVERIFY2(w->PageScale() >= 0.59, qPrintable(QString::number(w->PageScale())));
    QVERIFY(w->width() > 252 && w->height() > 196);
  }

  void widerWindowCentresThePage() {
    auto w = Open();
    QVERIFY(w);
    Settle();
    const QSize start = w->size();
    w->resize(start.width() * 2, start.height());
    QApplication::processEvents();
    QApplication::processEvents();
    // The empty room is shared left and right of the page.
    const kesu::ui::TDayPage& d = w->Day();
    const int left = d.ScrollBox1->x();
    const int right = d.width() - (d.MeoOther->x() + d.MeoOther->width());
    QVERIFY2(std::abs(left - right) <= 12 && left > 100, qPrintable(QStringLiteral("%1 | %2").arg(left).arg(right)));
  }
};

QTEST_MAIN(WindowStateTest)
#include "window_state_test.moc"
