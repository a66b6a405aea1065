// The year-spirit chart "年神方位图": its labels for a 乙巳 year, their places,
// the compass, the copy of the window picture and that every label fits.
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <map>

#include "data_folder.h"
#include "almanac/yearspirits.h"
#include "platform/inifile.h"
#include "platform/paths.h"
#include "ui/skins.h"
#include "ui/statictext.h"
#include "ui/uifont.h"
#include "ui/untnian.h"
#include "window_checks.h"

using kesu::ui::ChartLabel;
using kesu::ui::TFrmNian;

namespace {

constexpr int16_t kYiSi = 42;

QString Plain(const QString& caption) { return caption.simplified(); }

}  // namespace

class UntNianTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { kesu::test::UseOwnDataFolder(dataDir_); }

  void windowAndPlaces() {
    TFrmNian f;
    QCOMPARE(f.windowTitle(), QStringLiteral("年神方位图"));
    QCOMPARE(f.size(), QSize(327, 318));
    QCOMPARE(f.minimumSize(), f.maximumSize());
    QCOMPARE(f.imgshen->geometry(), QRect(128, 120, 80, 80));
    QCOMPARE(f.SpeedButton1->geometry().topLeft(), QPoint(224, 8));
    QCOMPARE(f.SpeedButton1->toolTip(), QStringLiteral("复制图像"));
    QCOMPARE(f.SpeedButton1->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(f.stxtts->geometry().topLeft(), QPoint(24, 32));
    QCOMPARE(f.stxtts->property("Tag").toInt(), -1);

    const std::map<int, QRect> some = {{0, {208, 152, 113, 17}},  {2, {208, 120, 113, 17}}, {22, {208, 184, 113, 17}},
                                       {23, {208, 168, 113, 17}}, {3, {216, 96, 105, 17}},  {21, {216, 208, 105, 17}},
                                       {4, {192, 8, 17, 113}},    {8, {128, 8, 17, 113}},   {9, {8, 96, 113, 17}},
                                       {15, {8, 208, 113, 17}},   {10, {16, 120, 113, 17}}, {14, {16, 184, 113, 17}},
                                       {16, {128, 200, 17, 113}}, {20, {192, 200, 17, 113}}};
    for (const auto& [tag, bounds] : some) QCOMPARE(f.stxt[static_cast<size_t>(tag)]->geometry(), bounds);
    for (int tag = 0; tag < 24; ++tag) {
      ChartLabel* label = f.findChild<ChartLabel*>(QStringLiteral("stxt%1").arg(tag, 2, 10, QLatin1Char('0')));
      QVERIFY(label);
      QCOMPARE(label->property("Tag").toInt(), tag);
      QCOMPARE(label->frameShadow(), QFrame::Sunken);
    }
    // The corner labels are cream, the others are not filled.
    QCOMPARE(f.stxt[3]->Fill(), QColor(255, 251, 240));
    QVERIFY(!f.stxt[4]->Fill().isValid());
  }

  // Cream inside, and the frame line every other label has, under every skin.
  void cornersStayCreamUnderEverySkin() {
    const QStringList skins = kesu::ui::SkinNames(KESU_SOURCE_DIR "/skins");
    QVERIFY(skins.size() >= 3);
    for (const QString& skin : skins) {
      QVERIFY(kesu::ui::ApplySkin(skin, KESU_SOURCE_DIR "/skins"));
      TFrmNian f;
      f.SetPillars(kYiSi, 3, 17, 1);
      f.show();
      QVERIFY(QTest::qWaitForWindowExposed(&f));
      // The right end of a corner label on the right side holds no text.
      const QImage picture = f.stxt[3]->grab().toImage();
      const QPoint inside(picture.width() - 4, picture.height() / 2);
      QVERIFY2(QColor(picture.pixel(inside)) == QColor(255, 251, 240),
               qPrintable(skin + QStringLiteral(": ") + QColor(picture.pixel(inside)).name()));
      const QImage plain = f.stxt[4]->grab().toImage();
      const QPoint edge(picture.width() - 1, picture.height() / 2);
      QVERIFY2(picture.pixel(edge) == plain.pixel(plain.width() - 1, plain.height() / 2),
               qPrintable(skin + QStringLiteral(": frame ") + QColor(picture.pixel(edge)).name()));
    }
    kesu::ui::ClearSkin();
  }

  void yiSiLabels() {
    TFrmNian f;
    f.SetPillars(kYiSi, 3, 17, 1);
    f.show();
    QCOMPARE(f.stxtts->text(), QStringLiteral("太岁在:乙巳"));
    const std::map<QString, QString> expected = {
        {"酉", "金匮,官符"}, {"申", "岁德,岁刑"},      {"坤", "力士"},           {"未", "豹尾,丧门"},
        {"巳", "金神,太岁"}, {"巽", "奏书"},           {"辰", "岁煞,金神,病符"}, {"卯", "灾煞,将军,太阴"},
        {"甲", "伏兵"},      {"寅", "劫煞,蚕命"},      {"艮", "蚕室"},           {"丑", "黄幡,蚕官,白虎"},
        {"子", "皇天"},      {"亥", "驿马,五鬼,岁破"}, {"乾", "博士"},           {"戌", "死符"}};
    for (int tag = 0; tag < 24; ++tag) {
      const QString direction = QString::fromUtf8(kesu::almanac::kDirectionNames[tag]);
      const auto it = expected.find(direction);
      const QString list = it == expected.end() ? QStringLiteral("年空") : it->second;
      // Whatever the side, the caption holds the direction and its list.
      const QString caption = Plain(f.stxt[static_cast<size_t>(tag)]->text());
      QVERIFY2(caption == direction + " " + list || caption == list + " " + direction, qPrintable(caption));
      QCOMPARE(QString::fromStdString(f.YearSpirits(tag)), it == expected.end() ? QString() : list);
    }
    // The captions as composed: the direction on the compass's side, padded.
    QCOMPARE(f.stxt[0]->text(), QStringLiteral("酉 金匮,官符"));
    QCOMPARE(f.stxt[6]->text(), QStringLiteral("               年空\n 午"));
    QCOMPARE(f.stxt[8]->text(), QStringLiteral("         金神,太岁\n 巳"));
    QCOMPARE(f.stxt[10]->text(), QStringLiteral(" 岁煞,金神,病符 辰"));
    QCOMPARE(f.stxt[15]->text(), QStringLiteral("           蚕室 艮"));
    QCOMPARE(f.stxt[16]->text(), QStringLiteral("丑\n 黄幡,蚕官,白虎"));
    kesu::test::SavePicture(&f, QStringLiteral("nian"));
  }

  void fourNamesShowThree() {
    TFrmNian f;
    f.SetPillars(11, 0, 0, 0);  // 甲戌: five spirits at 午
    f.show();
    QCOMPARE(f.stxt[6]->text(), QStringLiteral("   金匮,五鬼,金神\n 午"));
    QCOMPARE(f.stxtts->text(), QStringLiteral("太岁在:甲戌"));
  }

  void guiHaiOfPillarZero() {
    TFrmNian f;
    f.SetPillars(0, 0, 0, 0);
    f.show();
    QCOMPARE(f.stxtts->text(), QStringLiteral("太岁在:癸亥"));
    QCOMPARE(f.stxt[0]->text(), QStringLiteral("酉 灾煞,金神,将军"));
    QCOMPARE(f.stxt[1]->text(), QStringLiteral("庚 伏兵"));
  }

  void compassIsDrawn() {
    TFrmNian f;
    f.SetPillars(kYiSi, 0, 0, 0);
    f.show();
    const QImage img = f.imgshen->pixmap().toImage();
    QCOMPARE(img.size(), QSize(80, 80));
    // Blue direction names and red trigrams, inside the picture.
    int blue = 0, red = 0;
    for (int y = 0; y < img.height(); ++y) {
      for (int x = 0; x < img.width(); ++x) {
        const QColor c = img.pixelColor(x, y);
        if (c.blue() > 150 && c.red() < 100 && c.green() < 100) ++blue;
        if (c.red() > 150 && c.blue() < 100 && c.green() < 100) ++red;
      }
    }
    QVERIFY(blue > 40);
    QVERIFY(red > 80);
    // The frame runs round the edge.
    QCOMPARE(img.pixelColor(0, 40), QColor(Qt::black));
    QCOMPARE(img.pixelColor(79, 40), QColor(Qt::black));
  }

  void copiesTheWindowPicture() {
    TFrmNian f;
    f.SetPillars(kYiSi, 0, 0, 0);
    f.show();
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(f.SpeedButton1, Qt::LeftButton);
    const QImage copy = QGuiApplication::clipboard()->image();
    QVERIFY(!copy.isNull());
    QVERIFY(copy.width() >= f.width() * copy.devicePixelRatio());
    QVERIFY(copy.height() >= f.height() * copy.devicePixelRatio());
  }

  void everyLabelFits() {
    for (int16_t pillar = 0; pillar < 60; ++pillar) {
      TFrmNian f;
      f.SetPillars(pillar, 0, 0, 0);
      f.show();
      const QStringList faults = kesu::test::Misfits(&f);
      QVERIFY2(faults.isEmpty(), qPrintable(QString::number(pillar) + ": " + faults.join("; ")));
      for (ChartLabel* label : f.stxt) {
        const QSize need = label->ContentSize();
        const QRect room = label->contentsRect();
        QVERIFY2(need.width() <= room.width() && need.height() <= room.height(),
                 qPrintable(QStringLiteral("%1 %2: needs %3x%4")
                                .arg(pillar)
                                .arg(label->objectName())
                                .arg(need.width())
                                .arg(need.height())));
      }
    }
  }

  void notScaledByTheInterfaceFont() {
    {
      kesu::platform::IniFile set(kesu::platform::DataFile("set.ini"));
      set.WriteInteger("set", "iFontSizeVar", 3);
      QVERIFY(set.Save());
    }
    kesu::ui::MUiFont uiFont;
    QCOMPARE(uiFont.Step(), 3);
    TFrmNian f(&uiFont);
    f.SetPillars(kYiSi, 0, 0, 0);
    f.show();
    QCOMPARE(f.size(), QSize(327, 318));
    QCOMPARE(f.stxt[0]->geometry(), QRect(208, 152, 113, 17));
    QVERIFY(kesu::test::Misfits(&f).isEmpty());
    kesu::test::RemoveSettings();
  }

 private:
  QTemporaryDir dataDir_;
};

QTEST_MAIN(UntNianTest)
#include "untnian_test.moc"
