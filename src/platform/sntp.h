#pragma once
// Network time: one SNTP exchange (RFC 4330) over UDP with a time server.
//
// The request is 48 bytes, the first 0xE3 (leap indicator 3, version 4, mode 3:
// client), the rest zero. Of the reply only the seconds of the server's receive
// timestamp (offset 32, big-endian, seconds since 1900-01-01 00:00 UTC) are
// used. A reply counts only when it comes from the address and port the request
// went to, has at least 48 bytes, mode 4 (server) or 5 (broadcast), a stratum
// of 1..15 (0 is a "kiss of death", 16 unsynchronised) and a non-zero receive
// timestamp.
//
// The server is a setting of set.ini in the data folder:
//   [ntp]
//   host=pool.ntp.org
//   port=123
// An empty or missing host, or a port that is not 1..65535, reads as the default.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kesu::platform {

inline constexpr std::size_t kSntpPacketSize = 48;
// For the send and for the receive, each.
inline constexpr int kSntpTimeoutMs = 3000;
inline constexpr char kDefaultNtpHost[] = "pool.ntp.org";
inline constexpr int kDefaultNtpPort = 123;
// Beijing time is UTC+8.
inline constexpr std::int64_t kBeijingOffsetSeconds = 8 * 3600;

struct NtpServer {
  std::string host = kDefaultNtpHost;
  int port = kDefaultNtpPort;
  friend bool operator==(const NtpServer&, const NtpServer&) = default;
};

// The server setting of set.ini, read anew on each call.
NtpServer ReadNtpServer();

// "HOST", "HOST:PORT", "[IPV6]", "[IPV6]:PORT", or an IPv6 address without
// brackets (then without port). Nullopt for an empty host or a port that is
// not a decimal number 1..65535.
std::optional<NtpServer> ParseNtpServer(std::string_view text);

// The request datagram.
std::array<std::uint8_t, kSntpPacketSize> SntpRequest();

// NTP seconds to Unix seconds. The 32-bit seconds wrap on 2036-02-07 06:28:16
// UTC: values from 2^31 belong to era 0 (1968-01-20 .. 2036-02-07), values
// below 2^31 to era 1 (2036-02-07 .. 2104-02-26).
std::int64_t NtpToUnixSeconds(std::uint32_t ntpSeconds);

// The content checks of a reply (all but its sender): the Unix seconds of its
// receive timestamp, or nullopt when the reply does not count.
std::optional<std::int64_t> ParseSntpReply(std::span<const std::uint8_t> reply);

// Asks the server once: resolves the host (getaddrinfo, any address family),
// sends the request to the first address a socket can be opened and the request
// sent for, and waits for a valid reply from that address for timeoutMs, where
// datagrams from any other sender are ignored. The Unix seconds of the reply, or
// 0 on any failure. Name resolution has no time limit of its own.
std::int64_t QueryNetSeconds(const NtpServer& server, int timeoutMs = kSntpTimeoutMs);

// QueryNetSeconds on a thread of its own, waited for at most 2 × timeoutMs
// (the send and the receive timeouts), so that a slow name resolution cannot
// hold the caller longer; a query that overruns is left to end by itself and
// counts as a failure (0).
std::int64_t QueryNetSecondsBounded(const NtpServer& server, int timeoutMs = kSntpTimeoutMs);

// The network Beijing time as wall seconds (see systime.h): the bounded query
// plus 8 hours; nullopt when no time could be had.
std::optional<std::int64_t> GetNetTime(const NtpServer& server, int timeoutMs = kSntpTimeoutMs);

}  // namespace kesu::platform
