#include "ui/untnian.h"

#include <QClipboard>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QToolButton>
#include <cmath>

#include "ui/fonts.h"
#include "ui/qtcanvas.h"
#include "ui/statictext.h"
#include "ui/widgets.h"

namespace kesu::ui {

namespace {

using almanac::ChartSide;

struct Bounds {
  int left, top, width, height;
};

// The labels' places by Tag: the right column (0..2, 22, 23) and its corners
// (3, 21), the top row read downwards (4..8), the left column (10..14) and its
// corners (9, 15), the bottom row (16..20).
constexpr Bounds kLabelBounds[almanac::kDirectionCount] = {
    {208, 152, 113, 17}, {208, 136, 113, 17}, {208, 120, 113, 17}, {216, 96, 105, 17},  {192, 8, 17, 113},
    {176, 8, 17, 113},   {160, 8, 17, 113},   {144, 8, 17, 113},   {128, 8, 17, 113},   {8, 96, 113, 17},
    {16, 120, 113, 17},  {16, 136, 113, 17},  {16, 152, 113, 17},  {16, 168, 113, 17},  {16, 184, 113, 17},
    {8, 208, 113, 17},   {128, 200, 17, 113}, {144, 200, 17, 113}, {160, 200, 17, 113}, {176, 200, 17, 113},
    {192, 200, 17, 113}, {216, 208, 105, 17}, {208, 184, 113, 17}, {208, 168, 113, 17}};

constexpr int kCompassSize = 80;
const QColor kCream(255, 251, 240);
const QChar kVerticalComma(0xFE10);  // "︐", the comma of vertical writing

bool IsCorner(int tag) { return tag == 3 || tag == 9 || tag == 15 || tag == 21; }

// The page-on-page picture of the copy button.
QIcon CopyIcon() {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setPen(QColor(60, 60, 90));
  p.setBrush(Qt::white);
  p.drawRect(1, 1, 9, 11);
  p.setBrush(QColor(220, 232, 250));
  p.drawRect(5, 4, 9, 11);
  p.setPen(QColor(120, 140, 180));
  for (int y = 7; y <= 12; y += 2) p.drawLine(7, y, 12, y);
  return QIcon(pixmap);
}

}  // namespace

ChartLabel::ChartLabel(ChartSide side, QWidget* parent) : QLabel(parent), side_(side) {
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setLineWidth(1);
}

bool ChartLabel::Vertical() const { return side_ == ChartSide::kTop || side_ == ChartSide::kBottom; }

QString ChartLabel::HorizontalText() const { return text().trimmed(); }

// Characters one under the other; a comma and the break before the direction
// take half a line, so that three names and the direction fit the label.
QList<ChartLabel::Cell> ChartLabel::VerticalCells() const {
  const int step = QFontInfo(font()).pixelSize() + 1;
  const QFontMetrics fm(font());
  QList<Cell> cells;
  for (const QChar c : text().trimmed()) {
    if (c == QLatin1Char(' ')) continue;
    if (c == QLatin1Char('\n')) {
      cells.append({QString(), step / 2});
    } else if (c == QLatin1Char(',')) {
      cells.append({fm.inFont(kVerticalComma) ? QString(kVerticalComma) : QStringLiteral(","), step / 2});
    } else {
      cells.append({QString(c), step});
    }
  }
  return cells;
}

QSize ChartLabel::ContentSize() const {
  const int em = QFontInfo(font()).pixelSize();
  if (!Vertical()) return {QFontMetrics(font()).horizontalAdvance(HorizontalText()) + 4, em + 2};
  int height = 0;
  for (const Cell& c : VerticalCells()) height += c.height;
  return {em, height};
}

QSize ChartLabel::sizeHint() const {
  const int f = 2 * frameWidth();
  return ContentSize() + QSize(f, f);
}

void ChartLabel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The fill stays inside the frame: a skin draws its frame line before this
  // paint, and a fill of the whole label would cover it.
  const int edge = frameWidth();
  if (fill_.isValid()) p.fillRect(rect().adjusted(edge, edge, -edge, -edge), fill_);
  drawFrame(&p);
  p.setFont(font());
  p.setPen(palette().color(QPalette::WindowText));
  const QRect r = contentsRect();
  const QFontMetrics fm(font());
  const int em = QFontInfo(font()).pixelSize();
  // CJK glyphs sit within 0.88 em above the baseline and 0.12 em below.
  const int ascent = static_cast<int>(std::lround(em * 0.88));

