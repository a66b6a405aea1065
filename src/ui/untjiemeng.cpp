#include "ui/widgets.h"
#include "ui/fonts.h"
#include "ui/untjiemeng.h"

#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

#include "almanac/readings.h"
#include "almanac/strings.h"
#include "ui/uifont.h"

namespace kesu::ui {

namespace {

constexpr int kWidth = 404;
constexpr int kHeight = 515;

}  // namespace

TFrmJieMeng::TFrmJieMeng(MUiFont* uiFont, QWidget* parent)
    : QDialog(parent), uiFont_(uiFont), strings_(&almanac::AlmanacStrings::Builtin()) {
  setObjectName(QStringLiteral("FrmJieMeng"));
  setWindowTitle(QStringLiteral("周公解梦"));
  setFont(SongFont(14));
  // A sizeable window: the list takes whatever the category bar leaves.
  setWindowFlag(Qt::WindowMaximizeButtonHint);
  resize(kWidth, kHeight);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFrameShape(QFrame::Panel);
  Panel1->setFrameShadow(QFrame::Raised);
  auto* bar = new QHBoxLayout(Panel1);
  bar->setContentsMargins(8, 6, 8, 6);
  bar->setSpacing(8);
  Label1 = new QLabel(QStringLiteral("周公解梦类别"), Panel1);
  Label1->setObjectName(QStringLiteral("Label1"));
  ComboBox1 = new QComboBox(Panel1);
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  ComboBox1->setFont(SongFont(16));
  ComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  bar->addWidget(Label1);
  bar->addWidget(ComboBox1);
  bar->addStretch(1);
  layout->addWidget(Panel1);

  List1 = new QListWidget(this);
  List1->setObjectName(QStringLiteral("List1"));
  List1->setFont(SongFont(16));
  // A long reading wraps rather than hiding its end beyond the right edge.
  List1->setWordWrap(true);
  List1->setResizeMode(QListView::Adjust);
  List1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  layout->addWidget(List1, 1);

  connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Click(); });

  CentreOnScreen(this);
}

void TFrmJieMeng::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Once: a window restored from the task bar is shown again, not opened.
  if (shown_) return;
  shown_ = true;
  FormShow();
}

void TFrmJieMeng::FormShow() {
  // Scaling changes the size; the window still opens in the screen's centre.
  if (uiFont_ && uiFont_->Apply(this)) CentreOnScreen(this);
  ComboBox1->clear();
  for (const std::string& item : almanac::DreamCategoryItems()) ComboBox1->addItem(QString::fromStdString(item));
  ComboBox1->setCurrentIndex(0);
  ComboBox1Click();
  // The list grew the category box: lay the bar out before the window appears.
  Panel1->layout()->activate();
  layout()->activate();
}

void TFrmJieMeng::ComboBox1Click() {
  List1->clear();
  for (const std::string& line : almanac::DreamLines(*strings_, ComboBox1->currentIndex())) {
    List1->addItem(QString::fromStdString(line));
  }
}

}  // namespace kesu::ui
