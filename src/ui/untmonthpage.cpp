// The month page of the main window: a calendar picture of one month with the
// day pillars, lunar dates and terms, the month's terms beside it and the five
// pillars of the chosen moment.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>
#include <cstdio>

#include "almanac/kesus.h"
#include "almanac/names.h"
#include "almanac/pillars.h"
#include "astro/civilminute.h"
#include "astro/constants.h"
#include "astro/timescale.h"
#include "calendar/eventnotes.h"
#include "calendar/names.h"
#include "platform/gbk.h"
#include "ui/accessible.h"
#include "ui/pictures.h"
#include "ui/statictext.h"
#include "ui/uifont.h"
#include "ui/untdaypage.h"
#include "ui/untmonthpage.h"
#include "ui/untmydates.h"
#include "ui/widgets.h"

namespace kesu::ui {

namespace {

bool InOctober1582(const DateTimeRec& r) { return r.year == 1582 && r.month == 10; }

constexpr platform::Rgb kLightYellow = 0xFFFFC8;

}  // namespace

TMonthPage::TMonthPage(Program& program, ClockSource clock, QWidget* parent)
    : QWidget(parent), program_(program), clock_(std::move(clock)) {
  setObjectName("TabMonth");
  BuildPage();
}

void TMonthPage::BuildPage() {
  QWidget* page = this;
  labxiao = new QLineEdit(page);
  labxiao->setObjectName("labxiao");
  labxiao->setGeometry(2, 5, 943, 30);
  labxiao->setReadOnly(true);
  labxiao->setStyleSheet("QLineEdit#labxiao { background: silver; color: blue; }");
  QFont tf = labxiao->font();
  tf.setPixelSize(19);
  tf.setBold(true);
  labxiao->setFont(tf);

  Img1 = new PictureLabel(page);
  SetAccessibleLines(Img1, {});  // read as its days
  Img1->setObjectName("Img1");
  Img1->setCursor(Qt::PointingHandCursor);
  // Drawn at the design's size, stretched when the page is scaled.
  Img1->setScaledContents(true);
  connect(Img1, &PictureLabel::leftPressed, this, &TMonthPage::Img1MouseDown);

  labtitle = new QLabel(page);
  labtitle->setObjectName("labtitle");
  labtitle->setGeometry(906, 46, 90, 19);
  QFont lf = labtitle->font();
  lf.setPixelSize(16);
  labtitle->setFont(lf);

  sbtnnow = new QToolButton(page);
  sbtnnow->setObjectName("sbtnnow");
  sbtnnow->setGeometry(955, 8, 35, 25);
  sbtnnow->setAutoRaise(true);
  sbtnnow->setToolTip(Q("当前时间"));
  sbtnnow->setIcon(QIcon(QPixmap::fromImage(Picture("now"))));
  BitBtn1 = new QPushButton(page);
  BitBtn1->setObjectName("BitBtn1");
  BitBtn1->setGeometry(910, 80, 80, 36);
  BitBtn1->setToolTip(Q("下一月"));
  BitBtn1->setIcon(QIcon(QPixmap::fromImage(Picture("next_day"))));
  BitBtn1->setIconSize(QSize(40, 20));
  BitBtn2 = new QPushButton(page);
  BitBtn2->setObjectName("BitBtn2");
  BitBtn2->setGeometry(910, 126, 80, 36);
  BitBtn2->setToolTip(Q("上一月"));
  BitBtn2->setIcon(QIcon(QPixmap::fromImage(Picture("prev_day"))));
  BitBtn2->setIconSize(QSize(40, 20));
  EdtYear = new QLineEdit(page);
  EdtYear->setObjectName("EdtYear");
  EdtYear->setGeometry(910, 176, 58, 22);
  EdtYear->setMaxLength(5);
  EdtYear->setToolTip(Q("年份在-4712至9999"));
  UdYear = new UpDown(page);
  UdYear->setObjectName("UdYear");
  UdYear->setGeometry(968, 176, 17, 22);
  UdYear->setRange(calendar::kFirstYear, calendar::kLastYear);
  cbom2 = ListBox(page, "cbom2", 910, 214, 12);
  cbod2 = ListBox(page, "cbod2", 910, 248, 31);
  cbos = ListBox(page, "cbos", 910, 286, 24);
  cbomin = ListBox(page, "cbomin", 910, 323, 31);
  memjie1 = new QPlainTextEdit(page);
  memjie1->setObjectName("memjie1");
  memjie1->setGeometry(909, 368, 80, 129);
  memjie1->setReadOnly(true);
  memjie1->setStyleSheet("QPlainTextEdit#memjie1 { color: red; }");
  // The five pillars fit their box only with the Song faces' line spacing.
  memgz = new StaticText(page);
  memgz->setObjectName("memgz");
  memgz->setGeometry(911, 509, 80, 116);
  memgz->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  memgz->setTextInteractionFlags(Qt::TextSelectableByMouse);
  QPalette gp = memgz->palette();
  gp.setColor(QPalette::WindowText, Qt::blue);
  memgz->setPalette(gp);
  QFont gf = memgz->font();
  gf.setPixelSize(20);
  memgz->setFont(gf);
  memjie1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  memjie1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  BtoSyncDay = new QPushButton(Q("同步日历"), page);
  BtoSyncDay->setObjectName("BtoSyncDay");
  BtoSyncDay->setGeometry(912, 640, 81, 30);

  connect(BitBtn1, &QPushButton::clicked, this, &TMonthPage::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TMonthPage::BitBtn2Click);
  connect(EdtYear, &QLineEdit::returnPressed, this, &TMonthPage::EdtYearKeyPress);
  connect(UdYear, &UpDown::clicked, this, &TMonthPage::UdYearClick);
  for (QComboBox* c : {cbom2, cbod2, cbos, cbomin}) {
    connect(c, &QComboBox::activated, this, &TMonthPage::DrawMonth);
  }
  connect(sbtnnow, &QToolButton::clicked, this, &TMonthPage::sbtnnowClick);
  connect(BtoSyncDay, &QPushButton::clicked, this, &TMonthPage::BtoSyncDayClick);
}

void TMonthPage::LayoutMonthPicture(int f, int client) {
  Img1->clear();
  const int width = BtoSyncDay->x() - 20;
  const int height = client - labxiao->y() - labxiao->height() - 10;
  Img1->setGeometry(5, labxiao->y() + labxiao->height() + 5, width, height);
  monthCanvas_.Resize(width, height);
  monthCanvas_.SetFontName("宋体");
  monthFontSize_ = f + 11;
}

void TMonthPage::InitMonthPage(const DateTimeRec& d, const QStringList& hourNames) {
  cbom2->clear();
  for (int m = 1; m <= 12; ++m) cbom2->addItem(QString::number(m) + Q("月"));
  cbos->clear();
  cbos->addItems(hourNames);
  cbod2->clear();
  for (int day = 1; day <= 31; ++day) cbod2->addItem(QString::number(day) + Q("日"));
  cbomin->clear();
  for (int m = 0; m < 60; ++m) cbomin->addItem(QString::number(m) + Q("分"));
  DateTimeRec r = d;
  if (DaysIfValid(d) == 0) r.day = 15;
  SetMonthYear(calendar::HistoricalYear(r.year));
  cbom2->setCurrentIndex(r.month - 1);
  cbod2->setCurrentIndex(r.day - 1);
  cbos->setCurrentIndex(r.hour);
  cbomin->setCurrentIndex(r.minute);
  monthCanvas_.SetFontName("宋体");
  LoadYearTerms();
  DrawMonth();
}

int TMonthPage::MonthYearInput(int fallback) const {
  bool ok = false;
  const int y = EdtYear->text().trimmed().toInt(&ok);
  return ok ? y : fallback;
}

void TMonthPage::SetMonthYear(int historical) {
  EdtYear->setText(QString::number(historical));
  UdYear->setValue(calendar::AstronomicalYear(historical));
}

void TMonthPage::LoadYearTerms() {
  const int y = calendar::AstronomicalYear(MonthYearInput(1900));
  yearTerms_ = program_.calendar.YearTerms(std::clamp(y, calendar::kFirstYear, calendar::kLastYear));
}

DateTimeRec TMonthPage::InputMoment(int y) const {
  return DateTimeRec{static_cast<int16_t>(y), static_cast<int16_t>(cbom2->currentIndex() + 1),
                     static_cast<int16_t>(cbod2->currentIndex() + 1), static_cast<int16_t>(cbos->currentIndex()),
                     static_cast<int16_t>(cbomin->currentIndex())};
}

int TMonthPage::DaysIfValid(const DateTimeRec& r) {
  MYiDateEx& cal = program_.calendar;
  return cal.IsValidSolarDate(r) ? cal.DaysInMonth(r) : 0;
}

void TMonthPage::ClampMonthDay() {
  const int y = std::clamp(calendar::AstronomicalYear(MonthYearInput(0)), calendar::kFirstYear, calendar::kLastYear);
  DateTimeRec r = InputMoment(y);
  while (r.day > 1 && !program_.calendar.IsValidSolarDate(r)) r.day = static_cast<int16_t>(r.day - 1);
  cbod2->setCurrentIndex(r.day - 1);
}

int TMonthPage::FitFontSize(platform::Canvas& canvas, int s, const std::string& text, int w) {
  const int limit = static_cast<int>(0.9 * w);
  for (;;) {
    canvas.SetFontSize(s);
    if (canvas.TextWidth(text) < limit || s < 6) return s;
    s -= 1;
  }
}

void TMonthPage::DrawMonth() {
  const int y = MonthYearInput(0);
  if (y == 0 || y < calendar::kFirstHistoricalYear || y > calendar::kLastYear) {
    QMessageBox::critical(this, Q("年份不对"), Q("年份在-4713 到 9999年之间，并且没有公元0年"));
    return;
  }
  monthDate_ = InputMoment(calendar::AstronomicalYear(y));
  daysInMonth_ = DaysIfValid(monthDate_);
  if (daysInMonth_ == 0) {
    QMessageBox::information(this, Q("日期不对"), Q("不存在这个日期，请重新输入！"));
    cbod2->setCurrentIndex(27);
    return;
  }
  UdYear->setValue(monthDate_.year);

  QtCanvas& c = monthCanvas_;
  const int W = c.Width(), H = c.Height();
  const int cw = W / 7, ch = H / 7;
  const int B = monthFontSize_;
  c.SetBrushColor(kLightYellow);
  c.SetPenColor(platform::kBlack);
  c.SetPenWidth(1);
  c.Rectangle(0, 0, W, H);
  c.SetFontSize(B);
  c.SetFontColor(platform::kBlack);
  c.SetFontBold(true);
  for (int i = 1; i <= 6; ++i) {
    if (i == 6) c.SetFontColor(platform::kRed);
    c.Line(0, i * ch, W, i * ch);
    c.Line(i * cw, 0, i * cw, H);
    const std::string head = std::string("星期") + calendar::WeekdayNames[i - 1];
    c.TextOut((i - 1) * cw + (cw - c.TextWidth(head)) / 2, (ch - c.TextHeight(head)) / 2, head);
  }
  const std::string sunday = std::string("星期") + calendar::WeekdayNames[6];
  c.TextOut(6 * cw + (cw - c.TextWidth(sunday)) / 2, (ch - c.TextHeight(sunday)) / 2, sunday);

  // The month's terms.
  QString terms, tips;
  int k = 0;
  for (size_t i = 0; i < yearTerms_.size() && i < 30; ++i) {
    const TermEntry& t = yearTerms_[i];
    if (t.date.year == kTermListEnd) break;
    if (t.date.month != monthDate_.month || k >= 3) continue;
    termSlots_[k++] = t;
    // A word joiner ties each number to its unit: the narrow box breaks
    // lines after 日, 时 or 分, never inside "20日".
    // A term on the calendar of the time's day shows that day and, marked, the
    // computed instant; the seconds of every term are in the box's tooltip.
    if (t.event.moved) {
      const astro::CalendarTime c = astro::CalendarOfJulianDay(t.event.computed);
      terms += Q(calendar::TermNames[t.number]) + QString(":%1\u2060日※\n推算%2\u2060日%3\u2060时%4\u2060分")
                                                     .arg(t.date.day)
                                                     .arg(c.day)
                                                     .arg(c.hour)
                                                     .arg(c.minute);
    } else {
      terms += Q(calendar::TermNames[t.number]) +
               QString(":%1\u2060日%2\u2060时%3\u2060分").arg(t.date.day).arg(t.date.hour).arg(t.date.minute);
    }
    terms += "\n\n";
    tips += Q(std::string(calendar::TermNames[t.number]) + " " + calendar::DetailText(t.event) + "\n");
  }
  for (; k < 3; ++k) termSlots_[k].date.day = -100;
  // Terms and new moons of the month whose day computation cannot decide.
  for (const calendar::DayNote& n : calendar::DoubtsOfMonth(program_.calendar, monthDate_.year, monthDate_.month)) {
    auto dayOf = [this](int day) {
      const DateTimeRec r = astro::CivilMinute(day + astro::J2000);
      return (r.month != monthDate_.month ? QString("%1\u2060月").arg(r.month) : QString()) +
             QString("%1\u2060日").arg(r.day);
    };
    // First, so the narrow box shows it without scrolling.
    terms = Q("※" + n.name + "日未定:") + dayOf(n.event.day) + Q("或") + dayOf(n.event.otherDay) + "\n\n" + terms;
    if (n.name == "朔") tips += Q("朔 " + calendar::DetailText(n.event) + "\n");
  }
  memjie1->setPlainText(terms.trimmed());
  memjie1->setToolTip(tips.trimmed());

  MYiDateEx& cal = program_.calendar;
  const DateTimeRec first{monthDate_.year, monthDate_.month, 1, 12, 1};
  firstColumn_ = (cal.WeekDay(first) + 6) % 7;
  // The user's own dates of the month: a mark on their days, their names in the hint.
  const std::vector<MyDayMark> mine = MyDatesBetween(
      first, DateTimeRec{monthDate_.year, monthDate_.month,
                         static_cast<int16_t>(cal.DaysInMonth(first) + (InOctober1582(monthDate_) ? 10 : 0)), 12, 0});
  QStringList mineText;
  for (const MyDayMark& m : mine) mineText << QString("%1日 ").arg(m.day.day) + m.title;
  Img1->setToolTip(mineText.isEmpty() ? QString() : Q("我的日子\n") + mineText.join("\n"));
  int g = cal.DayGanZhi(first);
  int x0 = firstColumn_ * cw, y0 = ch, column = firstColumn_;
  QStringList dayLines;  // each day as a screen reader reads it
  for (int j = 1; j <= daysInMonth_; ++j) {
    const int d = j + (InOctober1582(monthDate_) && j > 4 ? 10 : 0);
    std::string label = d == 1 ? std::to_string(monthDate_.month) + "月" : std::to_string(d);
    bool term = false;
    std::string dayTerms;
    for (const TermEntry& t : termSlots_) {
      if (t.date.day == d) {
        label += calendar::TermNames[t.number];
        dayTerms += std::string(" ") + calendar::TermNames[t.number];
        term = true;
      }
    }
    if (term) {
      c.SetFontColor(platform::kRed);
      c.SetFontSize(FitFontSize(c, B, label, cw / 2));
    } else {
      c.SetFontColor(platform::kBlue);
      c.SetFontSize(B - 3);
    }
    c.TextOut(x0 + (cw / 2 - c.TextWidth(label)) / 2, y0 + (ch / 2 - c.TextHeight(label)) / 2, label);

    c.SetFontSize(B - 8);
    c.SetFontColor(platform::kBlack);
    const std::string pillar = almanac::PillarName(g);
    c.TextOut(x0 + cw / 2 + (cw / 2 - c.TextWidth(pillar)) / 2, y0 + (ch / 2 - c.TextHeight(pillar)) / 2, pillar);

    c.SetFontSize(B - 6);
    DateTimeRec lunar;
    const bool leap =
        cal.SolarToLunar(DateTimeRec{monthDate_.year, monthDate_.month, static_cast<int16_t>(d), 12, 0}, lunar);
    std::string text;
    if (lunar.month <= 1) {
      text = "正月";
    } else {
      text = (leap ? "闰" : "") + cal.ChineseNumeral(lunar.month) + "月";
    }
    text += (lunar.day <= 10 ? "初" : "") + cal.ChineseNumeral(lunar.day);
    // Long texts (a leap month with a two-character number) take a small size.
    if (platform::gbkLength(text) > 10) c.SetFontSize(9);
    c.TextOut(x0 + (cw - c.TextWidth(text)) / 2, y0 + ch / 2 + (ch / 2 - c.TextHeight(text)) / 2, text);
    dayLines << QString("%1年%2月%3日 星期%4 %5 %6%7")
                    .arg(calendar::HistoricalYear(monthDate_.year))
                    .arg(monthDate_.month)
                    .arg(d)
                    .arg(Q(calendar::WeekdayNames[column]), Q(pillar), Q(text), Q(dayTerms));

    if (std::any_of(mine.begin(), mine.end(), [d](const MyDayMark& m) { return m.day.day == d; })) {
      // A purple bar along the day's foot, under the lunar date (red is the day chosen).
      c.SetBrushColor(kMyDateMark);
      c.FillRect(x0 + 3, y0 + ch - 6, x0 + cw - 3, y0 + ch - 2);
      c.SetBrushColor(kLightYellow);
    }
    if (d == cbod2->currentIndex() + 1) {
      c.SetPenWidth(3);
      c.SetPenColor(platform::kRed);
      c.SetBrushClear();
      c.Rectangle(x0, y0, x0 + cw, y0 + ch);
      c.SetPenWidth(1);
      c.SetPenColor(platform::kBlack);
      c.SetBrushColor(kLightYellow);
    }
    x0 += cw;
    column = (column + 1) % 7;
    if (column == 0) {
      x0 = 0;
      y0 += ch;
    }
    g = (g + 1) % 60;
  }
  c.SetFontBold(false);
  const QString before = AccessibleText(Img1);
  SetAccessibleLines(Img1, dayLines);
  Img1->setPixmap(QPixmap::fromImage(c.Image()));
  AnnounceChange(Img1, before);
  ShowMonthTitles();
}

void TMonthPage::ShowMonthTitles() {
  MYiDateEx& cal = program_.calendar;
  const DateTimeRec& m = monthDate_;
  labtitle->setText(QString("%1年%2月").arg(calendar::HistoricalYear(m.year)).arg(m.month));
  const almanac::Pillars p = almanac::PillarsAt(cal, m);
  const int gy = p.pillarYear;
  const int yp = p.year;

  QString title = Q(program_.eras.EraText(gy));
  title += Q("  【") + Q(almanac::AnimalNames[yp % 12]) + Q("年】");
  const int hy = almanac::CKesus::HuangdiYear(calendar::HistoricalYear(gy));
  if (hy != 0) title += Q("，黄帝纪元") + QString::number(hy) + Q("年");
  labxiao->setText(title);
  labxiao->setCursorPosition(0);

  const int mp = p.month, dp = p.day, hp = p.hour, kp = p.ke;
  memgz->setText(Q(almanac::PillarName(yp)) + Q("年\n") + Q(almanac::PillarName(mp)) + Q("月\n") +
                 Q(almanac::PillarName(dp)) + Q("日\n") + Q(almanac::PillarName(hp)) + Q("时\n") +
                 Q(almanac::PillarName(kp)) + Q("刻"));
}

void TMonthPage::BitBtn2Click() {
  int y = MonthYearInput(1900);
  int i = cbom2->currentIndex();
  if (y == calendar::kFirstHistoricalYear && i == 0) return;
  if (i == 0) {
    y = y == 1 ? -1 : y - 1;
    SetMonthYear(y);
    LoadYearTerms();
    i = 12;
  }
  cbom2->setCurrentIndex(i - 1);
  ClampMonthDay();
  DrawMonth();
}

void TMonthPage::BitBtn1Click() {
  int y = MonthYearInput(1900);
  const int i = cbom2->currentIndex();
  if (y == calendar::kLastYear && i == 11) return;
  if (i == 11) {
    y = y == -1 ? 1 : y + 1;
    SetMonthYear(y);
    LoadYearTerms();
    cbom2->setCurrentIndex(0);
  } else {
    cbom2->setCurrentIndex(i + 1);
  }
  ClampMonthDay();
  DrawMonth();
}

void TMonthPage::EdtYearKeyPress() {
  const int y = MonthYearInput(0);
  if (y != 0 && y >= calendar::kFirstHistoricalYear && y <= calendar::kLastYear) {
    LoadYearTerms();
    DrawMonth();
  } else {
    QMessageBox::critical(this, Q("错误"), Q("年份在-4713 到 9999之间"));
    EdtYear->setFocus();
  }
}

void TMonthPage::UdYearClick() {
  EdtYear->setText(QString::number(calendar::HistoricalYear(UdYear->value())));
  ClampMonthDay();
  LoadYearTerms();
  DrawMonth();
}

void TMonthPage::sbtnnowClick() {
  const LocalNow now = clock_();
  const int y = calendar::HistoricalYear(now.moment.year);
  if (y < calendar::kFirstHistoricalYear || y > calendar::kLastYear) return;
  SetMonthYear(y);
  cbom2->setCurrentIndex(now.moment.month - 1);
  cbod2->setCurrentIndex(now.moment.day - 1);
  cbos->setCurrentIndex(now.moment.hour);
  cbomin->setCurrentIndex(now.moment.minute);
  LoadYearTerms();
  DrawMonth();
}

void TMonthPage::Img1MouseDown(int x, int y) {
  const int W = monthCanvas_.Width(), H = monthCanvas_.Height();
  // The label shows the picture at its own size, so label and picture points agree.
  const int c = (y / (H / 7)) * 7 + x / (W / 7) - 7;
  if (c < firstColumn_ || c >= firstColumn_ + daysInMonth_) return;
  int i = c - firstColumn_;
  if (InOctober1582(monthDate_) && i > 3) i += 10;
  cbod2->setCurrentIndex(i);
  DrawMonth();
}

void TMonthPage::BtoSyncDayClick() {
  if (dayRequested) {
    dayRequested(EdtYear->text(), cbom2->currentIndex(), cbod2->currentIndex(), cbos->currentIndex(),
                 cbomin->currentIndex());
  }
}

void TMonthPage::ShowMonthOf(const DateTimeRec& m) {
  SetMonthYear(calendar::HistoricalYear(m.year));
  cbom2->setCurrentIndex(m.month - 1);
  cbod2->setCurrentIndex(m.day - 1);
  cbos->setCurrentIndex(m.hour);
  cbomin->setCurrentIndex(m.minute);
  LoadYearTerms();
  DrawMonth();
}

void TMonthPage::Rescaled(const QFont& windowFont, double factor) {
  SetWidgetFont(labxiao, PanelFont(windowFont, factor));
}

void TMonthPage::SetKeyboardOrder() {
  const std::pair<QWidget*, const char*> names[] = {
      {EdtYear, "年"}, {UdYear, "年份增减"},     {cbom2, "月"},       {cbod2, "日"},       {cbos, "时"},
      {cbomin, "分"},  {sbtnnow, "当前时间"},    {BitBtn1, "下一月"}, {BitBtn2, "上一月"}, {memjie1, "本月节气"},
      {memgz, "五柱"}, {BtoSyncDay, "同步日历"}, {Img1, "月历图"}};
  for (const auto& [w, name] : names) w->setAccessibleName(Q(name));
  const QList<QWidget*> chain = {EdtYear, UdYear,  cbom2,   cbod2,   cbos,       cbomin,
                                 sbtnnow, BitBtn1, BitBtn2, memjie1, BtoSyncDay, Img1};
  Img1->setFocusPolicy(Qt::TabFocus);
  for (qsizetype i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

}  // namespace kesu::ui
