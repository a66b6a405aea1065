// The window "三元五腊圣诞日期": the month list and the month's section.
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QtTest>

#include "data_folder.h"
#include "almanac/readings.h"
#include "almanac/strings.h"
#include "text_fit.h"
#include "ui/uifont.h"
#include "ui/untsan.h"

using kesu::ui::MUiFont;
using kesu::ui::TFrmSan;

namespace {

QString Section(int month) {
  QString text = QString::fromStdString(kesu::almanac::SanMonthText(kesu::almanac::SdangText(), month));
  return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

}  // namespace

class UntSanTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { kesu::test::UseOwnDataFolder(dataDir_); }

  void windowAndControls() {
    TFrmSan f(nullptr);
    QCOMPARE(f.windowTitle(), QStringLiteral("三元五腊圣诞日期"));
    QCOMPARE(f.size(), QSize(372, 351));
    QCOMPARE(f.minimumSize(), f.maximumSize());
    QCOMPARE(QFontInfo(f.font()).pixelSize(), 14);
    QCOMPARE(f.Label1->text(), QStringLiteral("农历月份"));
    QCOMPARE(f.Label1->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QCOMPARE(f.CboxMonth->width(), 281);
    QVERIFY(!f.CboxMonth->isEditable());
    QCOMPARE(f.Memo1->y(), 32);
    QCOMPARE(f.Memo1->size(), QSize(369, 318));
    QCOMPARE(QFontInfo(f.Memo1->font()).pixelSize(), 16);
    QCOMPARE(f.Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  }

  void showsTheStartMonth() {
    TFrmSan f(nullptr);
    f.SetStartMonth(12);
    f.show();
    QCOMPARE(f.CboxMonth->count(), 12);
    QCOMPARE(f.CboxMonth->itemText(0), QStringLiteral("正月"));
    QCOMPARE(f.CboxMonth->itemText(10), QStringLiteral("十一月"));
    QCOMPARE(f.CboxMonth->currentText(), QStringLiteral("十二月"));
    QCOMPARE(f.Memo1->toPlainText(), Section(12));
    QVERIFY(f.Memo1->toPlainText().startsWith(QStringLiteral("十二月\n\n")));
    QVERIFY(!f.Memo1->toPlainText().contains(QStringLiteral("[end]")));
  }

  void startMonthOutsideTheYearIsTheSixth() {
    for (const int month : {0, 13, -1}) {
      TFrmSan f(nullptr);
      f.SetStartMonth(month);
      QCOMPARE(f.StartMonth(), 6);
      f.show();
      QCOMPARE(f.CboxMonth->currentText(), QStringLiteral("六月"));
      QCOMPARE(f.Memo1->toPlainText(), Section(6));
    }
  }

  void pickingAMonth() {
    TFrmSan f(nullptr);
    f.SetStartMonth(3);
    f.show();
    f.CboxMonth->setCurrentIndex(0);
    emit f.CboxMonth->activated(0);
    QCOMPARE(f.Memo1->toPlainText(), Section(1));
    QVERIFY(f.Memo1->toPlainText().startsWith(QStringLiteral("正月\n\n初一日：")));
  }

  void missingTagShowsNothing() {
    TFrmSan f(nullptr);
    f.SetSdang("[1]\r\n正月\r\n[end]\r\n[2]\r\n二月\r\n初二日：土地。");
    f.SetStartMonth(2);
    f.show();
    QCOMPARE(f.Memo1->toPlainText(), QStringLiteral("二月\n\n初二日：土地。\n\n"));
    f.CboxMonth->setCurrentIndex(4);
    emit f.CboxMonth->activated(4);
    QCOMPARE(f.Memo1->toPlainText(), QString());
  }

  void fitsAtDefaultFont() {
    kesu::test::WriteFontStep(0);
    MUiFont uiFont;
    TFrmSan f(&uiFont);
    f.SetStartMonth(12);
    f.show();
    QCOMPARE(f.size(), QSize(372, 351));
    kesu::test::CheckTextsFit(&f);
    kesu::test::SaveScreenshot(&f, QStringLiteral("san"));
  }

  void fitsAtFontStepThree() {
    kesu::test::WriteFontStep(3);
    MUiFont uiFont;
    TFrmSan f(&uiFont);
    f.SetStartMonth(1);
    f.show();
    QVERIFY(f.width() > 372 && f.height() > 351);
    QCOMPARE(f.Label1->font().pointSize(), QFontInfo(TFrmSan(nullptr).font()).pointSize() + 3);
    kesu::test::CheckTextsFit(&f);
    QVERIFY(f.Memo1->geometry().bottom() <= f.rect().bottom());
    kesu::test::SaveScreenshot(&f, QStringLiteral("san_step3"));
    kesu::test::WriteFontStep(0);
  }

 private:
  QTemporaryDir dataDir_;
};

QTEST_MAIN(UntSanTest)
#include "untsan_test.moc"
