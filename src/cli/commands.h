#pragma once
// The subcommands of kesu-cli. Each gets its arguments after the command name
// and returns the exit status: 0 done, 1 a calendar answer of "no", 2 bad input
// (main makes it 3 when the output could not be written).
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "almanac/clocktime.h"
#include "astro/datetimerec.h"

namespace kesu::cli {

using Args = std::vector<std::string>;

int CmdJd(const Args& a);
int CmdDeltaT(const Args& a);
int CmdTerm(const Args& a);
int CmdNewMoon(const Args& a);
int CmdDayOf(const Args& a);
int CmdLunar(const Args& a);
int CmdSolar(const Args& a);
int CmdTerms(const Args& a);
int CmdRiseSet(const Args& a);
int CmdMonth(const Args& a);
int CmdDay(const Args& a);
int CmdAges(const Args& a);
int CmdYiji(const Args& a);
int CmdSearch(const Args& a);
int CmdWuyun(const Args& a);
int CmdDimu(const Args& a);
int CmdSan(const Args& a);
int CmdDream(const Args& a);
int CmdZuoshan(const Args& a);
int CmdNian(const Args& a);
int CmdSunMoon(const Args& a);
int CmdNtp(const Args& a);
int CmdActivities(const Args& a);
int CmdWhy(const Args& a);
int CmdIcs(const Args& a);
int CmdDates(const Args& a);

// Writes the file whole or not at all (a temporary file renamed over it).
bool WriteFile(const std::string& path, const std::string& text);

// Exit statuses beside 0 (done) and 1 (a calendar answer of "no").
inline constexpr int kBadInput = 2;
inline constexpr int kOutputFailed = 3;

// A place to compute for: its name on the page and its coordinates in degrees.
struct NamedPlace {
  std::string name;
  float longitude = 120;                     // east
  float latitude = 30;                       // north
  std::string zone = almanac::kBeijingZone;  // whose clocks the place keeps
};

// The place of the places list found by name as the window's place search
// finds it (see almanac::Places::Find); lines of the list that could not be
// read are reported on stderr. Nullopt with the reason when there is none.
std::optional<NamedPlace> LookUpPlace(const std::string& name, std::string& error);

// Clock time (--clock-time, --zone NAME, --fold first|second): the moment
// given is what the clocks of the place read, not Beijing time.
struct ClockOptions {
  bool clockTime = false;  // --clock-time, or implied by --zone
  std::string zone;        // --zone: the clock's zone instead of the place's
  almanac::ClockFold fold = almanac::ClockFold::Ask;
};
// Reads a clock option at a[i] and moves i to its last argument: true when
// a[i] was one; `error` is set when its value is wrong.
bool TakeClockOption(const Args& a, std::size_t& i, ClockOptions& options, std::string& error);
// The zone city of --zone as the place, when no place was given otherwise.
std::optional<NamedPlace> ZonePlace(const std::string& zone);
// The clock time `moment` at the place in Beijing time; nullopt when it did not
// exist or happened twice and no --fold chose, the refusal already printed
// (status kBadInput). `conversion` gets the whole answer.
std::optional<DateTimeRec> ClockToBeijing(const ClockOptions& options, const NamedPlace& place,
                                          const DateTimeRec& moment, almanac::ClockConversion& conversion);

// The place given at a[at]: "--place NAME" or "LON LAT" in degrees. 0 with the
// place and the index after it; -1 when the arguments are missing (the caller
// shows its usage); else BadInput's status, its reason already printed.
struct Placed {
  NamedPlace place;
  std::size_t next = 0;
};
int ReadPlaceArguments(const Args& a, std::size_t at, Placed& out);

// Prints "kesu-cli: message" on stderr, quoted with SafeText, and returns
// kBadInput.
int BadInput(const std::string& message);
// A civil Julian day as "YYYY-MM-DD HH:MM:SS", the second cut.
std::string FormatInstantSeconds(double civilJd);

}  // namespace kesu::cli
