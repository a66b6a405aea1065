#include "ui/untset.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <algorithm>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>

#include "platform/paths.h"
#include "ui/fonts.h"
#include "ui/uifont.h"
#include "ui/widgets.h"

namespace kesu::ui {

namespace {

const char* const kSection = "set";
constexpr int kSteps = MUiFont::kStepLimit;  // the list offers -10 .. +10
constexpr int kDefaultIndex = kSteps;        // "0(默认)"
const QString kRecommended = QStringLiteral("(推荐)");

// Lays the items of a radio group out as the Windows radio group did: one
// column, equal rows below the caption line of a 14-pixel font.
void ArrangeItems(QGroupBox* group, const QList<QRadioButton*>& items) {
  constexpr int kTextHeight = 14;
  const int count = static_cast<int>(items.size());
  // Below the caption line as this style draws it (its frame line may sit
  // lower than the Windows one), so no item lies on the frame.
  const int caption = std::max(kTextHeight, group->contentsRect().top());
  const int free = group->height() - caption - 5;
  const int rowHeight = free / count;
  const int top = caption + 1 + (free % count) / 2;
  for (int i = 0; i < count; ++i) items[i]->setGeometry(8, top + i * rowHeight, group->width() - 10, rowHeight);
}

// A radio group with the given items, their ids being their indexes.
QButtonGroup* AddRadioGroup(QGroupBox* group, const QString& name, const QStringList& captions) {
  auto* buttons = new QButtonGroup(group);
  buttons->setObjectName(name + QStringLiteral("Items"));
  QList<QRadioButton*> items;
  for (int i = 0; i < captions.size(); ++i) {
    auto* item = new QRadioButton(captions[i], group);
    item->setObjectName(QStringLiteral("%1_%2").arg(name).arg(i));
    buttons->addButton(item, i);
    items.append(item);
  }
  ArrangeItems(group, items);
  return buttons;
}

// Selects an item as the Windows radio group did: an index past the end
// selects the last item, one below 0 selects none.
void SetItemIndex(QButtonGroup* buttons, int index) {
  const int count = static_cast<int>(buttons->buttons().size());
  if (index >= count) index = count - 1;
  if (index < 0) {
    buttons->setExclusive(false);
    for (QAbstractButton* b : buttons->buttons()) b->setChecked(false);
    buttons->setExclusive(true);
    return;
  }
  buttons->button(index)->setChecked(true);
}

}  // namespace

TFrmSet::TFrmSet(QWidget* parent) : TFrmSet(std::optional<int>(), parent) {}

TFrmSet::TFrmSet(int recommendedStep, QWidget* parent) : TFrmSet(std::optional<int>(recommendedStep), parent) {}

TFrmSet::TFrmSet(std::optional<int> recommendedStep, QWidget* parent) : QDialog(parent) {
  BuildControls();
  FormCreate(recommendedStep);
}

TFrmSet::~TFrmSet() = default;

void TFrmSet::BuildControls() {
  setObjectName(QStringLiteral("FrmSet"));
  setWindowTitle(QStringLiteral("软件设置"));
  setFont(SongFont(14));
  setFixedSize(314, 241);

  GroupBox3 = new QGroupBox(QStringLiteral("界面字体(需重启) "), this);
  GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
  GroupBox3->setGeometry(8, 8, 185, 97);

  ChkMenuSize = new QCheckBox(QStringLiteral("同时更改菜单字体 "), GroupBox3);
  ChkMenuSize->setObjectName(QStringLiteral("ChkMenuSize"));
  ChkMenuSize->setGeometry(8, 28, 140, 17);

  CboUiSize = new QComboBox(GroupBox3);
  CboUiSize->setObjectName(QStringLiteral("CboUiSize"));
  CboUiSize->setGeometry(8, 59, 169, 22);
  CboUiSize->setEditable(true);
  CboUiSize->setInsertPolicy(QComboBox::NoInsert);  // a typed step is saved, not listed
  CboUiSize->setMaxVisibleItems(15);

  RdoStart = new QGroupBox(QStringLiteral("启动显示时间"), this);
  RdoStart->setObjectName(QStringLiteral("RdoStart"));
  RdoStart->setGeometry(8, 112, 185, 73);
  RdoStartItems =
      AddRadioGroup(RdoStart, QStringLiteral("RdoStart"), {QStringLiteral("当前时间"), QStringLiteral("上次退出时间")});

  RdoDayStar = new QGroupBox(QStringLiteral("日九星计算"), this);
  RdoDayStar->setObjectName(QStringLiteral("RdoDayStar"));
  RdoDayStar->setGeometry(208, 16, 97, 169);
  RdoDayStarItems =
      AddRadioGroup(RdoDayStar, QStringLiteral("RdoDayStar"), {QStringLiteral("节气起算"), QStringLiteral("三元甲子")});

  BtnSet = new QPushButton(style()->standardIcon(QStyle::SP_DialogYesButton), QStringLiteral("保存"), this);
  BtnSet->setObjectName(QStringLiteral("BtnSet"));
  BtnSet->setGeometry(80, 192, 89, 41);
  BtnSet->setDefault(true);

  BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("返回"), this);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn1->setGeometry(192, 192, 81, 41);

