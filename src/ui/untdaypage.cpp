// The day page: its controls, the day picture and texts the almanac writes,
// the hour table, the date, time and place inputs, and the user's moment.
#include "ui/untdaypage.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QToolButton>
#include <QToolTip>
#include <algorithm>
#include <cstdio>

#include "almanac/names.h"
#include "almanac/strings.h"
#include "almanac/zonecities.h"
#include "calendar/moment_text.h"
#include "calendar/names.h"
#include "platform/gbk.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "ui/accessible.h"
#include "ui/pictures.h"
#include "ui/statictext.h"
#include "ui/uifont.h"
#include "ui/untmydates.h"
#include "ui/untwhy.h"
#include "ui/widgets.h"

namespace kesu::ui {

using platform::DayTarget;

namespace {

using almanac::kProvinceCount;

// Texts of the almanac use "\r\n"; the widgets want plain line feeds.
QString Lines(const std::string& s) { return Q(almanac::WithLf(s)); }

// A static text: fixed size, flat lowered bevel, "宋体" 14 pixels unless set.
QLabel* MakeStaticText(QWidget* parent, const char* name, int x, int y, int w, int h, const QColor& color,
                       int pixelSize = 14, bool bold = false) {
  auto* l = new StaticText(parent);
  l->setObjectName(Q(name));
  l->setGeometry(x, y, w, h);
  l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  l->setLineWidth(1);
  l->setWordWrap(true);
  l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  l->setTextFormat(Qt::PlainText);
  QFont f = l->font();
  f.setPixelSize(pixelSize);
  f.setBold(bold);
  l->setFont(f);
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, color);
  l->setPalette(p);
  return l;
}

QLabel* Panel(QWidget* parent, const char* name, const char* caption, int x, int y, int w, int h) {
  auto* l = new QLabel(Q(caption), parent);
  l->setObjectName(Q(name));
  l->setGeometry(x, y, w, h);
  l->setFrameStyle(QFrame::Panel | QFrame::Raised);
  l->setAlignment(Qt::AlignCenter);
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, QColor(0, 128, 0));
  l->setPalette(p);
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  return l;
}

QPlainTextEdit* Memo(QWidget* parent, const char* name, int x, int y, int w, int h) {
  auto* m = new QPlainTextEdit(parent);
  m->setObjectName(Q(name));
  m->setGeometry(x, y, w, h);
  m->setReadOnly(true);
  m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  m->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  return m;
}

const QColor kGreen(0, 128, 0);

}  // namespace

QFont PanelFont(const QFont& windowFont, double scale) {
  QFont f = windowFont;
  // Three points above the window's size, at the page's scale.
  f.setPointSizeF((QFontInfo(windowFont).pointSize() + 3) * scale);
  f.setBold(true);
  return f;
}

// --- the day page as the almanac's view --------------------------------------

platform::Canvas& DayPageWidgets::Page() { return page_.canvas_; }

void DayPageWidgets::SetText(DayTarget target, const std::string& text) {
  TDayPage& w = page_;
  switch (target) {
    case DayTarget::stxtganzhi: w.stxtganzhi->setText(Lines(text)); break;
    case DayTarget::stxtsanyuan: w.stxtsanyuan->setText(Lines(text)); break;
    case DayTarget::stxtchong: w.stxtchong->setText(Lines(text)); break;
    case DayTarget::stxtrishen: w.stxtrishen->setText(Lines(text)); break;
    case DayTarget::stxtrenshen: w.stxtrenshen->setText(Lines(text)); break;
    case DayTarget::stxtjin: w.stxtjin->setText(Lines(text)); break;
    case DayTarget::Memo1: w.Memo1->setPlainText(Lines(text)); break;
    case DayTarget::StxtPengZu: w.StxtPengZu->setText(Lines(text)); break;
    case DayTarget::StxtTaiShen: w.StxtTaiShen->setText(Lines(text)); break;
    case DayTarget::StxtMeng: w.StxtMeng->setText(Lines(text)); break;
    case DayTarget::MeoOther: w.MeoOther->setPlainText(Lines(text)); break;
    case DayTarget::MeoZiWu: w.MeoZiWu->setPlainText(Lines(text)); break;
  }
}

void DayPageWidgets::SetHint(DayTarget target, const std::string& text) {
  if (target == DayTarget::stxtjin) page_.stxtjin->setToolTip(Lines(text));
}

void DayPageWidgets::SetHourCell(int row, int column, const std::string& text) {
  if (row < 1 || row > platform::kHourRows || column < 0 || column >= platform::kHourColumns) return;
  QTableWidgetItem* item = page_.GridHour->item(row, column);
  if (item != nullptr) item->setText(Q(text));
}

// --- construction --------------------------------------------------------------

TDayPage::TDayPage(Program& program, ClockSource clock, QWidget* parent)
    : QWidget(parent), program_(program), clock_(std::move(clock)), view_(*this) {
  setObjectName("TabDay");
  BuildPage();
  almanac_ = std::make_unique<almanac::CKesus>(view_);
}

TDayPage::~TDayPage() = default;

