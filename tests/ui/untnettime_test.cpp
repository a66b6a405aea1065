// The window "网络对时": its controls and texts, the exchange with a time
// server of the test's own on 127.0.0.1, the ticking displays, the zone text and
// what "设置电脑时间" does (with the clock and zone calls replaced: the tests
// may run with the rights to change them).
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <ctime>
#include <memory>
#include <optional>
#include <vector>

#include "data_folder.h"
#include "../platform/fake_sntp_server.h"
#include "platform/inifile.h"
#include "platform/paths.h"
#include "platform/systime.h"
#include "ui/uifont.h"
#include "ui/untnettime.h"

using kesu::testsupport::FakeSntpServer;
using kesu::ui::TFrmNetTime;

namespace {

constexpr std::uint32_t k2025 = 3944678400u;                  // 2025-01-01 00:00:00 UTC
constexpr std::int64_t kBeijing2025 = 1735689600 + 8 * 3600;  // 2025-01-01 08:00:00 on a Beijing clock
constexpr std::int64_t kLocalStart = 1735689599;              // 2024-12-31 23:59:59 on the local clock
const QString kNoNetTime = QStringLiteral("无法获取网络时间！");

void UseServer(int port) {
  kesu::platform::IniFile set(kesu::platform::DataFile("set.ini"));
  set.WriteString("ntp", "host", "127.0.0.1");
  set.WriteInteger("ntp", "port", port);
  QVERIFY(set.Save());
}

// What the window did with the computer, in place of doing it.
struct Calls {
  QStringList messages;
  QStringList questions;
  int zoneChanges = 0;
  std::vector<std::int64_t> clockSettings;
  bool answer = true;
  std::int64_t monotonicMs = 5000;  // the window's steady clock, moved by the test
};

constexpr std::int64_t kBuildDay = 1704067200;  // 2024-01-01 00:00 UTC, as if built then

// A window with a fixed local clock, a connected network and the computer's
// clock and zone calls recorded; the network query is the real one.
std::unique_ptr<TFrmNetTime> MakeWindow(Calls& calls, int bias = -480, kesu::ui::MUiFont* uiFont = nullptr) {
  auto f = std::make_unique<TFrmNetTime>(uiFont, nullptr);
  f->services.connected = [] { return true; };
  f->services.localNow = [] { return kLocalStart; };
  f->services.bias = [bias] { return bias; };
  f->services.setZoneUtc8 = [&calls] {
    ++calls.zoneChanges;
    return true;
  };
  f->services.setClock = [&calls](std::int64_t s) {
    calls.clockSettings.push_back(s);
    return true;
  };
  f->services.message = [&calls](const QString& text) { calls.messages.append(text); };
  f->services.confirm = [&calls](const QString& text, const QString& title) {
    calls.questions.append(title + QLatin1Char('|') + text);
    return calls.answer;
  };
  f->services.monotonicMs = [&calls] { return calls.monotonicMs; };
  f->services.buildDay = [] { return kBuildDay; };
  return f;
}

}  // namespace

class UntNetTimeTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { kesu::test::UseOwnDataFolder(dataDir_); }
  void init() { kesu::test::RemoveSettings(); }

  void windowAndControls() {
    TFrmNetTime f(nullptr, nullptr);
    QCOMPARE(f.objectName(), QStringLiteral("FrmNetTime"));
    QCOMPARE(f.windowTitle(), QStringLiteral("网络对时"));
    QCOMPARE(f.size(), QSize(411, 154));
    QCOMPARE(f.minimumSize(), f.maximumSize());
    QCOMPARE(f.font().family(), QStringLiteral("宋体"));
    QCOMPARE(f.font().pixelSize(), 16);

    QCOMPARE(f.findChild<QLabel*>("TxtComputer"), f.TxtComputer);
    QCOMPARE(f.findChild<QLabel*>("TxtNet"), f.TxtNet);
    QVERIFY(f.TxtComputer->y() < f.TxtNet->y());
    for (QLabel* text : {f.TxtComputer, f.TxtNet}) {
      QCOMPARE(text->frameShadow(), QFrame::Sunken);
      QVERIFY(text->frameShape() != QFrame::NoFrame);
      QVERIFY(f.rect().contains(text->geometry()));
    }
    QCOMPARE(f.TxtComputer->palette().color(QPalette::WindowText), QColor(Qt::black));
    QCOMPARE(f.TxtNet->palette().color(QPalette::WindowText), QColor(Qt::red));

    const struct {
      const char* name;
      QString caption;
    } buttons[] = {{"BtoUpdate", QStringLiteral("刷新")},
                   {"Button1", QStringLiteral("设置电脑时间")},
                   {"Button2", QStringLiteral("返回")}};
    for (const auto& b : buttons) {
      auto* button = f.findChild<QPushButton*>(QString::fromLatin1(b.name));
      QVERIFY2(button, b.name);
      QCOMPARE(button->text(), b.caption);
      QVERIFY(f.rect().contains(button->geometry()));
    }

    QCOMPARE(f.findChild<QTimer*>("Timer"), f.Timer);
    QVERIFY(!f.Timer->isActive());
    QCOMPARE(f.Timer->interval(), 1000);

    // The real services until a test replaces them.
    QVERIFY(f.services.connected && f.services.netTime && f.services.localNow && f.services.bias &&
            f.services.setZoneUtc8 && f.services.setClock && f.services.message && f.services.confirm);
  }

  void serverReplyShowsBeijingTime() {
    FakeSntpServer server(FakeSntpServer::Reply(k2025));
    UseServer(server.Port());
    Calls calls;
    auto f = MakeWindow(calls);
    f->show();
    QCOMPARE(server.Requests(), 1);
    QCOMPARE(f->TxtNet->text(), QStringLiteral("网络北京时间：2025-01-01 08:00:00"));
    QCOMPARE(f->NetTime(), std::optional<std::int64_t>(kBeijing2025));
    QCOMPARE(f->TxtComputer->text(), QStringLiteral("本地电脑时间：2024-12-31 23:59:59，时区：-8"));
    QVERIFY(f->Timer->isActive());
    QVERIFY(calls.messages.isEmpty());
  }

  void silentServerFailsWithinTheTimeouts() {
    FakeSntpServer server({}, FakeSntpServer::Behaviour::silent);
    UseServer(server.Port());
    Calls calls;
    auto f = MakeWindow(calls);
    QElapsedTimer clock;
    clock.start();
    f->show();
    const qint64 ms = clock.elapsed();
    QVERIFY2(ms < 2 * 3000 + 500, qPrintable(QString::number(ms)));
    QCOMPARE(server.Requests(), 1);
    QCOMPARE(f->TxtNet->text(), kNoNetTime);
    QVERIFY(!f->NetTime());
    QVERIFY(f->Timer->isActive());
    // Only the local clock keeps moving.
    f->TimerTimer();
    QCOMPARE(f->TxtNet->text(), kNoNetTime);
    QCOMPARE(f->TxtComputer->text(), QStringLiteral("本地电脑时间：2025-01-01 00:00:00，时区：-8"));
  }

  void badRepliesAreRejected_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("otherPort");
    const auto bytes = [](const std::vector<std::uint8_t>& r) {
      return QByteArray(reinterpret_cast<const char*>(r.data()), static_cast<qsizetype>(r.size()));
    };
    QTest::newRow("short") << bytes(FakeSntpServer::Reply(k2025, 4, 2, 47)) << false;
    QTest::newRow("another port") << bytes(FakeSntpServer::Reply(k2025)) << true;
    QTest::newRow("mode 3") << bytes(FakeSntpServer::Reply(k2025, 3)) << false;
    QTest::newRow("stratum 0") << bytes(FakeSntpServer::Reply(k2025, 4, 0)) << false;
  }
  void badRepliesAreRejected() {
    QFETCH(QByteArray, reply);
    QFETCH(bool, otherPort);
    FakeSntpServer server(std::vector<std::uint8_t>(reply.begin(), reply.end()),
                          otherPort ? FakeSntpServer::Behaviour::fromOtherPort : FakeSntpServer::Behaviour::reply);
    UseServer(server.Port());
    Calls calls;
    auto f = MakeWindow(calls);
    f->show();
    QCOMPARE(server.Requests(), 1);
    QCOMPARE(f->TxtNet->text(), kNoNetTime);
    QVERIFY(!f->NetTime());
  }

  void eachTickMovesBothTimesOneSecond() {
    FakeSntpServer server(FakeSntpServer::Reply(k2025));
    UseServer(server.Port());
    Calls calls;
    auto f = MakeWindow(calls);
    f->show();
    for (int i = 1; i <= 3; ++i) {
      f->TimerTimer();
      QCOMPARE(f->NetTime(), std::optional<std::int64_t>(kBeijing2025 + i));
      QCOMPARE(f->LocalTime(), kLocalStart + i);
    }
    QCOMPARE(f->TxtNet->text(), QStringLiteral("网络北京时间：2025-01-01 08:00:03"));
    QCOMPARE(f->TxtComputer->text(), QStringLiteral("本地电脑时间：2025-01-01 00:00:02，时区：-8"));

    // The timer itself: one tick, one second, whatever the real clock did meanwhile.
    QSignalSpy ticks(f->Timer, &QTimer::timeout);
    QVERIFY(ticks.wait(2000));
    QCOMPARE(ticks.count(), 1);
    QCOMPARE(f->TxtNet->text(), QStringLiteral("网络北京时间：2025-01-01 08:00:04"));
    QCOMPARE(f->TxtComputer->text(), QStringLiteral("本地电脑时间：2025-01-01 00:00:03，时区：-8"));
  }

  void zoneText_data() {
    QTest::addColumn<QByteArray>("tz");
    QTest::addColumn<QString>("ending");
    QTest::newRow("UTC+8") << QByteArray("CST-8") << QStringLiteral("，时区：-8");
    QTest::newRow("UTC") << QByteArray("UTC0") << QStringLiteral("，时区：0");
    QTest::newRow("UTC-5") << QByteArray("EST5") << QStringLiteral("，时区：5");
    QTest::newRow("UTC+5:30") << QByteArray("IST-5:30") << QStringLiteral("，时区：-5");
  }
  void zoneText() {
    QFETCH(QByteArray, tz);
    QFETCH(QString, ending);
    const QByteArray saved = qgetenv("TZ");
    const bool hadTz = qEnvironmentVariableIsSet("TZ");
    qputenv("TZ", tz);
    tzset();
    FakeSntpServer server(FakeSntpServer::Reply(k2025));
    UseServer(server.Port());
    Calls calls;
    auto f = MakeWindow(calls);
    f->services.bias = kesu::platform::TimeZoneBiasMinutes;  // the system's zone
    f->services.localNow = kesu::platform::LocalWallSeconds;
    f->show();
    const QString text = f->TxtComputer->text();
    if (hadTz) {
      qputenv("TZ", saved);
    } else {
      qunsetenv("TZ");
    }
    tzset();
    QVERIFY2(text.startsWith(QStringLiteral("本地电脑时间：")), qPrintable(text));
    QVERIFY2(text.endsWith(ending), qPrintable(text));
  }

  void computerText() {
    QCOMPARE(TFrmNetTime::ComputerText(kBeijing2025, -480),
             QStringLiteral("本地电脑时间：2025-01-01 08:00:00，时区：-8"));
    QCOMPARE(TFrmNetTime::ComputerText(0, 0), QStringLiteral("本地电脑时间：1970-01-01 00:00:00，时区：0"));
    QCOMPARE(TFrmNetTime::NetText(kBeijing2025), QStringLiteral("网络北京时间：2025-01-01 08:00:00"));
    QCOMPARE(TFrmNetTime::NetText(std::nullopt), kNoNetTime);
  }

  void noConnectionIsToldAndTheQueryGoesOn() {
    FakeSntpServer server(FakeSntpServer::Reply(k2025));
    UseServer(server.Port());
    Calls calls;
    auto f = MakeWindow(calls);
    f->services.connected = [] { return false; };
    f->show();
    QCOMPARE(calls.messages, QStringList{QStringLiteral("网络未连接！")});
    QCOMPARE(f->TxtNet->text(), QStringLiteral("网络北京时间：2025-01-01 08:00:00"));
    f->BtoUpdate->click();
    QCOMPARE(calls.messages.size(), 2);
  }

  void refreshButtonAsksAgain() {
    FakeSntpServer server(FakeSntpServer::Reply(k2025));
    UseServer(server.Port());
    Calls calls;
    auto f = MakeWindow(calls);
    f->show();
    f->TimerTimer();
    f->TimerTimer();
    std::int64_t now = kLocalStart + 100;
    f->services.localNow = [&now] { return now; };
    f->BtoUpdate->click();
    QCOMPARE(server.Requests(), 2);
    QCOMPARE(f->TxtNet->text(), QStringLiteral("网络北京时间：2025-01-01 08:00:00"));
    QCOMPARE(f->TxtComputer->text(), QStringLiteral("本地电脑时间：2025-01-01 00:01:39，时区：-8"));
    QVERIFY(f->Timer->isActive());
  }

  void setClockAsksFirst() {
    FakeSntpServer server(FakeSntpServer::Reply(k2025));
    UseServer(server.Port());
    Calls calls;
    calls.answer = false;
    auto f = MakeWindow(calls, 0);
    f->show();
    f->Button1->click();
    QCOMPARE(calls.questions, QStringList{QStringLiteral("设置网络时间|确实要把当前电脑时间设置为网络北京时间吗？\n"
                                                         "电脑的时区也将改为北京时间（UTC+8）。")});
    QCOMPARE(calls.zoneChanges, 0);
    QVERIFY(calls.clockSettings.empty());
    QCOMPARE(server.Requests(), 1);  // the query of the window, no other
  }

  void setClockToTheTimeShownCarriedForward() {
    FakeSntpServer server(FakeSntpServer::Reply(k2025));
    UseServer(server.Port());
    Calls calls;
    auto f = MakeWindow(calls, -480);
    f->show();
    calls.monotonicMs += 2900;  // the user reads and clicks: 2.9 s later
    f->Button1->click();
    // The local clock says 23:59:59 in UTC+8, eight hours and a second behind: the question says so.
    QCOMPARE(calls.questions, QStringList{QStringLiteral("设置网络时间|确实要把当前电脑时间设置为网络北京时间吗？\n"
                                                         "注意：网络时间比电脑时间快8小时3秒。")});
    QCOMPARE(calls.zoneChanges, 0);  // already UTC+8
    QCOMPARE(calls.clockSettings, std::vector<std::int64_t>{1735689600 + 2});
    QCOMPARE(server.Requests(), 1);  // no second query whose answer nobody saw
    QCOMPARE(f->NetTime(), std::optional<std::int64_t>(kBeijing2025 + 2));
    QCOMPARE(f->LocalTime(), kBeijing2025 + 2);
    QVERIFY(calls.messages.isEmpty());
  }

  void setClockChangesTheZoneToUtc8() {
    FakeSntpServer server(FakeSntpServer::Reply(k2025));
    UseServer(server.Port());
    Calls calls;
    auto f = MakeWindow(calls, 0);
    f->show();
    f->Button1->click();
    QCOMPARE(calls.questions.size(), 1);
    QVERIFY(calls.questions[0].contains(QStringLiteral("时区也将改为北京时间")));
    QVERIFY(!calls.questions[0].contains(QStringLiteral("注意")));  // a second apart only
    QCOMPARE(calls.zoneChanges, 1);
    QCOMPARE(calls.clockSettings, std::vector<std::int64_t>{1735689600});
  }

  void setClockWithoutNetworkTime() {
    FakeSntpServer server(FakeSntpServer::Reply(k2025, 4, 0));
    UseServer(server.Port());
    Calls calls;
    auto f = MakeWindow(calls, 0);
    f->show();
    f->Button1->click();
    QCOMPARE(calls.messages, QStringList{kNoNetTime});
    QVERIFY(calls.questions.isEmpty());
    QCOMPARE(calls.zoneChanges, 0);  // the zone only with the clock, and neither here
    QVERIFY(calls.clockSettings.empty());
    QCOMPARE(server.Requests(), 1);
  }

  void implausibleTimesAreNeverSet_data() {
    QTest::addColumn<quint32>("receive");
    QTest::addColumn<QString>("shown");
    QTest::newRow("1968, the first second of NTP era 0") << quint32(0x80000000u) << QString("1968-01-20 11:14:08");
    QTest::newRow("the day before the build") << quint32(k2025 - 366 * 86400 - 1) << QString("2024-01-01 07:59:59");
    QTest::newRow("2100") << quint32(4102444800u + 2208988800u) << QString("2100-01-01 08:00:00");
  }
  void implausibleTimesAreNeverSet() {
    QFETCH(quint32, receive);
    QFETCH(QString, shown);
    FakeSntpServer server(FakeSntpServer::Reply(receive));
    UseServer(server.Port());
    Calls calls;
    auto f = MakeWindow(calls, 0);
    f->show();
    f->Button1->click();
    QCOMPARE(calls.messages,
             QStringList{QStringLiteral("网络时间") + shown +
                         QStringLiteral("不可信（早于本程序的编译日期或晚于2099年），没有设置电脑时间。")});
    QVERIFY(calls.questions.isEmpty());
    QCOMPARE(calls.zoneChanges, 0);
    QVERIFY(calls.clockSettings.empty());
  }

  void refusalsChangeNothingSilently() {
    FakeSntpServer server(FakeSntpServer::Reply(k2025));
    UseServer(server.Port());
    Calls calls;
    auto f = MakeWindow(calls, 0);
    f->show();
    f->services.setZoneUtc8 = [] { return false; };
    f->services.setClock = [](std::int64_t) { return false; };
    f->Button1->click();
    QVERIFY(calls.messages.isEmpty());
    QCOMPARE(f->NetTime(), std::optional<std::int64_t>(kBeijing2025));
  }

  void returnCloses() {
    FakeSntpServer server(FakeSntpServer::Reply(k2025));
    UseServer(server.Port());
    Calls calls;
    auto f = MakeWindow(calls);
    QTimer::singleShot(0, f.get(), [&f] { f->Button2->click(); });
    QCOMPARE(f->exec(), int(QDialog::Rejected));
    QVERIFY(!f->isVisible());
  }

  void fontStepScalesOnce() {
    kesu::platform::IniFile set(kesu::platform::DataFile("set.ini"));
    set.WriteInteger("set", "iFontSizeVar", 3);
    QVERIFY(set.Save());
    kesu::ui::MUiFont uiFont;
    FakeSntpServer server(FakeSntpServer::Reply(k2025));
    UseServer(server.Port());
    Calls calls;
    auto f = MakeWindow(calls, -480, &uiFont);
    f->show();
    const QSize scaled = f->size();
    QVERIFY2(scaled.width() > 411 && scaled.height() > 154,
             qPrintable(QStringLiteral("%1x%2").arg(scaled.width()).arg(scaled.height())));
    f->hide();
    f->show();
    QCOMPARE(f->size(), scaled);
  }

 private:
  QTemporaryDir dataDir_;
};

QTEST_MAIN(UntNetTimeTest)
#include "untnettime_test.moc"
