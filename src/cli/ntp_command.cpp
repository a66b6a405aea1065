// kesu-cli ntp: the network Beijing time from an SNTP server.
#include <iostream>

#include "cli/commands.h"
#include "platform/sntp.h"
#include "platform/systime.h"

namespace kesu::cli {

int CmdNtp(const Args& a) {
  if (a.size() > 1) return BadInput("usage: kesu-cli ntp [HOST[:PORT]]");
  platform::NtpServer server = platform::ReadNtpServer();
  if (a.size() == 1) {
    const auto given = platform::ParseNtpServer(a[0]);
    if (!given) return BadInput("not a server HOST[:PORT] with a port 1..65535: " + a[0]);
    server = *given;
  }
  const auto beijing = platform::GetNetTime(server);
  if (!beijing) {
    std::cerr << "无法获取网络时间！\n";
    return 1;
  }
  std::cout << platform::FormatWallSeconds(*beijing) << "\n";
  return 0;
}

}  // namespace kesu::cli