void TDayPage::BuildPage() {
  ScrollBox1 = new QScrollArea(this);
  ScrollBox1->setObjectName("ScrollBox1");
  ScrollBox1->setGeometry(3, 0, 417, 297);
  ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ScrollBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ScrollBox1->setFrameStyle(QFrame::NoFrame);
  auto* box = new QWidget;
  box->setFixedSize(417, 297);
  ScrollBox1->setWidget(box);
  img = new QLabel(box);
  img->setObjectName("img");
  // A screen reader reads the picture as the lines drawn on it.
  SetAccessibleLines(img, {});
  img->setScaledContents(true);
  // The picture takes its box less three pixels all round.
  img->setGeometry(3, 3, 417 - 6, 297 - 6);
  canvas_.Resize(img->width(), img->height());

  PanGanZhi = Panel(this, "PanGanZhi", "干支", 6, 304, 50, 49);
  stxtganzhi = MakeStaticText(this, "stxtganzhi", 56, 304, 255, 49, Qt::blue);
  PanRiShen = Panel(this, "PanRiShen", "日神", 6, 356, 50, 35);
  stxtrishen = MakeStaticText(this, "stxtrishen", 56, 356, 255, 35, kGreen);
  stxtchong = MakeStaticText(this, "stxtchong", 312, 304, 107, 49, Qt::red, 16);
  stxtsanyuan = MakeStaticText(this, "stxtsanyuan", 312, 356, 107, 35, kGreen, 21, true);
  stxtsanyuan->setToolTip(Q("三元九运"));
  stxtsanyuan->setAlignment(Qt::AlignCenter);
  stxtrenshen = MakeStaticText(this, "stxtrenshen", 8, 393, 183, 25, kGreen);
  stxtrenshen->setToolTip(Q("人神所在应避针灸"));
  stxtjin = MakeStaticText(this, "stxtjin", 192, 393, 227, 25, kGreen);
  StxtPengZu = MakeStaticText(this, "StxtPengZu", 8, 420, 183, 69, kGreen);
  StxtTaiShen = MakeStaticText(this, "StxtTaiShen", 192, 420, 227, 25, kGreen);
  StxtTaiShen->setToolTip(Q("忌修造、搬动"));
  StxtMeng = MakeStaticText(this, "StxtMeng", 192, 444, 227, 45, kGreen);
  stxtji = MakeStaticText(this, "stxtji", 8, 491, 203, 198, Qt::red);
  stxtxiong = MakeStaticText(this, "stxtxiong", 216, 491, 203, 198, Qt::black);
  // Open-ended lists (some days have seventy 忌): what does not fit scrolls.
  for (QLabel* list : {stxtji, stxtxiong}) static_cast<StaticText*>(list)->SetScrollable(true);
  // A click on an activity of 今日宜/今日忌 tells why, for the day shown.
  InstallWhyClicks(this, stxtji, stxtxiong, [this] { return search::SolarDayRequest(lastRequest_.moment); });

  GridHour = new QTableWidget(13, 5, this);
  GridHour->setObjectName("GridHour");
  GridHour->setGeometry(424, 0, 213, 293);
  GridHour->setToolTip(Q("单击看时占"));
  GridHour->horizontalHeader()->hide();
  GridHour->verticalHeader()->hide();
  GridHour->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  GridHour->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  GridHour->setSelectionBehavior(QAbstractItemView::SelectRows);
  GridHour->setSelectionMode(QAbstractItemView::SingleSelection);
  GridHour->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GridHour->setFocusPolicy(Qt::NoFocus);
  // Narrow cells: the whole text, without the style's padding or an ellipsis.
  GridHour->setTextElideMode(Qt::ElideNone);
  GridHour->setWordWrap(false);
  GridHour->setStyleSheet("QTableWidget::item { padding: 0px; }");
  GridHour->verticalHeader()->setDefaultSectionSize(21);
  GridHour->verticalHeader()->setMinimumSectionSize(10);
  GridHour->horizontalHeader()->setMinimumSectionSize(10);
  for (int r = 0; r < 13; ++r) {
    GridHour->setRowHeight(r, 21);
    for (int c = 0; c < 5; ++c) {
      auto* item = new QTableWidgetItem;
      item->setForeground(r == 0 ? QBrush(Qt::black) : QBrush(kGreen));
      item->setBackground(r == 0 ? QApplication::palette().toolTipBase() : QBrush(Qt::white));
      item->setTextAlignment(Qt::AlignCenter);
      if (r == 0) item->setFlags(Qt::ItemIsEnabled);
      GridHour->setItem(r, c, item);
    }
  }
  // Enter on the table (reached with Tab) opens the omens of its row, as a click does.
  connect(GridHour, &QTableWidget::activated, this, [this](const QModelIndex& index) {
    if (QApplication::mouseButtons() == Qt::NoButton) GridHourMouseDown(index.row());
  });
  connect(GridHour, &QTableWidget::cellPressed, this, [this](int row, int) {
    if (QApplication::mouseButtons() & Qt::LeftButton) GridHourMouseDown(row);
  });

  Memo1 = Memo(this, "Memo1", 424, 304, 217, 289);
  MeoOther = Memo(this, "MeoOther", 648, 0, 353, 297);
  MeoZiWu = Memo(this, "MeoZiWu", 648, 304, 353, 289);
  BuildInputPanel();
  // The user's own dates of the day (我的日子), beside the inputs.
  stxtMyDates = new QLabel(this);
  stxtMyDates->setObjectName("stxtMyDates");
  stxtMyDates->setGeometry(912, 600, 89, 90);
  stxtMyDates->setWordWrap(true);
  stxtMyDates->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  SetTextColour(stxtMyDates, QColor(0xC0, 0x1C, 0x1C));
}

