#include "ui/mydatestray.h"

#include <QAction>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QFont>
#include <QIcon>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QVariantMap>
#include <cstdio>

#include "almanac/almanacday.h"
#include "almanac/mydates.h"
#include "almanac/names.h"
#include "calendar/moment_text.h"
#include "calendar/names.h"
#include "calendar/yidateex.h"
#include "platform/beijingtime.h"
#include "platform/inifile.h"
#include "platform/paths.h"
#include "search/searchday.h"
#include "ui/widgets.h"

namespace kesu::ui {

namespace {

constexpr char kService[] = "org.freedesktop.Notifications";
constexpr char kPath[] = "/org/freedesktop/Notifications";

// The icon: today's lunar day in white on red, as a leaf of a tear-off calendar.
QIcon DayIcon(const QString& day) {
  QPixmap p(64, 64);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  g.setBrush(QColor(0xC0, 0x1C, 0x1C));
  g.setPen(Qt::NoPen);
  g.drawRoundedRect(QRectF(1, 1, 62, 62), 10, 10);
  QFont f("Noto Sans CJK SC");
  f.setPixelSize(29);
  f.setBold(true);
  g.setFont(f);
  g.setPen(Qt::white);
  g.drawText(QRect(0, 0, 64, 64), Qt::AlignCenter, day);
  return QIcon(p);
}

// The first activities of "今日宜：a-b-c" (the day text of DescribeDay).
QString Activities(const std::string& text, const char* head) {
  QString t = Q(text);
  const int at = t.indexOf(Q(head));
  if (at < 0) return QString();
  t = t.mid(at + Q(head).size()).trimmed();
  QStringList items = t.split('-', Qt::SkipEmptyParts);
  const int all = static_cast<int>(items.size());
  if (all > 8) items = items.mid(0, 8);
  return items.join(Q("、")) + (all > 8 ? Q(" 等") : QString());
}

}  // namespace

TMyDatesTray::TMyDatesTray(std::function<void()> showToday, std::function<void()> openMyDates, QObject* parent)
    : QObject(parent), showToday_(std::move(showToday)), openMyDates_(std::move(openMyDates)) {
  setObjectName("MyDatesTray");
}

TMyDatesTray::~TMyDatesTray() = default;

bool TMyDatesTray::Start() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  haveService_ = bus.isConnected() && bus.interface() != nullptr && bus.interface()->isServiceRegistered(kService);
  if (haveService_) {
    // A service that reads markup in the body would take a name or note with
    // < or & for markup; then they are sent escaped.
    QDBusMessage caps = QDBusMessage::createMethodCall(kService, kPath, kService, "GetCapabilities");
    const QDBusReply<QStringList> reply = bus.call(caps, QDBus::Block, 5000);
    bodyMarkup_ = reply.isValid() && reply.value().contains("body-markup");
    bus.connect(kService, kPath, kService, "ActionInvoked", this, SLOT(NotificationClicked(uint, QString)));
  }
  const bool tray = QSystemTrayIcon::isSystemTrayAvailable();
  if (tray) {
    icon_ = new QSystemTrayIcon(this);
    icon_->setObjectName("TrayIcon");
    auto* menu = new QMenu;
    menu->setObjectName("TrayMenu");
    connect(this, &QObject::destroyed, menu, &QObject::deleteLater);
    connect(menu->addAction(Q("今日")), &QAction::triggered, this, [this] { showToday_(); });
    connect(menu->addAction(Q("我的日子...")), &QAction::triggered, this, [this] { openMyDates_(); });
    menu->addSeparator();
    connect(menu->addAction(Q("退出")), &QAction::triggered, qApp, &QCoreApplication::quit);
    icon_->setContextMenu(menu);
    connect(icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
      if (r == QSystemTrayIcon::Trigger || r == QSystemTrayIcon::DoubleClick) showToday_();
    });
    connect(icon_, &QSystemTrayIcon::messageClicked, this, [this] { showToday_(); });
  }
  if (!tray && !haveService_) {
    SayOnce("bNoTrayNoService",
            Q("桌面没有托盘，也没有通知服务：“我的日子”的提醒只在打开本程序时的“我的日子”窗口里可见。"));
  } else if (!tray) {
    SayOnce("bNoTray", Q("桌面没有托盘：今日农历的托盘图标不显示，提醒照常以桌面通知发出。"));
  } else if (!haveService_) {
    SayOnce("bNoService", Q("桌面没有通知服务（org.freedesktop.Notifications）：提醒改以托盘气泡显示。"));
  }
  Refresh();
  if (icon_) icon_->show();
  timer_ = new QTimer(this);
  timer_->setInterval(60 * 1000);
  connect(timer_, &QTimer::timeout, this, &TMyDatesTray::Refresh);
  timer_->start();
  return tray;
}

void TMyDatesTray::Refresh() { RefreshFor(platform::BeijingDateTime()); }

