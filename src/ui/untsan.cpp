#include "ui/widgets.h"
#include "ui/fonts.h"
#include "ui/untsan.h"

#include <QComboBox>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QScreen>
#include <QShowEvent>

#include "almanac/readings.h"
#include "almanac/strings.h"
#include "ui/uifont.h"

namespace kesu::ui {

namespace {

constexpr int kClientWidth = 372;
constexpr int kClientHeight = 351;

}  // namespace

TFrmSan::TFrmSan(MUiFont* uiFont, QWidget* parent) : QDialog(parent), uiFont_(uiFont), sdang_(almanac::SdangText()) {
  setObjectName(QStringLiteral("FrmSan"));
  setWindowTitle(QStringLiteral("三元五腊圣诞日期"));
  setFont(SongFont(14));
  setFixedSize(kClientWidth, kClientHeight);

  Label1 = new QLabel(QStringLiteral("农历月份"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(8, 2, 76, 27);
  Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  QPalette blue = Label1->palette();
  blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
  Label1->setPalette(blue);

  CboxMonth = new QComboBox(this);
  CboxMonth->setObjectName(QStringLiteral("CboxMonth"));
  CboxMonth->setGeometry(88, 2, 281, 27);

  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setGeometry(2, 32, 369, 318);
  Memo1->setFont(SongFont(16));
  Memo1->setReadOnly(true);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

  // Only the user's choice changes the month; filling the list does not.
  connect(CboxMonth, &QComboBox::activated, this, [this] { CboxMonthChange(); });

  CentreOnScreen(this);
}

void TFrmSan::SetStartMonth(int month) { startMonth_ = month >= 1 && month <= 12 ? month : 6; }

void TFrmSan::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Once: a window restored from the task bar is shown again, not opened.
  if (shown_) return;
  shown_ = true;
  FormShow();
}

void TFrmSan::FormShow() {
  // Scaling changes the size; the window still opens in the screen's centre.
  if (uiFont_ && uiFont_->Apply(this)) CentreOnScreen(this);
  CboxMonth->clear();
  for (const std::string& item : almanac::SanMonthItems()) CboxMonth->addItem(QString::fromStdString(item));
  CboxMonth->setCurrentIndex(startMonth_ - 1);
  CboxMonthChange();
}

void TFrmSan::CboxMonthChange() {
  const int k = CboxMonth->currentIndex();
  if (k < 0) return;
  Memo1->setPlainText(QString::fromStdString(almanac::WithLf(almanac::SanMonthText(sdang_, k + 1))));
}

}  // namespace kesu::ui
