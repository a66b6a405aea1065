#include "ui/filedialog.h"
#include "ui/fonts.h"
#include "ui/untsearchday.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QMouseEvent>
#include <QSaveFile>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QValidator>
#include <algorithm>
#include <vector>

#include "almanac/kesus.h"
#include "almanac/mydates.h"
#include "platform/gbk.h"
#include "search/activities.h"
#include "search/ics.h"
#include "search/mydates_ics.h"
#include "search/searchday.h"
#include "search/vocabulary.h"
#include "ui/app.h"
#include "ui/statictext.h"
#include "ui/uifont.h"
#include "ui/untselevent.h"
#include "ui/untwhy.h"
#include "ui/widgets.h"

namespace kesu::ui {

namespace {

constexpr int kWidth = 754;
constexpr int kHeight = 702;
constexpr int kPanelHeight = 57;
constexpr int kProgressHeight = 16;

// An integer field; a text that is not a number counts as 0.
int NumberIn(const QLineEdit* edit) {
  bool ok = false;
  const int v = edit->text().trimmed().toInt(&ok);
  return ok ? v : 0;
}

// The activity field's limit is counted in GBK bytes, as the search counts them.
class GbkLengthValidator : public QValidator {
 public:
  GbkLengthValidator(int maxBytes, QObject* parent) : QValidator(parent), maxBytes_(maxBytes) {}
  State validate(QString& input, int&) const override {
    return platform::gbkLength(input.toStdString()) <= maxBytes_ ? Acceptable : Invalid;
  }

 private:
  int maxBytes_;
};

}  // namespace

// The search's text box and progress bar: RedtSearch and ProgSearch.
class TFrmSearchDay::Output : public search::SearchOutput, public search::SearchProgress {
 public:
  Output(QTextEdit* box, QProgressBar* bar) : box_(box), bar_(bar) {}

  void Show(const std::string& text, const std::vector<search::TextRange>& bold) override {
    // The ranges count UTF-8 bytes of a text with "\r\n" line ends; the box
    // counts characters of one with "\n".
    auto piece = [&text](size_t from, size_t length) { return Q(text.substr(from, length)).remove(QLatin1Char('\r')); };
    QString all;
    std::vector<std::pair<int, int>> spans;
    size_t at = 0;
    for (const search::TextRange& r : bold) {
      if (r.start < at || r.start + r.length > text.size()) continue;
      all += piece(at, r.start - at);
      const QString heading = piece(r.start, r.length);
      spans.emplace_back(static_cast<int>(all.size()), static_cast<int>(heading.size()));
      all += heading;
      at = r.start + r.length;
    }
    if (at < text.size()) all += piece(at, std::string::npos);

    box_->clear();
    QTextCharFormat plain;
    plain.setForeground(Qt::black);
    plain.setFontWeight(QFont::Normal);
    plain.setFontItalic(false);
    plain.setFontUnderline(false);
    QTextCursor cursor(box_->document());
    QTextBlockFormat paragraph;
    paragraph.setAlignment(Qt::AlignLeft);
    cursor.setBlockFormat(paragraph);
    cursor.insertText(all, plain);
    QTextCharFormat strong;
    strong.setFontWeight(QFont::Bold);
    for (const auto& [start, length] : spans) {
      cursor.setPosition(start);
      cursor.setPosition(start + length, QTextCursor::KeepAnchor);
      cursor.mergeCharFormat(strong);
    }
    box_->moveCursor(QTextCursor::Start);
  }

  // The bar shows positions outside its range at the nearer end.
  void SetRange(int minimum, int maximum) override {
    bar_->setRange(minimum, maximum);
    SetPosition(position_);
  }
  void SetPosition(int position) override {
    position_ = position;
    bar_->setValue(std::clamp(position_, bar_->minimum(), bar_->maximum()));
  }
  void Step() override { SetPosition(position_ + 1); }
  void ProcessEvents() override { QCoreApplication::processEvents(); }