  if (!Vertical()) {
    const QString s = HorizontalText();
    const int w = fm.horizontalAdvance(s);
    // The direction goes next to the compass: right-aligned on the left side.
    const int x = side_ == ChartSide::kLeft ? r.right() - 1 - w : r.left() + 2;
    p.drawText(x, r.top() + (r.height() - em) / 2 + ascent, s);
    return;
  }
  const QList<Cell> cells = VerticalCells();
  int total = 0;
  for (const Cell& c : cells) total += c.height;
  // Above the compass the text ends at its edge, below it starts there.
  int y = side_ == ChartSide::kTop ? r.bottom() + 1 - total : r.top();
  for (const Cell& c : cells) {
    if (!c.text.isEmpty()) {
      const int x = r.left() + (r.width() - fm.horizontalAdvance(c.text)) / 2;
      if (c.height < em) {
        // A half-line comma: its glyph sits in the upper half of its em box.
        p.drawText(x, y + ascent - (c.text == QStringLiteral(",") ? em / 2 : 0), c.text);
      } else {
        p.drawText(x, y + (c.height - em) / 2 + ascent, c.text);
      }
    }
    y += c.height;
  }
}

TFrmNian::TFrmNian(MUiFont*, QWidget* parent) : QDialog(parent) { BuildControls(); }

void TFrmNian::BuildControls() {
  setObjectName(QStringLiteral("FrmNian"));
  setWindowTitle(QStringLiteral("年神方位图"));
  setFont(SongFont(12));
  setFixedSize(327, 318);

  imgshen = new QLabel(this);
  imgshen->setObjectName(QStringLiteral("imgshen"));
  imgshen->setGeometry(128, 120, kCompassSize, kCompassSize);

  SpeedButton1 = new QToolButton(this);
  SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
  SpeedButton1->setGeometry(224, 8, 23, 22);
  SpeedButton1->setAutoRaise(true);
  SpeedButton1->setCursor(Qt::PointingHandCursor);
  SpeedButton1->setToolTip(QStringLiteral("复制图像"));
  SpeedButton1->setIcon(CopyIcon());
  connect(SpeedButton1, &QToolButton::clicked, this, &TFrmNian::SpeedButton1Click);

  stxtts = new StaticText(this);
  stxtts->setObjectName(QStringLiteral("stxtts"));
  stxtts->setProperty("Tag", -1);
  stxtts->setGeometry(24, 32, 97, 18);
  stxtts->setFont(SongFont(14));
  QPalette palette = stxtts->palette();
  palette.setColor(QPalette::WindowText, Qt::red);
  stxtts->setPalette(palette);

  for (int tag = 0; tag < almanac::kDirectionCount; ++tag) {
    auto* label = new ChartLabel(almanac::SideOfTag(tag), this);
    label->setObjectName(QStringLiteral("stxt%1").arg(tag, 2, 10, QLatin1Char('0')));
    label->setProperty("Tag", tag);
    const Bounds& b = kLabelBounds[tag];
    label->setGeometry(b.left, b.top, b.width, b.height);
    label->setWordWrap(true);
    if (IsCorner(tag)) label->SetFill(kCream);
    stxt[static_cast<size_t>(tag)] = label;
  }
  // The labels reach one pixel into the compass's place; its frame stays whole.
  imgshen->raise();

  CentreOnScreen(this);
}

void TFrmNian::SetPillars(int16_t year, int16_t month, int16_t day, int16_t hour) {
  yearPillar_ = year;
  monthPillar_ = month;
  dayPillar_ = day;
  hourPillar_ = hour;
}

std::string TFrmNian::YearSpirits(int direction) const { return almanac::YearSpirits(yearPillar_, direction); }

void TFrmNian::FillChart() {
  QtCanvas canvas(kCompassSize, kCompassSize);
  // A plain face reads better than a Song face at this size.
  canvas.SetFontName("黑体");
  canvas.SetFontSize(8);
  almanac::DrawYearCompass(canvas);
  imgshen->setPixmap(QPixmap::fromImage(canvas.Image()));

  // Every static text of the window finds its caption by its Tag.
  for (QLabel* label : findChildren<QLabel*>()) {
    const QVariant tag = label->property("Tag");
    if (!tag.isValid() || tag.toInt() < 0 || tag.toInt() >= almanac::kDirectionCount) continue;
    label->setText(Q(almanac::YearChartCaption(yearPillar_, tag.toInt())));
  }
  stxtts->setText(Q(almanac::TaisuiCaption(yearPillar_)));
}

void TFrmNian::showEvent(QShowEvent* event) {
  FillChart();
  QDialog::showEvent(event);
}

QImage TFrmNian::WindowPicture() {
  repaint();
  // Reading the screen shows the title bar and frame too; offscreen and under
  // Wayland there is no screen to read, and the window draws itself.
  const QString platform = QGuiApplication::platformName();
  QScreen* s = screen();
  if (s != nullptr && isVisible() && (platform == QLatin1String("xcb") || platform == QLatin1String("windows"))) {
    const QRect frame = frameGeometry().translated(-s->geometry().topLeft());
    const QPixmap shot = s->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    if (!shot.isNull()) return shot.toImage();
  }
  return grab().toImage();
}

void TFrmNian::SpeedButton1Click() { QGuiApplication::clipboard()->setImage(WindowPicture()); }

}  // namespace kesu::ui
