// The interface font step (MUiFont) and the skins.
#include <sys/stat.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolButton>
#include <QToolTip>
#include <QtTest>
#include <cmath>
#include <memory>

#include "data_folder.h"
#include "platform/inifile.h"
#include "platform/paths.h"
#include "ui/fonts.h"
#include "ui/skins.h"
#include "largest_skin.h"
#include "ui/uifont.h"

using kesu::ui::MUiFont;

namespace {

void WriteSet(int step, bool menus) {
  kesu::platform::IniFile set(kesu::platform::DataFile("set.ini"));
  set.WriteInteger("set", "iFontSizeVar", step);
  set.WriteBool("set", "bChangeMenuSize", menus);
  QVERIFY(set.Save());
}

QFont Song(int points) {
  QFont font(QStringLiteral("宋体"));
  font.setPointSize(points);
  return font;
}

// Width and height of "国" at size + step over those at size.
void Factors(int size, int step, double& fx, double& fy) {
  const QFontMetrics before(Song(size));
  const QFontMetrics after(Song(size + step));
  fx = double(after.horizontalAdvance(QStringLiteral("国"))) / before.horizontalAdvance(QStringLiteral("国"));
  fy = double(after.height()) / before.height();
}

QRect Scaled(const QRect& r, double fx, double fy) {
  return {int(std::trunc(r.x() * fx)), int(std::trunc(r.y() * fy)), int(std::trunc(r.width() * fx)),
          int(std::trunc(r.height() * fy))};
}

QPixmap Picture() {
  QPixmap p(40, 30);
  p.fill(Qt::red);
  return p;
}

// A window as the program's windows are made: fixed places, one group box
// with a larger font, one page control, two pictures.
struct TestWindow {
  QWidget window;
  QLabel* label;
  QPushButton* big;
  QGroupBox* box;
  QCheckBox* check;
  QComboBox* combo;
  QLabel* picture;
  QLabel* img;
  QTabWidget* tabs;
  QWidget* page;
  QLabel* pageLabel;

  TestWindow() {
    window.setObjectName("Frm");
    window.setFont(Song(11));
    window.setGeometry(100, 50, 400, 300);
    label = Make<QLabel>(&window, "LblA", {10, 20, 100, 22});
    big = Make<QPushButton>(&window, "BtnBig", {10, 50, 80, 30});
    big->setFont(Song(20));
    box = Make<QGroupBox>(&window, "Box", {150, 10, 200, 150});
    box->setFont(Song(12));
    check = Make<QCheckBox>(box, "ChkIn", {8, 20, 120, 17});
    combo = Make<QComboBox>(box, "CboIn", {8, 50, 100, 22});
    combo->setEditable(true);
    picture = Make<QLabel>(box, "Pic", {8, 80, 50, 40});
    picture->setPixmap(Picture());
    img = Make<QLabel>(box, "img", {60, 80, 60, 40});
    img->setFont(Song(9));
    img->setPixmap(Picture());
    tabs = Make<QTabWidget>(&window, "Tabs", {10, 100, 130, 150});
    page = new QWidget;
    page->setObjectName("Page1");
    tabs->addTab(page, QStringLiteral("日历"));
    pageLabel = Make<QLabel>(page, "LblPage", {5, 5, 60, 20});
  }

  template <class W>
  static W* Make(QWidget* parent, const char* name, const QRect& bounds) {
    auto* w = new W(parent);
    w->setObjectName(name);
    w->setGeometry(bounds);
    return w;
  }
};

struct Snapshot {
  QList<QRect> bounds;
  QList<QFont> fonts;
  QPoint position;
  explicit Snapshot(const QWidget& window) : position(window.pos()) {
    bounds.append(window.geometry());
    fonts.append(window.font());
    for (const QWidget* w : window.findChildren<QWidget*>()) {
      bounds.append(w->geometry());
      fonts.append(w->font());
    }
  }
  bool operator==(const Snapshot&) const = default;
};

}  // namespace

class UiFontTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    kesu::test::UseOwnDataFolder(dataDir_);
    // The scaling needs sizes whose "国" differs in width.
    QVERIFY(QFontMetrics(Song(13)).horizontalAdvance(QStringLiteral("国")) >
            QFontMetrics(Song(11)).horizontalAdvance(QStringLiteral("国")));
  }

  void readsTheSettings() {
    kesu::test::RemoveSettings();
    MUiFont none;
    QCOMPARE(none.Step(), 0);
    QVERIFY(!none.ChangeMenus());
    WriteSet(-2, true);
    MUiFont set;
    QCOMPARE(set.Step(), -2);
    QVERIFY(set.ChangeMenus());
  }

  void stepZeroChangesNothing() {
    WriteSet(0, true);
    MUiFont uiFont;
    TestWindow t;
    const Snapshot before(t.window);
    const QFont tip = QToolTip::font();
    const QFont menu = QApplication::font("QMenu");
    QVERIFY(!uiFont.Apply(&t.window));
    QVERIFY(Snapshot(t.window) == before);
    QVERIFY(!t.picture->pixmap().isNull());
    QCOMPARE(QToolTip::font(), tip);
    QCOMPARE(QApplication::font("QMenu"), menu);
  }

  // A hand-edited step is held to the list of the settings window, -10 .. +10,
  // when read: 2147483647 overflowed size + step, 89 made a window of 749 MB.
  void stepIsHeldToTheOfferedRange_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("step");
    QTest::newRow("int max") << QStringLiteral("2147483647") << 10;
    QTest::newRow("89") << QStringLiteral("89") << 10;
    QTest::newRow("11") << QStringLiteral("11") << 10;
    QTest::newRow("10") << QStringLiteral("10") << 10;
    QTest::newRow("-8") << QStringLiteral("-8") << -8;
    QTest::newRow("-11") << QStringLiteral("-11") << -10;
    QTest::newRow("int min") << QStringLiteral("-2147483648") << -10;
    QTest::newRow("beyond int") << QStringLiteral("99999999999") << 0;
  }
  void stepIsHeldToTheOfferedRange() {
    QFETCH(QString, stored);
    QFETCH(int, step);
    kesu::platform::IniFile set(kesu::platform::DataFile("set.ini"));
    set.WriteString("set", "iFontSizeVar", stored.toStdString());
    QVERIFY(set.Save());
    MUiFont uiFont;
    QCOMPARE(uiFont.Step(), step);
    TestWindow t;
    const QSize before = t.window.size();
    const bool applied = uiFont.Apply(&t.window);
    QCOMPARE(applied, step != 0 && 11 + step >= 3);
    // Never more than the +10 step makes of it.
    QVERIFY(t.window.width() <= before.width() * 3);
    QVERIFY(t.window.height() <= before.height() * 3);
  }

  // Beyond -10 .. +10 only as far as the recommendation for a wide screen goes.
  void clampFollowsTheRecommendation() {
    const int cases[][3] = {{89, 0, 10},   {89, 12, 12},         {11, 12, 11},          {-50, -13, -13},
                            {-50, 5, -10}, {2147483647, 30, 30}, {-2147483648, 0, -10}, {7, -14, 7}};
    for (const auto& c : cases) QCOMPARE(MUiFont::ClampStep(c[0], c[1]), c[2]);
    // On the test screen the window recommends a step within the list.
    QVERIFY(std::abs(MUiFont::SettingsWindowRecommendation()) <= MUiFont::kStepLimit);
  }

  void sizeOutOfRangeChangesNothing() {
    TestWindow t;
    const Snapshot before(t.window);
    WriteSet(-9, false);
    MUiFont down;
    QVERIFY(!down.Apply(&t.window));  // 11 - 9 = 2 points
    QVERIFY(Snapshot(t.window) == before);
  }

  void scaleFactors() {
    WriteSet(2, false);
    MUiFont uiFont;
    double fx = 7;
    double fy = 7;
    QVERIFY(!uiFont.ScaleFactors(99, fx, fy));
    QCOMPARE(fx, 7.0);
    QCOMPARE(fy, 7.0);
    QVERIFY(uiFont.ScaleFactors(11, fx, fy));
    double ex = 0;
    double ey = 0;
    Factors(11, 2, ex, ey);
    QCOMPARE(fx, ex);
    QCOMPARE(fy, ey);
    QVERIFY(fx > 1.0);
    QVERIFY(fy > 1.0);
  }

  void stepTwoScalesTheWindow() {
    WriteSet(2, false);
    MUiFont uiFont;
    TestWindow t;
    const Snapshot before(t.window);
    const QFont menu = QApplication::font("QMenu");
    const QRect window = t.window.geometry();
    const QRect label = t.label->geometry(), big = t.big->geometry(), box = t.box->geometry();
    const QRect check = t.check->geometry(), combo = t.combo->geometry(), picture = t.picture->geometry();
    const QRect img = t.img->geometry(), tabs = t.tabs->geometry(), pageLabel = t.pageLabel->geometry();
    const QFont imgFont = t.img->font();

    QVERIFY(uiFont.Apply(&t.window, {"IMG"}));

    // Fonts: every control without children takes its parent's size + 2,
    // whatever its own was; a container its own size + 2.
    QCOMPARE(t.window.font().pointSize(), 13);
    QCOMPARE(t.label->font().pointSize(), 13);
    QCOMPARE(t.big->font().pointSize(), 13);
    QCOMPARE(t.box->font().pointSize(), 14);
    QCOMPARE(t.check->font().pointSize(), 14);
    QCOMPARE(t.combo->font().pointSize(), 14);
    QCOMPARE(t.picture->font().pointSize(), 14);
    QCOMPARE(t.tabs->font().pointSize(), 13);
    QCOMPARE(t.page->font().pointSize(), 13);
    QCOMPARE(t.pageLabel->font().pointSize(), 13);

    // Bounds: by the "国" ratio of the font the container had.
    double fx11 = 0, fy11 = 0, fx12 = 0, fy12 = 0;
    Factors(11, 2, fx11, fy11);
    Factors(12, 2, fx12, fy12);
    QCOMPARE(t.window.size(), Scaled(window, fx11, fy11).size());
    QCOMPARE(t.window.pos(), before.position);  // the window stays where it is
    QCOMPARE(t.label->geometry(), Scaled(label, fx11, fy11));
    QCOMPARE(t.big->geometry(), Scaled(big, fx11, fy11));
    QCOMPARE(t.box->geometry(), Scaled(box, fx12, fy12));
    QCOMPARE(t.check->geometry(), Scaled(check, fx12, fy12));
    QCOMPARE(t.combo->geometry(), Scaled(combo, fx12, fy12));
    QCOMPARE(t.picture->geometry(), Scaled(picture, fx12, fy12));
    QCOMPARE(t.tabs->geometry(), Scaled(tabs, fx11, fy11));
    QCOMPARE(t.pageLabel->geometry(), Scaled(pageLabel, fx11, fy11));
    QVERIFY(t.label->width() > label.width());

    // A scaled picture is dropped for its owner to redraw; an exempt one
    // keeps its bounds, font and picture.
    QVERIFY(t.picture->pixmap().isNull());
    QCOMPARE(t.img->geometry(), img);
    QCOMPARE(t.img->font(), imgFont);
    QVERIFY(!t.img->pixmap().isNull());

    // Tool tips follow the step; menus only when asked to.
    QCOMPARE(QToolTip::font().pointSize(), 13);
    QCOMPARE(QToolTip::font().family(), QStringLiteral("宋体"));
    QCOMPARE(QApplication::font("QMenu"), menu);
  }

  void negativeStepShrinks() {
    WriteSet(-2, false);
    MUiFont uiFont;
    TestWindow t;
    const QRect label = t.label->geometry();
    QVERIFY(uiFont.Apply(&t.window));
    double fx = 0, fy = 0;
    Factors(11, -2, fx, fy);
    QCOMPARE(t.label->font().pointSize(), 9);
    QCOMPARE(t.big->font().pointSize(), 9);
    QCOMPARE(t.label->geometry(), Scaled(label, fx, fy));
    QVERIFY(t.label->width() < label.width());
  }

  void pixelFontCountsInPoints() {
    // The windows give their font in pixels (14), as designed.
    QWidget w;
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(14);
    w.setFont(font);
    QCOMPARE(MUiFont::FontSize(&w), kesu::ui::BaseFontPointSize());
    WriteSet(2, false);
    MUiFont uiFont;
    QVERIFY(uiFont.Apply(&w));
    QCOMPARE(w.font().pointSize(), kesu::ui::BaseFontPointSize() + 2);
  }

  void fixedSizeWindowGrows() {
    WriteSet(2, false);
    MUiFont uiFont;
    QWidget w;
    w.setFont(Song(11));
    w.setFixedSize(300, 200);
    auto* child = new QLabel(QStringLiteral("国"), &w);
    child->setGeometry(10, 10, 100, 20);
    QVERIFY(uiFont.Apply(&w));
    double fx = 0, fy = 0;
    Factors(11, 2, fx, fy);
    const QSize expected = Scaled(QRect(0, 0, 300, 200), fx, fy).size();
    QCOMPARE(w.size(), expected);
    QCOMPARE(w.minimumSize(), expected);
    QCOMPARE(w.maximumSize(), expected);
  }

  void menusLeftAloneOrFollowing() {
    WriteSet(2, false);
    {
      MUiFont uiFont;
      QMainWindow w;
      w.setFont(Song(11));
      QMenuBar* bar = w.menuBar();
      bar->addMenu(QStringLiteral("日历(&R)"));
      auto* central = new QWidget;
      w.setCentralWidget(central);
      auto* label = new QLabel(QStringLiteral("国"), central);
      label->setGeometry(1, 1, 50, 20);
      QVERIFY(uiFont.Apply(&w));
      QCOMPARE(label->font().pointSize(), 13);
      // The menu bar shows the screen's menu font, not the window's.
      QCOMPARE(bar->font(), QApplication::font("QMenuBar"));
      QVERIFY(MUiFont::FontSize(bar) != 13);
    }
    WriteSet(2, true);
    {
      MUiFont uiFont;
      QMainWindow w;
      w.setFont(Song(11));
      QMenuBar* bar = w.menuBar();
      QMenu* menu = bar->addMenu(QStringLiteral("日历(&R)"));
      w.setCentralWidget(new QWidget);
      new QLabel(QStringLiteral("国"), w.centralWidget());
      QVERIFY(uiFont.Apply(&w));
      QCOMPARE(QApplication::font("QMenu").pointSize(), 13);
      QCOMPARE(bar->font().pointSize(), 13);
      QCOMPARE(menu->font().pointSize(), 13);
      auto later = std::make_unique<QMenu>(&w);
      later->ensurePolished();
      QCOMPARE(later->font().pointSize(), 13);
    }
  }

  void recommendedStep() {
    // On the design screen, no step.
    QCOMPARE(MUiFont::RecommendedStep(11, 1920), 0);
    const auto width = [](int size) { return QFontMetrics(Song(size)).horizontalAdvance(QStringLiteral("国")); };
    // Wider: the largest step at which "国" is no wider than its share.
    const int wide = MUiFont::RecommendedStep(11, 3840);
    const int wideTarget = width(11) * 3840 / 1920;
    QVERIFY(wide > 0);
    QVERIFY(width(11 + wide) <= wideTarget);
    QVERIFY(width(11 + wide + 1) > wideTarget);
    // Narrower: the smallest step at which it is still at least as wide.
    const int narrow = MUiFont::RecommendedStep(11, 1280);
    const int narrowTarget = width(11) * 1280 / 1920;
    QVERIFY(narrow < 0);
    QVERIFY(width(11 + narrow) >= narrowTarget);
    QVERIFY(width(11 + narrow - 1) < narrowTarget);
  }

 private:
  QTemporaryDir dataDir_;
};

