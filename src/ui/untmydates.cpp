#include "ui/untmydates.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QCoreApplication>
#include <cstdlib>

#include "calendar/names.h"
#include "calendar/yidateex.h"
#include "platform/beijingtime.h"
#include "search/mydates_ics.h"
#include "ui/widgets.h"

namespace kesu::ui {

namespace {

using almanac::MyDate;
using almanac::MyDatesFile;

DateTimeRec Noon(DateTimeRec d) {
  d.hour = 12;
  d.minute = 0;
  return d;
}

QString SolarText(const DateTimeRec& d) {
  return QString("%1-%2-%3").arg(d.year).arg(d.month, 2, 10, QChar('0')).arg(d.day, 2, 10, QChar('0'));
}

QTableWidgetItem* Cell(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(item->flags() & ~Qt::ItemIsEditable);
  return item;
}

QTableWidget* Table(QWidget* parent, const char* name, const QStringList& heads) {
  auto* t = new QTableWidget(0, static_cast<int>(heads.size()), parent);
  t->setObjectName(name);
  t->setHorizontalHeaderLabels(heads);
  t->verticalHeader()->hide();
  t->setSelectionBehavior(QAbstractItemView::SelectRows);
  t->setSelectionMode(QAbstractItemView::SingleSelection);
  t->horizontalHeader()->setStretchLastSection(true);
  return t;
}

// A path for the Exec key of a desktop entry: quoted, with the characters the
// format reserves inside quotes escaped, so no path can add arguments.
QString DesktopExecQuoted(const QString& path) {
  QString out = "\"";
  for (const QChar c : path) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

}  // namespace

std::vector<MyDayMark> MyDatesBetween(const DateTimeRec& from, const DateTimeRec& to) {
  std::vector<MyDate> dates;
  almanac::MyDatesRules rules;
  std::vector<MyDayMark> out;
  if (!MyDatesFile().Load(dates, rules) || dates.empty()) return out;
  MYiDateEx cal;
  for (const almanac::Occurrence& o : almanac::OccurrencesBetween(dates, rules, Noon(from), Noon(to), cal)) {
    const MyDate& d = dates[static_cast<size_t>(o.index)];
    out.push_back({o.solar, Q(almanac::OccurrenceTitle(d, o)), Q(almanac::OccurrenceDescription(d, o))});
  }
  return out;
}

QString AutostartFile() {
  QString base = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"));
  if (base.isEmpty() || !QDir::isAbsolutePath(base)) base = QDir::homePath() + "/.config";
  return base + "/autostart/kesu.desktop";
}

bool AutostartEnabled() { return QFileInfo(AutostartFile()).isFile(); }

bool SetAutostart(bool on, QString* why) {
  const QString path = AutostartFile();
  if (!on) {
    if (!QFileInfo::exists(path) || QFile::remove(path)) return true;
    if (why) *why = Q("无法删除 ") + path;
    return false;
  }
  QDir().mkpath(QFileInfo(path).absolutePath());
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly)) {
    if (why) *why = Q("无法写入 ") + path;
    return false;
  }
  const QString text = "[Desktop Entry]\nType=Application\nName=kesu\nComment=" + Q("我的日子提醒，托盘中的今日农历") +
                       "\nExec=" + DesktopExecQuoted(QCoreApplication::applicationFilePath()) +
                       " --tray\nIcon=kesu\nTerminal=false\nX-GNOME-Autostart-enabled=true\n";
  f.write(text.toUtf8());
  if (!f.commit()) {
    if (why) *why = Q("无法写入 ") + path;
    return false;
  }
  return true;
}

TFrmMyDates::TFrmMyDates(QWidget* parent, const DateTimeRec* today)
    : QDialog(parent), today_(Noon(today ? *today : platform::BeijingDateTime())) {
  setObjectName("FrmMyDates");
  setWindowTitle(Q("我的日子"));
  Build();
  Reload();
}

