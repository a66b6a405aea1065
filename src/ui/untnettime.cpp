#include "ui/untnettime.h"

#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPalette>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <algorithm>
#include <chrono>

#include "platform/sntp.h"
#include "platform/systime.h"
#include "ui/app.h"
#include "ui/fonts.h"
#include "ui/uifont.h"
#include "ui/widgets.h"

namespace kesu::ui {

namespace {

const QString kNoConnection = QStringLiteral("网络未连接！");
const QString kNetPrefix = QStringLiteral("网络北京时间：");
const QString kNoNetTime = QStringLiteral("无法获取网络时间！");
constexpr int kBeijingBias = -480;

QString WallText(std::int64_t wallSeconds) { return QString::fromStdString(platform::FormatWallSeconds(wallSeconds)); }

// "3天2小时5分7秒", the parts that are not zero ("0秒" for none).
QString DurationText(std::int64_t seconds) {
  const std::int64_t parts[4] = {seconds / 86400, seconds / 3600 % 24, seconds / 60 % 60, seconds % 60};
  const char* units[4] = {"天", "小时", "分", "秒"};
  QString text;
  for (int i = 0; i < 4; ++i) {
    if (parts[i] != 0) text += QString::number(parts[i]) + QString::fromUtf8(units[i]);
  }
  return text.isEmpty() ? QStringLiteral("0秒") : text;
}

QLabel* AddText(QWidget* parent, const char* name, const QRect& bounds, const QColor& color) {
  auto* text = new QLabel(parent);
  text->setObjectName(QString::fromLatin1(name));
  text->setGeometry(bounds);
  text->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  text->setLineWidth(1);
  QPalette p = text->palette();
  p.setColor(QPalette::WindowText, color);
  text->setPalette(p);
  return text;
}

QPushButton* AddButton(QWidget* parent, const char* name, const QString& caption, const QRect& bounds) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(bounds);
  return button;
}

}  // namespace

TFrmNetTime::TFrmNetTime(MUiFont* uiFont, QWidget* parent) : QDialog(parent), uiFont_(uiFont) {
  services.connected = platform::InternetConnected;
  services.netTime = [] { return platform::GetNetTime(platform::ReadNtpServer()); };
  services.localNow = platform::LocalWallSeconds;
  services.bias = platform::TimeZoneBiasMinutes;
  services.setZoneUtc8 = platform::SetZoneUtc8;
  services.setClock = platform::SetSystemClock;
  services.message = [this](const QString& text) { QMessageBox::information(this, QString::fromUtf8(kTitle), text); };
  services.confirm = [this](const QString& text, const QString& title) {
    return QMessageBox::warning(this, title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) ==
           QMessageBox::Yes;
  };
  services.monotonicMs = [] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  };
  services.buildDay = platform::BuildDateUnixSeconds;
  BuildControls();
}

TFrmNetTime::~TFrmNetTime() = default;

void TFrmNetTime::BuildControls() {
  setObjectName(QStringLiteral("FrmNetTime"));
  setWindowTitle(QStringLiteral("网络对时"));
  setFont(SongFont(16));
  setFixedSize(411, 154);

  TxtComputer = AddText(this, "TxtComputer", QRect(12, 14, 387, 26), Qt::black);
  TxtNet = AddText(this, "TxtNet", QRect(12, 52, 387, 26), Qt::red);
  BtoUpdate = AddButton(this, "BtoUpdate", QStringLiteral("刷新"), QRect(24, 100, 89, 33));
  Button1 = AddButton(this, "Button1", QStringLiteral("设置电脑时间"), QRect(137, 100, 137, 33));
  Button2 = AddButton(this, "Button2", QStringLiteral("返回"), QRect(298, 100, 89, 33));

  Timer = new QTimer(this);
  Timer->setObjectName(QStringLiteral("Timer"));
  Timer->setInterval(1000);

  connect(BtoUpdate, &QPushButton::clicked, this, &TFrmNetTime::RefreshTimes);
  connect(Button1, &QPushButton::clicked, this, &TFrmNetTime::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TFrmNetTime::Button2Click);
  connect(Timer, &QTimer::timeout, this, &TFrmNetTime::TimerTimer);

  CentreOnScreen(this);
}

QString TFrmNetTime::ComputerText(std::int64_t localTime, int bias) {
  return QStringLiteral("本地电脑时间：") + WallText(localTime) + QStringLiteral("，时区：") +
         QString::number(bias / 60);
}

QString TFrmNetTime::NetText(std::optional<std::int64_t> netTime) {
  return netTime ? kNetPrefix + WallText(*netTime) : kNoNetTime;
}

void TFrmNetTime::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Not when the window system shows it again (after minimising).
  if (!event->spontaneous()) FormShow();
}

void TFrmNetTime::FormShow() {
  if (uiFont_ && !scaled_) uiFont_->Apply(this);
  scaled_ = true;
  bias_ = services.bias();
  RefreshTimes();
}

void TFrmNetTime::RefreshTimes() {
  if (!services.connected()) services.message(kNoConnection);
  netTime_ = services.netTime();
  netReceivedMs_ = services.monotonicMs();
  TxtNet->setText(NetText(netTime_));
  localTime_ = services.localNow();
  TxtComputer->setText(ComputerText(localTime_, bias_));
  Timer->start();
}

void TFrmNetTime::TimerTimer() {
  // The times move on by the tick, not by reading the clocks again.
  if (netTime_) ++*netTime_;
  TxtNet->setText(NetText(netTime_));
  ++localTime_;
  TxtComputer->setText(ComputerText(localTime_, bias_));
}

void TFrmNetTime::Button1Click() {
  if (!netTime_) {
    services.message(kNoNetTime);
    return;
  }
  // The time shown, moved on by the time since it came (the ticks of the
  // window are only approximately seconds).
  const std::int64_t elapsed = std::max<std::int64_t>(0, services.monotonicMs() - netReceivedMs_) / 1000;
  const std::int64_t net = *netTime_ + elapsed;
  const std::int64_t unixSeconds = net - platform::kBeijingOffsetSeconds;
  if (!platform::PlausibleNetSeconds(unixSeconds, services.buildDay())) {
    services.message(QStringLiteral("网络时间") + WallText(net) +
                     QStringLiteral("不可信（早于本程序的编译日期或晚于2099年），没有设置电脑时间。"));
    return;
  }
  const int bias = services.bias();
  const bool changeZone = bias != kBeijingBias;
  // The computer's clock in UTC: UTC = local + bias.
  const std::int64_t difference = unixSeconds - (services.localNow() + 60LL * bias);
  QString question = QStringLiteral("确实要把当前电脑时间设置为网络北京时间吗？");
  if (changeZone) question += QStringLiteral("\n电脑的时区也将改为北京时间（UTC+8）。");
  if (difference > kClockBoundSeconds || difference < -kClockBoundSeconds) {
    question += QStringLiteral("\n注意：网络时间比电脑时间") +
                (difference > 0 ? QStringLiteral("快") : QStringLiteral("慢")) +
                DurationText(difference > 0 ? difference : -difference) + QStringLiteral("。");
  }
  if (!services.confirm(question, QStringLiteral("设置网络时间"))) return;
  // A refusal of either change leaves it undone, without a message.
  if (changeZone) services.setZoneUtc8();
  services.setClock(unixSeconds);
  netTime_ = net;
  netReceivedMs_ = services.monotonicMs();
  localTime_ = net;
}

void TFrmNetTime::Button2Click() { close(); }

}  // namespace kesu::ui
