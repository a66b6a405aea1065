// kesu-cli: the almanac's calendar engine on the command line.
#include <cerrno>
#include <cstdio>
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
    "  kesu-cli deltat YEAR             Delta T (TT - UT1) in seconds, then its standard deviation\n"
    "  kesu-cli term W [--seconds]      civil instant the Sun's apparent longitude reaches W (rad)\n"
    "  kesu-cli newmoon W [--seconds]   civil instant the Moon-Sun longitude difference reaches W\n"
    "  kesu-cli day-of term D           day number and date the calendar gives the term near day count D\n"
    "  kesu-cli day-of newmoon D        the same for the new moon near D\n"
    "  kesu-cli lunar FROM TO           per day FROM..TO: date, lunar year, month, leap (1/0), day\n"
    "  kesu-cli solar Y M D [--leap]    the solar date of a lunar date\n"
    "  kesu-cli terms YEAR [--seconds]  the solar terms of a year: instant, number 0..23, name;\n"
    "                                   --seconds gives the instants as HH:MM:SS\n"
    "  kesu-cli riseset YYYY-MM-DD (LON LAT | --place NAME)\n"
    "                                   sunrise, sunset, civil, nautical and astronomical dawn and\n"
    "                                   dusk, moonrise, moonset (HH:MM civil time, - when none)\n"
    "  kesu-cli month YYYY-MM           a month calendar with lunar days and terms\n"
    "  kesu-cli day \"YYYY-MM-DD HH:MM\" [--lon L --lat B --place NAME] [--true-solar] [--json]\n"
    "                                   the whole day report of the almanac (default place\n"
    "                                   未知地 at 120 E, 30 N); --place names a place of dili.ini\n"
    "                                   (福州市, 福建省鼓楼区 or part of a name, as the window's\n"
    "                                   place search), or with both --lon and --lat labels them\n"
    "           [--clock-time] [--zone NAME] [--fold first|second]\n"
    "                                   the moment as the place's clocks read it (see below)\n"
    "  kesu-cli ages [--year Y]         the table of ages and birth years for year Y (1900..2300;\n"
    "                                   default the current year in Beijing time, UTC+8)\n"
    "  kesu-cli yiji \"YYYY-MM-DD HH:MM\" [--events \"嫁娶 出行\"] [--place NAME] [--clock-time ...]\n"
    "                                   which day, pillar and solar month the moment falls on (from\n"
    "                                   23:00 the next day's pillar), its stars and the activities that\n"
    "                                   suit and do not suit it; --events: the verdict for each name\n"
    "  kesu-cli search --year Y --person AGE|BIRTHYEAR --events \"嫁娶 出行\" [--loose] [--skip-my-dates]\n"
    "           [--ics FILE]\n"
    "                                   the good days of lunar year Y (1900..2200) for up to ten\n"
    "                                   activities, for a person of AGE 1..100 or born in BIRTHYEAR\n"
    "                                   1900..2300 (counted from the current year in Beijing time);\n"
    "                                   --loose: every day that does not avoid them (never a day\n"
    "                                   whose 忌 is 诸事); --skip-my-dates: leave out the days of the\n"
    "                                   user's own dates (kesu-cli dates); --ics: also write the days as\n"
    "                                   an iCalendar file\n"
    "  kesu-cli activities              the 202 activity names: status (直接 rated by the day table,\n"
    "                                   等同 rated as the name the book equates it with, 不评 not\n"
    "                                   rated) and basis\n"
    "  kesu-cli why \"YYYY-MM-DD HH:MM\" ACTIVITY [--json] [--place NAME] [--clock-time ...]\n"
    "                                   why the day suits or avoids the activity: the gods of the day\n"
    "                                   and the clauses of 协纪辨方书 卷十 behind it\n"
    "  kesu-cli ics --from YYYY-MM-DD --to YYYY-MM-DD [--terms] [--festivals] [--lunar-days]\n"
    "           [--output FILE]         an iCalendar file (stdout by default) of the solar terms,\n"
    "                                   festivals and lunar dates of the days (years 1900..2200, ten\n"
    "                                   years at most); none of the three chosen: all of them\n"
    "  kesu-cli dates list [--json]     the user's own dates (我的日子, mydates.ini in the settings\n"
    "                                   folder): id, name, kind, label, calendar, date, year, reminder\n"
    "  kesu-cli dates upcoming [--from YYYY-MM-DD] [--days N | --year] [--json]\n"
    "                                   their days from today (Beijing time) or FROM, 30 days by\n"
    "                                   default: date, weekday, lunar date, name, kind and count\n"
    "  kesu-cli dates add --name NAME --kind 生日|忌日|纪念日|其他 (--lunar DATE | --solar MM-DD)\n"
    "           [--year Y] [--label L] [--note T] [--remind-before N] [--no-remind]\n"
    "                                   adds a date (DATE as 闰四月初八, 腊月三十 or 4-8 with 闰 before\n"
    "                                   a leap month) and prints its id; Y the year of the event\n"
    "  kesu-cli dates remove ID         removes the date of that id\n"
    "  kesu-cli dates rules [--leap-month 本月|闰月] [--day30 廿九|初一] [--age 虚岁|周岁] [--notify 1|0]\n"
    "                                   shows or sets the rules: a leap-month date kept in the ordinary\n"
    "                                   month or in the leap month where the year has one; day 30 of a\n"
    "                                   29-day month on the 29th or the next day; ages in 虚岁 or 周岁\n"
    "  kesu-cli dates export --from Y|YYYY-MM-DD --to Y|YYYY-MM-DD [--alarms] [--output FILE]\n"
    "                                   an iCalendar file with one dated event per occurrence (200\n"
    "                                   years at most); --alarms: reminders at 09:00 as the dates set\n"
    "  kesu-cli wuyun \"YYYY-MM-DD HH:MM\"  the five movements and six qi of the moment's year\n"
    "  kesu-cli dimu \"YYYY-MM-DD HH:MM\"   the Earth Mother verse (地母经) of the moment's year\n"
    "  kesu-cli san MONTH               the deity birthdays of lunar month 1..12\n"
    "  kesu-cli dream N                 the dream readings of category N (0 天文, 1 地理, 2 人事,\n"
    "                                   3 珠宝钱财, 4 动物, 5 交通, 6 身体穿着, 7 饮食)\n"
    "  kesu-cli zuoshan --person AGE|BIRTHYEAR [--mountain ITEM] [--bearing D-M]\n"
    "                                   the grave mountain text (仙命座山); ITEM as 午山正线 or\n"
    "                                   子山兼壬; a bearing D-M chooses the mountain and its 分金;\n"
    "                                   AGE 1..150, a larger number is a birth year (the current\n"
    "                                   year in Beijing time counts)\n"
    "  kesu-cli nian \"YYYY-MM-DD HH:MM\" the year spirits of the 24 directions (年神方位) and 太岁\n"
    "  kesu-cli sunmoon YYYY-MM-DD (LON LAT | --place NAME) [--mode 0|1|2]\n"
    "                                   sun and moon rise and set with twilights, day shares and the\n"
    "                                   Moon's lit fraction; 0 civil time, 1 true solar, 2 local mean\n"
    "  kesu-cli ntp [HOST[:PORT]]       the network Beijing time YYYY-MM-DD HH:MM:SS from an SNTP server\n"
    "                                   (default: the server of set.ini, pool.ntp.org port 123); status 1\n"
    "                                   when none could be had\n"
    "\n"
    "  kesu-cli --version               the program's version\n"
    "\n"
    "Two modes of time (day, yiji, why): by default a moment is Beijing time (UTC+8), as the\n"
    "calendar counts. With --clock-time it is the clock time at the place, as people remember a\n"
    "birth: converted through the place's time-zone history (tzdata: summer time in China 1919,\n"
    "the 1940s and 1986-1991, Hong Kong, Macau and Taiwan to 1979, zones abroad), then to true\n"
    "solar time with --true-solar; the output names each correction. --place takes the place's\n"
    "zone (新疆: Asia/Urumqi when set.ini has iXinjiangClock=1), or a zone city abroad (New_York,\n"
    "America/New_York); --zone NAME gives the zone of the tz database (and its city as the place)\n"
    "and implies --clock-time. A clock time that never happened is refused; one that happened\n"
    "twice is refused with both answers unless --fold first or --fold second chooses.\n"
    "\n"
    "Years run from -4712 to 9999, for what is given and for what is printed, and are\n"
    "written with four digits (25-02-13 is refused).\n"
    "Where a command needs a time, a date alone means 12:00. Activity names are whole names\n"
    "of the list of kesu-cli activities, separated by spaces, full-width spaces or 、; --events\n"
    "takes at most 46 GBK bytes (a Chinese character counts 2).\n"
    "\n"
    "Bad input prints one line on stderr and exits with status 2. Status 1 is the\n"
    "almanac's answer no: a lunar date that does not exist, an activity the day table\n"
    "does not rate (the message names the nearest rated one where the book gives one),\n"
    "no network time. Output that cannot be written (a full disk, a closed stdout, the\n"
    "file of --ics or --output) exits with status 3.\n";

