#include "ui/widgets.h"
#include "ui/app.h"
#include "ui/fonts.h"
#include "ui/untdeathplace.h"

#include <QComboBox>
#include <QFont>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QToolButton>

#include "almanac/strings.h"
#include "ui/clock.h"
#include "ui/uifont.h"

namespace kesu::ui {

namespace {

constexpr int kClientWidth = 451;
constexpr int kClientHeight = 539;

std::optional<QString> AskWithInputBox(QWidget* parent, const QString& caption, const QString& prompt) {
  bool ok = false;
  const QString text = QInputDialog::getText(parent, caption, prompt, QLineEdit::Normal, QString(), &ok);
  if (!ok) return std::nullopt;
  return text;
}

// The plain message of the program: its title, the text, OK.
void PlainMessage(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(kTitle), text, QMessageBox::Ok, parent);
  box.exec();
}

}  // namespace

TFrmDeathPlace::TFrmDeathPlace(MUiFont* uiFont, QWidget* parent, DateClock clock)
    : QDialog(parent),
      askText(AskWithInputBox),
      showMessage(PlainMessage),
      clock_(clock ? std::move(clock) : DateClock([] { return SystemNow().moment; })) {
  setObjectName(QStringLiteral("FrmDeathPlace"));
  setWindowTitle(QStringLiteral("仙命座山"));
  setFont(SongFont(16));
  setFixedSize(kClientWidth, kClientHeight);

  MeoShow = new QPlainTextEdit(this);
  MeoShow->setObjectName(QStringLiteral("MeoShow"));
  MeoShow->setGeometry(8, 8, 433, 441);
  MeoShow->setFont(SongFont(16));
  MeoShow->setReadOnly(true);
  MeoShow->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

  // Two rows under the text: the person, then the mountain; the buttons at
  // the right.
  EdtNumLabel = new QLabel(QStringLiteral("仙命生年(年龄)"), this);
  EdtNumLabel->setObjectName(QStringLiteral("EdtNumLabel"));
  EdtNumLabel->setGeometry(8, 458, 114, 28);
  EdtNumLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  EdtNum = new QLineEdit(QStringLiteral("85"), this);
  EdtNum->setObjectName(QStringLiteral("EdtNum"));
  EdtNum->setGeometry(126, 458, 64, 28);
  EdtNum->setMaxLength(4);
  EdtNumLabel->setBuddy(EdtNum);

  Label1 = new QLabel(QStringLiteral("墓地座山 "), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(8, 498, 114, 28);
  Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  CboZuo = new QComboBox(this);
  CboZuo->setObjectName(QStringLiteral("CboZuo"));
  CboZuo->setGeometry(126, 498, 124, 28);
  CboZuo->setMaxVisibleItems(30);
  for (const std::string& item : almanac::MountainItems()) CboZuo->addItem(QString::fromStdString(item));
  CboZuo->setCurrentIndex(0);
  Label1->setBuddy(CboZuo);

  SpeedButton1 = new QToolButton(this);
  SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
  SpeedButton1->setText(QStringLiteral("分"));
  SpeedButton1->setToolTip(QStringLiteral("输入周天度求分金"));
  SpeedButton1->setGeometry(254, 498, 28, 28);

  BtnCalc = new QPushButton(QStringLiteral("测算"), this);
  BtnCalc->setObjectName(QStringLiteral("BtnCalc"));
  BtnCalc->setGeometry(292, 475, 72, 34);
  BtnCalc->setDefault(true);

  BitBtn2 = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("返回"), this);
  BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
  BitBtn2->setGeometry(370, 475, 72, 34);

  connect(BtnCalc, &QPushButton::clicked, this, &TFrmDeathPlace::BtnCalcClick);
  connect(SpeedButton1, &QToolButton::clicked, this, &TFrmDeathPlace::SpeedButton1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  // Only the user's picks: the bearing selects its item from code.
  connect(CboZuo, &QComboBox::activated, this, &TFrmDeathPlace::CboZuoChange);

  if (uiFont) uiFont->Apply(this);
  CentreOnScreen(this);
}

void TFrmDeathPlace::CboZuoChange(int index) {
  if (almanac::ChoiceOfItem(index)) fenJin_.reset();
}

void TFrmDeathPlace::SpeedButton1Click() {
  std::optional<float> bearing;
  while (!bearing) {
    const std::optional<QString> typed =
        askText(this, QStringLiteral("输入周天度求分金、座山"), QStringLiteral("输入周天度(度-分)      "));
    if (!typed) return;
    bearing = almanac::ParseBearing(typed->toStdString());
    if (!bearing) showMessage(this, QString::fromUtf8(almanac::kBearingMessage));
  }
  fenJin_ = almanac::BearingFenJin(*bearing);
  CboZuo->setCurrentIndex(almanac::ItemOfChoice(almanac::BearingChoice(*bearing)));
  BtnCalcClick();
}

void TFrmDeathPlace::BtnCalcClick() {
  almanac::DeathPlaceRequest r;
  r.person = EdtNum->text().toStdString();
  r.item = CboZuo->currentIndex();
  r.fenJin = fenJin_;
  r.currentYear = almanac::AlmanacYear(calendar_, clock_());
  const almanac::DeathPlaceResult result = almanac::ComputeDeathPlace(r);
  if (result.refusal != almanac::DeathPlaceRefusal::None) {
    showMessage(this, QString::fromStdString(result.message));
    if (result.refusal == almanac::DeathPlaceRefusal::Person) EdtNum->setFocus();
    return;
  }
  MeoShow->setPlainText(QString::fromStdString(almanac::WithLf(result.text)));
}

}  // namespace kesu::ui