void TMyDatesTray::RefreshFor(const DateTimeRec& now) {
  DateTimeRec today = now;
  today.hour = 12;
  today.minute = 0;
  const bool newDay = !(today == shownDay_);
  shownDay_ = today;
  if (newDay) {
    almanac::MomentRequest r;
    r.moment = today;
    r.placeName = "未知地";
    const almanac::AlmanacDay day = almanac::ComputeAlmanacDay(r, almanac::ReadDaySettings());
    search::MSearchDay search;
    std::string good, bad;
    search.DescribeDay(search::SolarDayRequest(today), good, bad);
    const QString lunarDay = Q(calendar::LunarDayName(day.lunarDate.day));
    toolTip_ = Q(calendar::FormatDate(today)) + Q(" 星期") + Q(calendar::WeekdayNames[day.weekday]) + "\n" + Q("农历") +
               Q(calendar::LunarMonthName(day.lunarDate.month, day.leapMonth)) + lunarDay + "\n" +
               Q(almanac::PillarName(day.pillars.year)) + Q("年 ") + Q(almanac::PillarName(day.pillars.month)) +
               Q("月 ") + Q(almanac::PillarName(day.pillars.day)) + Q("日") + "\n" + Q("宜：") +
               Activities(good, "今日宜：") + "\n" + Q("忌：") + Activities(bad, "今日忌：");
    for (const auto& m : [&] {
           std::vector<almanac::MyDate> dates;
           almanac::MyDatesRules rules;
           almanac::MyDatesFile().Load(dates, rules);
           MYiDateEx cal;
           std::vector<std::string> titles;
           for (const auto& o : almanac::OccurrencesBetween(dates, rules, today, today, cal))
             titles.push_back(almanac::OccurrenceTitle(dates[static_cast<size_t>(o.index)], o));
           return titles;
         }())
      toolTip_ += "\n" + Q("★ ") + Q(m);
    if (icon_) {
      icon_->setIcon(
          DayIcon(day.lunarDate.day == 1 ? Q(calendar::LunarMonthName(day.lunarDate.month, false)).left(2) : lunarDay));
      icon_->setToolTip(toolTip_);
    }
  }

  std::vector<almanac::MyDate> dates;
  almanac::MyDatesRules rules;
  if (!almanac::MyDatesFile().Load(dates, rules) || !rules.notify) return;
  MYiDateEx cal;
  almanac::ReminderLog log;
  for (const almanac::Reminder& due : almanac::RemindersOn(dates, rules, today, cal)) {
    if (log.Shown(due.key)) continue;
    const almanac::Occurrence& o = due.occurrence;
    const almanac::MyDate& d = dates[static_cast<size_t>(o.index)];
    const QString when = due.daysAhead == 0 ? Q("今天")
                                            : Q("%1天后，%2 星期%3")
                                                  .arg(due.daysAhead)
                                                  .arg(Q(calendar::FormatDate(o.solar)))
                                                  .arg(Q(calendar::WeekdayNames[(cal.WeekDay(o.solar) + 6) % 7]));
    const QString body = when + Q("，") + Q(almanac::OccurrenceDescription(d, o));
    if (Notify(Q("我的日子：") + Q(almanac::OccurrenceTitle(d, o)), body)) {
      ++sent_;
      log.MarkShown(due.key, today);
    }
  }
}

bool TMyDatesTray::Notify(const QString& title, const QString& body) {
  if (haveService_) {
    QDBusMessage m = QDBusMessage::createMethodCall(kService, kPath, kService, "Notify");
    QVariantMap hints;
    hints["urgency"] = QVariant::fromValue<uchar>(1);
    m << QString("kesu") << uint(0) << QString("kesu") << title << (bodyMarkup_ ? body.toHtmlEscaped() : body)
      << QStringList{"default", Q("打开")} << hints << int(-1);
    const QDBusReply<uint> reply = QDBusConnection::sessionBus().call(m, QDBus::Block, 5000);
    if (reply.isValid()) return true;
  }
  if (icon_ && QSystemTrayIcon::supportsMessages()) {
    icon_->showMessage(title, body, QSystemTrayIcon::Information, 0);
    return true;
  }
  return false;
}

void TMyDatesTray::NotificationClicked(uint, const QString& action) {
  if (action == "default") showToday_();
}

// Told once, not at every start: the note that it was said is kept with the
// reminders shown.
void TMyDatesTray::SayOnce(const char* key, const QString& text) {
  platform::IniFile f(platform::DataFile("reminded.ini"));
  if (f.ReadBool("notice", key, false)) return;
  std::fprintf(stderr, "kesu: %s\n", text.toUtf8().constData());
  auto* box = new QMessageBox(QMessageBox::Information, Q("我的日子"), text);
  box->setObjectName("MsgNoTray");
  box->setAttribute(Qt::WA_DeleteOnClose);
  // A note, not a window of the program: closing the main window still ends it.
  box->setAttribute(Qt::WA_QuitOnClose, false);
  box->open();
  f.WriteBool("notice", key, true);
  f.Save();
}

}  // namespace kesu::ui
