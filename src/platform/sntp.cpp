#include "platform/sntp.h"

#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <future>
#include <memory>
#include <random>
#include <system_error>
#include <thread>

#include "platform/inifile.h"
#include "platform/paths.h"

namespace kesu::platform {
namespace {

constexpr std::uint32_t kUnixEpochNtp = 2208988800u;  // 1970-01-01 in NTP seconds
constexpr std::size_t kOriginateOffset = 24;
constexpr std::size_t kReceiveOffset = 32;
constexpr std::size_t kTransmitOffset = 40;
// Room for the extension fields and keys a server may add after the 48 bytes.
constexpr std::size_t kReceiveBuffer = 1024;

std::uint32_t ReadBig32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
         static_cast<std::uint32_t>(p[2]) << 8 | static_cast<std::uint32_t>(p[3]);
}

std::uint64_t ReadBig64(const std::uint8_t* p) {
  return static_cast<std::uint64_t>(ReadBig32(p)) << 32 | ReadBig32(p + 4);
}

std::optional<int> ParsePort(std::string_view s) {
  if (s.empty() || s.size() > 5 || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  int port = 0;
  std::from_chars(s.data(), s.data() + s.size(), port);
  if (port < 1 || port > 65535) return std::nullopt;
  return port;
}

struct AddrInfoDeleter {
  void operator()(addrinfo* a) const { freeaddrinfo(a); }
};

class Socket {
 public:
  explicit Socket(int fd) : fd_(fd) {}
  ~Socket() {
    if (fd_ >= 0) close(fd_);
  }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

bool SetTimeout(int fd, int option, int ms) {
  timeval tv{};
  tv.tv_sec = ms / 1000;
  tv.tv_usec = (ms % 1000) * 1000;
  return setsockopt(fd, SOL_SOCKET, option, &tv, sizeof tv) == 0;
}

// Whether the datagram came from the address and port the request went to.
bool SameSender(const sockaddr_storage& from, socklen_t fromLen, const addrinfo& to) {
  if (from.ss_family != to.ai_family) return false;
  if (to.ai_family == AF_INET && fromLen >= sizeof(sockaddr_in)) {
    sockaddr_in a{};
    sockaddr_in b{};
    std::memcpy(&a, &from, sizeof a);
    std::memcpy(&b, to.ai_addr, sizeof b);
    return a.sin_port == b.sin_port && a.sin_addr.s_addr == b.sin_addr.s_addr;
  }
  if (to.ai_family == AF_INET6 && fromLen >= sizeof(sockaddr_in6)) {
    sockaddr_in6 a{};
    sockaddr_in6 b{};
    std::memcpy(&a, &from, sizeof a);
    std::memcpy(&b, to.ai_addr, sizeof b);
    return a.sin6_port == b.sin6_port && std::memcmp(&a.sin6_addr, &b.sin6_addr, sizeof a.sin6_addr) == 0;
  }
  return false;
}

// Waits until timeoutMs has passed for the reply from the address: 0 when
// none counts.
std::int64_t ReceiveReply(int fd, const addrinfo& to, std::uint64_t transmit, int timeoutMs) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  std::array<std::uint8_t, kReceiveBuffer> buffer{};
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // A zero timeout would mean "wait for ever".
    if (left <= 0 || !SetTimeout(fd, SO_RCVTIMEO, static_cast<int>(left))) return 0;
    sockaddr_storage from{};
    socklen_t fromLen = sizeof from;
    const ssize_t n = recvfrom(fd, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from), &fromLen);
    if (n < 0) {
      if (errno == EINTR) continue;
      return 0;  // the timeout, or an error
    }
    // Anyone can send a datagram to our port: only the server's reply counts.
    if (!SameSender(from, fromLen, to)) continue;
    // A bad datagram from the server's address (a forged one, an old reply)
    // does not end the wait: the real reply may still come.
    const auto seconds =
        ParseSntpReply(std::span<const std::uint8_t>(buffer.data(), static_cast<std::size_t>(n)), transmit);
    if (seconds) return *seconds;
  }
}

bool SendRequest(int fd, const addrinfo& to, std::uint64_t transmit) {
  const auto request = SntpRequest(transmit);
  for (;;) {
    const ssize_t n = sendto(fd, request.data(), request.size(), 0, to.ai_addr, to.ai_addrlen);
    if (n == static_cast<ssize_t>(request.size())) return true;
    if (n < 0 && errno == EINTR) continue;
    return false;
  }
}

}  // namespace

NtpServer ReadNtpServer() {
  const IniFile set(DataFile("set.ini"));
  NtpServer server;
  const std::string host = set.ReadString("ntp", "host", kDefaultNtpHost);
  if (!host.empty()) server.host = host;
  const int port = set.ReadInteger("ntp", "port", kDefaultNtpPort);
  if (port >= 1 && port <= 65535) server.port = port;
  return server;
}

std::optional<NtpServer> ParseNtpServer(std::string_view text) {
  NtpServer server;
  std::string_view host = text;
  std::string_view port;
  bool hasPort = false;
  if (!text.empty() && text.front() == '[') {
    const std::size_t close = text.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    host = text.substr(1, close - 1);
    const std::string_view rest = text.substr(close + 1);
    if (!rest.empty()) {
      if (rest.front() != ':') return std::nullopt;
      port = rest.substr(1);
      hasPort = true;
    }
  } else if (const std::size_t colon = text.find(':');
             colon != std::string_view::npos && text.find(':', colon + 1) == std::string_view::npos) {
    // One colon separates the port; more make an IPv6 address.
    host = text.substr(0, colon);
    port = text.substr(colon + 1);
    hasPort = true;
  }
  if (host.empty()) return std::nullopt;
  server.host = std::string(host);
  if (hasPort) {
    const auto p = ParsePort(port);
    if (!p) return std::nullopt;
    server.port = *p;
  }
  return server;
}