 private:
  QTextEdit* box_;
  QProgressBar* bar_;
  int position_ = 0;
};

TFrmSearchDay::TFrmSearchDay(search::MSearchDay& search, almanac::CKesus& almanac, MUiFont* uiFont, QWidget* parent)
    : QDialog(parent), search_(search), almanac_(almanac), uiFont_(uiFont) {
  BuildControls();
  output_ = std::make_unique<Output>(RedtSearch, ProgSearch);
  search_.SetOutput(output_.get(), output_.get());
}

TFrmSearchDay::~TFrmSearchDay() { search_.SetOutput(nullptr, nullptr); }

void TFrmSearchDay::BuildControls() {
  setObjectName(QStringLiteral("FrmSearchDay"));
  setWindowTitle(QStringLiteral("通用择日"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setFont(SongFont(14));
  resize(kWidth, kHeight);

  Panel1 = new QWidget(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setGeometry(0, 0, kWidth, kPanelHeight);

  auto caption = [this](const char* name, const QString& text, const QRect& bounds) {
    auto* label = new StaticText(Panel1);
    label->setObjectName(QString::fromLatin1(name));
    label->setText(text);
    label->setGeometry(bounds);
    return label;
  };
  auto edit = [this](const char* name, const QRect& bounds) {
    auto* e = new QLineEdit(Panel1);
    e->setObjectName(QString::fromLatin1(name));
    e->setGeometry(bounds);
    return e;
  };

  LedtYearLabel = caption("LedtYearLabel", QStringLiteral("择日年份"), {8, 1, 65, 20});
  LedtYear = edit("LedtYear", {8, 21, 65, 34});
  LedtYear->setMaxLength(4);
  LedtYear->setFont(SongFont(19));
  LedtYearLabel->setBuddy(LedtYear);

  LedtAgeLabel = caption("LedtAgeLabel", QStringLiteral("命主生年-年龄  "), {84, 1, 108, 20});
  LedtAge = edit("LedtAge", {84, 21, 65, 34});
  LedtAge->setMaxLength(4);
  LedtAge->setFont(SongFont(19));
  LedtAgeLabel->setBuddy(LedtAge);

  Label1 = caption("Label1", QStringLiteral("选择事项 "), {200, 1, 73, 20});
  QPalette blue = Label1->palette();
  blue.setColor(QPalette::WindowText, Qt::blue);
  Label1->setPalette(blue);
  Button1 = new QPushButton(QStringLiteral("事项"), Panel1);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setGeometry(200, 21, 57, 34);
  connect(Button1, &QPushButton::clicked, this, &TFrmSearchDay::Button1Click);

  EdtEventLabel = caption("EdtEventLabel", QStringLiteral("事项"), {272, 1, 49, 20});
  EdtEvent = edit("EdtEvent", {272, 24, 352, 28});
  EdtEvent->setValidator(new GbkLengthValidator(search::kActivityFieldBytes, EdtEvent));
  EdtEvent->setToolTip(QStringLiteral("多个事项之间用空格分开"));
  EdtEventLabel->setBuddy(EdtEvent);

  ChkLoose = new QCheckBox(QStringLiteral("放宽条件限制"), Panel1);
  ChkLoose->setObjectName(QStringLiteral("ChkLoose"));
  ChkLoose->setGeometry(630, 1, 118, 24);

  // The user's own dates (我的日子) left out of the days found.
  ChkSkipMine = new QCheckBox(QStringLiteral("避开我的日子"), Panel1);
  ChkSkipMine->setObjectName(QStringLiteral("ChkSkipMine"));
  ChkSkipMine->setGeometry(400, 1, 125, 22);
  ChkSkipMine->setToolTip(QStringLiteral("不列出“我的日子”中的生日、忌日、纪念日等所在之日"));

  BtoSearch = new QPushButton(QStringLiteral("查找"), Panel1);
  BtoSearch->setObjectName(QStringLiteral("BtoSearch"));
  BtoSearch->setGeometry(646, 26, 97, 29);
  BtoSearch->setDefault(true);
  connect(BtoSearch, &QPushButton::clicked, this, &TFrmSearchDay::BtoSearchClick);

  BtoExport = new QPushButton(QStringLiteral("导出日历"), Panel1);
  BtoExport->setObjectName(QStringLiteral("BtoExport"));
  BtoExport->setGeometry(530, 0, 94, 23);
  BtoExport->setToolTip(QStringLiteral("把找到的吉日存成日历文件（iCalendar .ics），可导入手机或电脑的日历"));
  BtoExport->setEnabled(false);
  connect(BtoExport, &QPushButton::clicked, this, &TFrmSearchDay::BtoExportClick);

  RedtSearch = new QTextEdit(this);
  RedtSearch->setObjectName(QStringLiteral("RedtSearch"));
  RedtSearch->setAcceptRichText(false);
  RedtSearch->setToolTip(QStringLiteral("点一行吉日，看它为何宜"));
  RedtSearch->viewport()->installEventFilter(this);
  RedtSearch->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

  ProgSearch = new QProgressBar(this);
  ProgSearch->setObjectName(QStringLiteral("ProgSearch"));
  ProgSearch->setTextVisible(false);
  ProgSearch->setRange(0, 100);
  ProgSearch->setValue(0);
  ProgSearch->setGeometry(0, kHeight - kProgressHeight, kWidth, kProgressHeight);

  LayOut();
  CentreOnScreen(this);
}

// The panel on top and the bar at the bottom keep their heights; the result
// box takes the rest.
void TFrmSearchDay::LayOut() {
  const int top = Panel1->height();
  const int bar = ProgSearch->height();
  Panel1->setGeometry(0, 0, width(), top);
  ProgSearch->setGeometry(0, height() - bar, width(), bar);
  RedtSearch->setGeometry(0, top, width(), std::max(0, height() - top - bar));
}

void TFrmSearchDay::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  LayOut();
}

void TFrmSearchDay::showEvent(QShowEvent* event) {
  if (!shown_) {
    shown_ = true;
    FormShow();
  }
  QDialog::showEvent(event);
}

void TFrmSearchDay::FormShow() {
  if (uiFont_ != nullptr && uiFont_->Apply(this)) {
    LayOut();
    CentreOnScreen(this);
  }
  LedtYear->setText(QString::number(almanac_.AstronomicalPillarYear()));
  LedtAge->setText(QStringLiteral("30"));
}

void TFrmSearchDay::SetBusy(bool busy) {
  searching_ = busy;
  BtoSearch->setEnabled(!busy);
  Button1->setEnabled(!busy);  // its choice would start a second search
  BtoExport->setEnabled(!busy && !search_.foundDays.empty());
}

void TFrmSearchDay::BtoSearchClick() {
  if (searching_) return;
  const int year = NumberIn(LedtYear);
  if (!search::IsSearchYear(year)) {
    QMessageBox::critical(this, QStringLiteral("年份越界"), QString::fromUtf8(search::kSearchYearMessage));
    LedtYear->setFocus();
    return;
  }
  const int person = NumberIn(LedtAge);
  if (person == 0) {
    QMessageBox::critical(this, QStringLiteral("输入错误"), QString::fromUtf8(search::kPersonMessage));
    LedtAge->setFocus();
    return;
  }
  std::string text = search::TrimBlanks(search::NormalizeActivityText(EdtEvent->text().toStdString()));
  // One Chinese character (two bytes) names no activity.
  if (search::IsTooShortActivityText(text)) {
    QMessageBox::critical(this, QStringLiteral("没有这个事项"), QString::fromUtf8(search::kTooShortActivityMessage));
    EdtEvent->setFocus();
    return;
  }
  text += " ";

  // Each must be a whole name of the vocabulary.
  const std::string unknown = search::UnknownActivity(text);
  if (!unknown.empty()) {
    QMessageBox::information(this, QString::fromUtf8(kTitle), Q(search::UnknownActivityMessage(unknown)));
    return;
  }
  // A name the day table does not rate would list no day: say so instead.
  if (const search::ActivityRating* unrated = search::FirstUnrated(search::SplitActivityText(text))) {
    QMessageBox::information(this, QStringLiteral("日表不评"), Q(search::UnratedMessage(*unrated)));
    EdtEvent->setFocus();
    return;
  }

  search::SearchRequest request;
  request.year = static_cast<int16_t>(year);
  request.person = static_cast<int16_t>(person);
  request.activities = text;
  if (ChkSkipMine->isChecked()) {
    std::vector<almanac::MyDate> dates;
    almanac::MyDatesRules rules;
    almanac::MyDatesFile().Load(dates, rules);
    search_.leaveOut = search::MyDatesLeaveOut(dates, rules, DateTimeRec{request.year, 1, 1, 12, 0},
                                               DateTimeRec{static_cast<int16_t>(request.year + 1), 3, 31, 12, 0});
  }
  SetBusy(true);
  const bool done = search_.SearchYear(request, ChkLoose->isChecked());
  SetBusy(false);
  search_.leaveOut = nullptr;
  if (closeWanted_) {
    QDialog::reject();
    return;
  }
  if (!done) QMessageBox::critical(this, QStringLiteral("错误"), Q(search_.ErrorText));
}

void TFrmSearchDay::Button1Click() {
  if (searching_) return;
  QString selection;
  bool chosen = false;
  {
    TFrmSelEvent select(uiFont_, this);
    chosen = select.exec() == QDialog::Accepted;
    selection = select.Selection();
  }
  if (!chosen || selection.isEmpty()) return;
  EdtEvent->setText(selection);
  BtoSearchClick();
}

void TFrmSearchDay::BtoExportClick() {
  if (searching_ || search_.foundDays.empty()) return;
  const QString year = QString::number(search_.foundDays.front().date.year);
  const QString path = AskSaveFileName(this, QStringLiteral("导出日历"), QStringLiteral("择日-%1.ics").arg(year),
                                       QStringLiteral("iCalendar 日历 (*.ics)"));
  if (path.isEmpty()) return;
  if (!ExportTo(path)) {
    QMessageBox::critical(this, QStringLiteral("导出日历"), QStringLiteral("无法写入文件：") + path);
  }
}

bool TFrmSearchDay::ExportTo(const QString& path) {
  const std::string text =
      search::IcsCalendar(search::SearchEvents(search_.foundDays),
                          "择日 " + search::TrimBlanks(search_.searchRequest.activities), search::IcsStampNow());
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(text.data(), static_cast<qint64>(text.size()));
  return file.commit();
}

bool TFrmSearchDay::ShowWhyAt(int position) {
  QTextCursor cursor(RedtSearch->document());
  cursor.setPosition(std::clamp(position, 0, RedtSearch->document()->characterCount() - 1));
  const QString line = cursor.block().text();
  for (const search::FoundDay& d : search_.foundDays) {
    if (Q(d.line) != line) continue;
    const search::DayRequest day = search::SolarDayRequest(DateTimeRec{d.date.year, d.date.month, d.date.day, 12, 0});
    QStringList names;
    for (const std::string& n : d.activities) names << Q(n);
    auto* why = new TFrmWhy(day, names, names.value(0), this);
    why->setAttribute(Qt::WA_DeleteOnClose);
    why->show();
    return true;
  }
  return false;
}

bool TFrmSearchDay::eventFilter(QObject* watched, QEvent* event) {
  if (watched == RedtSearch->viewport() && event->type() == QEvent::MouseButtonRelease && !searching_) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::LeftButton && !RedtSearch->textCursor().hasSelection()) {
      ShowWhyAt(RedtSearch->cursorForPosition(mouse->position().toPoint()).position());
    }
  }
  return QDialog::eventFilter(watched, event);
}

// A search in progress keeps the window: it closes when the search ends.
void TFrmSearchDay::reject() {
  if (searching_) {
    closeWanted_ = true;
    return;
  }
  QDialog::reject();
}

void TFrmSearchDay::closeEvent(QCloseEvent* event) {
  if (searching_) {
    closeWanted_ = true;
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

}  // namespace kesu::ui
