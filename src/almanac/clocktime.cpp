#include "almanac/clocktime.h"

#include <cmath>
#include <cstdio>

#include "astro/timescale.h"
#include "calendar/moment_text.h"
#include "platform/zonetime.h"

namespace kesu::almanac {

namespace {

constexpr int kBeijingOffset = 8 * 3600;
constexpr double kUnixEpochJd = 2440587.5;  // 1970-01-01 00:00

// Seconds from 1970-01-01 00:00 of the same clock, by the almanac's calendar
// (Julian before 1582-10-15), so that every date it takes can be converted.
std::int64_t ClockSeconds(const DateTimeRec& r) {
  const auto days = std::llround(astro::JulianDayOf(r.year, r.month, r.day) - kUnixEpochJd);
  return days * 86400 + r.hour * 3600 + r.minute * 60;
}

DateTimeRec BeijingOf(std::int64_t utcSeconds) {
  return astro::ToDateTimeRec(kUnixEpochJd + static_cast<double>(utcSeconds + kBeijingOffset) / 86400);
}

bool SameDay(const DateTimeRec& a, const DateTimeRec& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day;
}

}  // namespace

std::string ZoneOfProvince(std::string_view province, bool urumqiTime) {
  if (province == "香港") return "Asia/Hong_Kong";
  if (province == "澳门") return "Asia/Macau";
  if (province == "台湾省") return "Asia/Taipei";
  if (province == "新疆" && urumqiTime) return kUrumqiZone;
  return kBeijingZone;
}

std::string UtcOffsetText(int seconds) {
  const int minutes = static_cast<int>(std::lround(std::abs(seconds) / 60.0));
  char buf[32];
  if (minutes % 60 == 0) {
    std::snprintf(buf, sizeof buf, "UTC%c%d", seconds < 0 ? '-' : '+', minutes / 60);
  } else {
    std::snprintf(buf, sizeof buf, "UTC%c%d:%02d", seconds < 0 ? '-' : '+', minutes / 60, minutes % 60);
  }
  return buf;
}

std::string ClockConversion::Remark() const {
  std::string r;
  auto add = [&r](const std::string& part) { r += (r.empty() ? "" : " ") + part; };
  if (zone != kBeijingZone) add(zone);
  if (localMeanTime) add("地方平时");
  if (daylightSaving) add("夏令时");
  // The offset is worth naming when the zone's own standard is not Beijing's.
  const bool beijingStandard =
      offsetSeconds == kBeijingOffset || (daylightSaving && offsetSeconds == kBeijingOffset + 3600);
  if (!localMeanTime && !beijingStandard) add(UtcOffsetText(offsetSeconds));
  return r.empty() ? r : "（" + r + "）";
}

std::string ClockConversion::ShortLine() const {
  std::string r;
  if (localMeanTime) r = "地方平时";
  if (daylightSaving) r = "夏令时";
  const bool beijingStandard =
      offsetSeconds == kBeijingOffset || (daylightSaving && offsetSeconds == kBeijingOffset + 3600);
  if (!localMeanTime && !beijingStandard) r += (r.empty() ? "" : " ") + UtcOffsetText(offsetSeconds);
  const std::string when = SameDay(clock, beijing) ? calendar::FormatClock(clock)
                                                   : std::to_string(clock.month) + "-" + std::to_string(clock.day) +
                                                         " " + calendar::FormatClock(clock);
  return "钟表 " + when + (r.empty() ? "" : "(" + r + ")") + " → 北京 " + calendar::FormatClock(beijing);
}

std::string ClockConversion::Line() const {
  const std::string remark = Remark();
  return "钟表时间 " + calendar::FormatDateTime(clock) + remark + (remark.empty() ? " " : "") + "→ 北京时间 " +
         (SameDay(clock, beijing) ? calendar::FormatClock(beijing) : calendar::FormatDateTime(beijing));
}

ClockConversion ConvertClockTime(std::string_view zone, const DateTimeRec& clock, double longitude, ClockFold fold) {
  ClockConversion c;
  c.zone = std::string(zone);
  c.clock = clock;
  const std::int64_t local = ClockSeconds(clock);
  const platform::ClockReading reading = platform::ReadZoneClock(zone, local);
  const std::string when = "钟表时间 " + calendar::FormatDateTime(clock);
  auto use = [&](const platform::ZoneOffset& o) {
    c.offsetSeconds = o.seconds;
    c.daylightSaving = o.daylightSaving;
    if (o.abbreviation == "LMT") {
      // 4 minutes of time to a degree.
      c.localMeanTime = true;
      c.offsetSeconds = static_cast<int>(std::lround(longitude * 240));
    }
    return BeijingOf(local - c.offsetSeconds);
  };
  switch (reading.kind) {
    case platform::ClockKind::NoZone:
      c.message = "不认识时区“" + c.zone + "”（或本机没有时区数据 tzdata），不能换算钟表时间";
      return c;
    case platform::ClockKind::Skipped:
      c.message = when + " 在 " + c.zone + " 不存在：那时时钟从 " + UtcOffsetText(reading.first.seconds) + " 拨快到 " +
                  UtcOffsetText(reading.second.seconds) + (reading.second.daylightSaving ? "（夏令时开始）" : "") +
                  "，跳过了这段时间";
      return c;
    case platform::ClockKind::Repeated: {
      const DateTimeRec second = use(reading.second);
      const DateTimeRec first = use(reading.first);
      c.beijingFirst = first;
      c.beijingSecond = second;
      if (fold == ClockFold::Ask) {
        c.repeated = true;
        c.message = when + " 在 " + c.zone + " 出现过两次（时钟从 " + UtcOffsetText(reading.first.seconds) + " 拨回 " +
                    UtcOffsetText(reading.second.seconds) + "）：第一次是北京时间 " + calendar::FormatDateTime(first) +
                    "，第二次是北京时间 " + calendar::FormatDateTime(second);
        return c;
      }
      c.beijing = fold == ClockFold::First ? first : use(reading.second);
      c.valid = true;
      return c;
    }
    case platform::ClockKind::Unique:
      c.beijing = use(reading.first);
      c.valid = true;
      return c;
  }
  return c;
}

}  // namespace kesu::almanac