void TDayPage::ShowMyDates() {
  QStringList titles, texts;
  for (const MyDayMark& m : MyDatesBetween(lastRequest_.moment, lastRequest_.moment)) {
    titles << m.title;
    texts << m.title + "\n" + m.description;
  }
  stxtMyDates->setText(titles.isEmpty() ? QString() : Q("★") + titles.join(Q("\n★")));
  stxtMyDates->setToolTip(texts.join("\n\n"));
  stxtMyDates->setAccessibleName(stxtMyDates->text());
}

void TDayPage::BuildInputPanel() {
  PanInput = new QFrame(this);
  PanInput->setObjectName("PanInput");
  PanInput->setGeometry(424, 600, 485, 90);
  static_cast<QFrame*>(PanInput)->setFrameStyle(QFrame::Panel | QFrame::Raised);

  cboy = ListBox(PanInput, "cboy", 37, 5, 20);
  cboy->setEditable(true);
  cboy->setInsertPolicy(QComboBox::NoInsert);
  cboy->lineEdit()->setMaxLength(5);
  cbom = ListBox(PanInput, "cbom", 122, 5, 12);
  cbod = ListBox(PanInput, "cbod", 210, 5, 18);
  CboHour = ListBox(PanInput, "CboHour", 301, 5, 20);
  CboMinute = ListBox(PanInput, "CboMinute", 389, 5, 20);

  Sbtonow = new QToolButton(PanInput);
  Sbtonow->setObjectName("Sbtonow");
  Sbtonow->setGeometry(3, 2, 30, 25);
  Sbtonow->setAutoRaise(true);
  Sbtonow->setCursor(Qt::PointingHandCursor);
  Sbtonow->setToolTip(Q("当前时间"));
  Sbtonow->setIcon(QIcon(QPixmap::fromImage(Picture("now"))));
  Sbtonow->setIconSize(QSize(20, 20));

  auto arrow = [this](const char* name, const char* hint, const char* picture, int x, int y) {
    auto* b = new QPushButton(PanInput);
    b->setObjectName(Q(name));
    b->setGeometry(x, y, 60, 25);
    if (hint != nullptr) b->setToolTip(Q(hint));
    b->setIcon(QIcon(QPixmap::fromImage(Picture(picture))));
    b->setIconSize(QSize(40, 18));
    return b;
  };
  BtnNext = arrow("BtnNext", "下一天", "next_day", 220, 32);
  BtnPrev = arrow("BtnPrev", "上一天", "prev_day", 220, 62);
  BtnNextH = arrow("BtnNextH", nullptr, "next_hours", 312, 32);
  BtnPrevH = arrow("BtnPrevH", nullptr, "prev_hours", 312, 62);
  Button2 = new QPushButton(Q("同步月历"), PanInput);
  Button2->setObjectName("Button2");
  Button2->setGeometry(389, 56, 80, 30);

  ChkSun = new QCheckBox(Q("真太阳"), PanInput);
  ChkSun->setObjectName("ChkSun");
  // Wider and taller than the design's 71 × 17: the box of the check mark does
  // not shrink with the font, and the caption must still fit beside it.
  ChkSun->setGeometry(3, 37, 81, 20);
  ChkSun->setToolTip(Q("使用真太阳时"));
  // With 真太阳: the moment as the clocks of the place read it (summer time,
  // Hong Kong, Macau, Taiwan, places abroad), converted to Beijing time.
  ChkClock = new QCheckBox(Q("钟表"), PanInput);
  ChkClock->setObjectName("ChkClock");
  // The free place above 同步月历: left of 省份 there is room for one only.
  ChkClock->setGeometry(389, 35, 80, 20);
  ChkClock->setToolTip(Q("按当地钟表时间（含夏令时与时区沿革）输入，换算为北京时间"));
  CboProv = new QComboBox(PanInput);
  CboProv->setObjectName("CboProv");
  CboProv->setGeometry(85, 35, 117, 22);
  CboProv->setMaxVisibleItems(20);
  CboCity = new QComboBox(PanInput);
  CboCity->setObjectName("CboCity");
  CboCity->setGeometry(85, 61, 117, 22);
  CboCity->setMaxVisibleItems(20);
  CboCity->setToolTip(Q("选择邻近城市"));
  SpeedButton1 = new QToolButton(PanInput);
  SpeedButton1->setObjectName("SpeedButton1");
  SpeedButton1->setText(">");
  SpeedButton1->setGeometry(56, 62, 27, 22);
  SpeedButton1->setAutoRaise(true);
  SpeedButton1->setToolTip(Q("输入县市名"));

  for (QComboBox* c : {cboy, cbom, cbod, CboHour, CboMinute}) {
    connect(c, &QComboBox::activated, this, &TDayPage::OnInputChanged);
  }
  connect(cboy->lineEdit(), &QLineEdit::returnPressed, this, &TDayPage::OnInputChanged);
  connect(BtnNext, &QPushButton::clicked, this, &TDayPage::BtnNextClick);
  connect(BtnPrev, &QPushButton::clicked, this, &TDayPage::BtnPrevClick);
  connect(BtnNextH, &QPushButton::clicked, this, &TDayPage::BtnNextHClick);
  connect(BtnPrevH, &QPushButton::clicked, this, &TDayPage::BtnPrevHClick);
  connect(Sbtonow, &QToolButton::clicked, this, &TDayPage::SbtonowClick);
  connect(ChkSun, &QCheckBox::clicked, this, [this] { ComputeDay(); });
  connect(ChkClock, &QCheckBox::clicked, this, [this] { ComputeDay(); });
  connect(CboProv, &QComboBox::activated, this, [this] { CboProvClick(true); });
  connect(CboCity, &QComboBox::activated, this, [this] { ComputeDay(); });
  connect(SpeedButton1, &QToolButton::clicked, this, &TDayPage::SpeedButton1Click);
  connect(Button2, &QPushButton::clicked, this, [this] {
    if (monthRequested) monthRequested();
  });
}

