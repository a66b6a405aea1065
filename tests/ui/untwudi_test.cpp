// The text window of "五运六气" and "地母经".
#include <QFontInfo>
#include <QGlyphRun>
#include <QTextLayout>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "data_folder.h"
#include "almanac/movements.h"
#include "almanac/names.h"
#include "almanac/pillars.h"
#include "almanac/readings.h"
#include "almanac/strings.h"
#include "text_fit.h"
#include "ui/skins.h"
#include "ui/uifont.h"
#include "ui/untwudi.h"

using kesu::DateTimeRec;
using kesu::ui::MUiFont;
using kesu::ui::TFrm_wudi;

namespace {

// Sexagenary number of a Gregorian year from 立春 on.
int16_t YearPillar(int year) { return static_cast<int16_t>(kesu::almanac::YearPillarOf(year)); }

}  // namespace

class UntWudiTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { kesu::test::UseOwnDataFolder(dataDir_); }

  void windowAndMemo() {
    TFrm_wudi f(nullptr);
    QCOMPARE(f.size(), QSize(582, 395));
    QCOMPARE(f.minimumSize(), f.maximumSize());
    QCOMPARE(QFontInfo(f.font()).pixelSize(), 19);
    f.show();
    QCOMPARE(f.Memo1->geometry(), f.rect());
    QCOMPARE(QFontInfo(f.Memo1->font()).pixelSize(), 14);
    QCOMPARE(f.Memo1->palette().color(QPalette::Text), QColor(0, 128, 0));
    QCOMPARE(f.Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QVERIFY(f.Memo1->isReadOnly());
  }

  void textStaysGreenUnderEverySkin() {
    const QStringList skins = kesu::ui::SkinNames(KESU_SOURCE_DIR "/skins");
    QVERIFY(skins.size() >= 3);
    for (const QString& skin : skins) {
      QVERIFY(kesu::ui::ApplySkin(skin, KESU_SOURCE_DIR "/skins"));
      TFrm_wudi f(nullptr);
      f.SetPillars(YearPillar(2025), 0, 0, 0);
      f.ShowEarthMother();
      f.show();
      QVERIFY(QTest::qWaitForWindowExposed(&f));
      QCOMPARE(f.Memo1->palette().color(QPalette::Text), QColor(0, 128, 0));
      // And drawn so: the picture of the text holds the green.
      const QImage picture = f.Memo1->viewport()->grab().toImage();
      bool green = false;
      for (int y = 0; y < picture.height() && !green; ++y) {
        for (int x = 0; x < picture.width() && !green; ++x) green = QColor(picture.pixel(x, y)) == QColor(0, 128, 0);
      }
      QVERIFY2(green, qPrintable(skin));
    }
    kesu::ui::ClearSkin();
  }

  void movementsAfterSpring() {
    TFrm_wudi f(nullptr);
    f.SetPillars(YearPillar(2025), 0, 0, 0);
    f.ShowMovements(DateTimeRec{2025, 6, 1, 12, 0});
    QCOMPARE(f.windowTitle(), QStringLiteral("五运六气"));
    const QString text = f.Memo1->toPlainText();
    QVERIFY(text.startsWith(QStringLiteral("※2025年乙巳,行金运,厥阴风木司天,少阳相火在泉。\n\n1:(")));
    const QStringList lines = text.split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 15);  // the heading and six periods, each with a blank line after
    const char* guests[6] = {"阳明燥金", "太阳寒水", "厥阴风木", "少阴君火", "太阴湿土", "少阳相火"};
    for (int k = 1; k <= 6; ++k) {
      QVERIFY2(lines[2 * k].endsWith(QStringLiteral(",加临之气%1。").arg(QString::fromUtf8(guests[k - 1]))),
               qPrintable(lines[2 * k]));
      QVERIFY(lines[2 * k + 1].isEmpty());
    }
    QCOMPARE(lines[2], QStringLiteral("1:(2月3日-4月3日):主时之气厥阴风木,加临之气阳明燥金。"));
    QCOMPARE(lines[12], QStringLiteral("6:(12月7日-2月3日):主时之气太阳寒水,加临之气少阳相火。"));
  }

  void movementsBeforeSpring() {
    TFrm_wudi f(nullptr);
    // 2025-01-20 is before 立春: the moment's year pillar is still 甲辰.
    f.SetPillars(YearPillar(2024), 1, 2, 3);
    f.ShowMovements(DateTimeRec{2025, 1, 20, 12, 0});
    const QStringList lines = f.Memo1->toPlainText().split(QLatin1Char('\n'));
    QCOMPARE(lines[0], QStringLiteral("※2024年甲辰,行土运,太阳寒水司天,太阴湿土在泉。"));
    QVERIFY(lines[2].startsWith(QStringLiteral("1:(2月4日-4月3日):")));
    QVERIFY(lines[12].startsWith(QStringLiteral("6:(12月6日-2月2日):")));
  }

  void movementsZiAndWuYears() {
    for (const int year : {2020, 2026}) {
      TFrm_wudi f(nullptr);
      f.SetPillars(YearPillar(year), 0, 0, 0);
      f.ShowMovements(DateTimeRec{static_cast<int16_t>(year), 8, 1, 0, 0});
      const QStringList lines = f.Memo1->toPlainText().split(QLatin1Char('\n'));
      QVERIFY2(lines[0].endsWith(QStringLiteral("少阴君火司天,阳明燥金在泉。")), qPrintable(lines[0]));
      QVERIFY2(lines[2].endsWith(QStringLiteral("主时之气厥阴风木,加临之气太阳寒水。")), qPrintable(lines[2]));
    }
  }

  void earthMotherParagraphs() {
    const auto strings = kesu::almanac::AlmanacStrings::FromText(
        "1\t甲子年── 诗曰∶太岁甲子年，水潦损田畴。  人民多疾病，六畜有灾忧。  \n"
        "60\t癸亥年── 诗曰∶癸亥之年。卜曰∶平。\n");
    TFrm_wudi f(nullptr);
    f.SetStrings(&strings);
    f.SetPillars(1, 0, 0, 0);
    f.ShowEarthMother();
    QCOMPARE(f.windowTitle(), QStringLiteral("地母经"));
    QCOMPARE(f.Memo1->toPlainText(), QStringLiteral("甲子年── 诗曰∶太岁甲子年，水潦损田畴。\n\n"
                                                    "  人民多疾病，六畜有灾忧。\n\n"));
    // 癸亥 is pillar 0, entry 60.
    f.SetPillars(0, 0, 0, 0);
    f.ShowEarthMother();
    QCOMPARE(f.Memo1->toPlainText(), QStringLiteral("癸亥年── 诗曰∶癸亥之年。\n\n卜曰∶平。\n\n"));
  }

  void earthMotherBuiltin() {
    TFrm_wudi f(nullptr);
    f.SetPillars(YearPillar(2025), 0, 0, 0);
    f.ShowEarthMother();
    const QString want = QString::fromStdString(
        kesu::almanac::EarthMotherText(kesu::almanac::AlmanacStrings::Builtin(), YearPillar(2025)));
    QCOMPARE(f.Memo1->toPlainText(), want);
    QVERIFY(want.startsWith(QStringLiteral("乙巳年──")));
  }

  // Every character of the sixty verses has a glyph in the fonts the window
  // uses, the rare 𫟹 (壬午) and 𣆟 (己酉) included: no .notdef box is drawn.
  void earthMotherCharactersHaveGlyphs() {
    TFrm_wudi f(nullptr);
    int characters = 0;
    for (int p = 0; p < 60; ++p) {
      f.SetPillars(static_cast<int16_t>(p), 0, 0, 0);
      f.ShowEarthMother();
      QString text = f.Memo1->toPlainText();
      text.replace(QLatin1Char('\n'), QLatin1Char(' '));
      QTextLayout layout(text, f.Memo1->font());
      layout.beginLayout();
      layout.createLine();
      layout.endLayout();
      for (const QGlyphRun& run : layout.glyphRuns()) {
        for (quint32 glyph : run.glyphIndexes()) {
          QVERIFY2(glyph != 0, qPrintable(QString("%1: %2 in %3").arg(p).arg(text).arg(run.rawFont().familyName())));
          ++characters;
        }
      }
    }
    QVERIFY(characters > 60 * 40);
    f.SetPillars(46, 0, 0, 0);  // 己酉, with 𣆟
    f.ShowEarthMother();
    kesu::test::SaveScreenshot(&f, QStringLiteral("wudi_earth_mother_jiyou"));
  }

  void fitsAtDefaultFont() {
    kesu::test::WriteFontStep(0);
    MUiFont uiFont;
    TFrm_wudi f(&uiFont);
    f.SetPillars(YearPillar(2025), 0, 0, 0);
    f.ShowMovements(DateTimeRec{2025, 6, 1, 12, 0});
    f.show();
    QCOMPARE(f.size(), QSize(582, 395));
    kesu::test::CheckTextsFit(&f);
    // Every line of the text fits the memo without wrapping.
    QCOMPARE(f.Memo1->document()->lineCount(), f.Memo1->document()->blockCount());
    kesu::test::SaveScreenshot(&f, QStringLiteral("wudi_movements"));
    f.SetPillars(YearPillar(2025), 0, 0, 0);
    f.ShowEarthMother();
    kesu::test::SaveScreenshot(&f, QStringLiteral("wudi_earth_mother"));
  }

  void scaledByFontStep() {
    kesu::test::WriteFontStep(3);
    MUiFont uiFont;
    TFrm_wudi f(&uiFont);
    QVERIFY(f.width() > 582 && f.height() > 395);
    QCOMPARE(f.minimumSize(), f.maximumSize());
    QCOMPARE(f.Memo1->font().pointSize(), QFontInfo(kesu::ui::TFrm_wudi(nullptr).font()).pointSize() + 3);
    f.SetPillars(YearPillar(2025), 0, 0, 0);
    f.ShowMovements(DateTimeRec{2025, 6, 1, 12, 0});
    f.show();
    QCOMPARE(f.Memo1->geometry(), f.rect());
    kesu::test::CheckTextsFit(&f);
    kesu::test::WriteFontStep(0);
  }

 private:
  QTemporaryDir dataDir_;
};

QTEST_MAIN(UntWudiTest)
#include "untwudi_test.moc"
