#pragma once
// TFrmShowText: a plain text window, "年龄、干支、年份对照". The main window
// fills it with the age table (CKesus::AgeTable) before showing it. The text
// can be edited; the edits go with the window. Made for each use and shown
// modally; scaled by MUiFont when first shown.
#include <QDialog>
#include <QString>

class QPlainTextEdit;
class QShowEvent;
class QWidget;

namespace kesu::ui {

class MUiFont;

class TFrmShowText : public QDialog {
  Q_OBJECT

 public:
  // uiFont may be null: the window then keeps its design font and size.
  explicit TFrmShowText(MUiFont* uiFont, QWidget* parent = nullptr);

  // Memo1's text. Line ends may be "\r\n", as the almanac writes them.
  void SetText(const QString& text);
  QString Text() const;
  // The height the text box needs to show every line of the text.
  int TextHeight() const;

  // The control, named as the window's object is.
  QPlainTextEdit* Memo1 = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FormShow();
  void FitHeightToText();

  MUiFont* uiFont_;
  bool shown_ = false;
};

}  // namespace kesu::ui
