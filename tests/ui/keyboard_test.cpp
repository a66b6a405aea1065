// The main window without a mouse: Tab goes once through each area of the day
// page and comes back to the date, the hour table keeps its rows to the arrow
// keys, Ctrl+C copies the page from any control, F1 opens the help.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <memory>

#include "data_folder.h"
#include "ui/app.h"
#include "ui/untdaypage.h"
#include "ui/untmain.h"
#include "ui/unttxthelp.h"

using kesu::ui::TFrmMain;

class KeyboardTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir_;
  kesu::ui::Program* program_ = nullptr;
  std::unique_ptr<TFrmMain> window_;
  QString message_;  // the last message box's text

  // Closes the message boxes that open while a key is handled, remembering the text.
  void PressClosingBoxes(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTimer closer;
    connect(&closer, &QTimer::timeout, [this] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        message_ = box->text();
        box->close();
      }
    });
    closer.start(20);
    QTest::keyClick(target, key, modifiers);
  }

 private slots:
  void initTestCase() {
    kesu::test::UseOwnDataFolder(dir_);
    program_ = new kesu::ui::Program;
    window_ = std::make_unique<TFrmMain>(*program_, [] {
      return kesu::ui::LocalNow{kesu::DateTimeRec{2025, 1, 29, 10, 30}, 0};
    });
    window_->StartUp();
    window_->show();
    QApplication::setActiveWindow(window_.get());
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
  }
  void cleanupTestCase() { window_.reset(); }

  void tabGoesThroughTheAreasAndBack() {
    kesu::ui::TDayPage& d = window_->Day();
    d.cboy->setFocus(Qt::TabFocusReason);
    QWidget* date = QApplication::focusWidget();
    QVERIFY(date != nullptr && (date == d.cboy || date->parentWidget() == d.cboy));
    // The page's areas in reading order: the inputs, the picture, the texts
    // under it, the hour table, the memos.
    const QList<QWidget*> areas = {
        d.cbom,     d.cbod,       d.CboHour,     d.CboMinute, d.Sbtonow,    d.BtnNext,     d.BtnPrev,
        d.BtnNextH, d.BtnPrevH,   d.Button2,     d.ChkSun,    d.ChkClock,   d.CboProv,     d.SpeedButton1,
        d.CboCity,  d.img,        d.stxtganzhi,  d.stxtchong, d.stxtrishen, d.stxtsanyuan, d.stxtrenshen,
        d.stxtjin,  d.StxtPengZu, d.StxtTaiShen, d.StxtMeng,  d.stxtji,     d.stxtxiong,   d.GridHour,
        d.Memo1,    d.MeoOther,   d.MeoZiWu};
    QList<QWidget*> visited;
    int steps = 0;
    for (; steps < 2 * static_cast<int>(areas.size()); ++steps) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QWidget* now = QApplication::focusWidget();
      if (now == date) break;
      if (d.isAncestorOf(now)) visited << now;
    }
    QVERIFY2(QApplication::focusWidget() == date, "Tab never came back to the date");
    QCOMPARE(visited, areas);
    // Shift+Tab goes back the same way.
    QTest::keyClick(date, Qt::Key_Backtab);
    QWidget* last = QApplication::focusWidget();
    for (int i = 0; i < 4 && !d.isAncestorOf(last); ++i) {
      QTest::keyClick(last, Qt::Key_Backtab);
      last = QApplication::focusWidget();
    }
    QCOMPARE(last, d.MeoZiWu);
  }

  void hourTableTakesArrowsNotTab() {
    kesu::ui::TDayPage& d = window_->Day();
    d.GridHour->setFocus(Qt::TabFocusReason);
    d.GridHour->setCurrentCell(3, 1);
    QTest::keyClick(d.GridHour, Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), d.GridHour);
    QCOMPARE(d.GridHour->currentRow(), 4);
    QTest::keyClick(d.GridHour, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), d.Memo1);
  }

  // Ctrl+C copies the page from wherever the focus is, the date fields (whose
  // text Tab selects) too; text a person selected in a text box is copied as text.
  void copyKeyFromEveryControl() {
    kesu::ui::TDayPage& d = window_->Day();
    QWidget* targets[] = {d.Memo1, d.stxtganzhi, d.GridHour, d.Button2, d.cboy, d.CboProv};
    for (QWidget* w : targets) {
      w->setFocus(Qt::TabFocusReason);
      QCOMPARE(QApplication::focusWidget(), w);
      const int before = window_->picturesTaken;
      message_.clear();
      PressClosingBoxes(w, Qt::Key_C, Qt::ControlModifier);
      QVERIFY2(window_->picturesTaken == before + 1, qPrintable(w->objectName()));
      QCOMPARE(message_, QStringLiteral("成功复制窗体图片！"));
      QApplication::setActiveWindow(window_.get());
      QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    }
    // A person's selection in a text box is copied as text.
    d.MeoZiWu->setFocus();
    QTextCursor c = d.MeoZiWu->textCursor();
    c.movePosition(QTextCursor::Start);
    c.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor, 4);
    d.MeoZiWu->setTextCursor(c);
    const int before = window_->picturesTaken;
    QTest::keyClick(d.MeoZiWu, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(window_->picturesTaken, before);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("子午流注"));
  }

  void f1OpensTheHelp() {
    QString opened;
    QTimer::singleShot(100, [&] {
      if (QWidget* w = QApplication::activeModalWidget()) {
        opened = w->metaObject()->className();
        w->close();
      }
    });
    QTest::keyClick(window_->Day().Memo1, Qt::Key_F1);
    QCOMPARE(opened, QStringLiteral("kesu::ui::TFrmTxtHelp"));
  }
};

QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
