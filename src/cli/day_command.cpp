// kesu-cli day and ages: the whole day report of a moment without a window,
// as text or as one JSON object, and the age table of the current year.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "almanac/almanacday.h"
#include "almanac/kesus.h"
#include "almanac/strings.h"
#include "calendar/eventnotes.h"
#include "calendar/names.h"
#include "calendar/yidateex.h"
#include "cli/commands.h"
#include "cli/parse.h"
#include "platform/beijingtime.h"
#include "platform/map_view.h"
#include "platform/systime.h"

namespace kesu::cli {

namespace {

using platform::DayTarget;

// The page size the main window gives the day leaf at its default font.
constexpr int kPageWidth = 640;
constexpr int kPageHeight = 470;
constexpr int kPageFontSize = 9;

std::string Json(const std::string& s) { return JsonString(s); }

// The day of a term or new moon: the computed instant to the second with its
// standard deviation, the almanac's day, and the days in doubt (the almanac's first).
std::string EventJson(const EventDay& e) {
  char u[32];
  std::snprintf(u, sizeof u, "%.1f", e.uncertaintySeconds);
  std::string days = "[" + Json(calendar::FormatDayNumber(e.day));
  if (e.uncertain) days += "," + Json(calendar::FormatDayNumber(e.otherDay));
  return "\"instant\":" + Json(calendar::FormatSeconds(e.computed)) + ",\"uncertainty_seconds\":" + u +
         ",\"day\":" + Json(calendar::FormatDayNumber(e.day)) +
         ",\"calendar_of_the_time\":" + (e.moved ? "true" : "false") +
         ",\"uncertain\":" + (e.uncertain ? "true" : "false") + ",\"days\":" + days + "]";
}

// The term of the term line.
std::string TermJson(const almanac::AlmanacDay& day) {
  return "{\"name\":" + Json(calendar::TermNames[day.termNumber]) + ",\"number\":" + std::to_string(day.termNumber) +
         ",\"minute\":" + Json(FormatDateTime(day.term.date)) + "," + EventJson(day.term.event) + "}";
}

constexpr DayTarget kTargets[] = {
    DayTarget::stxtganzhi,  DayTarget::stxtsanyuan, DayTarget::stxtchong, DayTarget::stxtrishen,
    DayTarget::stxtrenshen, DayTarget::stxtjin,     DayTarget::Memo1,     DayTarget::StxtPengZu,
    DayTarget::StxtTaiShen, DayTarget::StxtMeng,    DayTarget::MeoOther,  DayTarget::MeoZiWu,
};

// The clock time and its corrections as one JSON object.
std::string ClockJson(const almanac::AlmanacDay& day) {
  const almanac::ClockConversion& c = day.clock;
  return "{\"zone\":" + Json(c.zone) + ",\"clock\":" + Json(FormatDateTime(c.clock)) +
         ",\"utc_offset\":" + Json(almanac::UtcOffsetText(c.offsetSeconds)) +
         ",\"daylight_saving\":" + (c.daylightSaving ? "true" : "false") +
         ",\"local_mean_time\":" + (c.localMeanTime ? "true" : "false") +
         ",\"beijing\":" + Json(FormatDateTime(c.beijing)) +
         ",\"true_solar\":" + (day.request.trueSolarTime != 0 ? Json(FormatDateTime(day.solarMoment)) : "null") +
         ",\"line\":" + Json(day.correctionLine) + "}";
}

}  // namespace

int CmdDay(const Args& a) {
  const char* usage =
      "usage: kesu-cli day \"YYYY-MM-DD HH:MM\" [--lon L --lat B --place NAME] [--true-solar] "
      "[--clock-time] [--zone NAME] [--fold first|second] [--json]";
  if (a.empty()) return BadInput(usage);
  // The moment: "DATE TIME" as one argument, or DATE and TIME as two.
  std::string when = a[0];
  size_t next = 1;
  if (when.find(' ') == std::string::npos && a.size() > 1 && a[1].find(':') != std::string::npos) {
    when += " " + a[1];
    next = 2;
  }
  const auto moment = ReadMoment({when});  // a date alone is its noon
  if (!moment) return BadInput(moment.error);
  almanac::MomentRequest r;
  r.moment = *moment.value;
  r.longitude = 120;
  r.latitude = 30;
  r.placeName = "未知地";
  bool json = false;
  bool haveLon = false, haveLat = false;
  std::string placeZone = almanac::kBeijingZone;
  std::string placeName;
  ClockOptions clock;
  std::string clockError;
  for (size_t i = next; i < a.size(); ++i) {
    const std::string& opt = a[i];
    if (TakeClockOption(a, i, clock, clockError)) {
      if (!clockError.empty()) return BadInput(clockError);
    } else if (opt == "--json") {
      json = true;
    } else if (opt == "--true-solar") {
      r.trueSolarTime = 1;
    } else if ((opt == "--lon" || opt == "--lat" || opt == "--place") && i + 1 < a.size()) {
      const std::string& value = a[++i];
      if (opt == "--place") {
        if (value.empty() || value.size() > 100) return BadInput("place name must be 1..100 bytes");
        placeName = value;
        continue;
      }
      auto v = ParseNumber(value);
      if (!v) return BadInput(v.error);
      if (opt == "--lon" && (*v.value < -180 || *v.value > 180)) return BadInput("longitude outside -180..180");
      if (opt == "--lat" && (*v.value < -90 || *v.value > 90)) return BadInput("latitude outside -90..90");
      (opt == "--lon" ? r.longitude : r.latitude) = static_cast<float>(*v.value);
      (opt == "--lon" ? haveLon : haveLat) = true;
    } else {
      return BadInput(usage);
    }
  }
  if (!placeName.empty()) {
    // A name with both coordinates given only labels them; else it is a place of the list,
    // whose coordinates a given --lon or --lat replaces.
    r.placeName = placeName;
    if (!haveLon || !haveLat) {
      std::string error;
      const auto place = LookUpPlace(placeName, error);
      if (!place) return BadInput(error);
      r.placeName = place->name;
      if (!haveLon) r.longitude = place->longitude;
      if (!haveLat) r.latitude = place->latitude;
      placeZone = place->zone;
    }
  } else if (!clock.zone.empty() && !haveLon && !haveLat) {
    // A zone alone stands for its city.
    if (const auto city = ZonePlace(clock.zone)) {
      r.placeName = city->name;
      r.longitude = city->longitude;
      r.latitude = city->latitude;
    }
  }
  if (clock.clockTime) {
    // Refused here, before the almanac, so that a repeated time names the option that chooses.
    if (!MYiDateEx().IsValidSolarDate(r.moment)) return BadInput("no such day");
    almanac::ClockConversion conversion;
    const NamedPlace at{r.placeName, r.longitude, r.latitude, placeZone};
    if (!ClockToBeijing(clock, at, r.moment, conversion)) return kBadInput;
    r.clockZone = conversion.zone;
    r.clockFold = static_cast<uint8_t>(clock.fold);
  }

  if (!MYiDateEx().IsValidSolarDate(r.moment)) return BadInput("no such day");
  // The day as the window computes it, with the settings of set.ini.
  const almanac::AlmanacDay day = almanac::ComputeAlmanacDay(r, almanac::ReadDaySettings());
  if (!day.valid) return BadInput(day.message);
  // The picture is the page painted at the window's default size.
  platform::MapDayView view(kPageWidth, kPageHeight);
  almanac::PaintDay(day, view, almanac::PreparePage(view, kPageFontSize));
  const std::vector<std::string> picture = view.Canvas().Texts();
  std::string out;
  if (json) {
    out = "{";
    for (const DayTarget t : kTargets) {
      out += Json(platform::DayTargetName(t)) + ":" + Json(day.Text(t)) + ",";
    }
    out += "\"stxtjin_hint\":" + Json(day.jinHint) + ",\"GridHour\":[";
    for (int row = 1; row <= platform::kHourRows; ++row) {
      out += row > 1 ? ",[" : "[";
      for (int col = 0; col < platform::kHourColumns; ++col) {
        out += (col > 0 ? "," : "") + Json(day.HourCell(row, col));
      }
      out += "]";
    }
    out += "],\"term\":" + TermJson(day) + ",\"uncertain_days\":[";
    for (size_t i = 0; i < day.doubts.size(); ++i) {
      out += (i > 0 ? "," : "") + std::string("{\"event\":") + Json(day.doubts[i].name) + "," +
             EventJson(day.doubts[i].event) + "}";
    }
    out += "],\"picture\":[";
    for (size_t i = 0; i < picture.size(); ++i) out += (i > 0 ? "," : "") + Json(picture[i]);
    out += "]";
    if (!r.clockZone.empty()) out += ",\"clock\":" + ClockJson(day);
    out += "}\n";
  } else {
    out = r.clockZone.empty() ? "" : "[clock]\n" + day.correctionLine + "\n\n";
    out += "[picture]\n";
    for (const std::string& s : picture) out += s + "\n";
    for (const DayTarget t : kTargets) {
      out += std::string("\n[") + platform::DayTargetName(t) + "]\n" + almanac::WithLf(day.Text(t)) + "\n";
      if (t == DayTarget::stxtjin) out += "[stxtjin_hint]\n" + almanac::WithLf(day.jinHint) + "\n";
    }
    out += "\n[GridHour]\n时间\t干支\t吉凶\t吉方\t贵人\n";
    for (int row = 1; row <= platform::kHourRows; ++row) {
      for (int col = 0; col < platform::kHourColumns; ++col) {
        out += (col > 0 ? "\t" : "") + day.HourCell(row, col);
      }
      out += "\n";
    }
  }
  std::cout << out;
  return 0;
}

int CmdAges(const Args& a) {
  const char* usage = "usage: kesu-cli ages [--year YYYY]";
  // Now in Beijing time, whatever this computer's zone; --year takes the middle of that year.
  almanac::MomentRequest r;
  r.moment = platform::BeijingDateTime();
  if (a.size() == 2 && a[0] == "--year") {
    const auto year = ParseInteger(a[1]);
    if (!year) return BadInput(year.error);
    if (a[1].size() < 4 || *year.value < 1900 || *year.value > 2300) return BadInput("--year takes a year 1900..2300");
    r.moment = DateTimeRec{static_cast<int16_t>(*year.value), 7, 1, 12, 0};
  } else if (!a.empty()) {
    return BadInput(usage);
  }
  almanac::CKesus kesus;
  if (!kesus.SetRequest(r)) return BadInput(kesus.Message());
  std::cout << almanac::WithLf(kesus.AgeTable()) << "\n";
  return 0;
}

}  // namespace kesu::cli
