// kesu-cli nian and sunmoon: the year spirits of the 24 directions, and the
// text of the sun and moon window for a date and place.
#include <iostream>
#include <string>

#include "almanac/kesus.h"
#include "almanac/sunmoontext.h"
#include "almanac/yearspirits.h"
#include "cli/commands.h"
#include "cli/parse.h"
#include "platform/map_view.h"

namespace kesu::cli {

namespace {

// The page size the main window gives the day leaf; these commands draw nothing.
constexpr int kPageWidth = 640;
constexpr int kPageHeight = 470;


}  // namespace

int CmdNian(const Args& a) {
  const char* usage = "usage: kesu-cli nian \"YYYY-MM-DD HH:MM\"";
  if (a.size() != 1 && a.size() != 2) return BadInput(usage);
  const auto parsed = ReadMoment(a);
  if (!parsed) return BadInput(parsed.error);
  const DateTimeRec moment = *parsed.value;

  platform::MapDayView view(kPageWidth, kPageHeight);
  almanac::CKesus kesus(view);
  kesus.request.moment = moment;
  if (!kesus.SetMoment()) return BadInput(kesus.Message());
  kesus.ComputePillars();
  int16_t year = 0, month = 0, day = 0, hour = 0;
  kesus.GetPillars(year, month, day, hour);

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
  const char* usage = "usage: kesu-cli sunmoon YYYY-MM-DD LON LAT [--mode 0|1|2]";
  if (a.size() != 3 && a.size() != 5) return BadInput(usage);
  auto date = ParseDate(a[0]);
  if (!date) return BadInput(date.error);
  auto lon = ParseNumber(a[1]);
  if (!lon) return BadInput(lon.error);
  auto lat = ParseNumber(a[2]);
  if (!lat) return BadInput(lat.error);
  if (*lon.value < -180 || *lon.value > 180) return BadInput("longitude outside -180..180");
  if (*lat.value < -90 || *lat.value > 90) return BadInput("latitude outside -90..90");
  int mode = 0;
  if (a.size() == 5) {
    if (a[3] != "--mode" || (a[4] != "0" && a[4] != "1" && a[4] != "2")) return BadInput(usage);
    mode = a[4][0] - '0';
  }

  platform::MapDayView view(kPageWidth, kPageHeight);
  almanac::CKesus kesus(view);
  kesus.request.moment = *date.value;
  kesus.request.moment.hour = 12;
  kesus.request.moment.minute = 0;
  kesus.request.longitude = static_cast<float>(*lon.value);
  kesus.request.latitude = static_cast<float>(*lat.value);
  kesus.request.placeName = "未知地";
  if (!kesus.SetMoment()) return BadInput(kesus.Message());
  std::cout << Plain(almanac::SunMoonText(kesus, mode));
  return 0;
}

}  // namespace kesu::cli
