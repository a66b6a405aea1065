// kesu-cli: the almanac's calendar engine on the command line.
#include <cstring>
#include <iostream>
#include <string>

#include "cli/commands.h"
#include "search/activities.h"
#include "version.h"

namespace {

const char kUsage[] =
    "kesu-cli: the kesu almanac on the command line\n"
    "\n"
    "Dates are astronomical (0 is 1 BC, -0100 is 101 BC), written YYYY-MM-DD with at\n"
    "least four year digits; times are civil time UTC+8, HH:MM.\n"
    "\n"
    "  kesu-cli jd YYYY-MM-DD [HH:MM]   Julian day, and the date read back from it\n"
    "  kesu-cli deltat YEAR             Delta T (TT - UT) in seconds\n"
    "  kesu-cli term W                  civil instant the Sun's apparent longitude reaches W (rad)\n"
    "  kesu-cli newmoon W               civil instant the Moon-Sun longitude difference reaches W\n"
    "  kesu-cli day-of term D           day number and date the calendar gives the term near day count D\n"
    "  kesu-cli day-of newmoon D        the same for the new moon near D\n"
    "  kesu-cli lunar FROM TO           per day FROM..TO: date, lunar year, month, leap (1/0), day\n"
    "  kesu-cli solar Y M D [--leap]    the solar date of a lunar date\n"
    "  kesu-cli terms YEAR              the solar terms of a year: instant, number 0..23, name\n"
    "  kesu-cli riseset YYYY-MM-DD LON LAT\n"
    "                                   sunrise, sunset, civil, nautical and astronomical dawn and\n"
    "                                   dusk, moonrise, moonset (HH:MM civil time, - when none)\n"
    "  kesu-cli month YYYY-MM           a month calendar with lunar days and terms\n"
    "  kesu-cli day \"YYYY-MM-DD HH:MM\" [--lon L --lat B --place NAME] [--true-solar] [--json]\n"
    "                                   the whole day report of the almanac (default place\n"
    "                                   未知地 at 120 E, 30 N)\n"
    "  kesu-cli ages                    the table of ages and birth years for the current year\n"
    "  kesu-cli yiji \"YYYY-MM-DD HH:MM\"  the stars and the activities that suit and do not suit the day\n"
    "  kesu-cli search --year Y --person AGE|BIRTHYEAR --events \"嫁娶 出行\" [--loose]\n"
    "                                   the good days of lunar year Y (1900..2200) for the activities\n"
    "  kesu-cli wuyun \"YYYY-MM-DD HH:MM\"  the five movements and six qi of the moment's year\n"
    "  kesu-cli dimu \"YYYY-MM-DD HH:MM\"   the Earth Mother verse (地母经) of the moment's year\n"
    "  kesu-cli san MONTH               the deity birthdays of lunar month 1..12\n"
    "  kesu-cli dream N                 the dream readings of category N (0 天文, 1 地理, 2 人事,\n"
    "                                   3 珠宝钱财, 4 动物, 5 交通, 6 身体穿着, 7 饮食)\n"
    "  kesu-cli zuoshan --person AGE|BIRTHYEAR [--mountain ITEM] [--bearing D-M]\n"
    "                                   the grave mountain text (仙命座山); ITEM as 午山正线 or\n"
    "                                   子山兼壬; a bearing D-M chooses the mountain and its 分金\n"
    "  kesu-cli nian \"YYYY-MM-DD HH:MM\" the year spirits of the 24 directions (年神方位) and 太岁\n"
    "  kesu-cli sunmoon YYYY-MM-DD LON LAT [--mode 0|1|2]\n"
    "                                   sun and moon rise and set with twilights, day shares and the\n"
    "                                   Moon's lit fraction; 0 civil time, 1 true solar, 2 local mean\n"
    "  kesu-cli ntp [HOST[:PORT]]       the network Beijing time YYYY-MM-DD HH:MM:SS from an SNTP server\n"
    "                                   (default: the server of set.ini, pool.ntp.org port 123); status 1\n"
    "                                   when none could be had\n"
    "\n"
    "  kesu-cli --version               the program's version\n"
    "\n"
    "Years run from -4712 to 9999. Bad input prints one line on stderr and exits\n"
    "with status 2; a lunar date that does not exist exits with status 1.\n";

struct Command {
  const char* name;
  int (*run)(const kesu::cli::Args&);
};

const Command kCommands[] = {
    {"jd", kesu::cli::CmdJd},           {"deltat", kesu::cli::CmdDeltaT},
    {"term", kesu::cli::CmdTerm},       {"newmoon", kesu::cli::CmdNewMoon},
    {"day-of", kesu::cli::CmdDayOf},     {"lunar", kesu::cli::CmdLunar},
    {"solar", kesu::cli::CmdSolar},       {"terms", kesu::cli::CmdTerms},
    {"riseset", kesu::cli::CmdRiseSet},   {"month", kesu::cli::CmdMonth},
    {"day", kesu::cli::CmdDay},           {"ages", kesu::cli::CmdAges},
    {"yiji", kesu::cli::CmdYiji},         {"search", kesu::cli::CmdSearch},
    {"wuyun", kesu::cli::CmdWuyun},       {"dimu", kesu::cli::CmdDimu},
    {"san", kesu::cli::CmdSan},           {"dream", kesu::cli::CmdDream},
    {"zuoshan", kesu::cli::CmdZuoshan},
    {"nian", kesu::cli::CmdNian},         {"sunmoon", kesu::cli::CmdSunMoon},
    {"ntp", kesu::cli::CmdNtp},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || std::strcmp(argv[1], "help") == 0 || std::strcmp(argv[1], "--help") == 0) {
    std::cout << kUsage;
    return 0;
  }
  if (std::strcmp(argv[1], "--version") == 0) {
    std::cout << "kesu-cli " KESU_VERSION "\n";
    return 0;
  }
  // Not in the help: the activity vocabulary one name a line, for the shell
  // completion of --events.
  if (std::strcmp(argv[1], "--activity-names") == 0) {
    for (const char* name : kesu::search::ActivityNames) std::cout << name << "\n";
    return 0;
  }
  kesu::cli::Args args(argv + 2, argv + argc);
  for (const Command& c : kCommands) {
    if (std::strcmp(argv[1], c.name) == 0) return c.run(args);
  }
  std::cerr << "kesu-cli: unknown command '" << argv[1] << "' (kesu-cli help lists them)\n";
  return 2;
}
