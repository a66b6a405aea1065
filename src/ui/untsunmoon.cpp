#include "ui/untsunmoon.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include "almanac/strings.h"
#include "almanac/sunmoontext.h"
#include "ui/fonts.h"
#include "ui/statictext.h"
#include "ui/uifont.h"
#include "ui/widgets.h"

namespace kesu::ui {

namespace {

constexpr int kClientWidth = 399;
constexpr int kClientHeight = 298;
constexpr int kPanelHeight = 68;

// The text with the compact line step the Song faces had, and half a line for
// the blank lines between the pairs, so that all of it shows without scrolling.
void SetCompactText(QTextEdit* memo, const QString& text) {
  memo->setPlainText(text);
  const int step = CompactLineStep(memo->font());
  QTextCursor cursor(memo->document());
  for (QTextBlock b = memo->document()->begin(); b.isValid(); b = b.next()) {
    cursor.setPosition(b.position());
    QTextBlockFormat format = b.blockFormat();
    format.setLineHeight(b.text().isEmpty() ? step / 2 : step, QTextBlockFormat::FixedHeight);
    cursor.setBlockFormat(format);
  }
  memo->moveCursor(QTextCursor::Start);
}

}  // namespace

TFrmSunMoon::TFrmSunMoon(almanac::CKesus& almanac, MUiFont* uiFont, QWidget* parent)
    : QDialog(parent), almanac_(almanac), uiFont_(uiFont) {
  BuildControls();
}

void TFrmSunMoon::BuildControls() {
  setObjectName(QStringLiteral("FrmSunMoon"));
  setWindowTitle(QStringLiteral("日月出没"));
  setFont(SongFont(14));
  setFixedSize(kClientWidth, kClientHeight);

  Memo1 = new QTextEdit(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setAcceptRichText(false);
  Memo1->setReadOnly(true);
  Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  Memo1->setGeometry(0, 0, kClientWidth, kClientHeight - kPanelHeight);

  Panel1 = new QWidget(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setGeometry(0, kClientHeight - kPanelHeight, kClientWidth, kPanelHeight);

  RdoDate = new QGroupBox(QStringLiteral("显示时间"), Panel1);
  RdoDate->setObjectName(QStringLiteral("RdoDate"));
  RdoDate->setGeometry(8, 2, 281, 60);
  RdoDateItems = new QButtonGroup(RdoDate);
  RdoDateItems->setObjectName(QStringLiteral("RdoDateItems"));
  // Three columns below the caption line.
  const int column = (RdoDate->width() - 16) / almanac::kSunMoonScaleCount;
  for (int i = 0; i < almanac::kSunMoonScaleCount; ++i) {
    auto* item = new QRadioButton(QString::fromUtf8(almanac::kSunMoonScaleNames[i]), RdoDate);
    item->setObjectName(QStringLiteral("RdoDate_%1").arg(i));
    item->setGeometry(8 + i * column, 26, column, 24);
    RdoDateItems->addButton(item, i);
  }
  RdoDateItems->button(0)->setChecked(true);
  connect(RdoDateItems, &QButtonGroup::idToggled, this, [this](int, bool checked) {
    if (checked) RdoDateClick();
  });

  BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("返回"), Panel1);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn1->setGeometry(304, 14, 81, 41);
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);

  CentreOnScreen(this);
}

int TFrmSunMoon::DateIndex() const { return RdoDateItems->checkedId(); }

void TFrmSunMoon::SetDateIndex(int index) {
  if (index < 0 || index >= almanac::kSunMoonScaleCount) return;
  RdoDateItems->button(index)->setChecked(true);
}

void TFrmSunMoon::ShowSunMoon(int index) {
  const std::string text = almanac::SunMoonText(almanac_, index);
  SetCompactText(Memo1, QString::fromStdString(almanac::WithLf(text)));
}

void TFrmSunMoon::RdoDateClick() { ShowSunMoon(DateIndex()); }

void TFrmSunMoon::showEvent(QShowEvent* event) {
  if (!shown_) {
    shown_ = true;
    FormShow();
  }
  QDialog::showEvent(event);
}

void TFrmSunMoon::FormShow() {
  if (uiFont_ == nullptr || !uiFont_->Apply(this)) return;
  // The text's line step follows the new font; the window stays centred.
  ShowSunMoon(DateIndex());
  CentreOnScreen(this);
}

}  // namespace kesu::ui
