#pragma once
// The subcommands of kesu-cli. Each gets its arguments after the command name
// and returns the exit status: 0 done, 1 a calendar answer of "no", 2 bad input
// (main makes it 3 when the output could not be written).
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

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
  float longitude = 120;  // east
  float latitude = 30;    // north
};

// The place of the places list found by name as the window's place search
// finds it (see almanac::Places::Find); lines of the list that could not be
// read are reported on stderr. Nullopt with the reason when there is none.
std::optional<NamedPlace> LookUpPlace(const std::string& name, std::string& error);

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

}  // namespace kesu::cli