// --- start and stop --------------------------------------------------------------

DateTimeRec TDayPage::Load(platform::IniFile& state, bool startAtStoredDate) {
  FillInputLists();
  cityLongitudes_ = {120};
  cityLatitudes_ = {30};
  const int sheng = state.ReadInteger("winpos", "sheng", kProvinceCount - 1);
  CboProv->setCurrentIndex(sheng >= 0 && sheng < kProvinceCount ? sheng : kProvinceCount - 1);
  CboProvClick(false);
  const int shi = state.ReadInteger("winpos", "shi", 0);
  CboCity->setCurrentIndex(shi >= 0 && shi < CboCity->count() ? shi : 0);

  // Whole ints, not DateTimeRec's 16-bit fields: the stored values come from a
  // file a person may have edited, and are held in range before any narrowing.
  int y = 0, month = 0, day = 0, hour = 0, minute = 0;
  const LocalNow now = clock_();
  if (startAtStoredDate) {
    y = state.ReadInteger("winpos", "y", 2018);
    month = state.ReadInteger("winpos", "m", 6);
    day = state.ReadInteger("winpos", "d", 1);
    hour = state.ReadInteger("winpos", "h", 12);
    minute = state.ReadInteger("winpos", "min", 0);
  } else {
    y = calendar::HistoricalYear(now.moment.year);
    month = now.moment.month;
    day = now.moment.day;
    hour = now.moment.hour;
    minute = now.moment.minute;
  }
  y = std::clamp(y, calendar::kFirstHistoricalYear, calendar::kLastYear);
  if (y == 0) y = 1;
  FillYearList(y);
  cbom->setCurrentIndex(std::clamp(month, 1, 12) - 1);
  cbod->setCurrentIndex(std::clamp(day, 1, 31) - 1);
  CboHour->setCurrentIndex(std::clamp(hour, 0, 23));
  CboMinute->setCurrentIndex(std::clamp(minute, 0, 59));
  ChkSun->setChecked(state.ReadBool("winpos", "bSun", false));
  ChkClock->setChecked(state.ReadBool("winpos", "bClock", false));
  ReadDayInputs(now.second);
  return moment_;
}

void TDayPage::Save(platform::IniFile& ini) const {
  ini.WriteInteger("winpos", "sheng", CboProv->currentIndex());
  ini.WriteInteger("winpos", "shi", CboCity->currentIndex());
  ini.WriteBool("winpos", "bSun", ChkSun->isChecked());
  ini.WriteBool("winpos", "bClock", ChkClock->isChecked());
  bool ok = false;
  int y = cboy->currentText().trimmed().toInt(&ok);
  if (!ok) y = 1999;
  y = std::clamp(y, calendar::kFirstHistoricalYear, calendar::kLastYear);
  if (y == 0) y = 1999;
  ini.WriteInteger("winpos", "y", y);
  ini.WriteInteger("winpos", "m", cbom->currentIndex() + 1);
  ini.WriteInteger("winpos", "d", cbod->currentIndex() + 1);
  ini.WriteInteger("winpos", "h", CboHour->currentIndex());
  ini.WriteInteger("winpos", "min", CboMinute->currentIndex());
}

void TDayPage::PreparePicture(int fontPointSize) {
  // The picture takes its box less three pixels all round, at the box's
  // (possibly scaled) size.
  const QSize box = ScrollBox1->size();
  ScrollBox1->widget()->setFixedSize(box);
  img->setGeometry(3, 3, box.width() - 6, box.height() - 6);
  canvas_.Resize(img->width(), img->height());
  almanac_->PreparePage(fontPointSize);
  LayoutHourGrid();
}

void TDayPage::Rescaled(double factor) {
  // The texts and pictures follow their scaled boxes: the picture fills its
  // box less three pixels all round, the hour table's rows and columns share
  // its height and width.
  scale_ = factor;
  const QSize box = ScrollBox1->size();
  ScrollBox1->widget()->setFixedSize(box);
  img->setGeometry(3, 3, box.width() - 6, box.height() - 6);
  LayoutHourGrid();
}

