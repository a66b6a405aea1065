// kesu-cli wuyun, dimu, san, dream and zuoshan: the texts of the tool windows
// 五运六气, 地母经, 三元五腊圣诞日期, 周公解梦 and 仙命座山.
#include <iostream>
#include <optional>
#include <string>

#include "almanac/kesus.h"
#include "almanac/mountains.h"
#include "almanac/movements.h"
#include "almanac/readings.h"
#include "almanac/strings.h"
#include "cli/commands.h"
#include "cli/parse.h"
#include "platform/beijingtime.h"
#include "platform/systime.h"

namespace kesu::cli {

namespace {

// Texts in the terminal use plain line ends, and the output ends with one.
void PrintText(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') continue;
    out += s[i];
  }
  if (out.empty() || out.back() != '\n') out += '\n';
  std::cout << out;
}

// A refusal in the window's own words: the message on stderr, status 1.
// The windows' own checks refuse input as any other check does.
int RefuseWith(const std::string& message) { return BadInput(message); }

// The year pillar the main window would hand over for that moment (civil time).
std::optional<int> YearPillarOf(const DateTimeRec& moment, std::string& message) {
  almanac::CKesus kesus;
  almanac::MomentRequest request;
  request.moment = moment;
  if (!kesus.SetRequest(request)) {
    message = kesus.Message();
    return std::nullopt;
  }
  return kesus.GetPillars().year;
}

// Characters of a UTF-8 text.
size_t CharacterCount(const std::string& s) {
  size_t n = 0;
  for (const char c : s) n += (static_cast<unsigned char>(c) & 0xc0) != 0x80;
  return n;
}

}  // namespace

int CmdWuyun(const Args& a) {
  auto moment = ReadMoment(a);
  if (!moment) return BadInput("usage: kesu-cli wuyun \"YYYY-MM-DD HH:MM\" (" + moment.error + ")");
  std::string message;
  const std::optional<int> pillar = YearPillarOf(*moment.value, message);
  if (!pillar) return BadInput(message);
  MYiDateEx calendar;
  PrintText(almanac::MovementsText(calendar, *moment.value, *pillar));
  return 0;
}

int CmdDimu(const Args& a) {
  auto moment = ReadMoment(a);
  if (!moment) return BadInput("usage: kesu-cli dimu \"YYYY-MM-DD HH:MM\" (" + moment.error + ")");
  std::string message;
  const std::optional<int> pillar = YearPillarOf(*moment.value, message);
  if (!pillar) return BadInput(message);
  PrintText(almanac::EarthMotherText(almanac::AlmanacStrings::Builtin(), *pillar));
  return 0;
}

int CmdSan(const Args& a) {
  if (a.size() != 1) return BadInput("usage: kesu-cli san MONTH (lunar month 1..12)");
  auto month = ParseInteger(a[0]);
  if (!month) return BadInput(month.error);
  if (*month.value < 1 || *month.value > 12) return BadInput("the lunar month is 1..12: " + a[0]);
  PrintText(almanac::SanMonthText(almanac::SdangText(), static_cast<int>(*month.value)));
  return 0;
}

int CmdDream(const Args& a) {
  if (a.size() != 1) return BadInput("usage: kesu-cli dream N (0 天文 .. 7 饮食)");
  auto n = ParseInteger(a[0]);
  if (!n) return BadInput(n.error);
  if (*n.value < 0 || *n.value > 7) return BadInput("the dream category is 0..7: " + a[0]);
  std::string text;
  for (const std::string& line : almanac::DreamLines(almanac::AlmanacStrings::Builtin(), static_cast<int>(*n.value))) {
    text += line + "\n";
  }
  PrintText(text);
  return 0;
}

int CmdZuoshan(const Args& a) {
  const char* usage = "usage: kesu-cli zuoshan --person AGE|BIRTHYEAR [--mountain ITEM] [--bearing D-M]";
  std::optional<std::string> person, mountain, bearing;
  for (size_t i = 0; i < a.size(); ++i) {
    const std::string& opt = a[i];
    if (i + 1 >= a.size()) return BadInput(usage);
    if (opt == "--person") {
      person = a[++i];
    } else if (opt == "--mountain") {
      mountain = a[++i];
    } else if (opt == "--bearing") {
      bearing = a[++i];
    } else {
      return BadInput(usage);
    }
  }
  if (!person) return BadInput(usage);
  // The window's field holds four characters.
  if (CharacterCount(*person) > 4) return BadInput("--person takes at most 4 characters: " + *person);

  almanac::DeathPlaceRequest r;
  r.person = *person;
  if (mountain) {
    const std::vector<std::string> items = almanac::MountainItems();
    r.item = -1;
    for (size_t i = 0; i < items.size() && r.item < 0; ++i) {
      if (items[i] == *mountain) r.item = static_cast<int>(i);
    }
    if (r.item < 0) return BadInput("no such mountain item: " + *mountain + " (e.g. 午山正线, 子山兼壬)");
  }
  // As in the window, a bearing chooses the mountain itself, after any chosen by name.
  if (bearing) {
    const std::optional<float> x = almanac::ParseBearing(*bearing);
    if (!x) return RefuseWith(almanac::kBearingMessage);
    r.item = almanac::ItemOfChoice(almanac::BearingChoice(*x));
    r.fenJin = almanac::BearingFenJin(*x);
  }
  MYiDateEx calendar;
  r.currentYear = almanac::AlmanacYear(calendar, platform::BeijingDateTime());
  const almanac::DeathPlaceResult result = almanac::ComputeDeathPlace(r);
  if (result.refusal != almanac::DeathPlaceRefusal::None) return RefuseWith(result.message);
  PrintText(result.text);
  return 0;
}

}  // namespace kesu::cli
