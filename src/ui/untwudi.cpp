#include "ui/widgets.h"
#include "ui/fonts.h"
#include "ui/untwudi.h"

#include <QFont>
#include <QGuiApplication>
#include <QPalette>
#include <QPlainTextEdit>
#include <QScreen>
#include <QVBoxLayout>

#include "almanac/movements.h"
#include "almanac/readings.h"
#include "almanac/strings.h"
#include "ui/uifont.h"

namespace kesu::ui {

namespace {

constexpr int kClientWidth = 582;
constexpr int kClientHeight = 395;

}  // namespace

TFrm_wudi::TFrm_wudi(MUiFont* uiFont, QWidget* parent)
    : QDialog(parent), strings_(&almanac::AlmanacStrings::Builtin()) {
  setObjectName(QStringLiteral("Frm_wudi"));
  setFont(SongFont(19));
  setFixedSize(kClientWidth, kClientHeight);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setFont(SongFont(14));
  Memo1->setReadOnly(true);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  SetTextColour(Memo1, QColor(0, 128, 0));
  layout->addWidget(Memo1);

  if (uiFont) uiFont->Apply(this);
  CentreOnScreen(this);
}

void TFrm_wudi::SetPillars(int16_t year, int16_t month, int16_t day, int16_t hour) {
  pillars_[0] = year;
  pillars_[1] = month;
  pillars_[2] = day;
  pillars_[3] = hour;
}

void TFrm_wudi::ShowMovements(const DateTimeRec& moment) {
  setWindowTitle(QStringLiteral("五运六气"));
  Memo1->setPlainText(QString::fromStdString(almanac::MovementsText(calendar_, moment, pillars_[0])));
}

void TFrm_wudi::ShowEarthMother() {
  setWindowTitle(QStringLiteral("地母经"));
  Memo1->setPlainText(QString::fromStdString(almanac::EarthMotherText(*strings_, pillars_[0])));
}

}  // namespace kesu::ui
