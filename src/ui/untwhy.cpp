#include "ui/untwhy.h"

#include <QComboBox>
#include <QEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <functional>

#include "search/activities.h"
#include "search/vocabulary.h"
#include "search/why.h"
#include "ui/fonts.h"
#include "ui/statictext.h"
#include "ui/widgets.h"

namespace kesu::ui {

namespace {

constexpr int kWidth = 560;
constexpr int kHeight = 440;

// Items of a "-" separated activity list: [start, end) character spans in line.
struct Span {
  int start;
  int end;
  QString name;
};

std::vector<Span> SpansOf(const QString& text) {
  std::vector<Span> spans;
  const int colon = text.indexOf(QStringLiteral("："));
  if (colon < 0) return spans;
  int start = colon + 1;
  for (int i = start; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == QLatin1Char('-') || text[i] == QLatin1Char('\n')) {
      if (i > start) spans.push_back({start, i, text.mid(start, i - start)});
      start = i + 1;
    }
  }
  return spans;
}

// The last paragraph of a day text is the activity line.
QString ActivityLine(const QString& text) {
  QString t = text;
  t.remove(QLatin1Char('\r'));
  const QStringList paragraphs = t.split(QLatin1Char('\n'));
  for (auto it = paragraphs.rbegin(); it != paragraphs.rend(); ++it) {
    if (it->startsWith(QStringLiteral("今日"))) return *it;
  }
  return {};
}

class WhyClicks : public QObject {
 public:
  WhyClicks(QWidget* window, std::function<search::DayRequest()> dayOf)
      : QObject(window), window_(window), dayOf_(std::move(dayOf)) {}
  void Watch(QWidget* box) {
    boxes_.push_back(box);
    box->installEventFilter(this);
    box->setCursor(Qt::PointingHandCursor);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::MouseButtonRelease) return false;
    auto* box = static_cast<QWidget*>(watched);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton) return false;
    QStringList names;
    for (const QWidget* b : boxes_) {
      if (const auto* label = qobject_cast<const QLabel*>(b)) names += ActivitiesOfDayText(label->text());
    }
    names.removeAll(QStringLiteral("诸事"));
    QString selected = ActivityAt(box, mouse->position().toPoint());
    // A click beside the activities (the caption, the empty lines) asks nothing.
    if (selected.isEmpty()) return false;
    if (selected == QStringLiteral("诸事")) selected = names.isEmpty() ? QString() : names.front();
    // One window follows the clicks: the next click shows its activity there.
    if (why_ == nullptr) {
      why_ = new TFrmWhy(dayOf_(), names, selected, window_);
      why_->setAttribute(Qt::WA_DeleteOnClose);
    } else {
      why_->ShowDay(dayOf_(), names, selected);
    }
    why_->show();
    why_->raise();
    why_->activateWindow();
    return true;
  }

 private:
  QPointer<TFrmWhy> why_;
  QWidget* window_;
  std::function<search::DayRequest()> dayOf_;
  std::vector<QWidget*> boxes_;
};

}  // namespace

QStringList ActivitiesOfDayText(const QString& text) {
  QStringList names;
  for (const Span& s : SpansOf(ActivityLine(text))) names << s.name;
  return names;
}

QString ActivityAt(const QWidget* widget, const QPoint& point) {
  const auto* label = qobject_cast<const StaticText*>(widget);
  if (label == nullptr) return {};
  // Find the character under the point on the lines as drawn, then its item.
  const QStringList lines = label->WrappedLines();
  // The same face, line step, text corner and first line as the box draws.
  const int step = label->LineStep();
  const QRect r = label->contentsRect().adjusted(label->margin() + 1, label->margin() + 1, 0, 0);
  const int row = (point.y() - r.top()) / step + (label->Scrollable() ? label->FirstLine() : 0);
  if (point.y() < r.top() || row >= lines.size()) return {};
  const QFontMetrics fm(label->TextFont());
  int offset = 0;  // characters before this line, counting line ends of the text
  QString all = label->text();
  all.remove(QLatin1Char('\r'));
  int at = 0;
  for (int i = 0; i < row; ++i) {
    at += lines[i].size();
    if (at < all.size() && all[at] == QLatin1Char('\n')) ++at;
  }
  offset = at;
  const QString& line = lines[row];
  int column = -1;
  for (int i = 0; i < line.size(); ++i) {
    if (point.x() - r.left() < fm.horizontalAdvance(line.left(i + 1))) {
      column = i;
      break;
    }
  }
  if (column < 0) return {};
  const int index = offset + column;
  // The activity line is the last paragraph; its spans are counted in it.
  const int lineStart = all.lastIndexOf(QLatin1Char('\n')) + 1;
  for (const Span& s : SpansOf(all.mid(lineStart))) {
    if (index >= lineStart + s.start && index < lineStart + s.end) return s.name;
  }
  return {};
}

void InstallWhyClicks(QWidget* window, QWidget* goodBox, QWidget* badBox, std::function<search::DayRequest()> dayOf) {
  auto* clicks = new WhyClicks(window, std::move(dayOf));
  clicks->Watch(goodBox);
  clicks->Watch(badBox);
}

TFrmWhy::TFrmWhy(const search::DayRequest& day, const QStringList& names, const QString& selected, QWidget* parent)
    : QDialog(parent), day_(day) {
  setObjectName(QStringLiteral("FrmWhy"));
  setWindowTitle(QStringLiteral("宜忌缘由"));
  setFont(SongFont(12));
  resize(kWidth, kHeight);

  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  LblActivity = new QLabel(QStringLiteral("事项"), this);
  LblActivity->setObjectName(QStringLiteral("LblActivity"));
  CboActivity = new QComboBox(this);
  CboActivity->setObjectName(QStringLiteral("CboActivity"));
  CboActivity->setMaxVisibleItems(20);
  LblActivity->setBuddy(CboActivity);
  row->addWidget(LblActivity);
  row->addWidget(CboActivity, 1);
  layout->addLayout(row);
  MemoWhy = new QPlainTextEdit(this);
  MemoWhy->setObjectName(QStringLiteral("MemoWhy"));
  MemoWhy->setReadOnly(true);
  MemoWhy->setFont(SongFont(13));
  layout->addWidget(MemoWhy, 1);

  connect(CboActivity, &QComboBox::currentTextChanged, this, &TFrmWhy::ShowActivity);
  ShowDay(day, names, selected);
  CentreOnScreen(this);
}

void TFrmWhy::ShowDay(const search::DayRequest& day, const QStringList& names, const QString& selected) {
  day_ = day;
  // The day's own activities first, then every other name.
  QStringList all = names;
  for (const char* n : search::ActivityNames) {
    if (!all.contains(Q(n))) all << Q(n);
  }
  {
    const QSignalBlocker quiet(CboActivity);
    CboActivity->clear();
    CboActivity->addItems(all);
    const int at = all.indexOf(selected);
    CboActivity->setCurrentIndex(at >= 0 ? at : 0);
  }
  ShowActivity(CboActivity->currentText());
}

void TFrmWhy::ShowActivity(const QString& name) {
  search::MSearchDay day;
  std::string good, bad;
  if (!day.DescribeDay(day_, good, bad)) {
    MemoWhy->setPlainText(Q(day.ErrorText));
    return;
  }
  search::WhyAnswer answer;
  search::ExplainActivity(day.DayTableKey(), day.DayEntry(), name.toStdString(), answer);
  MemoWhy->setPlainText(Q(search::WhyText(answer, search::DayHeading(day))));
}

}  // namespace kesu::ui
