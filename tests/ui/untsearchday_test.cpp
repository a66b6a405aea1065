// The search window "通用择日" and the selection window "选择要查找的事宜": the
// checks of the inputs with their boxes, the search with bold headings and its
// progress, the window while a search runs, picking activities from the list,
// and that everything shows at the default font and three steps larger.
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>
#include <QValidator>
#include <QtTest>
#include <memory>
#include <set>

#include "data_folder.h"
#include "almanac/kesus.h"
#include "platform/inifile.h"
#include "platform/map_view.h"
#include "platform/paths.h"
#include "search/activities.h"
#include "search/searchday.h"
#include "ui/app.h"
#include "ui/uifont.h"
#include "ui/untsearchday.h"
#include "ui/untselevent.h"
#include "noon_search.h"
#include "window_checks.h"

using kesu::test::MessageBoxes;
using kesu::ui::TFrmSearchDay;
using kesu::ui::TFrmSelEvent;

namespace {

const QString kPersonError = QStringLiteral("正确输入格式：年龄在1-100岁，出生年在1900-2300年之间！");

bool IsBold(QTextEdit* box, int position) {
  QTextCursor c(box->document());
  c.setPosition(position + 1);  // the format of the character before the cursor
  return c.charFormat().fontWeight() == QFont::Bold;
}

}  // namespace

class UntSearchDayTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { noon_.Start(); }

  void init() { kesu::test::RemoveSettings(); }

  void windowAndControls() {
    TFrmSearchDay f(noon_.search, noon_.almanac, nullptr);
    QCOMPARE(f.windowTitle(), QStringLiteral("通用择日"));
    QCOMPARE(f.size(), QSize(754, 702));
    QVERIFY(f.windowFlags() & Qt::WindowMaximizeButtonHint);
    QCOMPARE(f.Panel1->geometry(), QRect(0, 0, 754, 57));
    QCOMPARE(f.ProgSearch->geometry(), QRect(0, 686, 754, 16));
    QCOMPARE(f.RedtSearch->geometry(), QRect(0, 57, 754, 629));
    QCOMPARE(f.RedtSearch->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(f.LedtYearLabel->text(), QStringLiteral("择日年份"));
    QCOMPARE(f.LedtAgeLabel->text(), QStringLiteral("命主生年-年龄  "));
    QCOMPARE(f.Label1->text(), QStringLiteral("选择事项 "));
    QCOMPARE(f.Label1->palette().color(QPalette::WindowText), QColor(Qt::blue));
    QCOMPARE(f.Button1->text(), QStringLiteral("事项"));
    QCOMPARE(f.EdtEventLabel->text(), QStringLiteral("事项"));
    QCOMPARE(f.EdtEvent->toolTip(), QStringLiteral("多个事项之间用空格分开"));
    QCOMPARE(f.ChkLoose->text(), QStringLiteral("放宽条件限制"));
    QCOMPARE(f.BtoSearch->text(), QStringLiteral("查找"));
    QCOMPARE(f.LedtYear->maxLength(), 4);
    QCOMPARE(f.LedtAge->maxLength(), 4);
    QCOMPARE(QFontInfo(f.LedtYear->font()).pixelSize(), 19);
    QCOMPARE(QFontInfo(f.font()).pixelSize(), 14);

    // The activity field takes 46 GBK bytes: 23 Chinese characters, not 24.
    int pos = 0;
    QString text(23, QChar(0x5AC1));
    QCOMPARE(f.EdtEvent->validator()->validate(text, pos), QValidator::Acceptable);
    text += QChar(0x5AC1);
    QCOMPARE(f.EdtEvent->validator()->validate(text, pos), QValidator::Invalid);
    text = QString(46, QLatin1Char('a'));
    QCOMPARE(f.EdtEvent->validator()->validate(text, pos), QValidator::Acceptable);
  }

  void showFillsTheFields() {
    TFrmSearchDay f(noon_.search, noon_.almanac, nullptr);
    f.show();
    QCOMPARE(f.LedtYear->text(), QStringLiteral("2025"));
    QCOMPARE(f.LedtAge->text(), QStringLiteral("30"));
    std::string vocabulary;
    for (const char* name : kesu::search::ActivityNames) vocabulary += std::string(name) + " ";
    QCOMPARE(f.Vocabulary(), vocabulary);
  }

  void refusedInputs() {
    TFrmSearchDay f(noon_.search, noon_.almanac, nullptr);
    f.show();
    // Without a window manager (Xvfb) the window never becomes active; the
    // focus checks below read the window's own focus widget.
    (void)QTest::qWaitForWindowActive(&f);
    MessageBoxes boxes;
    f.EdtEvent->setText(QStringLiteral("嫁娶"));

    f.LedtYear->setText(QStringLiteral("abc"));
    f.BtoSearchClick();
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.Last().title, QStringLiteral("年份越界"));
    QCOMPARE(boxes.Last().text, QStringLiteral("年份在1900-2200年之间！"));
    QCOMPARE(boxes.Last().icon, QMessageBox::Critical);
    QCOMPARE(f.focusWidget(), f.LedtYear);
    for (const char* year : {"1899", "2201"}) {
      f.LedtYear->setText(QString::fromLatin1(year));
      f.BtoSearchClick();
      QCOMPARE(boxes.Last().title, QStringLiteral("年份越界"));
    }

    f.LedtYear->setText(QStringLiteral("2025"));
    f.LedtAge->setText(QStringLiteral("0"));
    f.BtoSearchClick();
    QCOMPARE(boxes.Last().title, QStringLiteral("输入错误"));
    QCOMPARE(boxes.Last().text, kPersonError);
    QCOMPARE(f.focusWidget(), f.LedtAge);

    f.LedtAge->setText(QStringLiteral("30"));
    f.EdtEvent->setText(QStringLiteral(" 嫁 "));
    f.BtoSearchClick();
    QCOMPARE(boxes.Last().title, QStringLiteral("没有这个事项"));
    QCOMPARE(boxes.Last().text, QStringLiteral("事项输入不对！"));
    QCOMPARE(f.focusWidget(), f.EdtEvent);

    // The first unknown name stops it, and no search runs.
    f.EdtEvent->setText(QStringLiteral("嫁娶 飞天 登月"));
    f.BtoSearchClick();
    QCOMPARE(boxes.Last().text, QStringLiteral("择日事项中没有“飞天”这个项目，请修改名称！"));
    QCOMPARE(boxes.Last().title, QString::fromUtf8(kesu::ui::kTitle));
    QVERIFY(f.RedtSearch->toPlainText().isEmpty());
    QCOMPARE(boxes.seen.size(), 6);
  }

  void personRefusedBySearchKeepsTheResult() {
    TFrmSearchDay f(noon_.search, noon_.almanac, nullptr);
    f.show();
    MessageBoxes boxes;
    f.EdtEvent->setText(QStringLiteral("嫁娶"));
    f.BtoSearchClick();
    QVERIFY(boxes.seen.isEmpty());
    const QString before = f.RedtSearch->toPlainText();
    QVERIFY(before.startsWith(QStringLiteral("乙巳年(2025)，命主:丙子(1996年、30岁)，事项：嫁娶 ，")));

    f.LedtAge->setText(QStringLiteral("150"));
    f.BtoSearchClick();
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.Last().title, QStringLiteral("错误"));
    QCOMPARE(boxes.Last().text, kPersonError);
    QCOMPARE(f.RedtSearch->toPlainText(), before);
    QVERIFY(f.BtoSearch->isEnabled());
  }

  void searchShowsBoldHeadings() {
    TFrmSearchDay f(noon_.search, noon_.almanac, nullptr);
    f.show();
    MessageBoxes boxes;
    f.LedtAge->setText(QStringLiteral("1984"));
    // Several spaces between two names: the request has one after each.
    f.EdtEvent->setText(QStringLiteral("  嫁娶   出行 "));
    f.BtoSearchClick();
    QVERIFY2(boxes.seen.isEmpty(), qPrintable(boxes.seen.isEmpty() ? QString() : boxes.Last().text));
    const QString text = f.RedtSearch->toPlainText();
    QVERIFY2(
        text.startsWith(QStringLiteral("乙巳年(2025)，命主:甲子(1984年、42岁)，事项：嫁娶 出行 ，有以下吉日：\n\n")),
        qPrintable(text.left(80)));
    QVERIFY(text.contains(QStringLiteral("\n五月初五 庚子日 (2025年5月31日)(宜")));
    QVERIFY(!text.contains(QStringLiteral("★五月")));  // the person's clash month
    QVERIFY(!text.contains(QLatin1Char('\r')));
    const int heading = static_cast<int>(text.indexOf(QStringLiteral("★四月辛巳 ")));
    QVERIFY(heading > 0);
    QVERIFY(IsBold(f.RedtSearch, heading));
    QVERIFY(IsBold(f.RedtSearch, heading + 4));   // 巳, the last before the space
    QVERIFY(!IsBold(f.RedtSearch, heading + 5));  // the space
    QVERIFY(!IsBold(f.RedtSearch, heading + 8));  // the next line
    QVERIFY(!IsBold(f.RedtSearch, 0));
    QCOMPARE(f.RedtSearch->textCursor().position(), 0);
    QVERIFY(!f.RedtSearch->textCursor().hasSelection());
    QCOMPARE(f.ProgSearch->value(), f.ProgSearch->maximum());
    QCOMPARE(f.ProgSearch->maximum(), 360);
    QVERIFY(f.BtoSearch->isEnabled());

    kesu::test::SavePicture(&f, QStringLiteral("searchday"));
    // A piece of a name is no name: refused, the result kept.
    f.EdtEvent->setText(QStringLiteral("嫁 出行"));
    f.BtoSearchClick();
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.Last().text, QStringLiteral("择日事项中没有“嫁”这个项目，请修改名称！"));
    QCOMPARE(f.RedtSearch->toPlainText(), text);
  }

  void buttonsDisabledWhileSearching() {
    TFrmSearchDay f(noon_.search, noon_.almanac, nullptr);
    f.show();
    f.EdtEvent->setText(QStringLiteral("嫁娶 出行"));
    bool sawBusy = false, sawProgress = false;
    QTimer probe;
    connect(&probe, &QTimer::timeout, this, [&] {
      if (!f.Searching()) return;
      sawBusy = sawBusy || (!f.BtoSearch->isEnabled() && !f.Button1->isEnabled());
      sawProgress = sawProgress || (f.ProgSearch->value() > 1 && f.ProgSearch->value() < 360);
      f.reject();  // closing waits for the end of the search
      QVERIFY(f.isVisible());
    });
    probe.start(0);
    f.BtoSearchClick();
    probe.stop();
    QVERIFY(sawBusy);
    QVERIFY(sawProgress);
    QVERIFY(!f.isVisible());
    QVERIFY(f.BtoSearch->isEnabled());
    QVERIFY(f.RedtSearch->toPlainText().startsWith(QStringLiteral("乙巳年(2025)")));
  }

  void selectionWindow() {
    TFrmSelEvent f(nullptr);
    QCOMPARE(f.windowTitle(), QStringLiteral("选择要查找的事宜"));
    QCOMPARE(f.size(), QSize(791, 675));
    QCOMPARE(f.ChkEvent->count(), 202);
    QCOMPARE(f.ChkEvent->item(0)->text(), QStringLiteral("嫁娶"));
    QCOMPARE(f.ChkEvent->item(201)->text(), QStringLiteral("归火"));
    QCOMPARE(QFontInfo(f.ChkEvent->font()).pixelSize(), 19);
    for (int i = 0; i < f.ChkEvent->count(); ++i) QCOMPARE(f.ChkEvent->item(i)->checkState(), Qt::Unchecked);
    QCOMPARE(f.ChkAll->text(), QStringLiteral("全部"));
    QCOMPARE(f.BitBtn1->text(), QStringLiteral("选定"));
    QCOMPARE(f.BitBtn2->text(), QStringLiteral("返回"));

    f.show();
    MessageBoxes boxes;
    // Nothing ticked: the message, and the window stays.
    QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.Last().text, QStringLiteral("请选择要查找的事宜，事宜数也不能过多！"));
    QVERIFY(f.isVisible());
    // Everything ticked: too much.
    QTest::mouseClick(f.ChkAll, Qt::LeftButton);
    for (int i = 0; i < f.ChkEvent->count(); ++i) QCOMPARE(f.ChkEvent->item(i)->checkState(), Qt::Checked);
    QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
    QCOMPARE(boxes.seen.size(), 2);
    QVERIFY(f.isVisible());
    QTest::mouseClick(f.ChkAll, Qt::LeftButton);
    for (int i = 0; i < f.ChkEvent->count(); ++i) QCOMPARE(f.ChkEvent->item(i)->checkState(), Qt::Unchecked);

    // Nine two-character names (45 bytes) are taken, ten (50) are not.
    for (int i = 0; i < 10; ++i) f.ChkEvent->item(i)->setCheckState(Qt::Checked);
    f.BitBtn1Click();
    QCOMPARE(boxes.seen.size(), 3);
    f.ChkEvent->item(9)->setCheckState(Qt::Unchecked);
    f.BitBtn1Click();
    QCOMPARE(boxes.seen.size(), 3);
    QCOMPARE(f.result(), int(QDialog::Accepted));
    QCOMPARE(f.Selection(), QStringLiteral("嫁娶 入学 出行 安葬 交易 动土 修筑 祭祀 结婚 "));
  }

  void clickingANameTicksIt() {
    TFrmSelEvent f(nullptr);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QListWidgetItem* item = f.ChkEvent->item(2);  // 出行
    const QRect r = f.ChkEvent->visualItemRect(item);
    QTest::mouseClick(f.ChkEvent->viewport(), Qt::LeftButton, {}, QPoint(r.right() - 4, r.center().y()));
    QCOMPARE(item->checkState(), Qt::Checked);
    QTest::mouseClick(f.ChkEvent->viewport(), Qt::LeftButton, {}, QPoint(r.right() - 4, r.center().y()));
    QCOMPARE(item->checkState(), Qt::Unchecked);
  }

  void choosingStartsTheSearch() {
    TFrmSearchDay f(noon_.search, noon_.almanac, nullptr);
    f.show();
    f.LedtYear->setText(QStringLiteral("2024"));
    f.LedtAge->setText(QStringLiteral("1990"));
    kesu::test::WhenShown<TFrmSelEvent> choose([](TFrmSelEvent* s) {
      s->ChkEvent->item(0)->setCheckState(Qt::Checked);
      s->ChkEvent->item(2)->setCheckState(Qt::Checked);
      QTest::mouseClick(s->BitBtn1, Qt::LeftButton);
    });
    QTest::mouseClick(f.Button1, Qt::LeftButton);
    QVERIFY(choose.done);
    QCOMPARE(f.EdtEvent->text(), QStringLiteral("嫁娶 出行 "));
    QVERIFY2(f.RedtSearch->toPlainText().startsWith(QStringLiteral("甲辰年(2024)，命主:庚午(1990年、")),
             qPrintable(f.RedtSearch->toPlainText().left(60)));
    QVERIFY(f.RedtSearch->toPlainText().contains(QStringLiteral("事项：嫁娶 出行 ，")));

    // 返回 changes nothing.
    f.RedtSearch->clear();
    kesu::test::WhenShown<TFrmSelEvent> cancel([](TFrmSelEvent* s) {
      s->ChkEvent->item(3)->setCheckState(Qt::Checked);
      QTest::mouseClick(s->BitBtn2, Qt::LeftButton);
    });
    QTest::mouseClick(f.Button1, Qt::LeftButton);
    QVERIFY(cancel.done);
    QCOMPARE(f.EdtEvent->text(), QStringLiteral("嫁娶 出行 "));
    QVERIFY(f.RedtSearch->toPlainText().isEmpty());
  }

  void fitsAtDefaultFont() { CheckFits(0); }
  void fitsThreeStepsLarger() { CheckFits(3); }

 private:
  void CheckFits(int step) {
    if (step != 0) {
      kesu::platform::IniFile set(kesu::platform::DataFile("set.ini"));
      set.WriteInteger("set", "iFontSizeVar", step);
      QVERIFY(set.Save());
    }
    kesu::ui::MUiFont uiFont;
    QCOMPARE(uiFont.Step(), step);
    {
      TFrmSearchDay f(noon_.search, noon_.almanac, &uiFont);
      f.show();
      QVERIFY(QTest::qWaitForWindowExposed(&f));
      if (step != 0) QVERIFY(f.width() > 754);
      // The widest texts the fields take.
      f.LedtYear->setText(QStringLiteral("2200"));
      f.LedtAge->setText(QStringLiteral("2300"));
      f.EdtEvent->setText(QString(23, QChar(0x9F98)));  // 龘, a wide character
      const QStringList faults = kesu::test::Misfits(&f);
      QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
      QCOMPARE(f.RedtSearch->y(), f.Panel1->height());
      QCOMPARE(f.ProgSearch->y() + f.ProgSearch->height(), f.height());
      for (QWidget* w : f.Panel1->findChildren<QWidget*>()) {
        QVERIFY2(f.Panel1->rect().contains(w->geometry()), qPrintable(w->objectName()));
      }
    }
    TFrmSelEvent s(&uiFont);
    s.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
    if (step != 0) QVERIFY(s.width() > 791);
    const QStringList faults = kesu::test::Misfits(&s);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
    // Seven columns, every name whole, nothing to scroll.
    std::set<int> columns;
    const QRect room = s.ChkEvent->viewport()->rect();
    for (int i = 0; i < s.ChkEvent->count(); ++i) {
      QListWidgetItem* item = s.ChkEvent->item(i);
      const QRect r = s.ChkEvent->visualItemRect(item);
      QVERIFY2(room.contains(r), qPrintable(item->text()));
      QStyleOptionViewItem option;
      option.initFrom(s.ChkEvent);
      option.font = s.ChkEvent->font();
      option.features |= QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
      const QSize need = s.ChkEvent->itemDelegate()->sizeHint(option, s.ChkEvent->model()->index(i, 0));
      QVERIFY2(need.width() <= r.width(), qPrintable(item->text()));
      QVERIFY(QFontInfo(s.ChkEvent->font()).pixelSize() <= r.height());
      columns.insert(r.x());
    }
    QCOMPARE(columns.size(), size_t{7});
    QCOMPARE(s.ChkEvent->horizontalScrollBar()->maximum(), 0);
    QCOMPARE(s.ChkEvent->verticalScrollBar()->maximum(), 0);
    if (step == 0) {
      for (int i : {0, 2, 4, 137}) s.ChkEvent->item(i)->setCheckState(Qt::Checked);
      kesu::test::SavePicture(&s, QStringLiteral("selevent"));
    }
  }

  kesu::test::NoonSearch noon_;
};

QTEST_MAIN(UntSearchDayTest)
#include "untsearchday_test.moc"