void TFrmMyDates::Build() {
  auto* top = new QVBoxLayout(this);
  auto* upper = new QHBoxLayout;
  top->addLayout(upper);

  GridDates = Table(this, "GridDates", {Q("名字"), Q("类别"), Q("日期"), Q("年份"), Q("提醒")});
  GridDates->setMinimumWidth(380);
  upper->addWidget(GridDates, 3);
  connect(GridDates, &QTableWidget::currentCellChanged, this, [this](int row) { ShowDate(row); });

  auto* editor = new QGroupBox(Q("日子"), this);
  auto* form = new QFormLayout(editor);
  EdtName = new QLineEdit(editor);
  EdtName->setObjectName("EdtName");
  form->addRow(Q("名字"), EdtName);
  CboKind = new QComboBox(editor);
  CboKind->setObjectName("CboKind");
  for (const char* k : {"生日", "忌日", "纪念日", "其他"}) CboKind->addItem(Q(k));
  EdtLabel = new QLineEdit(editor);
  EdtLabel->setObjectName("EdtLabel");
  EdtLabel->setPlaceholderText(Q("如：结婚、初一供奉"));
  auto* kindRow = new QHBoxLayout;
  kindRow->addWidget(CboKind);
  kindRow->addWidget(EdtLabel);
  form->addRow(Q("类别"), kindRow);
  CboCalendar = new QComboBox(editor);
  CboCalendar->setObjectName("CboCalendar");
  CboCalendar->addItems({Q("农历"), Q("公历")});
  ChkLeap = new QCheckBox(Q("闰"), editor);
  ChkLeap->setObjectName("ChkLeap");
  CboMonth = new QComboBox(editor);
  CboMonth->setObjectName("CboMonth");
  CboDay = new QComboBox(editor);
  CboDay->setObjectName("CboDay");
  auto* dateRow = new QHBoxLayout;
  dateRow->addWidget(CboCalendar);
  dateRow->addWidget(ChkLeap);
  dateRow->addWidget(CboMonth);
  dateRow->addWidget(CboDay);
  form->addRow(Q("日期"), dateRow);
  connect(CboCalendar, &QComboBox::currentIndexChanged, this, [this] { FillDays(); });
  EdtYear = new QLineEdit(editor);
  EdtYear->setObjectName("EdtYear");
  EdtYear->setPlaceholderText(Q("可不填；出生、逝世或结婚之年"));
  form->addRow(Q("年份"), EdtYear);
  ChkRemind = new QCheckBox(Q("当天提醒，另提前"), editor);
  ChkRemind->setObjectName("ChkRemind");
  ChkRemind->setChecked(true);
  SpnBefore = new QSpinBox(editor);
  SpnBefore->setObjectName("SpnBefore");
  SpnBefore->setRange(0, 30);
  SpnBefore->setSuffix(Q(" 天"));
  auto* remindRow = new QHBoxLayout;
  remindRow->addWidget(ChkRemind);
  remindRow->addWidget(SpnBefore);
  remindRow->addStretch();
  form->addRow(Q("提醒"), remindRow);
  EdtNote = new QLineEdit(editor);
  EdtNote->setObjectName("EdtNote");
  form->addRow(Q("备注"), EdtNote);
  auto* buttons = new QHBoxLayout;
  BtoAdd = new QPushButton(Q("添加"), editor);
  BtoAdd->setObjectName("BtoAdd");
  BtoSave = new QPushButton(Q("保存修改"), editor);
  BtoSave->setObjectName("BtoSave");
  BtoDelete = new QPushButton(Q("删除"), editor);
  BtoDelete->setObjectName("BtoDelete");
  buttons->addWidget(BtoAdd);
  buttons->addWidget(BtoSave);
  buttons->addWidget(BtoDelete);
  form->addRow(buttons);
  connect(BtoAdd, &QPushButton::clicked, this, &TFrmMyDates::BtoAddClick);
  connect(BtoSave, &QPushButton::clicked, this, &TFrmMyDates::BtoSaveClick);
  connect(BtoDelete, &QPushButton::clicked, this, &TFrmMyDates::BtoDeleteClick);
  upper->addWidget(editor, 2);

  auto* rules = new QGroupBox(Q("规则"), this);
  auto* rulesRow = new QHBoxLayout(rules);
  CboLeapRule = new QComboBox(rules);
  CboLeapRule->setObjectName("CboLeapRule");
  CboLeapRule->addItems({Q("闰月的日子：每年按本月"), Q("闰月的日子：有闰月之年按闰月")});
  CboDay30Rule = new QComboBox(rules);
  CboDay30Rule->setObjectName("CboDay30Rule");
  CboDay30Rule->addItems({Q("月小无三十：改在廿九"), Q("月小无三十：改在下月初一")});
  CboAgeRule = new QComboBox(rules);
  CboAgeRule->setObjectName("CboAgeRule");
  CboAgeRule->addItems({Q("岁数：虚岁"), Q("岁数：周岁")});
  ChkNotify = new QCheckBox(Q("桌面提醒"), rules);
  ChkNotify->setObjectName("ChkNotify");
  ChkAutostart = new QCheckBox(Q("登录时在托盘启动"), rules);
  ChkAutostart->setObjectName("ChkAutostart");
  for (QWidget* w : std::initializer_list<QWidget*>{CboLeapRule, CboDay30Rule, CboAgeRule, ChkNotify, ChkAutostart})
    rulesRow->addWidget(w);
  top->addWidget(rules);
  for (QComboBox* c : {CboLeapRule, CboDay30Rule, CboAgeRule})
    connect(c, &QComboBox::currentIndexChanged, this, &TFrmMyDates::RulesChanged);
  connect(ChkNotify, &QCheckBox::toggled, this, &TFrmMyDates::RulesChanged);
  connect(ChkAutostart, &QCheckBox::toggled, this, [this](bool on) {
    if (filling_) return;
    QString why;
    if (!SetAutostart(on, &why))
      Say(why, true);
    else
      Say(on ? Q("登录时将在托盘启动：") + AutostartFile() : Q("登录时不再启动"));
  });

  auto* comingHead = new QHBoxLayout;
  CboSpan = new QComboBox(this);
  CboSpan->setObjectName("CboSpan");
  CboSpan->addItems({Q("未来30天"), Q("未来一年")});
  comingHead->addWidget(new QLabel(Q("将到的日子"), this));
  comingHead->addWidget(CboSpan);
  comingHead->addStretch();
  connect(CboSpan, &QComboBox::currentIndexChanged, this, [this] { FillComing(); });
  SpnFrom = new QSpinBox(this);
  SpnFrom->setObjectName("SpnFrom");
  SpnTo = new QSpinBox(this);
  SpnTo->setObjectName("SpnTo");
  for (QSpinBox* s : {SpnFrom, SpnTo}) s->setRange(calendar::kFirstYear, calendar::kLastYear);
  SpnFrom->setValue(today_.year);
  SpnTo->setValue(std::min<int>(today_.year + 50, calendar::kLastYear));
  ChkAlarms = new QCheckBox(Q("含提醒"), this);
  ChkAlarms->setObjectName("ChkAlarms");
  ChkAlarms->setChecked(true);
  BtoExport = new QPushButton(Q("导出日历..."), this);
  BtoExport->setObjectName("BtoExport");
  connect(BtoExport, &QPushButton::clicked, this, [this] { ExportTo(QString()); });
  comingHead->addWidget(new QLabel(Q("导出"), this));
  comingHead->addWidget(SpnFrom);
  comingHead->addWidget(new QLabel(Q("至"), this));
  comingHead->addWidget(SpnTo);
  comingHead->addWidget(ChkAlarms);
  comingHead->addWidget(BtoExport);
  top->addLayout(comingHead);
  GridComing = Table(this, "GridComing", {Q("日期"), Q("星期"), Q("农历"), Q("还有"), Q("日子"), Q("说明")});
  top->addWidget(GridComing, 1);
  LabStatus = new QLabel(this);
  LabStatus->setObjectName("LabStatus");
  LabStatus->setWordWrap(true);
  top->addWidget(LabStatus);
  resize(900, 620);
  FillDays();
}

