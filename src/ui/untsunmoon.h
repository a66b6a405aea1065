#pragma once
// TFrmSunMoon: the window "日月出没". For the date and place on display it
// lists sunrise and sunset, the civil, nautical and astronomical twilights,
// moonrise and moonset and the Moon's lit fraction, in the time scale chosen
// in its radio group (北京时间, 真太阳时, 地方时). Made for each use, shown
// modally; scaled by the interface font when shown.
#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QPushButton;
class QTextEdit;
class QWidget;

namespace kesu::almanac {
class CKesus;
}

namespace kesu::ui {

class MUiFont;

class TFrmSunMoon : public QDialog {
  Q_OBJECT

 public:
  // Reads the times, place and date of the main window's almanac (not owned;
  // it outlives the window); the font may be null.
  TFrmSunMoon(almanac::CKesus& almanac, MUiFont* uiFont, QWidget* parent = nullptr);

  // RdoDate's item index: 0 北京时间, 1 真太阳时, 2 地方时. Choosing an item
  // fills the text for it at once, as a click does.
  int DateIndex() const;
  void SetDateIndex(int index);

  // Fills Memo1 with the text for a display index (an index outside 0..2
  // counts as 0).
  void ShowSunMoon(int index);

  // The controls, named as the window's objects are.
  QTextEdit* Memo1 = nullptr;
  QWidget* Panel1 = nullptr;
  QGroupBox* RdoDate = nullptr;
  QButtonGroup* RdoDateItems = nullptr;
  QPushButton* BitBtn1 = nullptr;

 public slots:
  void RdoDateClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void BuildControls();
  void FormShow();

  almanac::CKesus& almanac_;
  MUiFont* uiFont_;
  bool shown_ = false;
};

}  // namespace kesu::ui