struct Command {
  const char* name;
  int (*run)(const kesu::cli::Args&);
};

const Command kCommands[] = {
    {"jd", kesu::cli::CmdJd},
    {"deltat", kesu::cli::CmdDeltaT},
    {"term", kesu::cli::CmdTerm},
    {"newmoon", kesu::cli::CmdNewMoon},
    {"day-of", kesu::cli::CmdDayOf},
    {"lunar", kesu::cli::CmdLunar},
    {"solar", kesu::cli::CmdSolar},
    {"terms", kesu::cli::CmdTerms},
    {"riseset", kesu::cli::CmdRiseSet},
    {"month", kesu::cli::CmdMonth},
    {"day", kesu::cli::CmdDay},
    {"ages", kesu::cli::CmdAges},
    {"yiji", kesu::cli::CmdYiji},
    {"search", kesu::cli::CmdSearch},
    {"wuyun", kesu::cli::CmdWuyun},
    {"dimu", kesu::cli::CmdDimu},
    {"san", kesu::cli::CmdSan},
    {"dream", kesu::cli::CmdDream},
    {"zuoshan", kesu::cli::CmdZuoshan},
    {"nian", kesu::cli::CmdNian},
    {"sunmoon", kesu::cli::CmdSunMoon},
    {"ntp", kesu::cli::CmdNtp},
    {"activities", kesu::cli::CmdActivities},
    {"why", kesu::cli::CmdWhy},
    {"ics", kesu::cli::CmdIcs},
    {"dates", kesu::cli::CmdDates},
};

int Run(int argc, char** argv) {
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
  return kesu::cli::BadInput(std::string("unknown command '") + argv[1] + "' (kesu-cli help lists them)");
}

}  // namespace

int main(int argc, char** argv) {
  const int status = Run(argc, argv);
  errno = 0;
  // Output that did not reach its file (a full disk, a closed stdout) is a
  // failure, whatever the command thought of its answer.
  std::cout.flush();
  const bool written = !std::cout.fail() && std::fflush(stdout) == 0 && !std::ferror(stdout);
  if (!written) {
    const int error = errno;
    std::cerr << "kesu-cli: the output could not be written"
              << (error != 0 ? std::string(": ") + std::strerror(error) : "") << "\n";
    return kesu::cli::kOutputFailed;
  }
  return status;
}