  // "保存" saves and then closes, "返回" only closes: the buttons' kinds.
  connect(BtnSet, &QPushButton::clicked, this, [this] {
    BtnSetClick();
    accept();
  });
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
  connect(this, &QDialog::finished, this, [this] { FormClose(); });

  CentreOnScreen(this);
}

QStringList TFrmSet::UiSizeItems(int recommended) {
  QStringList items;
  for (int i = kSteps; i >= 1; --i) items.append(QStringLiteral("+%1").arg(i));
  items.append(QStringLiteral("0(默认)"));
  for (int i = -1; i >= -kSteps; --i) items.append(QString::number(i));
  if (recommended >= -kSteps && recommended <= kSteps) {
    items[kDefaultIndex - recommended] += kRecommended;
  } else {
    items.append(QString::number(recommended) + kRecommended);
  }
  return items;
}

int TFrmSet::UiSizeValue(const QString& text) {
  static const QRegularExpression number(QStringLiteral("^[+-]?[0-9]+$"));
  QString t = text;
  if (const qsizetype open = t.indexOf(QLatin1Char('(')); open > 0) t.truncate(open);
  t = t.trimmed();
  if (!number.match(t).hasMatch()) return 0;
  bool ok = false;
  const int value = t.toInt(&ok);
  return ok ? value : 0;
}

void TFrmSet::FormCreate(std::optional<int> recommendedStep) {
  setFile_ = std::make_unique<platform::IniFile>(platform::DataFile("set.ini"));
  SetItemIndex(RdoStartItems, setFile_->ReadInteger(kSection, "iStartDate", 0));
  SetItemIndex(RdoDayStarItems, setFile_->ReadInteger(kSection, "iDayStar", 0));

  recommended_ = recommendedStep ? *recommendedStep : MUiFont::RecommendedStep(this);
  CboUiSize->addItems(UiSizeItems(recommended_));

  // As the program applies it.
  const int s = MUiFont::ClampStep(setFile_->ReadInteger(kSection, "iFontSizeVar", 0), recommended_);
  int chosen = -1;
  for (int i = 0; i < CboUiSize->count() && chosen < 0; ++i) {
    if (UiSizeValue(CboUiSize->itemText(i)) == s) chosen = i;
  }
  if (chosen < 0) {
    CboUiSize->addItem(QString::number(s));
    chosen = CboUiSize->count() - 1;
  }
  CboUiSize->setCurrentIndex(chosen);

  ChkMenuSize->setChecked(setFile_->ReadBool(kSection, "bChangeMenuSize", false));
}

void TFrmSet::BtnSetClick() {
  if (!setFile_) return;
  setFile_->WriteInteger(kSection, "iStartDate", RdoStartItems->checkedId());
  setFile_->WriteInteger(kSection, "iFontSizeVar",
                         MUiFont::ClampStep(UiSizeValue(CboUiSize->currentText()), recommended_));
  setFile_->WriteBool(kSection, "bChangeMenuSize", ChkMenuSize->isChecked());
  setFile_->WriteInteger(kSection, "iDayStar", RdoDayStarItems->checkedId());
  std::string why;
  if (!setFile_->Save(&why)) QMessageBox::critical(this, windowTitle(), QString::fromStdString(why));
}

void TFrmSet::FormClose() { setFile_.reset(); }

}  // namespace kesu::ui