void TFrmMyDates::FillDays() {
  const bool lunar = CboCalendar->currentIndex() == 0;
  const int month = CboMonth->currentIndex(), day = CboDay->currentIndex();
  CboMonth->clear();
  CboDay->clear();
  for (int m = 1; m <= 12; ++m)
    CboMonth->addItem(lunar ? Q(calendar::LunarMonthName(m, false)) : QString::number(m) + Q("月"));
  for (int d = 1; d <= (lunar ? 30 : 31); ++d)
    CboDay->addItem(lunar ? Q(calendar::LunarDayName(d)) : QString::number(d) + Q("日"));
  CboMonth->setCurrentIndex(std::max(0, month));
  CboDay->setCurrentIndex(std::clamp(day, 0, CboDay->count() - 1));
  ChkLeap->setEnabled(lunar);
  if (!lunar) ChkLeap->setChecked(false);
}

void TFrmMyDates::Reload() {
  filling_ = true;
  std::string why;
  std::vector<std::string> skipped;
  if (!MyDatesFile().Load(dates_, rules_, &why, &skipped)) {
    Say(Q(why) + Q("（文件未改动）"), true);
    for (QPushButton* b : {BtoAdd, BtoSave, BtoDelete}) b->setEnabled(false);
  } else if (!skipped.empty()) {
    Say(Q("mydates.ini 中有读不懂的节，未用：") + Q(skipped.front()), true);
  }
  const int keep = GridDates->currentRow();
  GridDates->setRowCount(static_cast<int>(dates_.size()));
  for (size_t i = 0; i < dates_.size(); ++i) {
    const MyDate& d = dates_[i];
    const int r = static_cast<int>(i);
    GridDates->setItem(r, 0, Cell(Q(d.name)));
    GridDates->setItem(r, 1, Cell(Q(d.label.empty() ? almanac::MyDateKindName(d.kind) : d.label)));
    GridDates->setItem(r, 2, Cell((d.lunar ? Q("农历") : Q("公历")) + Q(almanac::MyDateText(d))));
    GridDates->setItem(r, 3, Cell(d.year ? QString::number(calendar::HistoricalYear(*d.year)) : QString()));
    GridDates->setItem(r, 4,
                       Cell(!d.remind                ? Q("不提醒")
                            : d.remindDaysBefore > 0 ? Q("提前%1天").arg(d.remindDaysBefore)
                                                     : Q("当天")));
  }
  GridDates->resizeColumnsToContents();
  CboLeapRule->setCurrentIndex(rules_.leapMonth == almanac::LeapMonthRule::leapWhenPresent ? 1 : 0);
  CboDay30Rule->setCurrentIndex(rules_.day30 == almanac::Day30Rule::nextFirst ? 1 : 0);
  CboAgeRule->setCurrentIndex(rules_.age == almanac::AgeRule::zhousui ? 1 : 0);
  ChkNotify->setChecked(rules_.notify);
  ChkAutostart->setChecked(AutostartEnabled());
  filling_ = false;
  if (keep >= 0 && keep < GridDates->rowCount()) GridDates->selectRow(keep);
  FillComing();
}

