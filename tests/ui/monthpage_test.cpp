// The month page and the File menu of the main window.
#include <QApplication>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "data_folder.h"
#include "ui/app.h"
#include "ui/capture.h"
#include "ui/untdaypage.h"
#include "ui/untmain.h"
#include "ui/untmonthpage.h"
#include "ui/widgets.h"

using kesu::DateTimeRec;
using kesu::ui::LocalNow;
using kesu::ui::Program;
using kesu::ui::TFrmMain;

namespace {
int g_messages = 0;
void CloseMessageBoxes() {
  QTimer::singleShot(0, [] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->inherits("QMessageBox") && w->isVisible()) {
        ++g_messages;
        w->close();
      }
    }
    CloseMessageBoxes();
  });
}
}  // namespace

class TestMonthPage : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir_;
  Program* program_ = nullptr;
  std::unique_ptr<TFrmMain> w_;

  // Shows a historical year, month, day, hour and minute on the month page.
  void Show(int y, int m, int d, int h = 12, int mi = 0) {
    w_->Month().EdtYear->setText(QString::number(y));
    w_->Month().cbom2->setCurrentIndex(m - 1);
    w_->Month().cbod2->setCurrentIndex(d - 1);
    w_->Month().cbos->setCurrentIndex(h);
    w_->Month().cbomin->setCurrentIndex(mi);
    w_->Month().LoadYearTerms();
    w_->Month().DrawMonth();
  }

 private slots:
  void initTestCase() {
    kesu::test::UseOwnDataFolder(dir_);
    program_ = new Program;
    LocalNow now;
    now.moment = DateTimeRec{2025, 1, 29, 10, 30};
    w_ = std::make_unique<TFrmMain>(*program_, [now] { return now; });
    w_->StartUp();
    CloseMessageBoxes();
  }
  void cleanupTestCase() { w_.reset(); }

  void october1582() {
    Show(1582, 10, 4);
    QCOMPARE(w_->Month().DaysInMonth(), 21);
    QCOMPARE(w_->Month().FirstColumn(), 0);  // a Monday
    // The cell after the 4th is the 15th.
    const int cw = w_->Month().MonthCanvas().Width() / 7, ch = w_->Month().MonthCanvas().Height() / 7;
    w_->Month().Img1MouseDown(4 * cw + cw / 2, ch + ch / 2);
    QCOMPARE(w_->Month().cbod2->currentIndex() + 1, 15);
    // The header row and empty cells are ignored.
    w_->Month().Img1MouseDown(cw / 2, ch / 2);
    QCOMPARE(w_->Month().cbod2->currentIndex() + 1, 15);
  }

  void firstColumn() {
    Show(2024, 1, 10);  // 2024-01-01 is a Monday
    QCOMPARE(w_->Month().FirstColumn(), 0);
    Show(2023, 10, 10);  // 2023-10-01 is a Sunday
    QCOMPARE(w_->Month().FirstColumn(), 6);
    QCOMPARE(w_->Month().DaysInMonth(), 31);
    Show(2024, 2, 10);
    QCOMPARE(w_->Month().DaysInMonth(), 29);
  }

  void firstOfTheMonthLabel() {
    // The 1st is labelled with its month; 800-01-01 (Julian) holds 小寒 as well,
    // 2025-02-01 holds no term.
    const auto first = [this](int y, int m) {
      Show(y, m, 10);
      for (const auto& t : w_->Month().MonthCanvas().Texts()) {
        if (t.text.starts_with(std::to_string(m) + "月")) return t;
      }
      return kesu::platform::CanvasOp{};
    };
    const auto withTerm = first(800, 1);
    QCOMPARE(QString::fromStdString(withTerm.text), QString::fromUtf8("1月小寒"));
    QCOMPARE(withTerm.state.fontColor, kesu::platform::kRed);
    const auto plain = first(2025, 2);
    QCOMPARE(QString::fromStdString(plain.text), QString::fromUtf8("2月"));
    QCOMPARE(plain.state.fontColor, kesu::platform::kBlue);
  }

  void february29() {
    Show(2024, 2, 29);
    // A common year typed with Enter: the message, the day list goes to 28.
    const int before = g_messages;
    w_->Month().EdtYear->setText("2023");
    w_->Month().EdtYearKeyPress();
    QTRY_VERIFY(g_messages > before);
    QCOMPARE(w_->Month().cbod2->currentIndex(), 27);
    // The up-down and the month buttons lower the day instead.
    Show(2024, 2, 29);
    w_->Month().UdYear->setValue(2023);
    w_->Month().UdYearClick();
    QCOMPARE(w_->Month().EdtYear->text(), QString("2023"));
    QCOMPARE(w_->Month().cbod2->currentIndex() + 1, 28);
    Show(2024, 3, 31);
    w_->Month().BitBtn2Click();
    QCOMPARE(w_->Month().cbom2->currentIndex() + 1, 2);
    QCOMPARE(w_->Month().cbod2->currentIndex() + 1, 29);
  }

  void yearBoundaryWithoutYearZero() {
    Show(1, 1, 15);
    w_->Month().BitBtn2Click();
    QCOMPARE(w_->Month().EdtYear->text(), QString("-1"));
    QCOMPARE(w_->Month().cbom2->currentIndex(), 11);
    QCOMPARE(w_->Month().MonthDate().year, static_cast<int16_t>(0));
    w_->Month().BitBtn1Click();
    QCOMPARE(w_->Month().EdtYear->text(), QString("1"));
    QCOMPARE(w_->Month().cbom2->currentIndex(), 0);
  }

  void pillarsAndKe() {
    Show(2024, 2, 10, 23, 30);
    QStringList lines = w_->Month().memgz->text().split('\n');
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines[2], QString::fromUtf8("乙巳日"));  // the next day's
    QCOMPARE(lines[3], QString::fromUtf8("丙子时"));
    Show(2024, 2, 11, 0, 5);
    lines = w_->Month().memgz->text().split('\n');
    QVERIFY(lines[4].endsWith(QString::fromUtf8("午刻")));
    QCOMPARE(w_->Month().labtitle->text(), QString::fromUtf8("2024年2月"));
    QVERIFY(w_->Month().labxiao->text().contains(QString::fromUtf8("黄帝纪元4721年")));
    QVERIFY(w_->Month().labxiao->text().contains(QString::fromUtf8("【龙年】")));
    Show(-2700, 6, 1);
    QVERIFY(!w_->Month().labxiao->text().contains(QString::fromUtf8("黄帝纪元")));
  }

  void termsOfTheMonth() {
    Show(2025, 1, 10);
    QString terms = w_->Month().memjie1->toPlainText();
    terms.remove(QChar(0x2060));  // the joiners that keep numbers with their units
    QVERIFY(terms.startsWith(QString::fromUtf8("小寒:5日10时33分")));  // 10:32:46
    QVERIFY(terms.contains(QString::fromUtf8("大寒:20日4时0分")));
    // Every line of the narrow box ends after a unit or the colon, never inside a number.
    w_->show();
    Show(2025, 3, 10);
    for (QTextBlock b = w_->Month().memjie1->document()->begin(); b.isValid(); b = b.next()) {
      const QTextLayout* layout = b.layout();
      for (int i = 0; i + 1 < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        const QString text = b.text().mid(line.textStart(), line.textLength());
        const QChar last = text.back() == QChar(0x2060) ? text.at(text.size() - 2) : text.back();
        QVERIFY2(!last.isDigit(), qPrintable(text));
      }
    }
  }

  void termOnTheCalendarsDayAndDaysInDoubt() {
    // 1646: the calendar of the time had 清明 on the 4th, computation the 5th.
    Show(1646, 4, 10);
    QString terms = w_->Month().memjie1->toPlainText();
    terms.remove(QChar(0x2060));
    QVERIFY2(terms.startsWith(QString::fromUtf8("清明:4日※\n推算5日")), qPrintable(terms));
    QVERIFY(w_->Month().memjie1->toolTip().contains(QString::fromUtf8("当时历书在1646-04-04")));
    // The new moon at midnight of 2057-09-28/29.
    Show(2057, 9, 10);
    terms = w_->Month().memjie1->toPlainText();
    terms.remove(QChar(0x2060));
    QVERIFY2(terms.contains(QString::fromUtf8("※朔日未定:29日或28日")), qPrintable(terms));
    QVERIFY(w_->Month().memjie1->toolTip().contains(QString::fromUtf8("朔 2057-09-29 00:00:")));
  }

  void syncBetweenThePages() {
    Show(2000, 7, 4, 8, 15);
    w_->BtoSyncDayClick();
    QCOMPARE(w_->PageControl1->currentIndex(), 0);
    QCOMPARE(w_->Day().LastRequest().moment, (DateTimeRec{2000, 7, 4, 8, 15}));
    w_->Button2Click();
    QCOMPARE(w_->PageControl1->currentIndex(), 1);
    QCOMPARE(w_->Month().MonthDate(), (DateTimeRec{2000, 7, 4, 8, 15}));
  }

  void printAnswerNoTakesNoPicture() {
    w_->askPrint = [] { return false; };
    const int before = w_->picturesTaken;
    w_->Mf_printClick();
    QCOMPARE(w_->picturesTaken, before);
    w_->askPrint = nullptr;
  }

  void printGeometryOnA4Landscape() {
    const QString pdf = dir_.filePath("page.pdf");
    qputenv("KESU_PRINT_PDF", pdf.toLocal8Bit());
    const QImage picture(1012, 780, QImage::Format_RGB32);
    QRect target;
    QVERIFY(kesu::ui::PrintPicture(picture, &target));
    qunsetenv("KESU_PRINT_PDF");
    QVERIFY(QFile(pdf).size() > 0);
    // The page is landscape; the picture takes 95 % of its width, 0.68 of that high, centred.
    QVERIFY(target.width() > target.height());
    QCOMPARE(target.height(), static_cast<int>(target.width() * 0.68f));
    const QRect t = kesu::ui::PrintTarget(10000, 7000, 1012, 780);
    QCOMPARE(t, QRect(250, (7000 - 6460) / 2, 9500, 6460));
    const QRect wide = kesu::ui::PrintTarget(10000, 7000, 1000, 500);
    QCOMPARE(wide.height(), 4750);
  }

  void captureHasTheWindowSize() {
    w_->show();
    const QImage shot = kesu::ui::CaptureWindow(w_.get());
    // The window as it is on this screen (the test screen is smaller than the design).
    QVERIFY(shot.width() >= w_->width());
    QVERIFY(shot.height() >= w_->height());
  }
};

QTEST_MAIN(TestMonthPage)
#include "monthpage_test.moc"
