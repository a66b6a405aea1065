#pragma once
// TFrmDeathPlace: "仙命座山", the seat mountain of a grave for a deceased
// person given a birth year or an age, optionally from a compass bearing with
// its 分金. "测算" computes; "分" asks for a bearing, selects its mountain and
// computes. The computation itself is almanac::ComputeDeathPlace. Shown
// modally from the main window; scaled by MUiFont when created.
#include <QDialog>
#include <QString>
#include <functional>
#include <optional>

#include "almanac/mountains.h"
#include "astro/datetimerec.h"
#include "calendar/yidateex.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace kesu::ui {

class MUiFont;

class TFrmDeathPlace : public QDialog {
  Q_OBJECT

 public:
  // The local date and time now.
  using DateClock = std::function<DateTimeRec()>;
  // A line of text asked for; nullopt when the user cancels.
  using AskText = std::function<std::optional<QString>(QWidget* parent, const QString& caption, const QString& prompt)>;
  // A message with an OK button.
  using ShowMessage = std::function<void(QWidget* parent, const QString& text)>;

  // uiFont may be null: the window then keeps its design font and size.
  // clock gives the current year (none: the computer's clock).
  explicit TFrmDeathPlace(MUiFont* uiFont, QWidget* parent = nullptr, DateClock clock = {});

  // The input box and the message box the window uses; tests replace them.
  AskText askText;
  ShowMessage showMessage;

  // The 分金 of the last bearing, kept until a mountain is picked by hand.
  const std::optional<almanac::FenJin>& FenJin() const { return fenJin_; }

  // The controls, named as the window's objects are.
  QPlainTextEdit* MeoShow = nullptr;
  QLabel* EdtNumLabel = nullptr;
  QLineEdit* EdtNum = nullptr;
  QLabel* Label1 = nullptr;
  QComboBox* CboZuo = nullptr;
  QToolButton* SpeedButton1 = nullptr;
  QPushButton* BtnCalc = nullptr;
  QPushButton* BitBtn2 = nullptr;

 public slots:
  // "测算": checks the person and the mountain item, then shows the text.
  void BtnCalcClick();
  // "分": asks for a bearing until one is valid or the user cancels.
  void SpeedButton1Click();
  // The user picked an item of CboZuo.
  void CboZuoChange(int index);

 private:
  DateClock clock_;
  MYiDateEx calendar_;  // for the current year's 立春
  std::optional<almanac::FenJin> fenJin_;
};

}  // namespace kesu::ui