void TFrmMyDates::ShowDate(int row) {
  if (row < 0 || static_cast<size_t>(row) >= dates_.size()) return;
  const MyDate& d = dates_[static_cast<size_t>(row)];
  EdtName->setText(Q(d.name));
  CboKind->setCurrentIndex(static_cast<int>(d.kind));
  EdtLabel->setText(Q(d.label));
  CboCalendar->setCurrentIndex(d.lunar ? 0 : 1);
  FillDays();
  ChkLeap->setChecked(d.leap);
  CboMonth->setCurrentIndex(d.month - 1);
  CboDay->setCurrentIndex(d.day - 1);
  EdtYear->setText(d.year ? QString::number(calendar::HistoricalYear(*d.year)) : QString());
  ChkRemind->setChecked(d.remind);
  SpnBefore->setValue(d.remindDaysBefore);
  EdtNote->setText(Q(d.note));
}

bool TFrmMyDates::EditedDate(MyDate& d, QString& why) const {
  const int row = GridDates->currentRow();
  d = MyDate{};
  if (row >= 0 && static_cast<size_t>(row) < dates_.size()) d.id = dates_[static_cast<size_t>(row)].id;
  d.name = EdtName->text().trimmed().toStdString();
  d.kind = static_cast<almanac::MyDateKind>(std::max(0, CboKind->currentIndex()));
  d.label = EdtLabel->text().trimmed().toStdString();
  d.lunar = CboCalendar->currentIndex() == 0;
  d.leap = d.lunar && ChkLeap->isChecked();
  d.month = CboMonth->currentIndex() + 1;
  d.day = CboDay->currentIndex() + 1;
  const QString year = EdtYear->text().trimmed();
  if (!year.isEmpty()) {
    bool ok = false;
    const int y = year.toInt(&ok);
    if (!ok || y == 0 || y < calendar::kFirstHistoricalYear || y > calendar::kLastYear) {
      why = Q("年份在-4713 到 9999年之间，并且没有公元0年");
      return false;
    }
    d.year = calendar::AstronomicalYear(y);
  }
  d.remind = ChkRemind->isChecked();
  d.remindDaysBefore = SpnBefore->value();
  d.note = EdtNote->text().trimmed().toStdString();
  MYiDateEx cal;
  std::string problem;
  if (!almanac::CheckMyDate(d, cal, problem)) {
    why = Q(problem);
    return false;
  }
  return true;
}

void TFrmMyDates::BtoAddClick() {
  MyDate d;
  QString why;
  std::string failure;
  if (!EditedDate(d, why)) return Say(why, true);
  if (!MyDatesFile().Add(d, &failure)) return Say(Q(failure), true);
  Reload();
  GridDates->selectRow(GridDates->rowCount() - 1);
  Say(Q("已添加：") + Q(d.name));
}

void TFrmMyDates::BtoSaveClick() {
  MyDate d;
  QString why;
  std::string failure;
  if (GridDates->currentRow() < 0) return Say(Q("请先在列表中选一个日子"), true);
  if (!EditedDate(d, why)) return Say(why, true);
  if (!MyDatesFile().Update(d, &failure)) return Say(Q(failure), true);
  Reload();
  Say(Q("已保存：") + Q(d.name));
}

