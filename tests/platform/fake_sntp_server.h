#pragma once
// A time server of the tests' own: a thread with a UDP socket on 127.0.0.1 at
// a free port, answering each request with a reply of the test's making, or not
// at all, or from a socket on another port.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace kesu::testsupport {

class FakeSntpServer {
 public:
  // reply: the reply, its originate timestamp the request's transmit timestamp,
  // as a server answers; silent: none; fromOtherPort: the reply from another
  // port; staleOriginate: the reply as given, its originate timestamp not the
  // request's; junkFirst: first a reply with a stale originate, one of mode 3
  // and one of leap indicator 3, then the reply.
  enum class Behaviour { reply, silent, fromOtherPort, staleOriginate, junkFirst };

  // A reply of `size` bytes (48 is the standard), version 4, with the mode,
  // stratum, receive timestamp seconds (the fraction is zero) and originate
  // timestamp given.
  static std::vector<std::uint8_t> Reply(std::uint32_t receiveSeconds, int mode = 4, int stratum = 2,
                                         std::size_t size = 48, std::uint64_t originate = 0) {
    std::vector<std::uint8_t> r(size < 48 ? 48 : size, 0);
    r[0] = static_cast<std::uint8_t>(4 << 3 | mode);
    r[1] = static_cast<std::uint8_t>(stratum);
    for (int i = 0; i < 4; ++i) {
      // Receive (32) and transmit (40) timestamps alike, as servers send them.
      r[32 + i] = r[40 + i] = static_cast<std::uint8_t>(receiveSeconds >> (24 - 8 * i));
    }
    for (int i = 0; i < 8; ++i) r[24 + i] = static_cast<std::uint8_t>(originate >> (56 - 8 * i));
    r.resize(size);
    return r;
  }

  // The reply with the originate timestamp of a request.
  static std::vector<std::uint8_t> Answering(std::vector<std::uint8_t> reply, const std::uint8_t* request,
                                             std::size_t requestSize) {
    if (reply.size() >= 32 && requestSize >= 48) std::copy(request + 40, request + 48, reply.begin() + 24);
    return reply;
  }

  explicit FakeSntpServer(std::vector<std::uint8_t> reply, Behaviour behaviour = Behaviour::reply)
      : reply_(std::move(reply)), behaviour_(behaviour) {
    fd_ = Bind();
    other_ = Bind();
    sockaddr_in a{};
    socklen_t len = sizeof a;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~FakeSntpServer() {
    stop_ = true;
    thread_.join();
    close(fd_);
    close(other_);
  }
  FakeSntpServer(const FakeSntpServer&) = delete;
  FakeSntpServer& operator=(const FakeSntpServer&) = delete;

  int Port() const { return port_; }
  int Requests() const { return requests_; }
  std::vector<std::uint8_t> LastRequest() const {
    std::lock_guard lock(mutex_);
    return lastRequest_;
  }

 private:
  static int Bind() {
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;  // the system picks a free port
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
      throw std::runtime_error("cannot bind a UDP socket on 127.0.0.1");
    }
    return fd;
  }

  void Serve() {
    while (!stop_) {
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, 20) <= 0) continue;
      std::uint8_t buffer[512];
      sockaddr_in from{};
      socklen_t fromLen = sizeof from;
      const ssize_t n = recvfrom(fd_, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &fromLen);
      if (n < 0) continue;
      {
        std::lock_guard lock(mutex_);
        lastRequest_.assign(buffer, buffer + n);
      }
      ++requests_;
      if (behaviour_ == Behaviour::silent) continue;
      const int out = behaviour_ == Behaviour::fromOtherPort ? other_ : fd_;
      const auto send = [&](const std::vector<std::uint8_t>& r) {
        sendto(out, r.data(), r.size(), 0, reinterpret_cast<sockaddr*>(&from), fromLen);
      };
      const std::vector<std::uint8_t> answer = Answering(reply_, buffer, static_cast<std::size_t>(n));
      if (behaviour_ == Behaviour::staleOriginate) {
        send(reply_);
        continue;
      }
      if (behaviour_ == Behaviour::junkFirst) {
        send(reply_);  // its originate is not this request's
        std::vector<std::uint8_t> client = answer;
        client[0] = static_cast<std::uint8_t>((client[0] & 0xF8) | 3);
        send(client);
        std::vector<std::uint8_t> unsynchronised = answer;
        unsynchronised[0] |= 0xC0;
        send(unsynchronised);
      }
      send(answer);
    }
  }

  std::vector<std::uint8_t> reply_;
  Behaviour behaviour_;
  int fd_ = -1;
  int other_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> requests_{0};
  mutable std::mutex mutex_;
  std::vector<std::uint8_t> lastRequest_;
  std::thread thread_;
};

}  // namespace kesu::testsupport
