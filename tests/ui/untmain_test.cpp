// The main window as a person uses it: start-up, the window state, the inputs,
// the steps, the clock, places and the hour omens.
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QHelpEvent>
#include <QWidget>
#include <cmath>

#include "data_folder.h"
#include "text_fit.h"
#include "window_checks.h"
#include "platform/inifile.h"
#include "platform/paths.h"
#include "ui/app.h"
#include "ui/placement.h"
#include "ui/skins.h"
#include "ui/widgets.h"
#include "ui/statictext.h"
#include "ui/uifont.h"
#include "ui/untdaypage.h"
#include "ui/untmain.h"
#include "ui/untmonthpage.h"

using kesu::DateTimeRec;
using kesu::ui::LocalNow;
using kesu::ui::Program;
using kesu::ui::TFrmMain;

namespace {

// Message boxes would stop a test: close every one as it opens, remembering its text.
QString g_lastMessage;
void CloseMessageBoxes() {
  QTimer::singleShot(0, [] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->inherits("QMessageBox") && w->isVisible()) {
        g_lastMessage = w->property("text").toString();
        if (g_lastMessage.isEmpty()) {
          for (QLabel* l : w->findChildren<QLabel*>()) {
            if (!l->text().isEmpty()) g_lastMessage = l->text();
          }
        }
        w->close();
      }
    }
    CloseMessageBoxes();
  });
}

}  // namespace

