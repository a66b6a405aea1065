// The window "仙命座山": its controls, the person and mountain checks, the
// bearing input with its validation loop, and the result text.
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <deque>

#include "data_folder.h"
#include "almanac/mountains.h"
#include "text_fit.h"
#include "ui/uifont.h"
#include "ui/untdeathplace.h"

using kesu::DateTimeRec;
using kesu::ui::MUiFont;
using kesu::ui::TFrmDeathPlace;

namespace {

const QString kPersonMessage = QStringLiteral("请输入仙命生年或者年龄！");
const QString kSeparatorMessage = QStringLiteral("坐山分隔线不能选定！");
const QString kBearingMessage = QStringLiteral("请输入合理的周天度，格式：度-分");

// A window at a fixed moment whose input and message boxes are scripted.
struct Scripted {
  std::deque<std::optional<QString>> answers;  // what the input box returns, in turn
  QStringList asked;                           // "caption|prompt" of each question
  QStringList messages;
  TFrmDeathPlace window;

  explicit Scripted(DateTimeRec now = {2025, 6, 1, 12, 0}) : window(nullptr, nullptr, [now] { return now; }) {
    window.askText = [this](QWidget*, const QString& caption, const QString& prompt) {
      asked << caption + QLatin1Char('|') + prompt;
      if (answers.empty()) return std::optional<QString>();
      std::optional<QString> a = answers.front();
      answers.pop_front();
      return a;
    };
    window.showMessage = [this](QWidget*, const QString& text) { messages << text; };
  }

  void Compute(const QString& person, int item) {
    window.EdtNum->setText(person);
    window.CboZuo->setCurrentIndex(item);
    window.BtnCalc->click();
  }
  QString Text() const { return window.MeoShow->toPlainText(); }
};

int Item(const char* text) {
  const std::vector<std::string> items = kesu::almanac::MountainItems();
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i] == text) return static_cast<int>(i);
  }
  return -1;
}

// The numbered rules of the 【座山匹配】 block.
QStringList MatchedRules(const QString& text) {
  const qsizetype start = text.indexOf(QStringLiteral("【座山匹配】\n"));
  const qsizetype end = text.indexOf(QStringLiteral("-----------------------------------------"), start);
  if (start < 0 || end < 0) return {QStringLiteral("no block")};
  QStringList rules;
  for (const QString& line : text.mid(start, end - start).split(QLatin1Char('\n'))) {
    static const QRegularExpression numbered(QStringLiteral("^\\d+：([^：]+)："));
    const QRegularExpressionMatch m = numbered.match(line);
    if (m.hasMatch()) rules << m.captured(1);
  }
  return rules;
}

}  // namespace

class UntDeathPlaceTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { kesu::test::UseOwnDataFolder(dataDir_); }

  void windowAndControls() {
    TFrmDeathPlace f(nullptr);
    QCOMPARE(f.windowTitle(), QStringLiteral("仙命座山"));
    QCOMPARE(f.size(), QSize(451, 539));
    QCOMPARE(f.minimumSize(), f.maximumSize());
    QCOMPARE(QFontInfo(f.font()).pixelSize(), 16);
    QCOMPARE(f.MeoShow->geometry(), QRect(8, 8, 433, 441));
    QCOMPARE(QFontInfo(f.MeoShow->font()).pixelSize(), 16);
    QCOMPARE(f.MeoShow->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QVERIFY(f.MeoShow->toPlainText().isEmpty());
    QCOMPARE(f.EdtNumLabel->text(), QStringLiteral("仙命生年(年龄)"));
    QVERIFY(f.EdtNumLabel->geometry().right() < f.EdtNum->geometry().left());  // the label on the left
    QCOMPARE(f.EdtNum->text(), QStringLiteral("85"));
    QCOMPARE(f.EdtNum->maxLength(), 4);
    QCOMPARE(f.Label1->text(), QStringLiteral("墓地座山 "));
    QCOMPARE(f.SpeedButton1->text(), QStringLiteral("分"));
    QCOMPARE(f.SpeedButton1->toolTip(), QStringLiteral("输入周天度求分金"));
    QCOMPARE(f.CboZuo->count(), 97);
    QCOMPARE(f.CboZuo->maxVisibleItems(), 30);
    QCOMPARE(f.CboZuo->currentIndex(), 0);
    QCOMPARE(f.CboZuo->itemText(0), QStringLiteral("未选定"));
    QCOMPARE(f.CboZuo->itemText(1), QStringLiteral("壬山兼亥"));
    QCOMPARE(f.CboZuo->itemText(2), QStringLiteral("壬山正线"));
    QCOMPARE(f.CboZuo->itemText(4), QStringLiteral("---------"));
    QCOMPARE(f.CboZuo->itemText(54), QStringLiteral("午山正线"));
    QCOMPARE(f.BtnCalc->text(), QStringLiteral("测算"));
    QCOMPARE(f.BitBtn2->text(), QStringLiteral("返回"));
    f.show();
    QSignalSpy rejected(&f, &QDialog::rejected);
    f.BitBtn2->click();
    QCOMPARE(rejected.count(), 1);
  }

  void refusedPersons() {
    for (const QString& person : {QStringLiteral("0"), QString(), QStringLiteral("abc"), QStringLiteral("-5")}) {
      Scripted s;
      s.window.show();
      s.window.BtnCalc->setFocus();
      s.Compute(QStringLiteral("1950"), Item("子山正线"));
      const QString before = s.Text();
      s.Compute(person, Item("子山正线"));
      QCOMPARE(s.messages, QStringList{kPersonMessage});
      QCOMPARE(s.Text(), before);  // replaced only by a computation
      QCOMPARE(s.window.focusWidget(), s.window.EdtNum);
    }
  }

  void separatorRefused() {
    Scripted s;
    s.Compute(QStringLiteral("1950"), 4);
    QCOMPARE(s.messages, QStringList{kSeparatorMessage});
    QVERIFY(s.Text().isEmpty());
    s.messages.clear();
    s.Compute(QStringLiteral("1950"), 96);
    QCOMPARE(s.messages, QStringList{kSeparatorMessage});
    // The person comes first.
    s.messages.clear();
    s.Compute(QStringLiteral("abc"), 8);
    QCOMPARE(s.messages, QStringList{kPersonMessage});
  }

  void person1950() {
    Scripted s;
    s.Compute(QStringLiteral("1950"), Item("子山正线"));
    QVERIFY(s.messages.isEmpty());
    QVERIFY2(
        s.Text().startsWith(QStringLiteral("仙命庚寅（1950年-76虚岁），纳音：松柏木。\n坐山：子山正线---午向\n\n")),
        qPrintable(s.Text()));
    QCOMPARE(MatchedRules(s.Text()), QStringList{QStringLiteral("命三杀方")});
    s.Compute(QStringLiteral("1950"), Item("寅山正线"));
    QCOMPARE(MatchedRules(s.Text()), QStringList{QStringLiteral("命座")});
    s.Compute(QStringLiteral("1950"), Item("艮山正线"));
    QCOMPARE(MatchedRules(s.Text()), QStringList{QStringLiteral("丧窟")});
    s.Compute(QStringLiteral("1950"), Item("甲山正线"));
    QCOMPARE(MatchedRules(s.Text()), QStringList{QStringLiteral("丧坑")});
    QVERIFY(s.Text().contains(QStringLiteral("\n【后土位置】\n寅(福德)、")));
  }

  void person1984() {
    Scripted s;
    s.Compute(QStringLiteral("1984"), Item("午山正线"));
    QVERIFY(s.Text().startsWith(QStringLiteral("仙命甲子（1984年-42虚岁），纳音：海中金。\n")));
    QCOMPARE(MatchedRules(s.Text()),
             (QStringList{QStringLiteral("命冲"), QStringLiteral("命三杀方"), QStringLiteral("刺害杀")}));
    QVERIFY(s.Text().contains(QStringLiteral("【吉利座山】\n吉利座山：")));
    QVERIFY(s.Text().contains(QStringLiteral("\n\n\n犯凶煞座山：\n")));
  }

  void noMountain() {
    Scripted s;
    s.Compute(QStringLiteral("85"), 0);
    QVERIFY2(s.Text().startsWith(
                 QStringLiteral("仙命辛巳（1941年-85虚岁），纳音：白腊金。\n坐山：未选定。\n\n【吉利座山】\n")),
             qPrintable(s.Text()));
    QVERIFY(!s.Text().contains(QStringLiteral("【后土位置】")));
  }

  void ageOrBirthYearAndTheCurrentYear() {
    Scripted s;
    s.Compute(QStringLiteral("150"), 0);
    QVERIFY(s.Text().startsWith(QStringLiteral("仙命丙子（1876年-150虚岁）")));
    s.Compute(QStringLiteral("151"), 0);
    QVERIFY(s.Text().startsWith(QStringLiteral("仙命辛卯（151年-1875虚岁）")));
    // Before 立春 the year is still the last one.
    Scripted winter(DateTimeRec{2025, 1, 20, 9, 0});
    winter.Compute(QStringLiteral("85"), 0);
    QVERIFY2(winter.Text().startsWith(QStringLiteral("仙命庚辰（1940年-85虚岁）")), qPrintable(winter.Text()));
  }

  void bearingLoopRefusesUntilValid() {
    Scripted s;
    s.window.EdtNum->setText(QStringLiteral("1950"));
    s.answers = {QStringLiteral("360-0"), QStringLiteral("12-60"), QStringLiteral("-5"), QStringLiteral("5-"),
                 QStringLiteral("352-30")};
    s.window.SpeedButton1->click();
    QCOMPARE(s.asked.size(), 5);
    for (const QString& q : s.asked) QCOMPARE(q, QStringLiteral("输入周天度求分金、座山|输入周天度(度-分)      "));
    QCOMPARE(s.messages, QStringList(4, kBearingMessage));
    QCOMPARE(s.window.CboZuo->currentIndex(), Item("子山兼壬"));
    QVERIFY2(s.Text().contains(QStringLiteral("\n坐山：子山兼壬---午向兼丙，分金:甲子金(周天度352-30)\n\n")),
             qPrintable(s.Text()));
  }

  void bearingsOfZi() {
    const struct {
      const char* typed;
      const char* item;
      const char* line;
    } cases[] = {
        {"352-30", "子山兼壬", "坐山：子山兼壬---午向兼丙，分金:甲子金(周天度352-30)"},
        {"355-30", "子山正线", "坐山：子山正线---午向，分金:丙子水(周天度355-30)"},
        {"7-24", "子山兼癸", "坐山：子山兼癸---午向兼丁，分金:壬子木(周天度7-24)"},
        {"0-0", "子山正线", "坐山：子山正线---午向，分金:戊子火(周天度0-0)"},
    };
    for (const auto& c : cases) {
      Scripted s;
      s.window.EdtNum->setText(QStringLiteral("1950"));
      s.answers = {QString::fromUtf8(c.typed)};
      s.window.SpeedButton1->click();
      QVERIFY(s.messages.isEmpty());
      QCOMPARE(s.window.CboZuo->currentIndex(), Item(c.item));
      QCOMPARE(s.Text().split(QLatin1Char('\n')).value(1), QString::fromUtf8(c.line));
    }
  }

  void cancelLeavesEverything() {
    Scripted s;
    s.Compute(QStringLiteral("1950"), Item("午山正线"));
    const QString before = s.Text();
    s.answers = {std::nullopt};
    s.window.SpeedButton1->click();
    QCOMPARE(s.window.CboZuo->currentIndex(), Item("午山正线"));
    QCOMPARE(s.Text(), before);
    QVERIFY(!s.window.FenJin());
    // Also after a refused bearing.
    s.answers = {QStringLiteral("abc"), std::nullopt};
    s.window.SpeedButton1->click();
    QCOMPARE(s.messages, QStringList{kBearingMessage});
    QCOMPARE(s.Text(), before);
    QVERIFY(!s.window.FenJin());
  }

  void handPickClearsTheFenJin() {
    Scripted s;
    s.window.EdtNum->setText(QStringLiteral("1950"));
    s.answers = {QStringLiteral("355-30")};
    s.window.SpeedButton1->click();
    QVERIFY(s.window.FenJin());
    // 未选定 and a separator keep it.
    s.window.CboZuo->setCurrentIndex(0);
    emit s.window.CboZuo->activated(0);
    QVERIFY(s.window.FenJin());
    s.window.CboZuo->setCurrentIndex(8);
    emit s.window.CboZuo->activated(8);
    QVERIFY(s.window.FenJin());
    // Back to the bearing's mountain from code: still there.
    s.window.CboZuo->setCurrentIndex(Item("子山正线"));
    s.window.BtnCalc->click();
    QVERIFY(s.Text().contains(QStringLiteral("分金:丙子水(周天度355-30)")));
    // A mountain picked by hand drops it, even the same one.
    emit s.window.CboZuo->activated(Item("子山正线"));
    QVERIFY(!s.window.FenJin());
    s.window.BtnCalc->click();
    QVERIFY(!s.Text().contains(QStringLiteral("分金:")));
  }

  void realInputAndMessageBoxes() {
    TFrmDeathPlace f(nullptr, nullptr, [] { return DateTimeRec{2025, 6, 1, 12, 0}; });
    f.EdtNum->setText(QStringLiteral("1984"));
    f.show();
    QStringList seen;
    int step = 0;
    // Answers the boxes as they come: a refused bearing, the message, a good one.
    QTimer timer;
    connect(&timer, &QTimer::timeout, &f, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (auto* input = qobject_cast<QInputDialog*>(modal)) {
        seen << input->windowTitle() + QLatin1Char('|') + input->labelText() + QLatin1Char('|') + input->textValue();
        input->setTextValue(step++ == 0 ? QStringLiteral("5-") : QStringLiteral("180-0"));
        input->accept();
      } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        seen << box->text();
        box->accept();
      }
    });
    timer.start(20);
    f.SpeedButton1->click();
    timer.stop();
    QCOMPARE(seen, (QStringList{QStringLiteral("输入周天度求分金、座山|输入周天度(度-分)      |"), kBearingMessage,
                                QStringLiteral("输入周天度求分金、座山|输入周天度(度-分)      |")}));
    QCOMPARE(f.CboZuo->currentIndex(), Item("午山正线"));
    QVERIFY(f.MeoShow->toPlainText().contains(QStringLiteral("坐山：午山正线---子向，分金:")));
  }

  void fitsAtDefaultFont() {
    kesu::test::WriteFontStep(0);
    MUiFont uiFont;
    TFrmDeathPlace f(&uiFont, nullptr, [] { return DateTimeRec{2025, 6, 1, 12, 0}; });
    QCOMPARE(f.size(), QSize(451, 539));
    f.show();
    kesu::test::CheckTextsFit(&f);
    f.EdtNum->setText(QStringLiteral("1984"));
    f.CboZuo->setCurrentIndex(Item("午山正线"));
    f.BtnCalc->click();
    kesu::test::SaveScreenshot(&f, QStringLiteral("deathplace"));
  }

  void fitsAtFontStepThree() {
    kesu::test::WriteFontStep(3);
    MUiFont uiFont;
    TFrmDeathPlace f(&uiFont, nullptr, [] { return DateTimeRec{2025, 6, 1, 12, 0}; });
    QVERIFY(f.width() > 451 && f.height() > 539);
    QCOMPARE(f.minimumSize(), f.maximumSize());
    f.show();
    kesu::test::CheckTextsFit(&f);
    f.EdtNum->setText(QStringLiteral("1984"));
    f.CboZuo->setCurrentIndex(Item("午山正线"));
    f.BtnCalc->click();
    kesu::test::SaveScreenshot(&f, QStringLiteral("deathplace_step3"));
    kesu::test::WriteFontStep(0);
  }

 private:
  QTemporaryDir dataDir_;
};

QTEST_MAIN(UntDeathPlaceTest)
#include "untdeathplace_test.moc"
