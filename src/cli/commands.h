#pragma once
// The subcommands of kesu-cli. Each gets its arguments after the command name
// and returns the exit status: 0 done, 1 a calendar answer of "no", 2 bad input.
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

// Writes the file whole or not at all (a temporary file renamed over it).
bool WriteFile(const std::string& path, const std::string& text);

// Prints "kesu-cli: message" on stderr and returns 2.
int BadInput(const std::string& message);

}  // namespace kesu::cli
