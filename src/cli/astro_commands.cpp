// kesu-cli commands of the astronomical engine: Julian days, Delta T, the
// instants of terms and new moons and the civil day the calendar gives them.
#include <cstdio>
#include <iostream>

#include "astro/civilminute.h"
#include "astro/constants.h"
#include "astro/terms.h"
#include "astro/timescale.h"
#include "calendar/eventnotes.h"
#include "calendar/yidateex.h"
#include "cli/commands.h"
#include "cli/parse.h"

namespace kesu::cli {

int BadInput(const std::string& message) {
  std::cerr << "kesu-cli: " << SafeText(message) << "\n";
  return kBadInput;
}

namespace {

// Julian days of the first and last civil minute the program shows.
double FirstJulianDay() { return astro::JulianDayOf(kFirstYear, 1, 1); }
double EndJulianDay() { return astro::JulianDayOf(kLastYear + 1, 1, 1); }

int PrintInstant(double civilJd, bool seconds, const std::string& note = "") {
  if (!(civilJd >= FirstJulianDay() && civilJd < EndJulianDay())) {
    return BadInput("the instant falls outside the years " + std::to_string(kFirstYear) + ".." +
                    std::to_string(kLastYear));
  }
  std::cout << (seconds ? FormatInstantSeconds(civilJd) : FormatDateTime(astro::CivilMinute(civilJd)))
            << (note.empty() ? "" : "\t" + note) << "\n";
  return 0;
}

// The computed instant of an event with, after a tab, the two days it may
// fall on when it lies too near midnight for computation to tell.
int PrintEvent(const astro::EventInstant& at, astro::EventKind kind, bool seconds) {
  const double jd = at.civilDay + astro::J2000;
  const EventDay e = DateEvent(jd, at.uncertaintySeconds, DoubtSeconds(jd, kind), std::nullopt);
  return PrintInstant(jd, seconds, calendar::DoubtText(e));
}

// Takes a trailing --seconds off the arguments.
bool TakeSecondsFlag(Args& a) {
  if (a.empty() || a.back() != "--seconds") return false;
  a.pop_back();
  return true;
}

}  // namespace

std::string FormatInstantSeconds(double civilJd) {
  // The second is cut, not rounded, so the instant shown never leaves its day.
  const astro::CalendarTime c = astro::CalendarOfJulianDay(civilJd);
  char buf[32];
  std::snprintf(buf, sizeof buf, "-%02d-%02d %02d:%02d:%02d", c.month, c.day, c.hour, c.minute, c.second);
  return FormatYear(c.year) + buf;
}

int CmdJd(const Args& a) {
  if (a.size() != 1 && a.size() != 2) return BadInput("usage: kesu-cli jd YYYY-MM-DD [HH:MM]");
  auto date = ParseDate(a[0]);
  if (!date) return BadInput(date.error);
  DateTimeRec rec = *date.value;
  std::string error;
  if (a.size() == 2 && !ParseTime(a[1], rec, error)) return BadInput(error);
  const double jd = astro::JulianDayOf(rec.year, rec.month, rec.day + (rec.hour + rec.minute / 60.0) / 24.0);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6f", jd);
  std::cout << buf << "\t" << FormatDateTime(astro::CivilMinute(jd)) << "\n";
  return 0;
}

int CmdDeltaT(const Args& a) {
  if (a.size() != 1) return BadInput("usage: kesu-cli deltat YEAR");
  auto y = ParseNumber(a[0]);
  if (!y) return BadInput(y.error);
  // The formula runs on beyond the calendar's years, to no use and at last to
  // infinity: the years asked are those of the calendar.
  if (!(*y.value >= kFirstYear && *y.value < kLastYear + 1)) {
    return BadInput("year " + a[0] + " is outside " + std::to_string(kFirstYear) + ".." + std::to_string(kLastYear));
  }
  // Delta T first, as it always was, then its standard deviation.
  char buf[96];
  std::snprintf(buf, sizeof buf, "%.4f\t%.1f", astro::DeltaTSeconds(*y.value),
                astro::DeltaTUncertaintySeconds(*y.value));
  std::cout << buf << "\n";
  return 0;
}

namespace {

// A solar angle grows 2 pi a year; angles whose events lie far outside the
// calendar's years are refused before solving (the bound is about 30000 years).
// New-moon angles grow 12.37 times faster and are scaled down first.
bool AngleInReach(double w) { return w > -2e5 && w < 2e5; }

}  // namespace

int CmdTerm(const Args& args) {
  Args a = args;
  const bool seconds = TakeSecondsFlag(a);
  if (a.size() != 1) return BadInput("usage: kesu-cli term W [--seconds]");
  auto w = ParseNumber(a[0]);
  if (!w) return BadInput(w.error);
  if (!AngleInReach(*w.value)) return BadInput("angle out of range: " + a[0]);
  return PrintEvent(astro::TermInstant(*w.value), astro::EventKind::kTerm, seconds);
}

int CmdNewMoon(const Args& args) {
  Args a = args;
  const bool seconds = TakeSecondsFlag(a);
  if (a.size() != 1) return BadInput("usage: kesu-cli newmoon W [--seconds]");
  auto w = ParseNumber(a[0]);
  if (!w) return BadInput(w.error);
  if (!AngleInReach(*w.value / 12.37)) return BadInput("angle out of range: " + a[0]);
  return PrintEvent(astro::NewMoonInstant(*w.value), astro::EventKind::kNewMoon, seconds);
}

int CmdDayOf(const Args& a) {
  if (a.size() != 2 || (a[0] != "term" && a[0] != "newmoon")) {
    return BadInput("usage: kesu-cli day-of term|newmoon D");
  }
  auto d = ParseNumber(a[1]);
  if (!d) return BadInput(d.error);
  const double jd = *d.value + astro::J2000;
  if (!(jd >= FirstJulianDay() && jd < EndJulianDay())) {
    return BadInput("day count outside the years " + std::to_string(kFirstYear) + ".." + std::to_string(kLastYear) +
                    ": " + a[1]);
  }
  MYiDateEx cal;
  const int n = cal.TermOrNewMoonDay(*d.value, a[0] == "term" ? astro::EventKind::kTerm : astro::EventKind::kNewMoon);
  // The day found may lie just outside the years although D is inside.
  const double day = n + astro::J2000;
  if (!(day >= FirstJulianDay() && day < EndJulianDay())) {
    return BadInput("the day falls outside the years " + std::to_string(kFirstYear) + ".." + std::to_string(kLastYear) +
                    ": " + FormatDate(astro::CivilMinute(day)));
  }
  // Where the day needs a word, a third column says it: two days in doubt, or
  // for a term the calendar of the time's day against the computed instant
  // (the old calendars' new moons were mean or rounded ones, a day apart often).
  const EventDay e = a[0] == "term" ? cal.TermDayNear(*d.value) : cal.NewMoonDay(*d.value);
  const std::string note = e.day != n ? "" : a[0] == "term" ? calendar::NoteText(e) : calendar::DoubtText(e);
  std::cout << n << "\t" << FormatDate(astro::CivilMinute(day)) << (note.empty() ? "" : "\t" + note) << "\n";
  return 0;
}

}  // namespace kesu::cli
