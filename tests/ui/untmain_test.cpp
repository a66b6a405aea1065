// The main window as a person uses it: start-up, the window state, the inputs,
// the steps, the clock, places and the hour omens.
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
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

#include "data_folder.h"
#include "platform/inifile.h"
#include "platform/paths.h"
#include "ui/app.h"
#include "ui/statictext.h"
#include "ui/untmain.h"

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
    QCOMPARE(w->pos(), QPoint(100, 10));
    QCOMPARE(w->PageControl1->currentIndex(), 0);
    QCOMPARE(w->cboy->currentText(), QString("2024"));
    QCOMPARE(w->cbom->currentIndex(), 2);
    QCOMPARE(w->cbod->currentIndex(), 14);
    QCOMPARE(w->CboHour->currentIndex(), 9);
    QCOMPARE(w->CboMinute->currentIndex(), 41);
    QCOMPARE(w->CboProv->currentText(), QString::fromUtf8("未知地"));
    QCOMPARE(w->CboCity->currentText(), QString::fromUtf8("未知地"));
    QCOMPARE(w->LastRequest().longitude, 120.0f);
    QCOMPARE(w->LastRequest().latitude, 30.0f);
    QCOMPARE(QString::fromStdString(w->LastRequest().placeName), QString::fromUtf8("未知地"));
    QVERIFY(!w->ChkSun->isChecked());
    QCOMPARE(w->Seconds(), 20);
    QVERIFY(w->stxtganzhi->text().startsWith(QString::fromUtf8("甲辰年")));
  }

  void startAtTheStoredDate() {
    WriteFile("set.ini", "[set]\niStartDate=1\n");
    auto w = Open();
    QCOMPARE(w->cboy->currentText(), QString("2018"));
    QCOMPARE(w->cbom->currentIndex(), 5);
    QCOMPARE(w->cbod->currentIndex(), 0);
    QCOMPARE(w->CboHour->currentIndex(), 12);
    QCOMPARE(w->CboMinute->currentIndex(), 0);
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
      w->cboy->setEditText(typed);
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
    QTest::newRow("y=70000") << "y=70000" << "9999" << 6 << 1 << 12 << 0;
    QTest::newRow("y=-40000") << "y=-40000" << "-4713" << 6 << 1 << 12 << 0;
    QTest::newRow("y=67536 (2000 as 16 bits)") << "y=67536" << "9999" << 6 << 1 << 12 << 0;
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
    QCOMPARE(w->cboy->currentText(), year);
    QCOMPARE(w->cbom->currentIndex() + 1, month);
    QCOMPARE(w->cbod->currentIndex() + 1, day);
    QCOMPARE(w->CboHour->currentIndex(), hour);
    QCOMPARE(w->CboMinute->currentIndex(), minute);
  }

  // Settings and state that cannot be read: the window starts as without them,
  // closes without a word, and what was there stays.
  void unreadableFilesStartAndCloseQuietly() {
    QVERIFY(QDir(dir_.path()).mkdir("kesu.ini"));
    QVERIFY(QDir(dir_.path()).mkdir("set.ini"));
    {
      auto w = Open();
      QCOMPARE(w->cboy->currentText(), QString("2024"));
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
      w->CboProv->setCurrentIndex(0);  // 福建省
      w->CboProvClick(true);
      w->CboCity->setCurrentIndex(1);
      w->ChkSun->setChecked(true);
      w->move(140, 60);
      w->PageControl1->setCurrentIndex(1);
      w->close();
    }
    WriteFile("set.ini", "[set]\niStartDate=1\n");
    auto w = Open();
    QCOMPARE(w->CboProv->currentIndex(), 0);
    QCOMPARE(w->CboCity->currentIndex(), 1);
    QVERIFY(w->ChkSun->isChecked());
    QCOMPARE(w->PageControl1->currentIndex(), 1);
    QCOMPARE(w->cboy->currentText(), QString("2024"));
    QCOMPARE(w->CboMinute->currentIndex(), 41);
  }

  void yearList() {
    auto w = Open();
    w->FillYearList(2024);
    QCOMPARE(w->cboy->itemText(0), QString("1924"));
    QCOMPARE(w->cboy->itemText(w->cboy->count() - 1), QString("2123"));
    w->FillYearList(9950);
    QCOMPARE(w->cboy->itemText(0), QString("9850"));
    QCOMPARE(w->cboy->itemText(w->cboy->count() - 1), QString("9999"));
    QCOMPARE(w->cboy->count(), 150);
  }

  void typedBcYearIsAstronomical() {
    auto w = Open();
    w->cboy->setEditText("-120");
    QTest::keyClick(w->cboy->lineEdit(), Qt::Key_Return);
    QCOMPARE(w->LastRequest().moment.year, static_cast<int16_t>(-119));
    QVERIFY(g_lastMessage.isEmpty());
    w->cboy->setEditText("0");
    QTest::keyClick(w->cboy->lineEdit(), Qt::Key_Return);
    QTRY_VERIFY(g_lastMessage.contains(QString::fromUtf8("年份必须在-4713到9999年之间")));
  }

  void twoHourStepPastMidnight() {
    auto w = Open();
    w->CboHour->setCurrentIndex(22);
    w->CboMinute->setCurrentIndex(30);
    w->ReadDayInputs(-1);
    w->ComputeDay();
    w->BtnNextHClick();
    QCOMPARE(w->cbod->currentIndex(), 15);  // the 16th
    QCOMPARE(w->CboHour->currentIndex(), 0);
    QCOMPARE(w->CboHour->currentText(), QString::fromUtf8("0时子"));
    QCOMPARE(w->CboMinute->currentIndex(), 30);
    QCOMPARE(w->LastRequest().moment.hour, static_cast<int16_t>(0));
  }

  void clockRollsOverAtMidnight() {
    auto w = Open();
    w->cbod->setCurrentIndex(30);  // 2024-03-31 23:59:59
    w->CboHour->setCurrentIndex(23);
    w->CboMinute->setCurrentIndex(59);
    w->ReadDayInputs(58);
    w->ComputeDay();
    w->Timer1Timer();  // :59
    QCOMPARE(w->cbod->currentIndex(), 30);
    w->Timer1Timer();  // the next minute
    QCOMPARE(w->Seconds(), 0);
    QCOMPARE(w->cbom->currentIndex(), 3);
    QCOMPARE(w->cbod->currentIndex(), 0);
    QCOMPARE(w->CboHour->currentIndex(), 0);
    QCOMPARE(w->CboMinute->currentIndex(), 0);
    QCOMPARE(w->LastRequest().moment.month, static_cast<int16_t>(4));
  }

  void clockIsDrawnOnThePicture() {
    auto w = Open();
    const QImage before = w->DayCanvas().Image().copy();
    w->Timer1Timer();
    const QImage after = w->DayCanvas().Image();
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
    w->cboy->setEditText("-4713");
    w->cbom->setCurrentIndex(0);
    w->cbod->setCurrentIndex(0);
    w->ReadDayInputs(-1);
    w->ComputeDay();
    const double before = w->RunningJulianDay();
    w->BtnPrevClick();
    QCOMPARE(w->RunningJulianDay(), before);
    QCOMPARE(w->cboy->currentText(), QString("-4713"));
    QCOMPARE(w->cbod->currentIndex(), 0);
  }

  void hourOmensOfARow() {
    auto w = Open();
    const QString text = w->HourOmens(5);
    QVERIFY(text.startsWith(QString::fromUtf8("[面热占]:")));
    QCOMPARE(text.count("\n\n"), 12);
    QVERIFY(text.contains(QString::fromUtf8("[鹊噪占]:")));
  }

  void placesAndSearch() {
    auto w = Open();
    w->CboProv->setCurrentIndex(0);  // 福建省
    w->CboProvClick(true);
    QCOMPARE(w->CboCity->itemText(0), QString::fromUtf8("福州市"));
    QCOMPARE(QString::fromStdString(w->LastRequest().placeName), QString::fromUtf8("福建省福州市"));
    QCOMPARE(w->CityLongitude(0), static_cast<float>(119 + 18 / 60.0));
    w->CboCity->setCurrentIndex(5);
    QVERIFY(w->FindPlace(QString::fromUtf8("福州")));
    QCOMPARE(w->CboCity->currentText(), QString::fromUtf8("福州市"));
    QVERIFY(w->FindPlace(QString::fromUtf8("鼓楼")));
    QCOMPARE(w->CboCity->currentText(), QString::fromUtf8("鼓楼区"));
    QVERIFY(!w->FindPlace(QString::fromUtf8("州")));  // names of three characters only
    // 未知地 by mouse: 120, 30.
    w->CboProv->setCurrentIndex(w->CboProv->count() - 1);
    w->CboProvClick(true);
    QCOMPARE(w->LastRequest().longitude, 120.0f);
    QCOMPARE(QString::fromStdString(w->LastRequest().placeName), QString::fromUtf8("未知地"));
  }

  void longDayTextsEndInAnEllipsisAndShowWholeAsAHint() {
    auto w = Open();
    w->show();
    w->ShowMoment(DateTimeRec{2025, 1, 29, 10, 30});  // a 忌 list of some seventy activities
    auto* bad = qobject_cast<kesu::ui::StaticText*>(w->stxtxiong);
    QVERIFY(bad != nullptr);
    const QStringList all = bad->WrappedLines(), shown = bad->ShownLines();
    QVERIFY(shown.size() < all.size());
    QCOMPARE(shown.mid(0, shown.size() - 1), all.mid(0, shown.size() - 1));
    QVERIFY(shown.back().endsWith(QString::fromUtf8("…")));
    QHelpEvent ask(QEvent::ToolTip, QPoint(5, 5), bad->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(bad, &ask);
    QCOMPARE(QToolTip::text(), bad->text());
    // A text that fits is drawn whole, without a hint.
    auto* good = qobject_cast<kesu::ui::StaticText*>(w->stxtji);
    QCOMPARE(good->ShownLines(), good->WrappedLines());
  }

  void hourGridShowsAllColumns() {
    auto w = Open();
    w->show();
    int total = 0;
    for (int c = 0; c < 5; ++c) total += w->GridHour->columnWidth(c);
    QVERIFY2(total <= w->GridHour->viewport()->width(),
             qPrintable(QString("%1 %2 %3 %4 %5 / %6").arg(w->GridHour->columnWidth(0)).arg(w->GridHour->columnWidth(1))
                            .arg(w->GridHour->columnWidth(2)).arg(w->GridHour->columnWidth(3)).arg(w->GridHour->columnWidth(4))
                            .arg(w->GridHour->viewport()->width())));
    QVERIFY(w->GridHour->columnWidth(4) > 20);
  }
};

QTEST_MAIN(TestMainWindow)
#include "untmain_test.moc"
