#include "ui/untnettime.h"

#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPalette>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>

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

QString WallText(std::int64_t wallSeconds) {
  return QString::fromStdString(platform::FormatWallSeconds(wallSeconds));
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
  services.message = [this](const QString& text) {
    QMessageBox::information(this, QString::fromUtf8(kTitle), text);
  };
  services.confirm = [this](const QString& text, const QString& title) {
    return QMessageBox::warning(this, title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) ==
           QMessageBox::Yes;
  };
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
  if (!services.confirm(QStringLiteral("确实要把当前电脑时间设置为网络北京时间吗？"), QStringLiteral("设置网络时间"))) {
    return;
  }
  // A refusal of either change leaves it undone, without a message.
  if (services.bias() != kBeijingBias) services.setZoneUtc8();
  if (const auto net = services.netTime()) {
    netTime_ = net;
    localTime_ = *net;
    services.setClock(*net - platform::kBeijingOffsetSeconds);
  } else {
    services.message(kNoNetTime);
  }
}

void TFrmNetTime::Button2Click() { close(); }

}  // namespace kesu::ui
