// The checks of an SNTP reply, and the reading of a server given as HOST[:PORT],
// on any bytes: no crash, and what passes is what the checks promise.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "platform/sntp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kesu::platform;
  const auto seconds = ParseSntpReply(std::span<const std::uint8_t>(data, size));
  if (seconds) {
    const int mode = data[0] & 7;
    if (size < kSntpPacketSize || (mode != 4 && mode != 5) || data[1] == 0 || data[1] > 15) std::abort();
    // Era 0 from 1968-01-20, era 1 to 2104-02-26.
    if (*seconds < -61505152 || *seconds > 4233462143) std::abort();
  }

  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const auto server = ParseNtpServer(text)) {
    if (server->host.empty() || server->port < 1 || server->port > 65535) std::abort();
  }
  return 0;
}