// The skins shipped in skins/ of the source tree.
class SkinsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    folder_ = QDir(QStringLiteral(KESU_SOURCE_DIR)).absoluteFilePath(QStringLiteral("skins"));
    QVERIFY2(QDir(folder_).exists(), qPrintable(folder_));
  }
  void cleanup() { kesu::ui::ClearSkin(); }

  void namesListMx1() {
    const QStringList names = kesu::ui::SkinNames(folder_);
    QVERIFY(names.contains(QStringLiteral("Mx1")));
    QVERIFY(names.size() >= 3);
    QVERIFY(std::is_sorted(names.begin(), names.end()));
    for (const QString& name : names) QVERIFY(!name.endsWith(QStringLiteral(".skn")));
    QVERIFY(kesu::ui::SkinNames(folder_ + QStringLiteral("/nothing-here")).isEmpty());
  }

  void applyAndClear() {
    QVERIFY(!kesu::ui::ApplySkin(QStringLiteral("不存在"), folder_));
    QVERIFY(qApp->styleSheet().isEmpty());
    QVERIFY(kesu::ui::ApplySkin(QStringLiteral("Mx1"), folder_));
    QVERIFY(qApp->styleSheet().contains(QStringLiteral("QMainWindow")));
    kesu::ui::ClearSkin();
    QVERIFY(qApp->styleSheet().isEmpty());
  }

  // A skin made to stop the program: its pictures or the skin itself a FIFO
  // (which the toolkit would open and wait on for ever), a device, too large.
  void hostileSkinsAreRefusedAtOnce() {
    QTemporaryDir dir;
    const QString d = dir.path();
    const std::string fifo = (d + QStringLiteral("/pipe")).toStdString();
    QCOMPARE(mkfifo(fifo.c_str(), 0644), 0);
    QFile pic(d + QStringLiteral("/ok.png"));
    QVERIFY(pic.open(QIODevice::WriteOnly));
    pic.write("not really a picture");
    pic.close();
    const auto write = [&](const QString& name, const QString& sheet) {
      QFile f(d + QStringLiteral("/") + name + QStringLiteral(".skn"));
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(sheet.toUtf8());
    };
    write(QStringLiteral("管道图"),
          QStringLiteral("QLabel { image: url(%1/ok.png) }\nQPushButton { border-image: url(\"%1/pipe\") }").arg(d));
    write(QStringLiteral("设备图"), QStringLiteral("QLabel { image: url(/dev/zero) }"));
    write(QStringLiteral("好图"), QStringLiteral("QLabel { image: url(%1/ok.png) }").arg(d));
    write(QStringLiteral("大"), QString(5 << 20, QLatin1Char(' ')));
    QCOMPARE(mkfifo((d + QStringLiteral("/本身.skn")).toStdString().c_str(), 0644), 0);

    const struct {
      const char* name;
      const char* why;
    } refused[] = {{"管道图", "pipe 不能使用：这是一个管道（FIFO）"},
                   {"设备图", "/dev/zero 不能使用：这是一个设备"},
                   {"本身", "这是一个管道（FIFO），不是普通文件"},
                   {"大", "超过了 256 KB 的上限"}};
    QElapsedTimer timer;
    timer.start();
    for (const auto& r : refused) {
      QString why;
      QVERIFY2(!kesu::ui::ApplySkin(QString::fromUtf8(r.name), d, &why), r.name);
      QVERIFY2(why.contains(QString::fromUtf8(r.why)), qPrintable(why));
      QVERIFY(qApp->styleSheet().isEmpty());
    }
    QVERIFY(timer.elapsed() < 5000);
    QString why;
    QVERIFY(!kesu::ui::ApplySkin(QStringLiteral("不存在"), d, &why));
    QVERIFY(why.isEmpty());  // missing: the caller's own message
    QVERIFY(kesu::ui::ApplySkin(QStringLiteral("好图"), d, &why));
    QVERIFY(qApp->styleSheet().contains(QStringLiteral("ok.png")));
  }

  // A skin may cost the window only so much: more rules, more pictures or
  // larger ones than the bounds allow are refused before the toolkit sees
  // them; the largest skin accepted is applied and drawn (bench/ui_bench.cpp
  // times the window's start with it).
  void skinsAreBoundedInWhatTheyCost() {
    QTemporaryDir dir;
    const QString d = dir.path();
    const auto write = [&](const QString& name, const QString& sheet) {
      QFile f(d + QStringLiteral("/") + name + QStringLiteral(".skn"));
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(sheet.toUtf8());
    };
    const auto picture = [&](const QString& name, int side) {
      QImage image(side, side, QImage::Format_RGB32);
      image.fill(Qt::white);
      QVERIFY(image.save(d + QStringLiteral("/") + name));
    };
    QString rules;
    while (rules.size() < 3900000) rules += QStringLiteral("QLabel#n%1 { color: red; }\n").arg(rules.size());
    write(QStringLiteral("大"), rules);
    write(QStringLiteral("选择器"),
          QStringLiteral("QLabel, ").repeated(1000) + QStringLiteral("QLabel { color: red }"));
    write(QStringLiteral("声明"),
          QStringLiteral("QLabel { ") + QStringLiteral("color:red;").repeated(3000) + QStringLiteral(" }"));
    QString many;
    for (int i = 0; i < 20; ++i) many += QStringLiteral("QLabel#a%1 { image: url(%2/p%1.png) }\n").arg(i).arg(d);
    write(QStringLiteral("图多"), many);
    picture(QStringLiteral("huge.png"), 4096);
    write(QStringLiteral("巨图"), QStringLiteral("QLabel { image: url(%1/huge.png) }").arg(d));
    QString budget;
    for (int i = 0; i < 5; ++i) {
      picture(QStringLiteral("m%1.png").arg(i), 1000);
      budget += QStringLiteral("QLabel#m%1 { image: url(%2/m%1.png) }\n").arg(i).arg(d);
    }
    write(QStringLiteral("合计"), budget);
    const struct {
      const char* name;
      const char* why;
    } refused[] = {{"大", "超过了 256 KB 的上限"}, {"选择器", "个选择器"},          {"声明", "条声明"},
                   {"图多", "图片太多"},           {"巨图", "超过 2048×2048 像素"}, {"合计", "合起来太大"}};
    for (const auto& r : refused) {
      QString why;
      QVERIFY2(!kesu::ui::ApplySkin(QString::fromUtf8(r.name), d, &why), r.name);
      QVERIFY2(why.contains(QString::fromUtf8(r.why)), qPrintable(why));
      QVERIFY(qApp->styleSheet().isEmpty());
    }

    write(QStringLiteral("最大"), kesu::test::LargestAcceptedSkin(d));
    QString why;
    QVERIFY2(kesu::ui::ApplySkin(QStringLiteral("最大"), d, &why), qPrintable(why));
    std::unique_ptr<QWidget> w(StyledWindow());
    w->show();
    QVERIFY(!w->grab().isNull());
  }

  void everySkinParses_data() {
    QTest::addColumn<QString>("name");
    for (const QString& name : kesu::ui::SkinNames(folder_)) QTest::newRow(qPrintable(name)) << name;
  }
  void everySkinParses() {
    QFETCH(QString, name);
    warnings_.clear();
    const QtMessageHandler previous = qInstallMessageHandler(Collect);
    const bool applied = kesu::ui::ApplySkin(name, folder_);
    // Style sheets are read when widgets are polished and painted.
    {
      std::unique_ptr<QWidget> w(StyledWindow());
      w->show();
      w->grab();
    }
    qInstallMessageHandler(previous);
    QVERIFY(applied);
    QVERIFY2(warnings_.isEmpty(), qPrintable(warnings_.join('\n')));
  }

  void scaledFontsSurviveASkin() {
    // The main window is scaled before its skin is put on, and a skin can be
    // changed at any time afterwards.
    QVERIFY(dataDir_.isValid());
    qputenv("KESU_DATA_DIR", dataDir_.path().toUtf8());
    WriteSet(2, false);
    MUiFont uiFont;
    for (const bool skinFirst : {true, false}) {
      QWidget w;
      w.setFont(Song(11));
      auto* label = new QLabel(QStringLiteral("宜"), &w);
      auto* button = new QPushButton(QStringLiteral("保存"), &w);
      if (skinFirst) QVERIFY(kesu::ui::ApplySkin(QStringLiteral("Mx1"), folder_));
      w.ensurePolished();
      QVERIFY(uiFont.Apply(&w));
      if (!skinFirst) QVERIFY(kesu::ui::ApplySkin(QStringLiteral("Mx1"), folder_));
      w.show();
      w.grab();
      QCOMPARE(QFontInfo(label->font()).pointSize(), 13);
      QCOMPARE(QFontInfo(button->font()).pointSize(), 13);
      QVERIFY(kesu::ui::ApplySkin(QStringLiteral("青瓷"), folder_));
      QCOMPARE(QFontInfo(label->font()).pointSize(), 13);
      QCOMPARE(QFontInfo(button->font()).pointSize(), 13);
      kesu::ui::ClearSkin();
      QCOMPARE(QFontInfo(label->font()).pointSize(), 13);
      QCOMPARE(QFontInfo(button->font()).pointSize(), 13);
      QCOMPARE(QFontInfo(w.font()).pointSize(), 13);
    }
  }

  void labelsKeepTheWindowsColours_data() { everySkinParses_data(); }
  void labelsKeepTheWindowsColours() {
    // The day page colours its static texts; a skin that set a text colour
    // on labels would override them. Fonts belong to the interface font step.
    QFETCH(QString, name);
    QFile file(QDir(folder_).absoluteFilePath(name + QStringLiteral(".skn")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QString sheet = QString::fromUtf8(file.readAll());
    sheet.remove(QRegularExpression(QStringLiteral("/\\*.*?\\*/"), QRegularExpression::DotMatchesEverythingOption));
    QVERIFY2(sheet.count('{') == sheet.count('}'), "unbalanced braces");
    const QRegularExpression typeName(QStringLiteral("^\\.?([A-Za-z_*]*)"));
    for (const QString& rule : sheet.split('}', Qt::SkipEmptyParts)) {
      const qsizetype open = rule.indexOf('{');
      if (open < 0) continue;
      const QString body = rule.mid(open + 1);
      QStringList properties;
      for (const QString& declaration : body.split(';', Qt::SkipEmptyParts)) {
        properties.append(declaration.section(':', 0, 0).trimmed().toLower());
      }
      for (const QString& p : properties) {
        QVERIFY2(!p.startsWith(QStringLiteral("font")), qPrintable(rule.left(open).trimmed()));
      }
      if (!properties.contains(QStringLiteral("color"))) continue;
      for (const QString& selector : rule.left(open).split(',')) {
        // The subject of the selector is its last part.
        const QString subject = selector.trimmed().split(QRegularExpression(QStringLiteral("[\\s>]+"))).last();
        const QString type = typeName.match(subject).captured(1);
        const bool exact = subject.startsWith('.');
        const bool mayBeLabel = type.isEmpty() || type == QStringLiteral("*") || type == QStringLiteral("QLabel") ||
                                (!exact && (type == QStringLiteral("QFrame") || type == QStringLiteral("QWidget")));
        QVERIFY2(!mayBeLabel, qPrintable(selector.trimmed()));
      }
    }
  }

 private:
  static void Collect(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtDebugMsg || type == QtInfoMsg) return;
    if (QByteArray(context.category ? context.category : "").startsWith("qt.qpa")) return;
    if (message.contains(QStringLiteral("This plugin does not support"))) return;  // the offscreen platform
    warnings_.append(message);
  }

  // One of every kind of control a skin styles.
  static QWidget* StyledWindow() {
    auto* w = new QMainWindow;
    QMenu* menu = w->menuBar()->addMenu(QStringLiteral("选项(&O)"));
    menu->addAction(QStringLiteral("软件设置"))->setCheckable(true);
    menu->addSeparator();
    auto* tabs = new QTabWidget;
    w->setCentralWidget(tabs);
    auto* page = new QWidget;
    tabs->addTab(page, QStringLiteral("日历"));
    tabs->addTab(new QWidget, QStringLiteral("月历"));
    auto* framed = new QLabel(QStringLiteral("冲鼠"), page);
    framed->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    new QLabel(QStringLiteral("宜"), page);
    new QPushButton(QStringLiteral("保存"), page);
    new QToolButton(page);
    new QCheckBox(QStringLiteral("真太阳时"), page);
    auto* group = new QGroupBox(QStringLiteral("日九星计算"), page);
    new QRadioButton(QStringLiteral("节气起算"), group);
    auto* combo = new QComboBox(page);
    combo->setEditable(true);
    combo->addItem(QStringLiteral("0(默认)"));
    new QLineEdit(page);
    new QSpinBox(page);
    new QTextEdit(page);
    new QPlainTextEdit(page);
    auto* table = new QTableWidget(3, 3, page);
    table->horizontalHeader()->setVisible(true);
    new QProgressBar(page);
    new QScrollBar(Qt::Vertical, page);
    w->resize(500, 400);
    return w;
  }

  QString folder_;
  QTemporaryDir dataDir_;
  static inline QStringList warnings_;
};

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  int status = 0;
  {
    UiFontTest uiFont;
    status |= QTest::qExec(&uiFont, argc, argv);
  }
  {
    SkinsTest skins;
    status |= QTest::qExec(&skins, argc, argv);
  }
  return status;
}

#include "uifont_test.moc"
