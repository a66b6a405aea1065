#include "platform/sntp.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "fake_sntp_server.h"
#include "platform/systime.h"

namespace kesu::platform {
namespace {

using testsupport::FakeSntpServer;
using Clock = std::chrono::steady_clock;

constexpr std::uint32_t k2025 = 3944678400u;  // 2025-01-01 00:00:00 UTC
constexpr std::int64_t k2025Unix = 1735689600;
// Short timeouts keep the failing exchanges quick; the window's test waits the real ones.
constexpr int kShortMs = 300;

// The transmit timestamp of "our" request in the parsing tests.
constexpr std::uint64_t kSent = 0xEB1A2B3C12345678ull;

std::vector<std::uint8_t> Answer(std::uint32_t receive, int mode = 4, int stratum = 2, std::size_t size = 48) {
  return FakeSntpServer::Reply(receive, mode, stratum, size, kSent);
}

std::int64_t Parse(const std::vector<std::uint8_t>& reply) { return ParseSntpReply(reply, kSent).value_or(-1); }

long long MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

NtpServer Local(const FakeSntpServer& s) { return NtpServer{"127.0.0.1", s.Port()}; }

TEST(SntpRequest, IsE3ThenZerosAndOurTransmitTimestamp) {
  const auto r = SntpRequest(kSent);
  ASSERT_EQ(r.size(), 48u);
  EXPECT_EQ(r[0], 0xE3);
  for (std::size_t i = 1; i < 40; ++i) EXPECT_EQ(r[i], 0) << i;
  const std::uint8_t sent[8] = {0xEB, 0x1A, 0x2B, 0x3C, 0x12, 0x34, 0x56, 0x78};
  for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(r[40 + i], sent[i]) << i;
  // Each request its own: a reply to another cannot match by chance.
  const std::uint64_t a = NewTransmitTimestamp(), b = NewTransmitTimestamp();
  EXPECT_NE(a, 0u);
  EXPECT_NE(a, b);
}

TEST(NtpToUnixSeconds, BothEras) {
  EXPECT_EQ(NtpToUnixSeconds(k2025), k2025Unix);
  EXPECT_EQ(NtpToUnixSeconds(2208988800u), 0);
  // Era 0 starts at 2^31 (1968-01-20 03:14:08) and ends at 2036-02-07 06:28:15.
  EXPECT_EQ(NtpToUnixSeconds(0x80000000u), -61505152);
  EXPECT_EQ(NtpToUnixSeconds(0xFFFFFFFFu), 2085978495);
  // Era 1 goes on from there instead of falling back to 1900.
  EXPECT_EQ(NtpToUnixSeconds(0u), 2085978496);
  EXPECT_EQ(NtpToUnixSeconds(0x7FFFFFFFu), 4233462143);
  EXPECT_EQ(FormatWallSeconds(NtpToUnixSeconds(0u)), "2036-02-07 06:28:16");
  EXPECT_EQ(FormatWallSeconds(NtpToUnixSeconds(0x7FFFFFFFu)), "2104-02-26 09:42:23");
  EXPECT_EQ(FormatWallSeconds(NtpToUnixSeconds(0x80000000u)), "1968-01-20 03:14:08");
}

TEST(ParseSntpReply, AcceptsTheServersAnswerToOurRequest) {
  EXPECT_EQ(Parse(Answer(k2025)), k2025Unix);
  EXPECT_EQ(Parse(Answer(k2025, 4, 1)), k2025Unix);
  EXPECT_EQ(Parse(Answer(k2025, 4, 15)), k2025Unix);
  // Extension fields or a key after the 48 bytes do not matter.
  EXPECT_EQ(Parse(Answer(k2025, 4, 2, 68)), k2025Unix);
  // Leap indicators 0..2 (a leap second announced) and the version are not looked at.
  for (const std::uint8_t first : {0x24, 0x64, 0xA4, 0x1C, 0x0C}) {
    auto r = Answer(k2025);
    r[0] = first;
    EXPECT_EQ(Parse(r), k2025Unix) << int{first};
  }
}

TEST(ParseSntpReply, RejectsWhatDoesNotCount) {
  const auto with = [](std::vector<std::uint8_t> r, std::size_t at, std::uint8_t value) {
    r[at] = value;
    return r;
  };
  const struct {
    const char* what;
    std::vector<std::uint8_t> reply;
  } cases[] = {
      {"47 bytes", Answer(k2025, 4, 2, 47)},
      {"empty", Answer(k2025, 4, 2, 0)},
      {"mode 0", Answer(k2025, 0)},
      {"mode 1", Answer(k2025, 1)},
      {"mode 2", Answer(k2025, 2)},
      {"mode 3", Answer(k2025, 3)},
      {"broadcast (mode 5) to a unicast request", Answer(k2025, 5)},
      {"mode 6", Answer(k2025, 6)},
      {"mode 7", Answer(k2025, 7)},
      {"stratum 0 (kiss of death)", Answer(k2025, 4, 0)},
      {"stratum 16", Answer(k2025, 4, 16)},
      {"stratum 255", Answer(k2025, 4, 255)},
      {"leap indicator 3 (unsynchronised)", with(Answer(k2025), 0, 0xE4)},
      {"no receive time", Answer(0)},
      {"no transmit time",
       [] {
         auto r = Answer(k2025);
         std::fill(r.begin() + 40, r.begin() + 48, 0);
         return r;
       }()},
      {"no originate time", FakeSntpServer::Reply(k2025)},
      {"another request's originate", FakeSntpServer::Reply(k2025, 4, 2, 48, kSent + 1)},
      {"originate off in its first byte", with(Answer(k2025), 24, 0xEA)},
      {"originate off in its last byte", with(Answer(k2025), 31, 0x79)},
      // The time a forged reply once set: 0x80000000, 1968-01-20.
      {"forged 1968 reply without our originate", FakeSntpServer::Reply(0x80000000u)},
  };
  for (const auto& c : cases) EXPECT_FALSE(ParseSntpReply(c.reply, kSent)) << c.what;
  // A zero seconds field with a fraction is a time (2036-02-07 06:28:16.5).
  auto r = Answer(0);
  r[36] = r[44] = 0x80;
  EXPECT_EQ(Parse(r), 2085978496);
}

TEST(PlausibleNetSeconds, FromTheBuildDayTo2099) {
  constexpr std::int64_t kDay = 1704067200;  // 2024-01-01 00:00 UTC
  EXPECT_TRUE(PlausibleNetSeconds(kDay, kDay));
  EXPECT_FALSE(PlausibleNetSeconds(kDay - 1, kDay));
  EXPECT_TRUE(PlausibleNetSeconds(4102444799, kDay));  // 2099-12-31 23:59:59
  EXPECT_FALSE(PlausibleNetSeconds(4102444800, kDay));
  EXPECT_FALSE(PlausibleNetSeconds(NtpToUnixSeconds(0x80000000u), kDay));
  // This program's own build day: a midnight, this century, not in the future.
  const std::int64_t built = BuildDateUnixSeconds();
  EXPECT_EQ(built % 86400, 0);
  EXPECT_GE(built, 1767225600);  // 2026-01-01
  EXPECT_LE(
      built,
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count());
  EXPECT_TRUE(PlausibleNetSeconds(built));
}

TEST(ParseNtpServer, HostAndPort) {
  EXPECT_EQ(ParseNtpServer("pool.ntp.org"), (NtpServer{"pool.ntp.org", 123}));
  EXPECT_EQ(ParseNtpServer("127.0.0.1:1234"), (NtpServer{"127.0.0.1", 1234}));
  EXPECT_EQ(ParseNtpServer("time.example:65535"), (NtpServer{"time.example", 65535}));
  EXPECT_EQ(ParseNtpServer("[::1]:1234"), (NtpServer{"::1", 1234}));
  EXPECT_EQ(ParseNtpServer("[::1]"), (NtpServer{"::1", 123}));
  EXPECT_EQ(ParseNtpServer("fe80::1"), (NtpServer{"fe80::1", 123}));
  for (const char* bad : {"", ":123", "host:", "host:0", "host:65536", "host:12a", "host:-1", "host:+5", "[::1",
                          "[::1]123", "[]:123", "host:0000001"}) {
    EXPECT_FALSE(ParseNtpServer(bad)) << bad;
  }
}

class NtpSetting : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* v = std::getenv("KESU_DATA_DIR")) saved_ = v;
    std::string pattern = (std::filesystem::temp_directory_path() / "kesu-ntp-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    setenv("KESU_DATA_DIR", dir_.c_str(), 1);
  }
  void TearDown() override {
    if (saved_) {
      setenv("KESU_DATA_DIR", saved_->c_str(), 1);
    } else {
      unsetenv("KESU_DATA_DIR");
    }
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  void WriteSet(const std::string& text) { std::ofstream(dir_ + "/set.ini", std::ios::binary) << text; }

  std::optional<std::string> saved_;
  std::string dir_;
};

TEST_F(NtpSetting, DefaultsToThePublicPool) {
  EXPECT_EQ(ReadNtpServer(), (NtpServer{"pool.ntp.org", 123}));
  WriteSet("[set]\niDayStar=1\n");
  EXPECT_EQ(ReadNtpServer(), (NtpServer{"pool.ntp.org", 123}));
}

TEST_F(NtpSetting, ReadsHostAndPort) {
  WriteSet("[set]\niDayStar=1\n[ntp]\nhost = ntp.example.cn\nport = 1123\n");
  EXPECT_EQ(ReadNtpServer(), (NtpServer{"ntp.example.cn", 1123}));
  WriteSet("[NTP]\nHost=10.0.0.1\n");
  EXPECT_EQ(ReadNtpServer(), (NtpServer{"10.0.0.1", 123}));
}

TEST_F(NtpSetting, BadValuesReadAsDefaults) {
  WriteSet("[ntp]\nhost=\nport=0\n");
  EXPECT_EQ(ReadNtpServer(), (NtpServer{"pool.ntp.org", 123}));
  WriteSet("[ntp]\nport=65536\n");
  EXPECT_EQ(ReadNtpServer().port, 123);
  WriteSet("[ntp]\nport=12x\n");
  EXPECT_EQ(ReadNtpServer().port, 123);
}

TEST(QueryNetSeconds, AsksTheServerAndReadsTheReply) {
  FakeSntpServer server(FakeSntpServer::Reply(k2025));
  EXPECT_EQ(QueryNetSeconds(Local(server)), k2025Unix);
  EXPECT_EQ(server.Requests(), 1);
  const auto request = server.LastRequest();
  ASSERT_EQ(request.size(), 48u);
  EXPECT_EQ(request[0], 0xE3);
  for (std::size_t i = 1; i < 40; ++i) EXPECT_EQ(request[i], 0) << i;
  EXPECT_TRUE(std::any_of(request.begin() + 40, request.end(), [](std::uint8_t b) { return b != 0; }));
}

TEST(QueryNetSeconds, BadDatagramsFromTheServerDoNotEndTheWait) {
  // A stale reply, a client packet and an unsynchronised one come first; the
  // real answer after them counts.
  FakeSntpServer server(FakeSntpServer::Reply(k2025, 4, 2, 48, kSent), FakeSntpServer::Behaviour::junkFirst);
  EXPECT_EQ(QueryNetSeconds(Local(server)), k2025Unix);
  EXPECT_EQ(server.Requests(), 1);
}

TEST(QueryNetSeconds, AReplyToAnotherRequestIsNoAnswer) {
  FakeSntpServer server(FakeSntpServer::Reply(k2025, 4, 2, 48, kSent), FakeSntpServer::Behaviour::staleOriginate);
  const auto start = Clock::now();
  EXPECT_EQ(QueryNetSeconds(Local(server), kShortMs), 0);
  EXPECT_GE(MillisecondsSince(start), kShortMs - 10);  // waited on for the real one
}

TEST(GetNetTime, IsBeijingTime) {
  FakeSntpServer server(FakeSntpServer::Reply(k2025));
  const auto t = GetNetTime(Local(server));
  ASSERT_TRUE(t);
  EXPECT_EQ(*t, k2025Unix + 8 * 3600);
  EXPECT_EQ(FormatWallSeconds(*t), "2025-01-01 08:00:00");
}

TEST(QueryNetSeconds, SilentServerFailsAfterTheTimeout) {
  FakeSntpServer server({}, FakeSntpServer::Behaviour::silent);
  const auto start = Clock::now();
  EXPECT_EQ(QueryNetSeconds(Local(server), kShortMs), 0);
  const long long ms = MillisecondsSince(start);
  EXPECT_GE(ms, kShortMs - 10);
  EXPECT_LT(ms, 2 * kShortMs);
  EXPECT_EQ(server.Requests(), 1);
  EXPECT_FALSE(GetNetTime(Local(server), kShortMs));
}

TEST(QueryNetSeconds, ReplyFromAnotherPortIsIgnored) {
  FakeSntpServer server(FakeSntpServer::Reply(k2025), FakeSntpServer::Behaviour::fromOtherPort);
  EXPECT_EQ(QueryNetSeconds(Local(server), kShortMs), 0);
  EXPECT_EQ(server.Requests(), 1);
}

TEST(QueryNetSeconds, BadRepliesAreRejected) {
  const struct {
    const char* what;
    std::vector<std::uint8_t> reply;
  } cases[] = {
      {"short", FakeSntpServer::Reply(k2025, 4, 2, 47)},   {"empty", FakeSntpServer::Reply(k2025, 4, 2, 0)},
      {"mode 3", FakeSntpServer::Reply(k2025, 3)},         {"stratum 0", FakeSntpServer::Reply(k2025, 4, 0)},
      {"stratum 16", FakeSntpServer::Reply(k2025, 4, 16)}, {"no receive time", FakeSntpServer::Reply(0)},
  };
  for (const auto& c : cases) {
    FakeSntpServer server(c.reply);
    const auto start = Clock::now();
    EXPECT_EQ(QueryNetSeconds(Local(server), kShortMs), 0) << c.what;
    EXPECT_FALSE(GetNetTime(Local(server), kShortMs)) << c.what;
    // A bad answer does not end the wait, but the timeout does.
    EXPECT_LT(MillisecondsSince(start), 2 * (kShortMs + 100)) << c.what;
  }
}

TEST(QueryNetSeconds, NoServerNoAnswer) {
  EXPECT_EQ(QueryNetSeconds(NtpServer{"", 123}), 0);
  EXPECT_EQ(QueryNetSeconds(NtpServer{"127.0.0.1", 0}), 0);
  EXPECT_EQ(QueryNetSeconds(NtpServer{"127.0.0.1", 70000}), 0);
  EXPECT_EQ(QueryNetSecondsBounded(NtpServer{"no such host", 123}, kShortMs), 0);
}

TEST(QueryNetSecondsBounded, NeverWaitsLongerThanBothTimeouts) {
  FakeSntpServer server({}, FakeSntpServer::Behaviour::silent);
  auto start = Clock::now();
  EXPECT_EQ(QueryNetSecondsBounded(Local(server), kShortMs), 0);
  EXPECT_LT(MillisecondsSince(start), 2 * kShortMs + 100);
  // A name that may take the resolver long (no DNS here, or a slow one) is cut off too.
  start = Clock::now();
  EXPECT_EQ(QueryNetSecondsBounded(NtpServer{"kesu-test.invalid", 123}, kShortMs), 0);
  EXPECT_LT(MillisecondsSince(start), 2 * kShortMs + 100);
  EXPECT_EQ(QueryNetSecondsBounded(Local(server), 0), 0);
}

TEST(QueryNetSecondsBounded, PassesTheAnswerOn) {
  FakeSntpServer server(FakeSntpServer::Reply(k2025));
  EXPECT_EQ(QueryNetSecondsBounded(Local(server)), k2025Unix);
}

}  // namespace
}  // namespace kesu::platform