std::array<std::uint8_t, kSntpPacketSize> SntpRequest(std::uint64_t transmit) {
  std::array<std::uint8_t, kSntpPacketSize> request{};
  request[0] = 0xE3;
  for (int i = 0; i < 8; ++i) request[kTransmitOffset + i] = static_cast<std::uint8_t>(transmit >> (56 - 8 * i));
  return request;
}

std::uint64_t NewTransmitTimestamp() {
  const std::int64_t unix =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  std::random_device random;
  const std::uint64_t seconds = static_cast<std::uint32_t>(unix + kUnixEpochNtp);
  const std::uint64_t fraction = random();
  const std::uint64_t t = seconds << 32 | (fraction & 0xFFFFFFFFu);
  return t != 0 ? t : 1;
}

std::int64_t NtpToUnixSeconds(std::uint32_t ntpSeconds) {
  const std::int64_t era = ntpSeconds < 0x80000000u ? 1 : 0;
  return static_cast<std::int64_t>(ntpSeconds) + (era << 32) - kUnixEpochNtp;
}

std::optional<std::int64_t> ParseSntpReply(std::span<const std::uint8_t> reply, std::uint64_t transmit) {
  if (reply.size() < kSntpPacketSize) return std::nullopt;
  const int leap = reply[0] >> 6;
  if (leap == 3) return std::nullopt;
  const int mode = reply[0] & 0x07;
  if (mode != 4) return std::nullopt;
  const int stratum = reply[1];
  if (stratum < 1 || stratum > 15) return std::nullopt;
  if (ReadBig64(reply.data() + kOriginateOffset) != transmit) return std::nullopt;
  if (ReadBig64(reply.data() + kTransmitOffset) == 0) return std::nullopt;
  const std::uint8_t* receive = reply.data() + kReceiveOffset;
  if (ReadBig64(receive) == 0) return std::nullopt;
  return NtpToUnixSeconds(ReadBig32(receive));
}

std::int64_t QueryNetSeconds(const NtpServer& server, int timeoutMs) {
  if (server.host.empty() || server.port < 1 || server.port > 65535 || timeoutMs <= 0) return 0;
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(server.host.c_str(), std::to_string(server.port).c_str(), &hints, &found) != 0) return 0;
  const std::unique_ptr<addrinfo, AddrInfoDeleter> list(found);

  for (const addrinfo* a = list.get(); a != nullptr; a = a->ai_next) {
    Socket s(socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol));
    if (s.fd() < 0) continue;
    if (!SetTimeout(s.fd(), SO_SNDTIMEO, timeoutMs) || !SetTimeout(s.fd(), SO_RCVTIMEO, timeoutMs)) return 0;
    // An address this computer cannot send to (an IPv6 one without an IPv6
    // route) fails at once: the next one may do.
    const std::uint64_t transmit = NewTransmitTimestamp();
    if (!SendRequest(s.fd(), *a, transmit)) continue;
    return ReceiveReply(s.fd(), *a, transmit, timeoutMs);
  }
  return 0;
}

std::int64_t QueryNetSecondsBounded(const NtpServer& server, int timeoutMs) {
  if (timeoutMs <= 0) return 0;
  // Shared with the thread, which may outlive this call.
  auto result = std::make_shared<std::promise<std::int64_t>>();
  std::future<std::int64_t> done = result->get_future();
  try {
    std::thread([result, server, timeoutMs] { result->set_value(QueryNetSeconds(server, timeoutMs)); }).detach();
  } catch (const std::system_error&) {
    return 0;
  }
  if (done.wait_for(std::chrono::milliseconds(2LL * timeoutMs)) != std::future_status::ready) return 0;
  return done.get();
}

std::int64_t BuildDateUnixSeconds() {
  // __DATE__ is "Mmm dd yyyy", the day of day 1 being " 1".
  static constexpr char kDate[] = __DATE__;
  static constexpr char kMonths[] = "JanFebMarAprMayJunJulAugSepOctNovDec";
  int month = 0;
  while (month < 12 && std::strncmp(kMonths + 3 * month, kDate, 3) != 0) ++month;
  const int day = (kDate[4] == ' ' ? 0 : kDate[4] - '0') * 10 + (kDate[5] - '0');
  const int year = std::atoi(kDate + 7);
  // Days from 1970-01-01 of a Gregorian date (H. Hinnant's days_from_civil).
  const int y = year - (month < 2 ? 1 : 0);
  const int era = y / 400;
  const int yoe = y - era * 400;                                     // [0, 399]
  const int doy = (153 * ((month + 1 + 9) % 12) + 2) / 5 + day - 1;  // [0, 365]
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;             // [0, 146096]
  return (static_cast<std::int64_t>(era) * 146097 + doe - 719468) * 86400;
}

bool PlausibleNetSeconds(std::int64_t unixSeconds, std::int64_t buildDay) {
  return unixSeconds >= buildDay && unixSeconds < kLastPlausibleUnixSeconds;
}

std::optional<std::int64_t> GetNetTime(const NtpServer& server, int timeoutMs) {
  const std::int64_t s = QueryNetSecondsBounded(server, timeoutMs);
  if (s == 0) return std::nullopt;
  return s + kBeijingOffsetSeconds;
}

}  // namespace kesu::platform
