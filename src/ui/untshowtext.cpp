#include "ui/widgets.h"
#include "ui/untshowtext.h"

#include <QFont>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "almanac/strings.h"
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
  Memo1->setPlainText(QString::fromStdString(almanac::WithLf(text.toStdString())));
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
  if (uiFont_) uiFont_->Apply(this);
  FitHeightToText();
  CentreOnScreen(this);
}

int TFrmShowText::TextHeight() const {
  const QFontMetrics fm(Memo1->font());
  const int lines = Memo1->document()->blockCount();
  const int margin = static_cast<int>(std::ceil(Memo1->document()->documentMargin()));
  return lines * fm.lineSpacing() + 2 * margin + 2 * Memo1->frameWidth() + 2;
}

void TFrmShowText::FitHeightToText() {
  // A table (the ages: 28 lines and more) opens tall enough to show whole
  // where the screen allows; the rest scrolls.
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const int frame = frameGeometry().height() - height();
  const int room = screen->availableGeometry().height() - std::max(frame, 40);
  const int wanted = std::min(TextHeight(), room);
  if (wanted > height()) resize(width(), wanted);
}

}  // namespace kesu::ui
