#pragma once
// TFrm_wudi: the text window of two tools, "五运六气" (the five movements and
// six qi of the year) and "地母经" (the Earth Mother verse of the year). The
// main window hands it the four pillars of the moment on display, fills it
// with one of the two texts and shows it modally. Scaled by MUiFont when
// created.
#include <QDialog>
#include <cstdint>

#include "astro/datetimerec.h"
#include "calendar/yidateex.h"

class QPlainTextEdit;

namespace kesu::almanac {
class AlmanacStrings;
}

namespace kesu::ui {

class MUiFont;

class TFrm_wudi : public QDialog {
  Q_OBJECT

 public:
  // uiFont may be null: the window then keeps its design font and size.
  explicit TFrm_wudi(MUiFont* uiFont, QWidget* parent = nullptr);

  // The four sexagenary numbers (1 = 甲子 .. 0 = 癸亥); only the year's is used.
  void SetPillars(int16_t year, int16_t month, int16_t day, int16_t hour);
  // "五运六气" for the year of that moment (the year pillar decides whether
  // 立春 has passed).
  void ShowMovements(const DateTimeRec& moment);
  // "地母经": the verse of the year pillar, one sentence per paragraph.
  void ShowEarthMother();

  // Another string table for the verses (tests); the built-in one by default.
  void SetStrings(const almanac::AlmanacStrings* strings) { strings_ = strings; }

  // The control, named as the window's object is.
  QPlainTextEdit* Memo1 = nullptr;

 private:
  int16_t pillars_[4] = {};
  MYiDateEx calendar_;
  const almanac::AlmanacStrings* strings_;
};

}  // namespace kesu::ui
