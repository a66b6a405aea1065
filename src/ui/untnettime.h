#pragma once
// TFrmNetTime: the window "网络对时". Asks the time server of set.ini for the
// time and shows it as Beijing time (UTC+8) beside the computer's clock and
// time zone, both ticking once a second; "设置电脑时间" sets the computer's
// clock (and its zone to UTC+8) where the system allows it. Made for each use
// and shown modally (exec()).
//
// The clock is set to the time the user saw and confirmed, carried forward by
// the monotonic time since it came, never to the answer of a query the user
// did not see; only to a plausible time (PlausibleNetSeconds); and, when it
// lies more than kClockBoundSeconds from the computer's clock, only after a
// confirmation that shows the difference. The zone is changed only together
// with the clock, after the confirmation, which says so.
//
// A query holds the window for at most the send and the receive timeouts
// (2 × 3000 ms), also when the server's name does not resolve.
#include <QDialog>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QShowEvent;
class QTimer;

namespace kesu::ui {

class MUiFont;

class TFrmNetTime : public QDialog {
  Q_OBJECT

 public:
  // What the window asks of the computer and the network. The window starts
  // with the real ones; tests replace some.
  struct Services {
    std::function<bool()> connected;                                         // a network interface is up
    std::function<std::optional<std::int64_t>()> netTime;                    // network Beijing time, wall seconds
    std::function<std::int64_t()> localNow;                                  // the local clock, wall seconds
    std::function<int()> bias;                                               // minutes, UTC = local + bias
    std::function<bool()> setZoneUtc8;                                       // false when refused
    std::function<bool(std::int64_t unixSeconds)> setClock;                  // false when refused
    std::function<void(const QString& text)> message;                        // an information box
    std::function<bool(const QString& text, const QString& title)> confirm;  // a warning box, Yes/No
    std::function<std::int64_t()> monotonicMs;                               // a steady clock, milliseconds
    std::function<std::int64_t()> buildDay;                                  // Unix seconds, see BuildDateUnixSeconds
  };

  // How far the network time may lie from the computer's clock before the
  // confirmation shows the difference.
  static constexpr std::int64_t kClockBoundSeconds = 600;

  // uiFont scales the window when it is shown; null leaves it as designed.
  explicit TFrmNetTime(MUiFont* uiFont, QWidget* parent = nullptr);
  ~TFrmNetTime() override;

  Services services;

  // The controls, named as the window's objects are.
  QLabel* TxtComputer = nullptr;
  QLabel* TxtNet = nullptr;
  QPushButton* BtoUpdate = nullptr;
  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;
  QTimer* Timer = nullptr;

  // The window's state: the network Beijing time (none when it could not be
  // had) and the local time as shown, in wall seconds; the zone's bias.
  std::optional<std::int64_t> NetTime() const { return netTime_; }
  std::int64_t LocalTime() const { return localTime_; }
  int Bias() const { return bias_; }

  // "本地电脑时间：<time>，时区：<bias / 60>" (UTC+8 shows -8).
  static QString ComputerText(std::int64_t localTime, int bias);
  // "网络北京时间：<time>", or "无法获取网络时间！" without a time.
  static QString NetText(std::optional<std::int64_t> netTime);

 public slots:
  void FormShow();
  void RefreshTimes();
  void TimerTimer();
  void Button1Click();
  void Button2Click();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void BuildControls();

  MUiFont* uiFont_;
  bool scaled_ = false;  // the font step is applied once, however often shown
  std::optional<std::int64_t> netTime_;
  std::int64_t netReceivedMs_ = 0;  // monotonicMs when netTime_ came
  std::int64_t localTime_ = 0;
  int bias_ = 0;
};

}  // namespace kesu::ui
