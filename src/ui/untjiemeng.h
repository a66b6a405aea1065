#pragma once
// TFrmJieMeng: "周公解梦", the dream readings by category: a category list at
// the top and the readings of the chosen category below. Shown modally from
// the main window; scaled by MUiFont when shown. The window can be resized.
#include <QDialog>

class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QShowEvent;

namespace kesu::almanac {
class AlmanacStrings;
}

namespace kesu::ui {

class MUiFont;

class TFrmJieMeng : public QDialog {
  Q_OBJECT

 public:
  // uiFont may be null: the window then keeps its design font and size.
  explicit TFrmJieMeng(MUiFont* uiFont, QWidget* parent = nullptr);

  // Another string table (tests); the built-in one by default.
  void SetStrings(const almanac::AlmanacStrings* strings) { strings_ = strings; }

  // The controls, named as the window's objects are.
  QFrame* Panel1 = nullptr;
  QLabel* Label1 = nullptr;
  QComboBox* ComboBox1 = nullptr;
  QListWidget* List1 = nullptr;

 public slots:
  // Lists the readings of the category selected in ComboBox1.
  void ComboBox1Click();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FormShow();

  MUiFont* uiFont_;
  const almanac::AlmanacStrings* strings_;
  bool shown_ = false;
};

}  // namespace kesu::ui
