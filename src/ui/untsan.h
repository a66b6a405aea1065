#pragma once
// TFrmSan: "三元五腊圣诞日期", the deity birthdays and festivals of one lunar
// month from the SDANG text. The main window sets the month to show first
// (its moment's lunar month) and shows it modally; the month list picks
// another. Scaled by MUiFont when shown.
#include <QDialog>
#include <string>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QShowEvent;

namespace kesu::ui {

class MUiFont;

class TFrmSan : public QDialog {
  Q_OBJECT

 public:
  // uiFont may be null: the window then keeps its design font and size.
  explicit TFrmSan(MUiFont* uiFont, QWidget* parent = nullptr);

  // The lunar month 1..12 shown first; any other value shows 六月.
  void SetStartMonth(int month);
  int StartMonth() const { return startMonth_; }

  // Another SDANG text (tests); the built-in one by default.
  void SetSdang(std::string text) { sdang_ = std::move(text); }

  // The controls, named as the window's objects are.
  QLabel* Label1 = nullptr;
  QComboBox* CboxMonth = nullptr;
  QPlainTextEdit* Memo1 = nullptr;

 public slots:
  // Shows the section of the month selected in CboxMonth.
  void CboxMonthChange();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FormShow();

  MUiFont* uiFont_;
  std::string sdang_;
  int startMonth_ = 6;
  bool shown_ = false;
};

}  // namespace kesu::ui
