// 我的日子: the window that adds, changes and deletes the user's dates, its
// rules, coming days and export; the day page naming them; the month page
// marking them.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include "almanac/mydates.h"
#include "data_folder.h"
#include "ui/app.h"
#include "ui/untdaypage.h"
#include "ui/untmain.h"
#include "ui/untmonthpage.h"
#include "ui/untmydates.h"
#include "ui/untsearchday.h"
#include "ui/widgets.h"

using kesu::DateTimeRec;
using kesu::ui::Q;
using kesu::ui::TFrmMyDates;

class TestMyDates : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir_;
  const DateTimeRec today_{2025, 5, 1, 12, 0};

  static QString FilePath() { return QString::fromStdString(kesu::platform::DataFile("mydates.ini")); }
  static QString ReadFile() {
    QFile f(FilePath());
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }
  // Fills the editor: a lunar (or solar) date with an optional year.
  static void Edit(TFrmMyDates& w, const char* name, int kind, bool lunar, bool leap, int month, int day,
                   const QString& year) {
    w.EdtName->setText(Q(name));
    w.CboKind->setCurrentIndex(kind);
    w.CboCalendar->setCurrentIndex(lunar ? 0 : 1);
    w.ChkLeap->setChecked(leap);
    w.CboMonth->setCurrentIndex(month - 1);
    w.CboDay->setCurrentIndex(day - 1);
    w.EdtYear->setText(year);
  }
  static QStringList Column(QTableWidget* t, int column) {
    QStringList out;
    for (int r = 0; r < t->rowCount(); ++r) out << (t->item(r, column) ? t->item(r, column)->text() : QString());
    return out;
  }

 private slots:
  void initTestCase() { kesu::test::UseOwnDataFolder(dir_); }
  void init() { QFile::remove(FilePath()); }

  void addEditDelete() {
    TFrmMyDates w(nullptr, &today_);
    Edit(w, "妈妈", 0, true, false, 4, 8, "1956");
    w.BtoAddClick();
    Edit(w, "爷爷", 1, true, false, 12, 30, "");
    w.SpnBefore->setValue(3);
    w.BtoAddClick();
    // A date its year never had is refused, in red, and nothing is written.
    Edit(w, "无", 0, true, true, 4, 8, "2025");
    w.BtoAddClick();
    QCOMPARE(w.LabStatus->text(), Q("农历2025年没有闰四月初八"));
    QCOMPARE(Column(w.GridDates, 0), QStringList({Q("妈妈"), Q("爷爷")}));
    QCOMPARE(Column(w.GridDates, 2), QStringList({Q("农历四月初八"), Q("农历腊月三十")}));
    QVERIFY(ReadFile().contains(Q("sDate=四月初八")));
    // The coming 30 days from 2025-05-01: the 70th birthday on 2025-05-05.
    QCOMPARE(Column(w.GridComing, 0), QStringList({Q("2025-05-05")}));
    QCOMPARE(w.GridComing->item(0, 1)->text(), Q("星期一"));
    QCOMPARE(w.GridComing->item(0, 3)->text(), Q("4天"));
    QCOMPARE(w.GridComing->item(0, 4)->text(), Q("妈妈 生日 · 虚岁七十（七十大寿）"));
    // The whole year: 腊月三十 of lunar 2025 has 29 days, so 2026-02-16 (廿九).
    w.CboSpan->setCurrentIndex(1);
    QCOMPARE(Column(w.GridComing, 0), QStringList({Q("2025-05-05"), Q("2026-02-16")}));
    QCOMPARE(w.GridComing->item(1, 2)->text(), Q("腊月廿九"));

    // Change: a row chosen fills the editor; saving keeps the id.
    w.GridDates->setCurrentCell(0, 0);
    QCOMPARE(w.EdtYear->text(), Q("1956"));
    const std::string id = w.Dates()[0].id;
    w.CboAgeRule->setCurrentIndex(1);  // 周岁
    w.EdtNote->setText(Q("吃长寿面"));
    w.BtoSaveClick();
    QCOMPARE(w.Dates()[0].id, id);
    QCOMPARE(w.Dates()[0].note, std::string("吃长寿面"));
    QCOMPARE(w.GridComing->item(0, 4)->text(), Q("妈妈 生日 · 六十九周岁"));
    QVERIFY(ReadFile().contains(Q("sAge=周岁")));

    // The day-30 rule: the 1st of the next month.
    w.CboDay30Rule->setCurrentIndex(1);
    QCOMPARE(Column(w.GridComing, 0), QStringList({Q("2025-05-05"), Q("2026-02-17")}));

    w.GridDates->setCurrentCell(1, 0);
    w.BtoDeleteClick();
    QCOMPARE(Column(w.GridDates, 0), QStringList({Q("妈妈")}));
    QVERIFY(!ReadFile().contains(Q("爷爷")));
  }

  void exportFile() {
    TFrmMyDates w(nullptr, &today_);
    Edit(w, "妈妈", 0, true, true, 4, 8, "2020");
    w.BtoAddClick();
    w.SpnFrom->setValue(2025);
    w.SpnTo->setValue(2074);
    const QString path = dir_.filePath("mine.ics");
    QVERIFY(w.ExportTo(path));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    QCOMPARE(text.count("BEGIN:VEVENT"), 50);
    QCOMPARE(text.count("BEGIN:VALARM"), 50);
    QVERIFY(!text.contains("RRULE"));
  }

  // A file that cannot be read: said, the buttons off, the file left alone.
  void unreadableFile() {
    QVERIFY(QDir().mkpath(FilePath()));
    {
      TFrmMyDates w(nullptr, &today_);
      QVERIFY(!w.BtoAdd->isEnabled());
      QVERIFY(w.LabStatus->text().contains(Q("文件未改动")));
    }
    QVERIFY(QFileInfo(FilePath()).isDir());
    QVERIFY(QDir().rmdir(FilePath()));
  }

  // The day page names the day's dates; the month page marks their days.
  void pages() {
    kesu::almanac::MyDate d;
    d.name = "妈妈";
    d.month = 4;
    d.day = 8;
    d.year = 1956;
    QVERIFY(kesu::almanac::MyDatesFile().Add(d));
    kesu::ui::Program program;
    kesu::ui::LocalNow now;
    now.moment = DateTimeRec{2025, 5, 5, 10, 30};
    kesu::ui::TFrmMain w(program, [now] { return now; });
    w.StartUp();
    w.ShowMoment(now.moment);
    QCOMPARE(w.Day().stxtMyDates->text(), Q("★妈妈 生日 · 虚岁七十（七十大寿）"));
    w.ShowMoment(DateTimeRec{2025, 5, 6, 10, 30});
    QCOMPARE(w.Day().stxtMyDates->text(), QString());
    w.ShowMoment(now.moment);
    w.Button2Click();
    kesu::ui::TMonthPage& m = w.Month();
    QVERIFY(m.Img1->toolTip().contains(Q("5日 妈妈 生日")));
    // The foot of the 5th (a Monday, the second row) carries the mark; the 6th's does not.
    const QImage& image = m.MonthCanvas().Image();
    const int cw = image.width() / 7, ch = image.height() / 7;
    const auto foot = [&](int column, int row) { return image.pixelColor(column * cw + cw / 2, (row + 1) * ch - 4); };
    QCOMPARE(foot(0, 2), QColor(QRgb(kesu::ui::kMyDateMark)));
    QVERIFY(foot(1, 2) != QColor(QRgb(kesu::ui::kMyDateMark)));
  }

  // Start at login: an XDG autostart entry that runs this program with --tray,
  // written and removed by the window's check box.
  void autostart() {
    qputenv("XDG_CONFIG_HOME", dir_.filePath("config").toUtf8());
    const QString entry = dir_.filePath("config/autostart/kesu.desktop");
    QCOMPARE(kesu::ui::AutostartFile(), entry);
    TFrmMyDates w(nullptr, &today_);
    QVERIFY(!w.ChkAutostart->isChecked());
    w.ChkAutostart->setChecked(true);
    QFile f(entry);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    QVERIFY(text.startsWith("[Desktop Entry]\nType=Application\n"));
    QVERIFY(text.contains("\nExec=\"" + QCoreApplication::applicationFilePath() + "\" --tray\n"));
    TFrmMyDates again(nullptr, &today_);
    QVERIFY(again.ChkAutostart->isChecked());
    again.ChkAutostart->setChecked(false);
    QVERIFY(!QFile::exists(entry));
  }

  // The year search leaves out the days of the user's dates when asked, and
  // only then.
  void searchLeavesThemOut() {
    kesu::almanac::MyDate d;
    d.name = "爷爷";
    d.kind = kesu::almanac::MyDateKind::memorial;
    d.lunar = false;
    d.month = 2;
    d.day = 12;
    QVERIFY(kesu::almanac::MyDatesFile().Add(d));
    kesu::almanac::CKesus almanac;
    kesu::almanac::MomentRequest noon;
    noon.moment = DateTimeRec{2025, 6, 1, 12, 0};
    QVERIFY(almanac.SetRequest(noon));
    kesu::search::MSearchDay search;
    search.SetClock([] { return DateTimeRec{2025, 6, 1, 12, 0}; });
    kesu::ui::TFrmSearchDay f(search, almanac, nullptr);
    f.LedtYear->setText("2025");
    f.LedtAge->setText("30");
    f.EdtEvent->setText(Q("嫁娶"));
    const QString day = Q("(2025年2月12日)(宜嫁娶)");
    f.BtoSearchClick();
    const QString all = f.RedtSearch->toPlainText();
    QVERIFY(all.contains(day));
    f.ChkSkipMine->setChecked(true);
    f.BtoSearchClick();
    const QString left = f.RedtSearch->toPlainText();
    QVERIFY(!left.contains(day));
    QCOMPARE(left.count(Q("(宜嫁娶)")), all.count(Q("(宜嫁娶)")) - 1);
    QVERIFY(!search.leaveOut);
  }
};

QTEST_MAIN(TestMyDates)
#include "untmydates_test.moc"
