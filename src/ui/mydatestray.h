#pragma once
// TMyDatesTray: the program in the desktop's tray and its reminders of the
// user's dates. The icon shows today's lunar day; its tooltip the lunar date,
// the four pillars and what the day suits and avoids; a click shows the day
// page of today. While the program runs, each date due today (or on the day
// it wants a reminder ahead of) is announced once per date and day through
// the desktop's notification service (org.freedesktop.Notifications over
// D-Bus: it works with or without a tray, keeps the message in the desktop's
// history and lets a click on it open the day page); without that service the
// tray's own balloon carries it. What was shown is kept in reminded.ini, so a
// restart does not repeat it. A desktop without a tray or a notification
// service is told about once and the program goes on without them.
#include <QObject>
#include <QString>
#include <functional>

#include "astro/datetimerec.h"

class QSystemTrayIcon;
class QTimer;

namespace kesu::ui {

class TMyDatesTray : public QObject {
  Q_OBJECT

 public:
  // showToday: bring the main window up on today's day page; openMyDates:
  // the 我的日子 window; quit: end the program.
  TMyDatesTray(std::function<void()> showToday, std::function<void()> openMyDates, QObject* parent = nullptr);
  ~TMyDatesTray() override;

  // Shows the icon where there is a tray, checks the reminders now and then
  // every minute. False when there is no tray (the caller then shows its window).
  bool Start();
  // The day's icon and tooltip, and the reminders due (today in Beijing time).
  void Refresh();
  void RefreshFor(const DateTimeRec& today);

  QSystemTrayIcon* Icon() const { return icon_; }
  QString ToolTip() const { return toolTip_; }
  // The reminders sent since the start (tests and the status of the window).
  int Sent() const { return sent_; }

 private:
  bool Notify(const QString& title, const QString& body);
  void SayOnce(const char* key, const QString& text);

 private slots:
  void NotificationClicked(uint id, const QString& action);

 private:
  std::function<void()> showToday_;
  std::function<void()> openMyDates_;
  QSystemTrayIcon* icon_ = nullptr;
  QTimer* timer_ = nullptr;
  QString toolTip_;
  DateTimeRec shownDay_{};
  int sent_ = 0;
  bool haveService_ = false;
  bool bodyMarkup_ = false;
};

}  // namespace kesu::ui
