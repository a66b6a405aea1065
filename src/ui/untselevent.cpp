#include "ui/untselevent.h"

#include <QCheckBox>
#include <QLabel>
#include <QEvent>
#include <QFontInfo>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>

#include "platform/gbk.h"
#include "search/activities.h"
#include "search/vocabulary.h"
#include "ui/fonts.h"
#include "ui/app.h"
#include "ui/uifont.h"
#include "ui/widgets.h"

namespace kesu::ui {

namespace {

constexpr int kClientWidth = 791;
constexpr int kClientHeight = 675;
constexpr int kPanelHeight = 48;
constexpr int kColumns = 7;
constexpr int kRows = (search::kActivityCount + kColumns - 1) / kColumns;

// Rows of one fixed height, so that the names fill seven columns; a click
// anywhere on a name ticks it, not only on its box.
class CheckItemDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void SetRowHeight(int height) { rowHeight_ = height; }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    if (rowHeight_ > 0) s.setHeight(rowHeight_);
    return s;
  }

  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
    const auto type = event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick || type == QEvent::MouseButtonRelease) {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::LeftButton || !option.rect.contains(mouse->position().toPoint())) return false;
      if (type == QEvent::MouseButtonRelease) {
        const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
      }
      return type != QEvent::MouseButtonPress;  // a press still makes the item current
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
  }

 private:
  int rowHeight_ = 0;
};

}  // namespace

TFrmSelEvent::TFrmSelEvent(MUiFont* uiFont, QWidget* parent) : QDialog(parent) {
  BuildControls();
  FormCreate(uiFont);
}

void TFrmSelEvent::BuildControls() {
  setObjectName(QStringLiteral("FrmSelEvent"));
  setWindowTitle(QStringLiteral("选择要查找的事宜"));
  setFont(SongFont(14));
  setFixedSize(kClientWidth, kClientHeight);

  ChkEvent = new QListWidget(this);
  ChkEvent->setObjectName(QStringLiteral("ChkEvent"));
  ChkEvent->setGeometry(0, 0, kClientWidth, kClientHeight - kPanelHeight);
  ChkEvent->setFont(SongFont(19));
  // Names run down the first column, then down the next, as in a check list of columns.
  ChkEvent->setFlow(QListView::TopToBottom);
  ChkEvent->setWrapping(true);
  ChkEvent->setResizeMode(QListView::Adjust);
  ChkEvent->setMovement(QListView::Static);
  ChkEvent->setSpacing(0);
  ChkEvent->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  ChkEvent->setItemDelegate(new CheckItemDelegate(ChkEvent));

  Panel1 = new QWidget(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setGeometry(0, kClientHeight - kPanelHeight, kClientWidth, kPanelHeight);

  ChkAll = new QCheckBox(QStringLiteral("全部"), Panel1);
  ChkAll->setObjectName(QStringLiteral("ChkAll"));
  ChkAll->setGeometry(24, 13, 73, 22);
  connect(ChkAll, &QCheckBox::clicked, this, &TFrmSelEvent::ChkAllClick);

  LblUnrated = new QLabel(QStringLiteral("灰色斜体的事项日表不评，查不出宜忌日（指着它看原因）"), Panel1);
  LblUnrated->setObjectName(QStringLiteral("LblUnrated"));
  LblUnrated->setGeometry(104, 13, 448, 22);
  QPalette grey = LblUnrated->palette();
  grey.setColor(QPalette::WindowText, Qt::darkGray);
  LblUnrated->setPalette(grey);

  BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("选定"), Panel1);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn1->setGeometry(560, 5, 97, 38);
  BitBtn1->setDefault(true);
  connect(BitBtn1, &QPushButton::clicked, this, &TFrmSelEvent::BitBtn1Click);

  BitBtn2 = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("返回"), Panel1);
  BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
  BitBtn2->setGeometry(672, 5, 97, 38);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmSelEvent::FormCreate(MUiFont* uiFont) {
  if (uiFont != nullptr) uiFont->Apply(this);
  ChkEvent->clear();
  for (const search::ActivityRating& r : search::ActivityRatings()) {
    auto* item = new QListWidgetItem(Q(r.name), ChkEvent);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    item->setCheckState(Qt::Unchecked);
    // The hint says what the day table makes of the name, and on what ground.
    switch (r.kind) {
      case search::RatingKind::kDirect: item->setToolTip(Q("日表直接评定：" + r.basis)); break;
      case search::RatingKind::kEquivalent: item->setToolTip(Q("按“" + r.ratedAs + "”论：" + r.basis)); break;
      case search::RatingKind::kUnrated: {
        item->setToolTip(Q(search::UnratedMessage(r)));
        item->setForeground(Qt::gray);
        QFont f = ChkEvent->font();
        f.setItalic(true);
        item->setFont(f);
        break;
      }
    }
  }
  LayOutList();
  CentreOnScreen(this);
}

void TFrmSelEvent::LayOutList() {
  // The rows share the list's height, but never get lower than the text.
  const int minimum = QFontInfo(ChkEvent->font()).pixelSize() + 2;
  const int available = ChkEvent->height() - 2 * ChkEvent->frameWidth();
  static_cast<CheckItemDelegate*>(ChkEvent->itemDelegate())->SetRowHeight(std::max(minimum, available / kRows));
  ChkEvent->doItemsLayout();
}

void TFrmSelEvent::ChkAllClick() {
  const Qt::CheckState state = ChkAll->isChecked() ? Qt::Checked : Qt::Unchecked;
  for (int i = 0; i < ChkEvent->count(); ++i) ChkEvent->item(i)->setCheckState(state);
}

void TFrmSelEvent::BitBtn1Click() {
  QString text;
  for (int i = 0; i < ChkEvent->count(); ++i) {
    const QListWidgetItem* item = ChkEvent->item(i);
    if (item->checkState() == Qt::Checked) text += item->text() + QLatin1Char(' ');
  }
  selection_ = text;
  if (text.isEmpty() || platform::gbkLength(text.toStdString()) > search::kActivityFieldBytes) {
    QMessageBox::information(this, QString::fromUtf8(kTitle), QStringLiteral("请选择要查找的事宜，事宜数也不能过多！"));
    return;
  }
  accept();
}

}  // namespace kesu::ui
