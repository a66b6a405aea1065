#include "platform/zonetime.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "almanac/clocktime.h"
#include "calendar/moment_text.h"

namespace kesu::platform {
namespace {

const std::string kScript = KESU_TEST_DATA_DIR "/../platform/zone_changes.py";

// One change as Python's zoneinfo sees it, read from zone_changes.py.
struct PythonChange {
  std::string zone;
  long long utc = 0;
  int before = 0, beforeDst = 0, after = 0, afterDst = 0;
  std::string reading;  // the new clock half an hour after the change
  int fold0 = 0, fold1 = 0, exists = 0;
};

// The changes zoneinfo finds, or false when Python, zoneinfo or its data is missing.
bool PythonChanges(const std::string& args, std::vector<PythonChange>& out) {
  const std::string command = "python3 '" + kScript + "' " + args + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return false;
  std::string text;
  char buf[4096];
  for (size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;) text.append(buf, n);
  if (pclose(pipe) != 0) return false;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream f(line);
    PythonChange c;
    std::string date, time;
    f >> c.zone >> c.utc >> c.before >> c.beforeDst >> c.after >> c.afterDst >> date >> time >> c.fold0 >> c.fold1 >>
        c.exists;
    c.reading = date + " " + time;
    out.push_back(c);
  }
  return true;
}

// Local Unix seconds of "YYYY-MM-DD HH:MM" (proleptic Gregorian; these years are all after 1582).
long long LocalSeconds(const std::string& text) {
  int y = 0, m = 0, d = 0, hh = 0, mm = 0;
  std::sscanf(text.c_str(), "%d-%d-%d %d:%d", &y, &m, &d, &hh, &mm);
  // Days from 1970-01-01 by the civil-from-days count in shifted March-based years.
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yoe = y - era * 400;                                    // [0, 399]
  const long long doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;  // [0, 365]
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;            // [0, 146096]
  return (era * 146097 + doe - 719468) * 86400 + hh * 3600 + mm * 60;
}

TEST(ZoneTime, ChangesOfChineseZonesAgreeWithPythonZoneinfo) {
  std::vector<PythonChange> python;
  if (!PythonChanges("1919 1991 Asia/Shanghai Asia/Hong_Kong Asia/Macau Asia/Taipei", python)) {
    GTEST_SKIP() << "python3 with zoneinfo and tzdata is not available";
  }
  const long long from = LocalSeconds("1919-01-01 00:00"), to = LocalSeconds("1992-01-01 00:00");
  for (const char* zone : {"Asia/Shanghai", "Asia/Hong_Kong", "Asia/Macau", "Asia/Taipei"}) {
    SCOPED_TRACE(zone);
    std::vector<PythonChange> expected;
    for (const PythonChange& c : python) {
      if (c.zone == zone) expected.push_back(c);
    }
    const std::vector<ZoneChange> ours = ZoneChanges(zone, from, to);
    // Every zone kept summer time in some of these years.
    EXPECT_GE(expected.size(), 10u);
    ASSERT_EQ(ours.size(), expected.size());
    for (size_t i = 0; i < ours.size(); ++i) {
      const PythonChange& p = expected[i];
      SCOPED_TRACE(p.reading);
      EXPECT_EQ(ours[i].utcSeconds, p.utc);
      EXPECT_EQ(ours[i].before.seconds, p.before);
      EXPECT_EQ(ours[i].before.daylightSaving, p.beforeDst == 1);
      EXPECT_EQ(ours[i].after.seconds, p.after);
      EXPECT_EQ(ours[i].after.daylightSaving, p.afterDst == 1);
      EXPECT_EQ(ZoneOffsetAt(zone, p.utc - 1).seconds, p.before);
      EXPECT_EQ(ZoneOffsetAt(zone, p.utc).seconds, p.after);
      // The clock half an hour after the change: the offset of each of its readings.
      const ClockReading r = ReadZoneClock(zone, LocalSeconds(p.reading));
      if (p.exists == 0) {
        EXPECT_EQ(r.kind, ClockKind::Skipped);
        continue;
      }
      ASSERT_NE(r.kind, ClockKind::Skipped);
      EXPECT_EQ(r.first.seconds, p.fold0);
      EXPECT_EQ(r.kind == ClockKind::Repeated ? r.second.seconds : r.first.seconds, p.fold1);
      EXPECT_EQ(r.kind == ClockKind::Repeated, p.fold0 != p.fold1);
      // And the offset the almanac applies to a birth at that reading.
      const DateTimeRec clock = *calendar::ParseMoment(p.reading).value;
      using almanac::ClockFold;
      EXPECT_EQ(almanac::ConvertClockTime(zone, clock, 116.4, ClockFold::First).offsetSeconds, p.fold0);
      EXPECT_EQ(almanac::ConvertClockTime(zone, clock, 116.4, ClockFold::Second).offsetSeconds, p.fold1);
    }
  }
}

TEST(ZoneTime, ReadingsAroundTheChangesOf1988InBeijing) {
  // Summer time 1988: clocks forward 04-17 02:00 -> 03:00, back 09-11 02:00 -> 01:00.
  const struct {
    const char* clock;
    ClockKind kind;
    int first, second;
    bool firstDst;
  } cases[] = {
      {"1988-04-17 01:59", ClockKind::Unique, 28800, 0, false},
      {"1988-04-17 02:00", ClockKind::Skipped, 28800, 32400, false},
      {"1988-04-17 02:59", ClockKind::Skipped, 28800, 32400, false},
      {"1988-04-17 03:00", ClockKind::Unique, 32400, 0, true},
      {"1988-09-11 00:59", ClockKind::Unique, 32400, 0, true},
      {"1988-09-11 01:00", ClockKind::Repeated, 32400, 28800, true},
      {"1988-09-11 01:59", ClockKind::Repeated, 32400, 28800, true},
      {"1988-09-11 02:00", ClockKind::Unique, 28800, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.clock);
    const ClockReading r = ReadZoneClock("Asia/Shanghai", LocalSeconds(c.clock));
    EXPECT_EQ(r.kind, c.kind);
    EXPECT_EQ(r.first.seconds, c.first);
    EXPECT_EQ(r.first.daylightSaving, c.firstDst);
    if (c.kind != ClockKind::Unique) EXPECT_EQ(r.second.seconds, c.second);
  }
}

TEST(ZoneTime, NamesOutsideTheDatabaseAreNoZone) {
  for (const char* name : {"", "Nowhere/City", "../../etc/passwd", "Asia//Shanghai", "/Asia/Shanghai", "Asia/Shanghai/",
                           "Asia/Shang hai", "Asia/./Shanghai"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(IsKnownZone(name));
    EXPECT_EQ(ReadZoneClock(name, 0).kind, ClockKind::NoZone);
    EXPECT_TRUE(ZoneChanges(name, 0, 86400 * 365).empty());
  }
  // A link of the database is a zone too.
  EXPECT_TRUE(IsKnownZone("Asia/Chongqing"));
  EXPECT_TRUE(IsKnownZone("Asia/Kuala_Lumpur"));
}

}  // namespace
}  // namespace kesu::platform
