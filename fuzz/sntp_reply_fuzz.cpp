// The checks of an SNTP reply against the request it answers, and the reading
// of a server given as HOST[:PORT], on any bytes: no crash, and what passes is
// what the checks promise. The first 8 bytes are the transmit timestamp of our
// request, the rest the reply; the reply is also tried with that timestamp put
// in as its originate, so the checks after the originate match are reached too.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

#include "platform/sntp.h"

namespace {

std::uint64_t Big64(const std::uint8_t* p) {
  std::uint64_t v = 0;
  for (int i = 0; i < 8; ++i) v = v << 8 | p[i];
  return v;
}

void Check(std::span<const std::uint8_t> reply, std::uint64_t transmit) {
  using namespace kesu::platform;
  const auto seconds = ParseSntpReply(reply, transmit);
  if (!seconds) return;
  if (reply.size() < kSntpPacketSize) std::abort();
  const int leap = reply[0] >> 6, mode = reply[0] & 7, stratum = reply[1];
  if (leap == 3 || mode != 4 || stratum == 0 || stratum > 15) std::abort();
  if (Big64(reply.data() + 24) != transmit || Big64(reply.data() + 40) == 0 || Big64(reply.data() + 32) == 0) {
    std::abort();
  }
  // Era 0 from 1968-01-20, era 1 to 2104-02-26.
  if (*seconds < -61505152 || *seconds > 4233462143) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kesu::platform;
  if (size >= 8) {
    const std::uint64_t transmit = Big64(data);
    // The request carries the timestamp a reply must give back.
    const auto request = SntpRequest(transmit);
    if (request[0] != 0xE3 || Big64(request.data() + 40) != transmit) std::abort();

    std::span<const std::uint8_t> reply(data + 8, size - 8);
    Check(reply, transmit);
    if (reply.size() >= 32) {
      std::vector<std::uint8_t> answered(reply.begin(), reply.end());
      std::memcpy(answered.data() + 24, data, 8);
      Check(answered, transmit);
    }
  }

  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const auto server = ParseNtpServer(text)) {
    if (server->host.empty() || server->port < 1 || server->port > 65535) std::abort();
  }
  return 0;
}