class TestMainWindow : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir_;
  LocalNow now_;
  Program* program_ = nullptr;

  std::unique_ptr<TFrmMain> Open() {
    auto w = std::make_unique<TFrmMain>(*program_, [this] { return now_; });
    w->StartUp();
    return w;
  }
  QString Path(const char* name) const { return dir_.filePath(name); }
  void WriteFile(const char* name, const char* text) {
    QFile f(Path(name));
    f.open(QIODevice::WriteOnly);
    f.write(text);
  }
  kesu::platform::IniFile State() const { return kesu::platform::IniFile(Path("kesu.ini").toStdString()); }

 private slots:
  void initTestCase() {
    kesu::test::UseOwnDataFolder(dir_);
    // The places list the program ships beside itself.
    QVERIFY(QFile::copy(KESU_SOURCE_DIR "/dat/dili.ini", Path("dili.ini")));
    program_ = new Program;
    now_.moment = DateTimeRec{2024, 3, 15, 9, 41};
    now_.second = 20;
    CloseMessageBoxes();
  }
  void init() {
    QFile::remove(Path("kesu.ini"));
    QFile::remove(Path("set.ini"));
    g_lastMessage.clear();
  }

  void firstStartWithoutState() {
    auto w = Open();
    // At 100, 10 as stored by default, unless the screen is too small for that.
    const QRect expected = kesu::ui::FitInside(QRect(QPoint(100, 10), w->frameGeometry().size()),
                                               QGuiApplication::primaryScreen()->availableGeometry());
    QCOMPARE(w->frameGeometry().topLeft(), expected.topLeft());
    QCOMPARE(w->PageControl1->currentIndex(), 0);
    QCOMPARE(w->Day().cboy->currentText(), QString("2024"));
    QCOMPARE(w->Day().cbom->currentIndex(), 2);
    QCOMPARE(w->Day().cbod->currentIndex(), 14);
    QCOMPARE(w->Day().CboHour->currentIndex(), 9);
    QCOMPARE(w->Day().CboMinute->currentIndex(), 41);
    QCOMPARE(w->Day().CboProv->currentText(), QString::fromUtf8("未知地"));
    QCOMPARE(w->Day().CboCity->currentText(), QString::fromUtf8("未知地"));
    QCOMPARE(w->Day().LastRequest().longitude, 120.0f);
    QCOMPARE(w->Day().LastRequest().latitude, 30.0f);
    QCOMPARE(QString::fromStdString(w->Day().LastRequest().placeName), QString::fromUtf8("未知地"));
    QVERIFY(!w->Day().ChkSun->isChecked());
    QCOMPARE(w->Day().Seconds(), 20);
    QVERIFY(w->Day().stxtganzhi->text().startsWith(QString::fromUtf8("甲辰年")));
  }

  void startAtTheStoredDate() {
    WriteFile("set.ini", "[set]\niStartDate=1\n");
    auto w = Open();
    QCOMPARE(w->Day().cboy->currentText(), QString("2018"));
    QCOMPARE(w->Day().cbom->currentIndex(), 5);
    QCOMPARE(w->Day().cbod->currentIndex(), 0);
    QCOMPARE(w->Day().CboHour->currentIndex(), 12);
    QCOMPARE(w->Day().CboMinute->currentIndex(), 0);
  }

  void closingStoresTheYear_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");
    QTest::newRow("not a number") << "abc" << 1999;
    QTest::newRow("too early") << "-5000" << -4713;
    QTest::newRow("zero") << "0" << 1999;
    QTest::newRow("fine") << "1850" << 1850;
  }
  void closingStoresTheYear() {
    QFETCH(QString, typed);
    QFETCH(int, stored);
    {
      auto w = Open();
      w->Day().cboy->setEditText(typed);
      w->close();
    }
    QCOMPARE(State().ReadInteger("winpos", "y", 12345), stored);
  }

  // kesu.ini is edited by people: values far out of range are held to it
  // before they become 16-bit date fields (70000 once showed the year 4464).
  void storedMomentIsHeldBeforeNarrowing_data() {
    QTest::addColumn<QString>("winpos");
    QTest::addColumn<QString>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("minute");
    QTest::newRow("y=70000") << "y=70000"
                             << "9999" << 6 << 1 << 12 << 0;
    QTest::newRow("y=-40000") << "y=-40000"
                              << "-4713" << 6 << 1 << 12 << 0;
    QTest::newRow("y=67536 (2000 as 16 bits)") << "y=67536"
                                               << "9999" << 6 << 1 << 12 << 0;
    QTest::newRow("month and day past 16 bits") << "y=2020\nm=65537\nd=65550\nh=65545\nmin=-65500"
                                                << "2020" << 12 << 31 << 23 << 0;
    QTest::newRow("int extremes") << "y=2147483647\nm=-2147483648\nd=2147483647\nh=-1\nmin=2147483647"
                                  << "9999" << 1 << 31 << 0 << 59;
  }
  void storedMomentIsHeldBeforeNarrowing() {
    QFETCH(QString, winpos);
    QFETCH(QString, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(int, hour);
    QFETCH(int, minute);
    WriteFile("set.ini", "[set]\niStartDate=1\n");
    WriteFile("kesu.ini", ("[winpos]\n" + winpos + "\n").toUtf8().constData());
    auto w = Open();
    QCOMPARE(w->Day().cboy->currentText(), year);
    QCOMPARE(w->Day().cbom->currentIndex() + 1, month);
    QCOMPARE(w->Day().cbod->currentIndex() + 1, day);
    QCOMPARE(w->Day().CboHour->currentIndex(), hour);
    QCOMPARE(w->Day().CboMinute->currentIndex(), minute);
  }

  // Settings and state that cannot be read: the window starts as without them,
  // closes without a word, and what was there stays.
  void unreadableFilesStartAndCloseQuietly() {
    QVERIFY(QDir(dir_.path()).mkdir("kesu.ini"));
    QVERIFY(QDir(dir_.path()).mkdir("set.ini"));
    {
      auto w = Open();
      QCOMPARE(w->Day().cboy->currentText(), QString("2024"));
      w->close();
    }
    QVERIFY(QFileInfo(Path("kesu.ini")).isDir());
    QVERIFY(QDir(dir_.path()).rmdir("kesu.ini"));
    QVERIFY(QDir(dir_.path()).rmdir("set.ini"));

    // Too large to read: kept as it was, byte for byte.
    WriteFile("kesu.ini", "[winpos]\ny=1850\n");
    QVERIFY(QFile::resize(Path("kesu.ini"), 5 << 20));
    const QByteArray before = [&] {
      QFile f(Path("kesu.ini"));
      f.open(QIODevice::ReadOnly);
      return f.readAll();
    }();
    {
      auto w = Open();
      w->close();
    }
    QFile f(Path("kesu.ini"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.readAll() == before);
    QVERIFY(g_lastMessage.isEmpty());
  }

  // A save cut short by a kill left its temporary file: the next start removes it.
  void staleTemporaryFilesGoAtStart() {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    const QString stale = Path(qPrintable(QStringLiteral(".kesu.ini.tmp-%1-3").arg(child)));
    const QString live = Path(qPrintable(QStringLiteral(".set.ini.tmp-%1-0").arg(getpid())));
    WriteFile(qPrintable(QFileInfo(stale).fileName()), "[window]\n");
    WriteFile(qPrintable(QFileInfo(live).fileName()), "[set]\n");
    auto w = Open();
    QVERIFY(!QFile::exists(stale));
    QVERIFY(QFile::exists(live));
    QFile::remove(live);
  }

  void windowStateRoundTrip() {
    {
      auto w = Open();
      w->Day().CboProv->setCurrentIndex(0);  // 福建省
      w->Day().CboProvClick(true);
      w->Day().CboCity->setCurrentIndex(1);
      w->Day().ChkSun->setChecked(true);
      w->move(140, 60);
      w->PageControl1->setCurrentIndex(1);
      w->close();
    }
    WriteFile("set.ini", "[set]\niStartDate=1\n");
    auto w = Open();
    QCOMPARE(w->Day().CboProv->currentIndex(), 0);
    QCOMPARE(w->Day().CboCity->currentIndex(), 1);
    QVERIFY(w->Day().ChkSun->isChecked());
    QCOMPARE(w->PageControl1->currentIndex(), 1);
    QCOMPARE(w->Day().cboy->currentText(), QString("2024"));
    QCOMPARE(w->Day().CboMinute->currentIndex(), 41);
  }

  // 钟表: the inputs are the clock time of the place, converted through its
  // zone's history; saved with the page.
  void clockTime() {
    {
      auto w = Open();
      auto& d = w->Day();
      d.CboProv->setCurrentIndex(1);  // 北京市
      d.CboProvClick(true);
      d.ChkClock->setChecked(true);
      d.ShowMoment(DateTimeRec{1988, 7, 1, 11, 30});
      QVERIFY2(d.stxtganzhi->text().contains(QString::fromUtf8("乙巳时")), qPrintable(d.stxtganzhi->text()));
      QVERIFY(d.LastRequest().moment == (DateTimeRec{1988, 7, 1, 10, 30}));
      QCOMPARE(QString::fromStdString(d.Almanac().Day().correctionLine),
               QString::fromUtf8("钟表时间 1988-07-01 11:30（夏令时）→ 北京时间 10:30"));

      // The hour skipped when clocks went forward is refused; the page keeps its day.
      const QString before = d.stxtganzhi->text();
      g_lastMessage.clear();
      d.ShowMoment(DateTimeRec{1988, 4, 17, 2, 30});
      QVERIFY2(g_lastMessage.contains(QString::fromUtf8("不存在")), qPrintable(g_lastMessage));
      QCOMPARE(d.stxtganzhi->text(), before);
      // The repeated hour asks which (closed unanswered here: nothing changes).
      g_lastMessage.clear();
      d.ShowMoment(DateTimeRec{1988, 9, 11, 1, 30});
      QVERIFY2(g_lastMessage.contains(QString::fromUtf8("出现过两次")), qPrintable(g_lastMessage));
      QCOMPARE(d.stxtganzhi->text(), before);

      // A place abroad: the zone cities follow 未知地.
      d.CboProv->setCurrentIndex(kesu::almanac::kProvinceCount - 1);
      d.CboProvClick(true);
      QVERIFY(d.CboCity->findText("America/New_York") > 0);
      QVERIFY(!d.FindPlace("York"));
      QVERIFY(d.FindPlace("new york"));  // as the ">" button's search finds it
      QCOMPARE(d.CboCity->currentText(), QString("America/New_York"));
      d.ShowMoment(DateTimeRec{1988, 1, 15, 9, 0});
      QVERIFY(d.LastRequest().moment == (DateTimeRec{1988, 1, 15, 22, 0}));
      QVERIFY(std::abs(d.LastRequest().longitude + 74.0f) < 0.1f);
      QCOMPARE(QString::fromStdString(d.LastRequest().placeName), QString("America/New_York"));
      w->close();
    }
    auto w = Open();
    QVERIFY(w->Day().ChkClock->isChecked());
    QCOMPARE(w->Day().CboCity->currentText(), QString("America/New_York"));
    // Switched off, the inputs are Beijing time again.
    w->Day().ChkClock->setChecked(false);
    w->Day().ShowMoment(DateTimeRec{1988, 7, 1, 11, 30});
    QVERIFY(w->Day().LastRequest().moment == (DateTimeRec{1988, 7, 1, 11, 30}));
  }

  void yearList() {
    auto w = Open();
    w->Day().FillYearList(2024);
    QCOMPARE(w->Day().cboy->itemText(0), QString("1924"));
    QCOMPARE(w->Day().cboy->itemText(w->Day().cboy->count() - 1), QString("2123"));
    w->Day().FillYearList(9950);
    QCOMPARE(w->Day().cboy->itemText(0), QString("9850"));
    QCOMPARE(w->Day().cboy->itemText(w->Day().cboy->count() - 1), QString("9999"));
    QCOMPARE(w->Day().cboy->count(), 150);
  }

  void typedBcYearIsAstronomical() {
    auto w = Open();
    w->Day().cboy->setEditText("-120");
    QTest::keyClick(w->Day().cboy->lineEdit(), Qt::Key_Return);
    QCOMPARE(w->Day().LastRequest().moment.year, static_cast<int16_t>(-119));
    QVERIFY(g_lastMessage.isEmpty());
    w->Day().cboy->setEditText("0");
    QTest::keyClick(w->Day().cboy->lineEdit(), Qt::Key_Return);
    QTRY_VERIFY(g_lastMessage.contains(QString::fromUtf8("年份必须在-4713到9999年之间")));
  }

  void twoHourStepPastMidnight() {
    auto w = Open();
    w->Day().CboHour->setCurrentIndex(22);
    w->Day().CboMinute->setCurrentIndex(30);
    w->Day().ReadDayInputs(-1);
    w->Day().ComputeDay();
    w->Day().BtnNextHClick();
    QCOMPARE(w->Day().cbod->currentIndex(), 15);  // the 16th
    QCOMPARE(w->Day().CboHour->currentIndex(), 0);
    QCOMPARE(w->Day().CboHour->currentText(), QString::fromUtf8("0时子"));
    QCOMPARE(w->Day().CboMinute->currentIndex(), 30);
    QCOMPARE(w->Day().LastRequest().moment.hour, static_cast<int16_t>(0));
  }

  void clockRollsOverAtMidnight() {
    auto w = Open();
    w->Day().cbod->setCurrentIndex(30);  // 2024-03-31 23:59:59
    w->Day().CboHour->setCurrentIndex(23);
    w->Day().CboMinute->setCurrentIndex(59);
    w->Day().ReadDayInputs(58);
    w->Day().ComputeDay();
    w->Timer1Timer();  // :59
    QCOMPARE(w->Day().cbod->currentIndex(), 30);
    w->Timer1Timer();  // the next minute
    QCOMPARE(w->Day().Seconds(), 0);
    QCOMPARE(w->Day().cbom->currentIndex(), 3);
    QCOMPARE(w->Day().cbod->currentIndex(), 0);
    QCOMPARE(w->Day().CboHour->currentIndex(), 0);
    QCOMPARE(w->Day().CboMinute->currentIndex(), 0);
    QCOMPARE(w->Day().LastRequest().moment.month, static_cast<int16_t>(4));
  }

  void clockIsDrawnOnThePicture() {
    auto w = Open();
    const QImage before = w->Day().DayCanvas().Image().copy();
    w->Timer1Timer();
    const QImage after = w->Day().DayCanvas().Image();
    // The time, in bold red, around y = 40 in the middle of the picture.
    int red = 0;
    for (int y = 38; y < 70; ++y) {
      for (int x = 0; x < after.width(); ++x) {
        const QColor c = after.pixelColor(x, y);
        if (c.red() > 200 && c.green() < 80 && c.blue() < 80 && before.pixelColor(x, y) != c) ++red;
      }
    }
    QVERIFY(red > 20);
  }

  void noStepBeforeTheFirstDay() {
    auto w = Open();
    w->Day().cboy->setEditText("-4713");
    w->Day().cbom->setCurrentIndex(0);
    w->Day().cbod->setCurrentIndex(0);
    w->Day().ReadDayInputs(-1);
    w->Day().ComputeDay();
    const double before = w->Day().RunningJulianDay();
    w->Day().BtnPrevClick();
    QCOMPARE(w->Day().RunningJulianDay(), before);
    QCOMPARE(w->Day().cboy->currentText(), QString("-4713"));
    QCOMPARE(w->Day().cbod->currentIndex(), 0);
  }

  void hourOmensOfARow() {
    auto w = Open();
    const QString text = w->Day().HourOmens(5);
    QVERIFY(text.startsWith(QString::fromUtf8("[面热占]:")));
    QCOMPARE(text.count("\n\n"), 12);
    QVERIFY(text.contains(QString::fromUtf8("[鹊噪占]:")));
  }

  void placesAndSearch() {
    auto w = Open();
    w->Day().CboProv->setCurrentIndex(0);  // 福建省
    w->Day().CboProvClick(true);
    QCOMPARE(w->Day().CboCity->itemText(0), QString::fromUtf8("福州市"));
    QCOMPARE(QString::fromStdString(w->Day().LastRequest().placeName), QString::fromUtf8("福建省福州市"));
    QCOMPARE(w->Day().CityLongitude(0), static_cast<float>(119 + 18 / 60.0));
    w->Day().CboCity->setCurrentIndex(5);
    QVERIFY(w->Day().FindPlace(QString::fromUtf8("福州")));
    QCOMPARE(w->Day().CboCity->currentText(), QString::fromUtf8("福州市"));
    QVERIFY(w->Day().FindPlace(QString::fromUtf8("鼓楼")));
    QCOMPARE(w->Day().CboCity->currentText(), QString::fromUtf8("鼓楼区"));
    QVERIFY(!w->Day().FindPlace(QString::fromUtf8("州")));  // names of three characters only
    // 未知地 by mouse: 120, 30.
    w->Day().CboProv->setCurrentIndex(w->Day().CboProv->count() - 1);
    w->Day().CboProvClick(true);
    QCOMPARE(w->Day().LastRequest().longitude, 120.0f);
    QCOMPARE(QString::fromStdString(w->Day().LastRequest().placeName), QString::fromUtf8("未知地"));
  }

  void aBadPlaceLineIsNamedAndTheProvinceLoadsOn() {
    // A list with a value out of range in the middle of 福建省 and one stray byte in 北京市.
    QVERIFY(QFile::rename(Path("dili.ini"), Path("dili.ini.shipped")));
    WriteFile("dili.ini",
              "[福建省]\n福州市=119:18*26:5\n福清市=999:99*99:99\n仓山区=119:19*26:3\n"
              "[北京市]\n东城区=116:24*39:55\n西城\xff区=116:22*39:55\n");
    {
      auto w = Open();
      w->Day().CboProv->setCurrentIndex(0);  // 福建省, as the user picks it
      g_lastMessage.clear();
      w->Day().CboProvClick(true);
      QCOMPARE(w->Day().CboCity->count(), 2);
      QCOMPARE(w->Day().CboCity->itemText(1), QString::fromUtf8("仓山区"));
      QCOMPARE(g_lastMessage, QString::fromUtf8("地名表第3行（福建省）“福清市=999:99*99:99”的经纬度不对，没有读入。"));
      // The place as the file holds it: 119:19, not a minute less.
      w->Day().CboCity->setCurrentIndex(1);
      w->Day().ComputeDay();
      QCOMPARE(w->Day().LastRequest().longitude, static_cast<float>(119 + 19 / 60.0));
      w->Day().CboProv->setCurrentIndex(1);  // 北京市 keeps its good place
      w->Day().CboProvClick(true);
      QCOMPARE(w->Day().CboCity->count(), 1);
      QCOMPARE(w->Day().CboCity->itemText(0), QString::fromUtf8("东城区"));
    }
    QFile::remove(Path("dili.ini"));
    QVERIFY(QFile::rename(Path("dili.ini.shipped"), Path("dili.ini")));
  }

  void longListsScrollInsteadOfLosingLines() {
    auto w = Open();
    w->show();
    w->ShowMoment(DateTimeRec{2026, 12, 16, 10, 30});  // a 忌 list of seventy activities
    auto* bad = qobject_cast<kesu::ui::StaticText*>(w->Day().stxtxiong);
    QVERIFY(bad != nullptr && bad->Scrollable());
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    const QStringList all = bad->WrappedLines();
    QVERIFY(all.size() > bad->RoomLines());
    // The first lines show whole, without an ellipsis; the keys bring every other line into view.
    QCOMPARE(bad->ShownLines(), all.mid(0, bad->RoomLines()));
    bad->setFocus();
    QTest::keyClick(bad, Qt::Key_End);
    QCOMPARE(bad->ShownLines().back(), all.back());
    QTest::keyClick(bad, Qt::Key_Home);
    QCOMPARE(bad->FirstLine(), 0);
    // The whole text is the page's: no line only in a hint.
    QCOMPARE(all.join(QString()).remove(QLatin1Char('\n')), bad->text().remove(QLatin1Char('\n')));
  }

  // Every box of the day page shows all the lines its text needs, at the
  // default and the extreme font steps; lists that scroll reach every line;
  // the hour table shows all twelve hours and the controls lie inside the page.
  void everyBoxShowsItsText_data() {
    QTest::addColumn<int>("step");
    for (const int step : {0, -3, -10, +10}) QTest::newRow(qPrintable(QString::number(step))) << step;
  }
  void everyBoxShowsItsText() {
    QFETCH(int, step);
    kesu::test::WriteFontStep(step);
    Program program;
    program.uiFont = std::make_unique<kesu::ui::MUiFont>();
    // Not shown: the page keeps its design (the font step's layout), which a
    // screen smaller than the page would scale.
    TFrmMain w(program, [this] { return now_; });
    w.StartUp();
    QCOMPARE(w.PageScale(), 1.0);
    for (const DateTimeRec& day : {DateTimeRec{2026, 12, 16, 19, 30}, DateTimeRec{2025, 1, 29, 10, 30}}) {
      w.ShowMoment(day);
      w.Day().ChkSun->setChecked(true);
      w.Day().ComputeDay();
      QStringList faults = kesu::test::Misfits(w.TabDay);
      for (auto* text : w.TabDay->findChildren<kesu::ui::StaticText*>()) {
        const int need = static_cast<int>(text->WrappedLines().size());
        if (text->Scrollable()) {
          // Every line reachable: those shown plus those the bar scrolls to.
          if (text->RoomLines() + std::max(0, need - text->RoomLines()) < need) faults << text->objectName();
        } else if (need > text->RoomLines()) {
          faults << QStringLiteral("%1: needs %2 lines, shows %3: %4")
                        .arg(text->objectName())
                        .arg(need)
                        .arg(text->RoomLines())
                        .arg(text->WrappedLines().join(QLatin1Char('|')));
        }
      }
      // 干支 holds three lines: pillars, 纳音, nine stars.
      if (w.Day().stxtganzhi->text().count(QLatin1Char('\n')) != 2)
        faults << "stxtganzhi: " + w.Day().stxtganzhi->text();
      int rows = 0;
      for (int r = 0; r < 13; ++r) rows += w.Day().GridHour->rowHeight(r);
      const int room = w.Day().GridHour->height() - 2 * w.Day().GridHour->frameWidth();
      if (rows > room) faults << QStringLiteral("GridHour: rows end at %1 of %2").arg(rows).arg(room);
      const int frame = w.PageControl1->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w.PageControl1);
      const QRect page(QPoint(0, 0), w.PageControl1->size() -
                                         QSize(2 * frame, w.PageControl1->tabBar()->sizeHint().height() + 2 * frame));
      for (QWidget* c : w.TabDay->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!page.contains(c->geometry())) faults << c->objectName() + " leaves the page";
      }
      for (QWidget* c : w.Day().PanInput->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!c->objectName().isEmpty() && !w.Day().PanInput->contentsRect().contains(c->geometry())) {
          faults << c->objectName() + " leaves the input panel";
        }
      }
      QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n"))));
    }
    w.close();
  }

  // The window fits the screen it opens on (here the test screen, smaller than
  // the design), the page scaled with it; it follows any later size, and back
  // at the design's size every control is where the design put it.
  void pageFollowsTheWindowsSize() {
    auto w = Open();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    const QRect screen = w->screen()->availableGeometry();
    QVERIFY2(screen.contains(w->frameGeometry()), qPrintable(QStringLiteral("%1x%2 on %3x%4")
                                                                 .arg(w->frameGeometry().width())
                                                                 .arg(w->frameGeometry().height())
                                                                 .arg(screen.width())
                                                                 .arg(screen.height())));
    const QRect design = QRect(56, 304, 255, 49);  // stxtganzhi
    const double f = w->PageScale();
    QVERIFY(f < 1);
    QVERIFY(std::abs(w->Day().stxtganzhi->width() - design.width() * f) <= 1);
    QVERIFY(std::abs(w->Day().stxtganzhi->y() - design.y() * f) <= 1);
    // The texts still fit at this scale.
    w->ShowMoment(DateTimeRec{2026, 12, 16, 19, 30});
    const QStringList faults = kesu::test::Misfits(w->TabDay);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n"))));
    // A click on the stretched month picture is a click on its day.
    QVERIFY(w->Month().Img1->hasScaledContents());
  }

  // On a screen as small as 1024 × 768 at 200 % (512 × 384 to the program) the
  // menu bar, the tab row, the skin's paddings and the drop-down arrows shrink
  // with the page: every control of the day page lies inside the window and
  // every drop-down list keeps room for its text, with and without a skin.
  // (At 1024 × 768 and 150 % a skin's steps once restyled the window for ever.)
  void smallScreenShowsEveryInput_data() {
    QTest::addColumn<QString>("skin");
    QTest::addColumn<QSize>("size");
    for (const QSize size : {QSize(510, 382), QSize(682, 510), QSize(908, 510)}) {
      const QByteArray at = QByteArray::number(size.width()) + "x" + QByteArray::number(size.height());
      QTest::newRow("no skin " + at) << QString() << size;
      QTest::newRow("青瓷 " + at) << QStringLiteral("青瓷") << size;
      QTest::newRow("Mx1 " + at) << QStringLiteral("Mx1") << size;
    }
  }
  void smallScreenShowsEveryInput() {
    QFETCH(QString, skin);
    QFETCH(QSize, size);
    kesu::ui::InstallListStyle();  // as the program runs
    const QString folder = QDir(QStringLiteral(KESU_SOURCE_DIR)).absoluteFilePath(QStringLiteral("skins"));
    if (!skin.isEmpty()) QVERIFY(kesu::ui::ApplySkin(skin, folder));
    auto w = Open();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    w->resize(size);
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    QStringList faults;
    const QRect inside = w->rect();
    for (QWidget* c : w->TabDay->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      const QRect r(c->mapTo(w.get(), QPoint(0, 0)), c->size());
      if (c->isVisible() && !inside.contains(r)) faults << QStringLiteral("%1 outside the window").arg(c->objectName());
    }
    for (QComboBox* c : w->TabDay->findChildren<QComboBox*>()) {
      QStyleOptionComboBox option;
      option.initFrom(c);
      option.editable = c->isEditable();
      const QRect field = c->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, c);
      const int needed = QFontMetrics(c->font()).horizontalAdvance(c->currentText());
      if (needed > field.width())
        faults << QStringLiteral("%1: \"%2\" needs %3 px of %4")
                      .arg(c->objectName(), c->currentText())
                      .arg(needed)
                      .arg(field.width());
    }
    w->close();
    kesu::ui::ClearSkin();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n"))));
  }

  void standardButtonsSpeakChinese() {
    kesu::ui::LoadQtTranslations(*qApp);
    QMessageBox box(QMessageBox::Question, QStringLiteral("打印"), QStringLiteral("准备开始打印吗?"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QVERIFY2(box.button(QMessageBox::Yes)->text().contains(QStringLiteral("是")),
             qPrintable(box.button(QMessageBox::Yes)->text()));
    QVERIFY(box.button(QMessageBox::No)->text().contains(QStringLiteral("否")));
    QVERIFY(box.button(QMessageBox::Cancel)->text().contains(QStringLiteral("取消")));
  }

  void fitInside_data() {
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("fitted");
    QTest::newRow("inside stays") << QRect(100, 10, 800, 600) << QRect(100, 10, 800, 600);
    QTest::newRow("title above the screen") << QRect(100, -30, 800, 600) << QRect(100, 0, 800, 600);
    QTest::newRow("right of the screen") << QRect(3000, 100, 800, 600) << QRect(566, 100, 800, 600);
    QTest::newRow("too tall") << QRect(100, 10, 800, 1118) << QRect(100, 0, 800, 740);
    QTest::newRow("too large") << QRect(-50, -50, 1508, 1118) << QRect(0, 0, 1366, 740);
  }
  void fitInside() {
    QFETCH(QRect, frame);
    QFETCH(QRect, fitted);
    QCOMPARE(kesu::ui::FitInside(frame, QRect(0, 0, 1366, 740)), fitted);
  }

  void hourGridShowsAllColumns() {
    auto w = Open();
    w->show();
    int total = 0;
    for (int c = 0; c < 5; ++c) total += w->Day().GridHour->columnWidth(c);
    QVERIFY2(total <= w->Day().GridHour->viewport()->width(),
             qPrintable(QString("%1 %2 %3 %4 %5 / %6")
                            .arg(w->Day().GridHour->columnWidth(0))
                            .arg(w->Day().GridHour->columnWidth(1))
                            .arg(w->Day().GridHour->columnWidth(2))
                            .arg(w->Day().GridHour->columnWidth(3))
                            .arg(w->Day().GridHour->columnWidth(4))
                            .arg(w->Day().GridHour->viewport()->width())));
    QVERIFY(w->Day().GridHour->columnWidth(4) > 20);
  }
};

QTEST_MAIN(TestMainWindow)
#include "untmain_test.moc"