// Tab goes through the inputs in reading order, then the texts; every control
// carries its Chinese label as its accessible name, so a screen reader can read
// the page.
void TDayPage::SetKeyboardOrder() {
  const std::pair<QWidget*, const char*> names[] = {{cboy, "年"},
                                                    {cbom, "月"},
                                                    {cbod, "日"},
                                                    {CboHour, "时"},
                                                    {CboMinute, "分"},
                                                    {Sbtonow, "当前时间"},
                                                    {BtnNext, "下一天"},
                                                    {BtnPrev, "上一天"},
                                                    {BtnNextH, "后两小时"},
                                                    {BtnPrevH, "前两小时"},
                                                    {Button2, "同步月历"},
                                                    {ChkSun, "真太阳"},
                                                    {CboProv, "省份"},
                                                    {SpeedButton1, "输入县市名"},
                                                    {CboCity, "城市"},
                                                    {GridHour, "时辰吉凶"},
                                                    {stxtganzhi, "干支"},
                                                    {stxtchong, "冲煞"},
                                                    {stxtrishen, "日神"},
                                                    {stxtsanyuan, "三元九运"},
                                                    {stxtrenshen, "人神"},
                                                    {stxtjin, "金符经"},
                                                    {StxtPengZu, "彭祖百忌"},
                                                    {StxtTaiShen, "胎神"},
                                                    {StxtMeng, "梦占"},
                                                    {stxtji, "今日宜"},
                                                    {stxtxiong, "今日忌"},
                                                    {Memo1, "二十八宿、玉匣记、法师选择"},
                                                    {MeoOther, "年神、月神"},
                                                    {MeoZiWu, "子午流注"},
                                                    {img, "日历图"}};
  for (const auto& [w, name] : names) w->setAccessibleName(Q(name));
  // One Tab stop per area in reading order: the inputs, the picture, the
  // texts below it, the hour table (its rows by the arrow keys), the memos.
  const QList<QWidget*> chain = {cboy,    cbom,       cbod,        CboHour,   CboMinute,  Sbtonow,     BtnNext,
                                 BtnPrev, BtnNextH,   BtnPrevH,    Button2,   ChkSun,     CboProv,     SpeedButton1,
                                 CboCity, img,        stxtganzhi,  stxtchong, stxtrishen, stxtsanyuan, stxtrenshen,
                                 stxtjin, StxtPengZu, StxtTaiShen, StxtMeng,  stxtji,     stxtxiong,   GridHour,
                                 Memo1,   MeoOther,   MeoZiWu};
  ScrollBox1->setFocusPolicy(Qt::NoFocus);
  for (QWidget* w : chain) {
    if (w->focusPolicy() == Qt::NoFocus) w->setFocusPolicy(Qt::TabFocus);
  }
  GridHour->setTabKeyNavigation(false);
  for (QPlainTextEdit* m : {Memo1, MeoOther, MeoZiWu}) m->setTabChangesFocus(true);
  for (qsizetype i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
  // The clock-time switch right after 真太阳, its neighbour.
  ChkClock->setAccessibleName(Q("钟表时间"));
  QWidget::setTabOrder(ChkSun, ChkClock);
  QWidget::setTabOrder(ChkClock, CboProv);
}

// --- inputs --------------------------------------------------------------------

void TDayPage::FillInputLists() {
  cbom->clear();
  for (int m = 1; m <= 12; ++m) cbom->addItem(QString::number(m) + Q("月"));
  cbod->clear();
  for (int d = 1; d <= 31; ++d) cbod->addItem(QString::number(d) + Q("日"));
  CboMinute->clear();
  for (int m = 0; m < 60; ++m) CboMinute->addItem(QString::number(m) + Q("分"));
  CboHour->clear();
  for (int h = 0; h < 24; ++h) {
    // Odd hours belong to the branch of the next even hour (23 to 子).
    const int b = h % 2 == 1 ? (h + 1) % 24 : h;
    CboHour->addItem(QString::number(h) + Q("时") + Q(almanac::BranchNames[(b / 2 + 1) % 12]));
  }
  CboProv->clear();
  for (const char* p : almanac::kProvinceNames) CboProv->addItem(Q(p));
  const char* headers[5] = {"时间", "干支", "吉凶", "吉方", "贵人"};
  for (int c = 0; c < 5; ++c) GridHour->item(0, c)->setText(Q(headers[c]));
  GridHour->setColumnWidth(2, 56);
}

void TDayPage::FillYearList(int y) {
  for (int i = 0; i < cboy->count(); ++i) {
    bool ok = false;
    if (cboy->itemText(i).toInt(&ok) == y && ok) {
      cboy->setCurrentIndex(i);
      cboy->setEditText(QString::number(y));
      return;
    }
  }
  cboy->clear();
  const int s = std::max(y - 100, -4712);
  for (int j = 0; j < 200; ++j) {
    const int v = s + j;
    cboy->addItem(QString::number(v > 0 ? v : v - 1));
    if (v == calendar::kLastYear) break;
  }
  cboy->setCurrentIndex(-1);
  cboy->setEditText(QString::number(y));
  for (int i = 0; i < cboy->count(); ++i) {
    if (cboy->itemText(i) == QString::number(y)) {
      cboy->setCurrentIndex(i);
      break;
    }
  }
}

bool TDayPage::ReadYear(int& y) const {
  bool ok = false;
  y = cboy->currentText().trimmed().toInt(&ok);
  if (!ok) y = 0;
  return y != 0 && y >= calendar::kFirstHistoricalYear && y <= calendar::kLastYear;
}

void TDayPage::YearMessage() {
  QMessageBox::critical(
      this, Q("日期错误"),
      Q("年份必须在-4713到9999年之间，并且没有公元0年\n注意：公元前用负数，比如公元前120年，就输入-120"));
  cboy->setFocus();
}

// The inputs into the user's moment; a year the inputs cannot hold leaves it as it was.
void TDayPage::ReadDayInputs(int s) {
  int y = 0;
  if (!ReadYear(y)) return;
  moment_ = DateTimeRec{static_cast<int16_t>(calendar::AstronomicalYear(y)),
                        static_cast<int16_t>(cbom->currentIndex() + 1), static_cast<int16_t>(cbod->currentIndex() + 1),
                        static_cast<int16_t>(CboHour->currentIndex()), static_cast<int16_t>(CboMinute->currentIndex())};
  if (s != -1) seconds_ = s;
}

double TDayPage::RunningJulianDay() const { return program_.calendar.DateToJulian(moment_) + 3.0 / 86400; }

void TDayPage::OnInputChanged() {
  ReadDayInputs(-1);
  ComputeDay();
}

void TDayPage::ComputeDay() {
  if (cboy->currentText().trimmed().isEmpty()) return;
  int y = 0;
  if (!ReadYear(y)) {
    YearMessage();
    return;
  }
  FillYearList(y);
  ReadDayInputs(-1);
  almanac::MomentRequest r = RequestAt(moment_);
  lastRequest_ = r;
  if (!almanac_->CheckDate(r.moment)) {
    QMessageBox::critical(this, Q("日期错误"), Q("不存在这个日期"));
    return;
  }
  if (!r.clockZone.empty() && !ResolveClockTime(r)) return;
  // The settings as they stand now (the settings window may have changed them).
  const QString before = AccessibleText(img);
  almanac_->ShowDay(r, almanac::ReadDaySettings());
  SetAccessibleLines(img, DrawnLines(canvas_));
  if (!r.clockZone.empty()) {
    // The other windows take the day in Beijing time, as the almanac counts it.
    lastRequest_ = r;
    lastRequest_.moment = almanac_->GetClockMoment();
    lastRequest_.clockZone.clear();
    lastRequest_.clockFold = 0;
    r.moment = lastRequest_.moment;
  }
  RefreshPicture();
  // The term line's instant to the second, where a practitioner checks it.
  img->setToolTip(Q(almanac_->Day().termDetail));
  SelectHourRow();
  std::string good, bad;
  if (program_.search.DescribeDay(search::SolarDayRequest(r.moment), good, bad)) {
    stxtji->setText(Lines(good));
    stxtxiong->setText(Lines(bad));
  } else {
    QMessageBox::critical(this, Q("错误"), Q(program_.search.ErrorText));
  }
  ShowMyDates();
  AnnounceChange(img, before);
}

bool TDayPage::ResolveClockTime(almanac::MomentRequest& r) {
  const almanac::ClockConversion c = almanac::ConvertClockTime(r.clockZone, r.moment, r.longitude);
  if (c.valid) return true;
  if (!c.repeated) {
    QMessageBox::warning(this, Q("钟表时间"), Q(c.message));
    return false;
  }
  if (foldZone_ != r.clockZone || !(foldMoment_ == r.moment) || fold_ == 0) {
    QMessageBox box(QMessageBox::Question, Q("钟表时间"), Q(c.message + "。\n是哪一次？"), QMessageBox::NoButton, this);
    QPushButton* first =
        box.addButton(Q("第一次（北京时间 " + calendar::FormatClock(c.beijingFirst) + "）"), QMessageBox::AcceptRole);
    QPushButton* second =
        box.addButton(Q("第二次（北京时间 " + calendar::FormatClock(c.beijingSecond) + "）"), QMessageBox::AcceptRole);
    box.addButton(QMessageBox::Cancel);
    box.exec();
    if (box.clickedButton() != first && box.clickedButton() != second) return false;
    foldZone_ = r.clockZone;
    foldMoment_ = r.moment;
    fold_ = static_cast<uint8_t>(box.clickedButton() == first ? almanac::ClockFold::First : almanac::ClockFold::Second);
  }
  r.clockFold = fold_;
  return true;
}

// The almanac's request for a moment at the place and clock the inputs show.
almanac::MomentRequest TDayPage::RequestAt(const DateTimeRec& moment) const {
  almanac::MomentRequest r;
  r.moment = moment;
  r.leapMonth = 0;
  r.trueSolarTime = ChkSun->isChecked() ? 1 : 0;
  const int city = CboCity->currentIndex();
  const bool unknown = CboProv->currentIndex() == kProvinceCount - 1;
  if (ChkClock->isChecked()) {
    r.clockZone = unknown && city > 0 ? CboCity->currentText().toStdString()
                                      : almanac::ZoneOfProvince(CboProv->currentText().toStdString(),
                                                                platform::ReadSetInt(almanac::kXinjiangClockKey) == 1);
  }
  if (unknown && city > 0 && static_cast<size_t>(city) < cityLongitudes_.size()) {
    // A place abroad: a zone city, listed after 未知地.
    r.longitude = cityLongitudes_[static_cast<size_t>(city)];
    r.latitude = cityLatitudes_[static_cast<size_t>(city)];
    r.placeName = CboCity->currentText().toStdString();
  } else if (unknown || city < 0 || static_cast<size_t>(city) >= cityLongitudes_.size()) {
    // No particular place, or a province whose places are missing from the list.
    r.longitude = 120;
    r.latitude = 30;
    r.placeName = "未知地";
  } else {
    r.longitude = cityLongitudes_[static_cast<size_t>(city)];
    r.latitude = cityLatitudes_[static_cast<size_t>(city)];
    r.placeName = platform::gbkTruncate((CboProv->currentText() + CboCity->currentText()).toStdString(), 103);
  }
  return r;
}

void TDayPage::LayoutHourGrid() {
  static constexpr double kShare[5] = {0.1775, 0.1775, 0.29, 0.1775, 0.1775};
  // The client width: the grid less its frame (the viewport may not be laid out yet).
  const int w = GridHour->width() - 2 * GridHour->frameWidth();
  for (int c = 0; c < 5; ++c) GridHour->setColumnWidth(c, static_cast<int>(w * kShare[c]));
  // The thirteen rows share the height, so all twelve hours show at every font step and size.
  const int h = GridHour->height() - 2 * GridHour->frameWidth();
  for (int r = 0; r < 13; ++r) GridHour->setRowHeight(r, h / 13);
  const QFont panel = PanelFont(window()->font(), scale_);
  SetWidgetFont(PanGanZhi, panel);
  SetWidgetFont(PanRiShen, panel);
}

// --- steps, the clock and the current time ----------------------------------------

void TDayPage::SetInputs(const DateTimeRec& r) {
  cboy->setEditText(QString::number(calendar::HistoricalYear(r.year)));
  cbom->setCurrentIndex(r.month - 1);
  cbod->setCurrentIndex(r.day - 1);
}

void TDayPage::Step(double days, bool setHour) {
  const double j = RunningJulianDay() + days;
  DateTimeRec r;
  program_.calendar.JulianToDate(j, r);
  const int y = calendar::HistoricalYear(r.year);
  if (y < calendar::kFirstHistoricalYear || y > calendar::kLastYear) return;
  moment_ = r;
  SetInputs(r);
  if (setHour) CboHour->setCurrentIndex(r.hour);
  ComputeDay();
}

void TDayPage::BtnNextClick() { Step(1, false); }
void TDayPage::BtnPrevClick() { Step(-1, false); }
void TDayPage::BtnNextHClick() { Step(1.0 / 12, true); }
void TDayPage::BtnPrevHClick() { Step(-1.0 / 12, true); }

void TDayPage::SbtonowClick() {
  const LocalNow now = clock_();
  DateTimeRec m = now.moment;
  if (m.year > calendar::kLastYear) m.year = calendar::kLastYear;
  SetInputs(m);
  CboHour->setCurrentIndex(m.hour);
  CboMinute->setCurrentIndex(m.minute);
  ReadDayInputs(now.second);
  ComputeDay();
}

void TDayPage::ShowInputs(const QString& yearText, int monthIndex, int dayIndex, int hour, int minute) {
  cboy->setEditText(yearText);
  cbom->setCurrentIndex(monthIndex);
  cbod->setCurrentIndex(dayIndex);
  CboHour->setCurrentIndex(hour);
  CboMinute->setCurrentIndex(minute);
  ReadDayInputs(-1);
  ComputeDay();
}

void TDayPage::ShowMoment(const DateTimeRec& civil) {
  SetInputs(civil);
  CboHour->setCurrentIndex(civil.hour);
  CboMinute->setCurrentIndex(civil.minute);
  ReadDayInputs(0);
  ComputeDay();
}

void TDayPage::Tick() {
  seconds_ += 1;
  DateTimeRec r;
  if (seconds_ >= 60) {
    seconds_ = 0;
    program_.calendar.JulianToDate(RunningJulianDay() + 1.0 / 1440 + 3.0 / 86400, r);
    moment_ = r;
  } else {
    program_.calendar.JulianToDate(RunningJulianDay(), r);
  }
  DrawClock(r);
  SelectHourRow();
  if (seconds_ == 0) {
    SetInputs(r);
    CboHour->setCurrentIndex(r.hour);
    CboMinute->setCurrentIndex(r.minute);
    ComputeDay();
  }
}

void TDayPage::DrawClock(const DateTimeRec& r) {
  char t[32];
  std::snprintf(t, sizeof t, "%02d:%02d:%02d", r.hour, r.minute, seconds_);
  canvas_.SetFontBold(true);
  canvas_.SetFontColor(platform::kRed);
  const int x = (canvas_.Width() - canvas_.TextWidth(t)) / 2 - 10;
  canvas_.TextOut(x, 40, t);
  if (ChkSun->isChecked()) {
    const DateTimeRec d = almanac_->GetClockMoment();
    char s[32];
    std::snprintf(s, sizeof s, "%d-%02d-%02d", calendar::HistoricalYear(d.year), d.month, d.day);
    canvas_.SetFontColor(platform::kBlack);
    canvas_.TextOut(x, static_cast<int>(40 + 1.2 * canvas_.TextHeight(s)), s);
  }
  canvas_.SetFontBold(false);
  RefreshPicture();
}

void TDayPage::SelectHourRow() {
  // While a person moves through the table with the keys, the clock leaves the row alone.
  if (GridHour->hasFocus()) return;
  int h = almanac_->GetSolarHour();
  if (h % 2 == 1) h = (h + 1) % 24;
  GridHour->selectRow(h / 2 + 1);
}

void TDayPage::RefreshPicture() { img->setPixmap(QPixmap::fromImage(canvas_.Image())); }

// --- the hour omens ------------------------------------------------------------------

QString TDayPage::HourOmens(int row) const {
  const almanac::AlmanacStrings& s = almanac::AlmanacStrings::Builtin();
  QString text;
  for (int i = 0; i < 12; ++i) {
    text += Q(s.Get(700 + 20 * i)) + ":" + Q(s.Get(700 + 20 * i + row)) + "\n\n";
  }
  return text;
}

void TDayPage::GridHourMouseDown(int row) {
  if (row < 1 || row > 12) return;
  QMessageBox::information(this, Q("时辰杂占"), HourOmens(row));
}

// --- places ------------------------------------------------------------------------

const almanac::Places& TDayPage::PlacesList() {
  if (!places_) {
    places_ = std::make_unique<almanac::Places>(almanac::Places::Read(platform::ReadableDataFile("dili.ini")));
    for (const almanac::PlaceError& e : places_->Errors()) qWarning("%s", e.Text().c_str());
  }
  return *places_;
}

void TDayPage::CboProvClick(bool fromUser) {
  const int i = CboProv->currentIndex();
  if (i < 0) return;
  cityLongitudes_.clear();
  cityLatitudes_.clear();
  CboCity->clear();
  if (i == kProvinceCount - 1) {
    CboCity->addItem(Q(almanac::kUnknownPlace));
    CboCity->setCurrentIndex(0);
    cityLongitudes_ = {static_cast<float>(almanac::kUnknownLongitude)};
    cityLatitudes_ = {static_cast<float>(almanac::kUnknownLatitude)};
    // Then the places abroad, by the zones of the time-zone database.
    for (const almanac::ZoneCity& z : almanac::ZoneCities()) {
      CboCity->addItem(Q(z.zone));
      cityLongitudes_.push_back(static_cast<float>(z.longitude));
      cityLatitudes_.push_back(static_cast<float>(z.latitude));
    }
  } else {
    const almanac::Places& places = PlacesList();
    const std::string province = CboProv->currentText().toStdString();
    for (const almanac::Place* p : places.InProvince(province)) {
      CboCity->addItem(Q(p->name));
      cityLongitudes_.push_back(static_cast<float>(p->at.longitude.Degrees()));
      cityLatitudes_.push_back(static_cast<float>(p->at.latitude.Degrees()));
    }
    if (CboCity->count() > 0) CboCity->setCurrentIndex(0);
    // The user who picks a province hears of its lines that could not be read.
    QString skipped;
    for (const almanac::PlaceError& e : places.Errors()) {
      if (e.province == province) skipped += Q(e.Text()) + "\n";
    }
    if (fromUser && !skipped.isEmpty()) QMessageBox::warning(this, Q(kTitle), skipped.trimmed());
  }
  if (fromUser) ComputeDay();
}

bool TDayPage::FindPlace(const QString& typed) {
  std::vector<const almanac::Place*> shown;
  const almanac::Places& places = PlacesList();
  for (const almanac::Place* p : places.InProvince(CboProv->currentText().toStdString())) shown.push_back(p);
  if (CboProv->currentIndex() == kProvinceCount - 1) {
    // Under 未知地 the places abroad: a zone city by its zone or city name.
    const almanac::ZoneCity* city = almanac::FindZoneCity(typed.trimmed().toStdString());
    if (city == nullptr) return false;
    CboCity->setCurrentIndex(CboCity->findText(Q(city->zone)));
    ComputeDay();
    return true;
  }
  const almanac::Place* found = almanac::Places::Search(shown, typed.toStdString());
  if (found == nullptr) return false;
  CboCity->setCurrentIndex(CboCity->findText(Q(found->name)));
  ComputeDay();
  return true;
}

void TDayPage::SpeedButton1Click() {
  bool ok = false;
  const QString typed = QInputDialog::getText(this, Q("输入"), Q("输入县、市、区名："), QLineEdit::Normal, {}, &ok);
  if (!ok || typed.isEmpty()) return;
  FindPlace(typed);
}

}  // namespace kesu::ui
