#include "ui/widgets.h"
#include "ui/untshowtext.h"

#include <QFont>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

#include "ui/fonts.h"
#include "ui/uifont.h"

namespace kesu::ui {

namespace {

constexpr int kClientWidth = 740;
constexpr int kClientHeight = 553;


}  // namespace

TFrmShowText::TFrmShowText(MUiFont* uiFont, QWidget* parent) : QDialog(parent), uiFont_(uiFont) {
  setObjectName(QStringLiteral("FrmShowText"));
  setWindowTitle(QStringLiteral("年龄、干支、年份对照"));
  // A single border that can still be maximised: Qt has no border that allows
  // the one without the other, so the size is left free and the text box
  // follows it.
  setWindowFlag(Qt::WindowMaximizeButtonHint);
  // The texts shown here are tables lined up with spaces.
  setFont(FixedSongFont(19));
  resize(kClientWidth, kClientHeight);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  layout->addWidget(Memo1);

  CentreOnScreen(this);
}

void TFrmShowText::SetText(const QString& text) {
  QString plain = text;
  plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  Memo1->setPlainText(plain);
}

QString TFrmShowText::Text() const { return Memo1->toPlainText(); }

void TFrmShowText::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Once: a window restored from the task bar is shown again, not opened.
  if (shown_) return;
  shown_ = true;
  FormShow();
}

void TFrmShowText::FormShow() {
  // Scaling changes the size; the window still opens in the screen's centre.
  if (uiFont_ && uiFont_->Apply(this)) CentreOnScreen(this);
}

}  // namespace kesu::ui
