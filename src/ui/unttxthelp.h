#pragma once
// TFrmTxtHelp: the help window "软件帮助". One page, "使用说明", with a
// read-only text: what the program is and how it installs on Linux, short
// introductions to date selection (择吉) and meridian flow (子午流注), and the
// usage notes. The text belongs to the window; nothing is read from files.
// Made for each use and shown modally; scaled by MUiFont when first shown.
#include <QDialog>
#include <QString>

class QPlainTextEdit;
class QShowEvent;
class QTabWidget;
class QWidget;

namespace kesu::ui {

class MUiFont;

class TFrmTxtHelp : public QDialog {
  Q_OBJECT

 public:
  // uiFont may be null: the window then keeps its design font and size.
  explicit TFrmTxtHelp(MUiFont* uiFont, QWidget* parent = nullptr);

  // The text of the page "使用说明".
  static QString UsageText();

  // The controls, named as the window's objects are.
  QTabWidget* PageControl1 = nullptr;
  QWidget* TabSheet1 = nullptr;
  QPlainTextEdit* Memo1 = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FormShow();

  MUiFont* uiFont_;
  bool shown_ = false;
};

}  // namespace kesu::ui
