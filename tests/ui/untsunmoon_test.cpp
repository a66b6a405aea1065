// The sun and moon window "日月出没": its controls, the text for the three time
// scales, the switch between them, and that everything shows at the default
// font and three steps larger.
#include <QButtonGroup>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>
#include <QtTest>
#include <memory>

#include "data_folder.h"
#include "almanac/kesus.h"
#include "almanac/sunmoontext.h"
#include "platform/inifile.h"
#include "platform/map_view.h"
#include "platform/paths.h"
#include "ui/uifont.h"
#include "ui/untsunmoon.h"
#include "window_checks.h"

using kesu::ui::TFrmSunMoon;

namespace {

int Minutes(const QString& clock) {
  const QStringList parts = clock.split(QLatin1Char(':'));
  return parts[0].toInt() * 60 + parts[1].toInt();
}

// The clock times of the text, in order.
QList<int> Times(const QString& text) {
  QList<int> times;
  static const QRegularExpression clock(QStringLiteral(" (\\d{1,2}:\\d\\d)，"));
  for (auto it = clock.globalMatch(text); it.hasNext();) times << Minutes(it.next().captured(1));
  return times;
}

}  // namespace

class UntSunMoonTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { kesu::test::UseOwnDataFolder(dataDir_); }

  void init() { kesu::test::RemoveSettings(); }

  void windowAndControls() {
    At(2025, 6, 21, 116.4f, 39.9f, "北京");
    TFrmSunMoon f(*almanac_, nullptr);
    QCOMPARE(f.windowTitle(), QStringLiteral("日月出没"));
    QCOMPARE(f.size(), QSize(399, 298));
    QCOMPARE(f.minimumSize(), f.maximumSize());
    QCOMPARE(f.Panel1->geometry(), QRect(0, 230, 399, 68));
    QCOMPARE(f.Memo1->geometry(), QRect(0, 0, 399, 230));
    QCOMPARE(f.RdoDate->title(), QStringLiteral("显示时间"));
    QCOMPARE(f.RdoDateItems->buttons().size(), 3);
    QCOMPARE(f.RdoDateItems->button(0)->text(), QStringLiteral("北京时间"));
    QCOMPARE(f.RdoDateItems->button(1)->text(), QStringLiteral("真太阳时"));
    QCOMPARE(f.RdoDateItems->button(2)->text(), QStringLiteral("地方时"));
    // Three columns on one row.
    QCOMPARE(f.RdoDateItems->button(0)->y(), f.RdoDateItems->button(2)->y());
    QVERIFY(f.RdoDateItems->button(0)->x() < f.RdoDateItems->button(1)->x());
    QCOMPARE(f.DateIndex(), 0);
    QCOMPARE(f.BitBtn1->text(), QStringLiteral("返回"));
  }

  void textAndScaleSwitch() {
    At(2025, 3, 10, 90, 30, "拉萨");
    TFrmSunMoon f(*almanac_, nullptr);
    f.SetDateIndex(0);
    f.ShowSunMoon(0);
    f.show();
    const QString civil = f.Memo1->toPlainText();
    QVERIFY(civil.startsWith(QStringLiteral("拉萨，经度90:00，纬度30:00。\n2025-3-10日月出没：\n")));
    QVERIFY(civil.endsWith(QStringLiteral("提示：以上显示的是北京时间。\n")));
    QCOMPARE(civil, QString::fromStdString(kesu::almanac::SunMoonText(*almanac_, 0)).replace("\r\n", "\n"));

    // Choosing 地方时 fills the text again at once: two hours earlier at 90° E.
    QTest::mouseClick(f.RdoDateItems->button(2), Qt::LeftButton);
    QCOMPARE(f.DateIndex(), 2);
    const QString local = f.Memo1->toPlainText();
    QVERIFY(local.endsWith(QStringLiteral("提示：以上显示的是地方时。\n")));
    const QList<int> a = Times(civil);
    const QList<int> b = Times(local);
    QCOMPARE(a.size(), b.size());
    QVERIFY(a.size() >= 9);
    for (int i = 0; i < a.size(); ++i) QVERIFY(std::abs((a[i] - b[i] + 1440) % 1440 - 120) <= 1);

    QTest::mouseClick(f.RdoDateItems->button(1), Qt::LeftButton);
    QVERIFY(f.Memo1->toPlainText().endsWith(QStringLiteral("提示：以上显示的是真太阳时。\n")));
    kesu::test::SavePicture(&f, QStringLiteral("sunmoon_true_solar"));
  }

  void missingMoonriseAndTwilight() {
    At(2025, 1, 21, 116.4f, 39.9f, "北京");
    {
      TFrmSunMoon f(*almanac_, nullptr);
      f.ShowSunMoon(0);
      QVERIFY(f.Memo1->toPlainText().contains(QStringLiteral("月出：无，月落 10:57，")));
    }
    // A June night at 60° N: no astronomical twilight, and a sunset after midnight.
    At(2025, 6, 21, 10, 60, "奥斯陆");
    TFrmSunMoon f(*almanac_, nullptr);
    f.ShowSunMoon(0);
    const QString text = f.Memo1->toPlainText();
    QVERIFY2(text.contains(QStringLiteral("天文晨光始：无，天文昏影终：无，\n")), qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("-1")));
    static const QRegularExpression share(QStringLiteral("^日出 9:\\d\\d，日落 4:\\d\\d，\\(昼(\\d+)％-夜(\\d+)％\\)$"),
                                          QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = share.match(text);
    QVERIFY2(m.hasMatch(), qPrintable(text));
    QVERIFY(m.captured(1).toInt() > 0 && m.captured(1).toInt() < 100);
    QCOMPARE(m.captured(1).toInt() + m.captured(2).toInt(), 100);
  }

  void fitsAtDefaultFont() { CheckFits(0); }
  void fitsThreeStepsLarger() { CheckFits(3); }

 private:
  void At(int y, int m, int d, float lon, float lat, const char* place) {
    view_ = std::make_unique<kesu::platform::MapDayView>(640, 470);
    almanac_ = std::make_unique<kesu::almanac::CKesus>(*view_);
    kesu::almanac::MomentRequest r;
    r.moment = kesu::DateTimeRec{static_cast<int16_t>(y), static_cast<int16_t>(m), static_cast<int16_t>(d), 12, 0};
    r.longitude = lon;
    r.latitude = lat;
    r.placeName = place;
    QVERIFY(almanac_->SetRequest(r));
  }

  void CheckFits(int step) {
    if (step != 0) {
      kesu::platform::IniFile set(kesu::platform::DataFile("set.ini"));
      set.WriteInteger("set", "iFontSizeVar", step);
      QVERIFY(set.Save());
    }
    kesu::ui::MUiFont uiFont;
    QCOMPARE(uiFont.Step(), step);
    // The longest place name of the places list's kind, and the widest lines.
    At(2025, 6, 21, 116.4f, 39.9f, "内蒙古呼和浩特");
    for (int index = 0; index < 3; ++index) {
      TFrmSunMoon f(*almanac_, &uiFont);
      f.SetDateIndex(index);
      f.ShowSunMoon(index);
      f.show();
      QVERIFY(QTest::qWaitForWindowExposed(&f));
      if (step != 0) QVERIFY(f.width() > 399);
      const QStringList faults = kesu::test::Misfits(&f);
      QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
      // The whole text shows: no line wraps and nothing to scroll.
      QTextDocument* doc = f.Memo1->document();
      int lines = 0;
      for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) lines += b.layout()->lineCount();
      QCOMPARE(lines, doc->blockCount());
      QCOMPARE(f.Memo1->verticalScrollBar()->maximum(), 0);
      QCOMPARE(f.Memo1->horizontalScrollBar()->maximum(), 0);
      QVERIFY(doc->size().height() <= f.Memo1->viewport()->height());
      if (index == 0) kesu::test::SavePicture(&f, QStringLiteral("sunmoon_step%1").arg(step));
    }
  }

  QTemporaryDir dataDir_;
  std::unique_ptr<kesu::platform::MapDayView> view_;
  std::unique_ptr<kesu::almanac::CKesus> almanac_;
};

QTEST_MAIN(UntSunMoonTest)
#include "untsunmoon_test.moc"
