// The window "周公解梦": the categories and their readings.
#include <QComboBox>
#include <QFontInfo>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "data_folder.h"
#include "almanac/strings.h"
#include "text_fit.h"
#include "ui/uifont.h"
#include "ui/untjiemeng.h"

using kesu::ui::MUiFont;
using kesu::ui::TFrmJieMeng;

namespace {

QString Entry(int key) { return QString::fromStdString(kesu::almanac::AlmanacStrings::Builtin().Get(key)); }

}  // namespace

class UntJieMengTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { kesu::test::UseOwnDataFolder(dataDir_); }

  void windowAndControls() {
    TFrmJieMeng f(nullptr);
    QCOMPARE(f.windowTitle(), QStringLiteral("周公解梦"));
    QCOMPARE(f.size(), QSize(404, 515));
    QVERIFY(f.minimumSize() != f.maximumSize());  // sizeable
    QCOMPARE(f.Label1->text(), QStringLiteral("周公解梦类别"));
    QCOMPARE(f.Label1->parentWidget(), f.Panel1);
    QCOMPARE(f.ComboBox1->parentWidget(), f.Panel1);
    QVERIFY(!f.ComboBox1->isEditable());
    QCOMPARE(QFontInfo(f.ComboBox1->font()).pixelSize(), 16);
    QCOMPARE(QFontInfo(f.List1->font()).pixelSize(), 16);
    f.show();
    // The panel at the top, the list filling the rest.
    QCOMPARE(f.Panel1->geometry().topLeft(), QPoint(0, 0));
    QCOMPARE(f.Panel1->width(), f.width());
    QCOMPARE(f.List1->geometry().top(), f.Panel1->geometry().bottom() + 1);
    QCOMPARE(f.List1->geometry().bottom(), f.rect().bottom());
    f.resize(500, 600);
    QCoreApplication::processEvents();
    QCOMPARE(f.List1->width(), 500);
    QCOMPARE(f.List1->geometry().bottom(), 599);
  }

  void showsTheFirstCategory() {
    TFrmJieMeng f(nullptr);
    f.show();
    const QStringList want = {QStringLiteral("天文篇"),     QStringLiteral("地理篇"), QStringLiteral("人事篇"),
                              QStringLiteral("珠宝钱财篇"), QStringLiteral("动物篇"), QStringLiteral("交通篇"),
                              QStringLiteral("身体穿着篇"), QStringLiteral("饮食篇")};
    QStringList items;
    for (int i = 0; i < f.ComboBox1->count(); ++i) items << f.ComboBox1->itemText(i);
    QCOMPARE(items, want);
    QCOMPARE(f.ComboBox1->currentIndex(), 0);
    QCOMPARE(f.List1->count(), 46);
    QCOMPARE(f.List1->item(0)->text(), Entry(1000));
    QCOMPARE(f.List1->item(45)->text(), Entry(1045));
  }

  void foodLists35Lines() {
    TFrmJieMeng f(nullptr);
    f.show();
    f.ComboBox1->setCurrentIndex(7);
    emit f.ComboBox1->activated(7);
    QCOMPARE(f.List1->count(), 35);
    for (int i = 0; i < 35; ++i) QCOMPARE(f.List1->item(i)->text(), Entry(1780 + i));
    // Another category replaces the list.
    f.ComboBox1->setCurrentIndex(3);
    emit f.ComboBox1->activated(3);
    QCOMPARE(f.List1->count(), 20);
    QCOMPARE(f.List1->item(0)->text(), Entry(1510));
  }

  void fitsAtDefaultFont() {
    kesu::test::WriteFontStep(0);
    MUiFont uiFont;
    TFrmJieMeng f(&uiFont);
    f.show();
    QCOMPARE(f.size(), QSize(404, 515));
    kesu::test::CheckTextsFit(&f);
    kesu::test::SaveScreenshot(&f, QStringLiteral("jiemeng"));
  }

  void fitsAtFontStepThree() {
    kesu::test::WriteFontStep(3);
    MUiFont uiFont;
    TFrmJieMeng f(&uiFont);
    f.show();
    QCoreApplication::processEvents();
    QVERIFY(f.width() > 404 && f.height() > 515);
    QCOMPARE(f.Label1->font().pointSize(), QFontInfo(TFrmJieMeng(nullptr).font()).pointSize() + 3);
    kesu::test::CheckTextsFit(&f);
    kesu::test::SaveScreenshot(&f, QStringLiteral("jiemeng_step3"));
    kesu::test::WriteFontStep(0);
  }

 private:
  QTemporaryDir dataDir_;
};

QTEST_MAIN(UntJieMengTest)
#include "untjiemeng_test.moc"
