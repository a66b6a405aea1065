#pragma once
// Network time: one SNTP exchange (RFC 4330) over UDP with a time server.
//
// The request is 48 bytes, the first 0xE3 (leap indicator 3, version 4, mode 3:
// client), the transmit timestamp (offset 40) our own, the rest zero. Of the
// reply only the seconds of the server's receive timestamp (offset 32,
// big-endian, seconds since 1900-01-01 00:00 UTC) are used. By the client rules
// of RFC 4330 a reply counts only when it comes from the address and port the
// request went to, has at least 48 bytes, a leap indicator other than 3
// (unsynchronised), mode 4 (server: the answer to our unicast request), a
// stratum of 1..15 (0 is a "kiss of death", 16 unsynchronised), a non-zero
// transmit and receive timestamp, and as its originate timestamp (offset 24)
// the transmit timestamp of our request, so that a datagram that merely looks
// like a reply (an old one, a forged one) does not count.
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

// The request datagram, carrying `transmit` (NTP seconds and fraction) as its
// transmit timestamp.
std::array<std::uint8_t, kSntpPacketSize> SntpRequest(std::uint64_t transmit);

// A transmit timestamp for a new request: the clock's seconds, and a random
// fraction that a sender who did not see the request cannot guess. Never 0.
std::uint64_t NewTransmitTimestamp();

// NTP seconds to Unix seconds. The 32-bit seconds wrap on 2036-02-07 06:28:16
// UTC: values from 2^31 belong to era 0 (1968-01-20 .. 2036-02-07), values
// below 2^31 to era 1 (2036-02-07 .. 2104-02-26).
std::int64_t NtpToUnixSeconds(std::uint32_t ntpSeconds);

// The content checks of a reply to the request that carried `transmit` (all
// but its sender): the Unix seconds of its receive timestamp, or nullopt when
// the reply does not count.
std::optional<std::int64_t> ParseSntpReply(std::span<const std::uint8_t> reply, std::uint64_t transmit);

// Asks the server once: resolves the host (getaddrinfo, any address family),
// sends the request to the first address a socket can be opened and the request
// sent for, and waits for a valid reply from that address for timeoutMs, where
// datagrams from any other sender, and any from that address that do not count,
// are passed over. The Unix seconds of the reply, or 0 on any failure. Name
// resolution has no time limit of its own.
std::int64_t QueryNetSeconds(const NtpServer& server, int timeoutMs = kSntpTimeoutMs);

// QueryNetSeconds on a thread of its own, waited for at most 2 × timeoutMs
// (the send and the receive timeouts), so that a slow name resolution cannot
// hold the caller longer; a query that overruns is left to end by itself and
// counts as a failure (0).
std::int64_t QueryNetSecondsBounded(const NtpServer& server, int timeoutMs = kSntpTimeoutMs);

// 00:00 UTC of the day this program was built, in Unix seconds: no true
// time lies before it.
std::int64_t BuildDateUnixSeconds();
// 2100-01-01 00:00 UTC: a clock is not set past it (the NTP seconds of the
// replies reach 2104, and no computer of ours will see 2100).
inline constexpr std::int64_t kLastPlausibleUnixSeconds = 4102444800;
// Whether a time from the network may be set as the computer's clock: from
// the build day (given, or this program's) up to, not including, 2100.
bool PlausibleNetSeconds(std::int64_t unixSeconds, std::int64_t buildDay = BuildDateUnixSeconds());

// The network Beijing time as wall seconds (see systime.h): the bounded query
// plus 8 hours; nullopt when no time could be had.
std::optional<std::int64_t> GetNetTime(const NtpServer& server, int timeoutMs = kSntpTimeoutMs);

}  // namespace kesu::platform
