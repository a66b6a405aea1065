// kesu-cli nian and sunmoon: the year spirits of the 24 directions, and the
// text of the sun and moon window for a date and place.
#include <iostream>
#include <string>

#include "almanac/strings.h"
#include "almanac/kesus.h"
#include "almanac/sunmoontext.h"
#include "almanac/yearspirits.h"
#include "cli/commands.h"
#include "cli/parse.h"

namespace kesu::cli {

int CmdNian(const Args& a) {
  const char* usage = "usage: kesu-cli nian \"YYYY-MM-DD HH:MM\"";
  if (a.size() != 1 && a.size() != 2) return BadInput(usage);
  const auto parsed = ReadMoment(a);
  if (!parsed) return BadInput(parsed.error);
  const DateTimeRec moment = *parsed.value;

  almanac::CKesus kesus;
  almanac::MomentRequest request;
  request.moment = moment;
  if (!kesus.SetRequest(request)) return BadInput(kesus.Message());
  const int year = kesus.GetPillars().year;

  std::string out;
  for (int i = 0; i < almanac::kDirectionCount; ++i) {
    std::string list = almanac::YearSpirits(year, i);
    if (list.empty()) list = "年空";
    out += std::string(almanac::kDirectionNames[i]) + " " + list + "\n";
  }
  std::cout << out << almanac::TaisuiCaption(year) << "\n";
  return 0;
}

int CmdSunMoon(const Args& a) {
  const char* usage = "usage: kesu-cli sunmoon YYYY-MM-DD (LON LAT | --place NAME) [--mode 0|1|2]";
  if (a.empty()) return BadInput(usage);
  auto date = ParseDate(a[0]);
  if (!date) return BadInput(date.error);
  Placed at;
  if (const int status = ReadPlaceArguments(a, 1, at); status != 0) return status < 0 ? BadInput(usage) : status;
  int mode = 0;
  if (at.next + 2 == a.size()) {
    const std::string& m = a[at.next + 1];
    if (a[at.next] != "--mode" || (m != "0" && m != "1" && m != "2")) return BadInput(usage);
    mode = m[0] - '0';
  } else if (at.next != a.size()) {
    return BadInput(usage);
  }

  almanac::CKesus kesus;
  almanac::MomentRequest request;
  request.moment = *date.value;
  request.moment.hour = 12;
  request.moment.minute = 0;
  request.longitude = at.place.longitude;
  request.latitude = at.place.latitude;
  request.placeName = at.place.name;
  if (!kesus.SetRequest(request)) return BadInput(kesus.Message());
  std::cout << almanac::WithLf(almanac::SunMoonText(kesus, mode));
  return 0;
}

}  // namespace kesu::cli
