// Honest answers in the windows: the selection list marks the activities the
// day table does not rate, the search answers them with a message, a click on
// an activity of the day page or on a result line opens "宜忌缘由", and
// "导出日历" writes a file a real iCalendar parser reads.
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>
#include <QtTest>

#include "almanac/kesus.h"
#include "data_folder.h"
#include "platform/map_view.h"
#include "search/searchday.h"
#include "search/vocabulary.h"
#include "ui/app.h"
#include "ui/clock.h"
#include "ui/statictext.h"
#include "ui/untdaypage.h"
#include "ui/untmain.h"
#include "ui/untmonthpage.h"
#include "ui/untsearchday.h"
#include "ui/untselevent.h"
#include "ui/untwhy.h"
#include "noon_search.h"
#include "window_checks.h"

using kesu::test::MessageBoxes;
using kesu::ui::TFrmSearchDay;
using kesu::ui::TFrmSelEvent;
using kesu::ui::TFrmWhy;

class UntWhyTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { noon_.Start(); }

  void selectionMarksUnratedNames() {
    TFrmSelEvent f(nullptr);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QCOMPARE(f.LblUnrated->text(), QStringLiteral("灰色斜体的事项日表不评，查不出宜忌日（指着它看原因）"));
    int marked = 0;
    for (int i = 0; i < f.ChkEvent->count(); ++i) {
      const QListWidgetItem* item = f.ChkEvent->item(i);
      const auto* r = kesu::search::FindActivity(item->text().toStdString());
      QVERIFY(r != nullptr);
      const bool unrated = r->kind == kesu::search::RatingKind::kUnrated;
      QCOMPARE(item->font().italic(), unrated);
      QCOMPARE(item->foreground().color() == QColor(Qt::gray), unrated);
      QVERIFY(!item->toolTip().isEmpty());
      marked += unrated ? 1 : 0;
    }
    QCOMPARE(marked, 116);
    QCOMPARE(f.ChkEvent->item(12)->text(), QStringLiteral("入宅"));
    QVERIFY(f.ChkEvent->item(12)->toolTip().startsWith(QStringLiteral("“入宅”不在日表评定的事项之内")));
    QVERIFY(f.ChkEvent->item(2)->toolTip().startsWith(QStringLiteral("日表直接评定：")));  // 出行
    kesu::test::SavePicture(&f, QStringLiteral("selection-unrated"));
  }

  void searchAnswersAnUnratedName() {
    TFrmSearchDay f(noon_.search, noon_.almanac, nullptr);
    f.show();
    MessageBoxes boxes;
    f.EdtEvent->setText(QStringLiteral("嫁娶、竖造"));
    f.BtoSearchClick();
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.Last().title, QStringLiteral("日表不评"));
    QVERIFY(boxes.Last().text.startsWith(QStringLiteral("“竖造”不在日表评定的事项之内")));
    QVERIFY(boxes.Last().text.endsWith(QStringLiteral("可改查“修造”。")));
    QVERIFY(f.RedtSearch->toPlainText().isEmpty());
    // A piece of a name is no name.
    f.EdtEvent->setText(QStringLiteral("采 安"));
    f.BtoSearchClick();
    QCOMPARE(boxes.Last().text, QStringLiteral("择日事项中没有“采”这个项目，请修改名称！"));
  }

  void exportAndWhyOfAResultLine() {
    TFrmSearchDay f(noon_.search, noon_.almanac, nullptr);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    MessageBoxes boxes;
    f.EdtEvent->setText(QStringLiteral("嫁娶　出行"));  // a full-width space between
    f.BtoSearchClick();
    QVERIFY(boxes.seen.isEmpty());
    QVERIFY(f.BtoExport->isEnabled());
    const int days = static_cast<int>(noon_.search.foundDays.size());
    QVERIFY(days > 0);

    // 导出日历 asks where to save; the file holds one event per day listed.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("jiaqu.ics"));
    kesu::test::WhenShown<QFileDialog> save([&](QFileDialog* d) {
      QCOMPARE(d->windowTitle(), QStringLiteral("导出日历"));
      QVERIFY(d->selectedFiles().value(0).endsWith(QStringLiteral("择日-2025.ics")));
      d->selectFile(path);
      kesu::test::SavePicture(d, QStringLiteral("search-export-dialog"));
      d->selectFile(path);
      static_cast<QDialog*>(d)->accept();  // as 保存 does
    });
    QTest::mouseClick(f.BtoExport, Qt::LeftButton);
    QVERIFY(save.done);
    QVERIFY2(boxes.seen.isEmpty(), qPrintable(boxes.seen.isEmpty() ? QString() : boxes.Last().text));
    QVERIFY(QFile::exists(path));
    CheckWithParser(path, days);
    kesu::test::SavePicture(&f, QStringLiteral("search-export"));

    // A click on a day's line tells why it suits.
    const kesu::search::FoundDay& first = noon_.search.foundDays.front();
    const int at = f.RedtSearch->toPlainText().indexOf(QString::fromStdString(first.line));
    QVERIFY(at > 0);
    QCOMPARE(f.findChildren<TFrmWhy*>().size(), 0);
    QVERIFY(f.ShowWhyAt(at + 3));
    const auto whys = f.findChildren<TFrmWhy*>();
    QCOMPARE(whys.size(), 1);
    QCOMPARE(whys[0]->CboActivity->currentText(), QString::fromStdString(first.activities.front()));
    QVERIFY2(whys[0]->MemoWhy->toPlainText().contains(QStringLiteral("今日宜") +
                                                      QString::fromStdString(first.activities.front())),
             qPrintable(whys[0]->MemoWhy->toPlainText()));
    // The heading line is no day.
    QVERIFY(!f.ShowWhyAt(2));
  }

  void whyWindowOfADay() {
    kesu::search::DayRequest day;
    day.year = 2025;
    day.month = 2;
    day.day = 24;
    day.hour = 12;
    TFrmWhy w(day, {QStringLiteral("祭祀"), QStringLiteral("入学")}, QStringLiteral("祭祀"));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.windowTitle(), QStringLiteral("宜忌缘由"));
    QCOMPARE(w.CboActivity->itemText(0), QStringLiteral("祭祀"));
    QCOMPARE(w.CboActivity->count(), 202);
    const QString text = w.MemoWhy->toPlainText();
    QVERIFY2(text.startsWith(QStringLiteral("2025年2月24日 12:00，农历正月廿七，甲子日，节气寅月（戊寅）")),
             qPrintable(text));
    QVERIFY(
        text.contains(QStringLiteral("今日宜祭祀。\n· 宜：开日、益后宜祭祀。\n    依据：卷十 开日；卷十 益后续世")));
    kesu::test::SavePicture(&w, QStringLiteral("why-yi"));
    w.CboActivity->setCurrentText(QStringLiteral("入宅"));
    QVERIFY(w.MemoWhy->toPlainText().contains(QStringLiteral("“入宅”不在日表评定的事项之内")));
  }

  // The day page's texts: a click on an activity opens the window on it.
  void clickOnTheDayPage() {
    QWidget page;
    page.resize(430, 700);
    auto* good = new kesu::ui::StaticText(&page);
    good->setGeometry(8, 491, 203, 198);
    good->setWordWrap(true);
    good->setText(QStringLiteral("★值日吉星：天恩-母仓\n\n今日宜：祭祀-入学-沐浴"));
    auto* bad = new kesu::ui::StaticText(&page);
    bad->setGeometry(216, 491, 203, 198);
    bad->setText(QStringLiteral("●值日凶星：灾煞\n\n今日忌：冠带-嫁娶"));
    kesu::ui::InstallWhyClicks(&page, good, bad, [] {
      return kesu::search::SolarDayRequest(kesu::DateTimeRec{2025, 2, 24, 12, 0});
    });
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QCOMPARE(kesu::ui::ActivitiesOfDayText(good->text()),
             (QStringList{QStringLiteral("祭祀"), QStringLiteral("入学"), QStringLiteral("沐浴")}));

    // Where 入学 is drawn: the third line, after "今日宜：祭祀-".
    const QStringList lines = good->WrappedLines();
    const int row = static_cast<int>(lines.indexOf(QStringLiteral("今日宜：祭祀-入学-沐浴")));
    QVERIFY(row >= 0);
    const QFontMetrics fm(good->font());
    const QPoint spot(
        good->contentsRect().left() + good->margin() + 1 + fm.horizontalAdvance(QStringLiteral("今日宜：祭祀-入")),
        good->contentsRect().top() + good->margin() + 1 + row * kesu::ui::CompactLineStep(good->font()) + 4);
    QCOMPARE(kesu::ui::ActivityAt(good, spot), QStringLiteral("入学"));
    QCOMPARE(kesu::ui::ActivityAt(good, QPoint(spot.x(), good->contentsRect().top() + 3)), QString());
    QTest::mouseClick(good, Qt::LeftButton, {}, spot);
    const auto whys = page.findChildren<TFrmWhy*>();
    QCOMPARE(whys.size(), 1);
    QCOMPARE(whys[0]->CboActivity->currentText(), QStringLiteral("入学"));
    QCOMPARE(whys[0]->CboActivity->itemText(3), QStringLiteral("冠带"));

    // Later clicks show their activity in the same window; a click beside the
    // activities (the gods' line, the empty lines below) changes nothing.
    const struct {
      kesu::ui::StaticText* box;
      QString name;  // "" for a click on empty space
      QString shown;
    } clicks[] = {{good, QStringLiteral("沐浴"), QStringLiteral("沐浴")},
                  {bad, QStringLiteral("冠带"), QStringLiteral("冠带")},
                  {bad, QString(), QStringLiteral("冠带")},
                  {good, QString(), QStringLiteral("冠带")}};
    for (const auto& c : clicks) {
      const QPoint at = c.name.isEmpty() ? QPoint(c.box->width() / 2, c.box->height() - 6) : SpotOf(c.box, c.name);
      QVERIFY2(!at.isNull(), qPrintable(c.name));
      QTest::mouseClick(c.box, Qt::LeftButton, {}, at);
      const auto now = page.findChildren<TFrmWhy*>();
      QCOMPARE(now.size(), 1);
      QCOMPARE(now[0], whys[0]);
      QCOMPARE(now[0]->CboActivity->currentText(), c.shown);
      QVERIFY(now[0]->MemoWhy->toPlainText().contains(c.shown));
    }
    kesu::test::SavePicture(whys[0], QStringLiteral("why-after-clicks"));
  }

  // The real day page: a click on 祭祀 of 今日宜 on 2025-02-24 explains it.
  void clickOnTheMainWindow() {
    QVERIFY(
        QFile::copy(KESU_SOURCE_DIR "/dat/dili.ini", QDir(noon_.dataDir.path()).filePath(QStringLiteral("dili.ini"))));
    kesu::ui::Program program;
    kesu::ui::TFrmMain w(program, [] { return kesu::ui::LocalNow{kesu::DateTimeRec{2025, 2, 24, 12, 0}, 0}; });
    w.StartUp();
    w.show();
    w.ShowMoment(kesu::DateTimeRec{2025, 2, 24, 12, 0});
    auto* good = qobject_cast<kesu::ui::StaticText*>(w.Day().stxtji);
    QVERIFY(good != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(kesu::ui::ActivitiesOfDayText(good->text()).value(0), QStringLiteral("祭祀"));
    QPoint spot;
    for (int y = 0; y < good->height() && spot.isNull(); y += 2) {
      for (int x = 0; x < good->width() && spot.isNull(); x += 4) {
        if (kesu::ui::ActivityAt(good, QPoint(x, y)) == QStringLiteral("祭祀")) spot = QPoint(x, y);
      }
    }
    QVERIFY(!spot.isNull());
    QTest::mouseClick(good, Qt::LeftButton, {}, spot);
    const auto whys = w.findChildren<TFrmWhy*>();
    QCOMPARE(whys.size(), 1);
    QCOMPARE(whys[0]->CboActivity->currentText(), QStringLiteral("祭祀"));
    QVERIFY(whys[0]->MemoWhy->toPlainText().contains(QStringLiteral("今日宜祭祀。")));
    whys[0]->close();
  }

 private:
  // Debian's python3-icalendar reads the file (tests/cli/ics_check.py).
  void CheckWithParser(const QString& path, int days) {
    if (QProcess::execute(QStringLiteral("/usr/bin/python3"),
                          {QStringLiteral("-c"), QStringLiteral("import icalendar")}) != 0) {
      QSKIP("python3-icalendar is not installed (scripts/setup installs it)");
    }
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(KESU_SOURCE_DIR "/tests/cli/ics_check.py"),
                                                 QStringLiteral("search"), path, QString::number(days)});
    QVERIFY(p.waitForFinished(30000));
    QVERIFY2(p.exitCode() == 0, p.readAllStandardOutput().constData());
  }

  // A point on an activity's name as the box draws it, or none.
  static QPoint SpotOf(const QWidget* box, const QString& name) {
    for (int y = 0; y < box->height(); y += 2) {
      for (int x = 0; x < box->width(); x += 4) {
        if (kesu::ui::ActivityAt(box, QPoint(x, y)) == name) return {x, y};
      }
    }
    return {};
  }

  kesu::test::NoonSearch noon_;
};

QTEST_MAIN(UntWhyTest)
#include "untwhy_test.moc"
