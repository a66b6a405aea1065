#pragma once
// TFrmSelEvent: "选择要查找的事宜", the list of every activity name of the
// day table to tick instead of typing them into the search window. "选定"
// accepts the ticked names (at most 46 GBK bytes with their spaces), "返回"
// closes without a selection. The names the day table does not rate are grey
// and italic, and each name's hint gives its status and basis. Made for each use, shown modally; scaled by the
// interface font when made.
#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QWidget;

namespace kesu::ui {

class MUiFont;

class TFrmSelEvent : public QDialog {
  Q_OBJECT

 public:
  explicit TFrmSelEvent(MUiFont* uiFont, QWidget* parent = nullptr);

  // The ticked names in list order, each followed by one space; set by "选定".
  const QString& Selection() const { return selection_; }

  // The controls, named as the window's objects are.
  QListWidget* ChkEvent = nullptr;
  QWidget* Panel1 = nullptr;
  QCheckBox* ChkAll = nullptr;
  QLabel* LblUnrated = nullptr;
  QPushButton* BitBtn1 = nullptr;
  QPushButton* BitBtn2 = nullptr;

 public slots:
  void ChkAllClick();
  void BitBtn1Click();

 private:
  void BuildControls();
  void FormCreate(MUiFont* uiFont);
  void LayOutList();

  QString selection_;
};

}  // namespace kesu::ui