void TFrmMyDates::BtoDeleteClick() {
  const int row = GridDates->currentRow();
  if (row < 0 || static_cast<size_t>(row) >= dates_.size()) return Say(Q("请先在列表中选一个日子"), true);
  const MyDate d = dates_[static_cast<size_t>(row)];
  std::string failure;
  if (!MyDatesFile().Remove(d.id, &failure)) return Say(Q(failure), true);
  Reload();
  Say(Q("已删除：") + Q(d.name));
}

void TFrmMyDates::RulesChanged() {
  if (filling_) return;
  rules_.leapMonth = CboLeapRule->currentIndex() == 1 ? almanac::LeapMonthRule::leapWhenPresent
                                                      : almanac::LeapMonthRule::ordinaryMonth;
  rules_.day30 = CboDay30Rule->currentIndex() == 1 ? almanac::Day30Rule::nextFirst : almanac::Day30Rule::lastDay;
  rules_.age = CboAgeRule->currentIndex() == 1 ? almanac::AgeRule::zhousui : almanac::AgeRule::xusui;
  rules_.notify = ChkNotify->isChecked();
  std::string why;
  if (!MyDatesFile().SaveRules(rules_, &why)) Say(Q(why), true);
  FillComing();
}

void TFrmMyDates::FillComing() {
  MYiDateEx cal;
  DateTimeRec last;
  cal.JulianToDate(cal.DateToJulian(today_) + (CboSpan->currentIndex() == 1 ? 364 : 29), last);
  const auto found = almanac::OccurrencesBetween(dates_, rules_, today_, Noon(last), cal);
  GridComing->setRowCount(static_cast<int>(found.size()));
  for (size_t i = 0; i < found.size(); ++i) {
    const almanac::Occurrence& o = found[i];
    const MyDate& d = dates_[static_cast<size_t>(o.index)];
    const int r = static_cast<int>(i);
    const int in = static_cast<int>(cal.DateToJulian(o.solar) - cal.DateToJulian(today_) + 0.5);
    GridComing->setItem(r, 0, Cell(SolarText(o.solar)));
    GridComing->setItem(r, 1, Cell(Q("星期") + Q(calendar::WeekdayNames[(cal.WeekDay(o.solar) + 6) % 7])));
    GridComing->setItem(
        r, 2, Cell(Q(calendar::LunarMonthName(o.lunarMonth, o.lunarLeap) + calendar::LunarDayName(o.lunarDay))));
    GridComing->setItem(r, 3, Cell(in == 0 ? Q("今天") : Q("%1天").arg(in)));
    GridComing->setItem(r, 4, Cell(Q(almanac::OccurrenceTitle(d, o))));
    QString text = Q(almanac::OccurrenceDescription(d, o));
    GridComing->setItem(r, 5, Cell(text.replace('\n', Q("；"))));
  }
  GridComing->resizeColumnsToContents();
}

bool TFrmMyDates::ExportTo(QString path) {
  if (SpnTo->value() < SpnFrom->value()) {
    Say(Q("导出的年份：起年不能晚于止年"), true);
    return false;
  }
  if (SpnTo->value() - SpnFrom->value() > 200) {
    Say(Q("导出的年份最多 200 年"), true);
    return false;
  }
  if (path.isEmpty()) {
    path = QFileDialog::getSaveFileName(this, Q("导出日历"), QDir::homePath() + Q("/我的日子.ics"),
                                        Q("iCalendar 文件 (*.ics)"));
    if (path.isEmpty()) return false;
  }
  const DateTimeRec from{static_cast<int16_t>(SpnFrom->value()), 1, 1, 12, 0};
  const DateTimeRec to{static_cast<int16_t>(SpnTo->value()), 12, 31, 12, 0};
  const auto events = search::MyDatesEvents(dates_, rules_, from, to, ChkAlarms->isChecked());
  const std::string text = search::IcsCalendar(events, "kesu 我的日子", search::IcsStampNow());
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly) || f.write(text.data(), static_cast<qint64>(text.size())) < 0 || !f.commit()) {
    Say(Q("无法写入 ") + path, true);
    return false;
  }
  Say(Q("已导出 %1 个日子到 ").arg(events.size()) + path);
  return true;
}

void TFrmMyDates::Say(const QString& text, bool error) {
  LabStatus->setText(text);
  SetTextColour(LabStatus, error ? QColor(Qt::red) : QColor(Qt::darkGreen));
}

}  // namespace kesu::ui
