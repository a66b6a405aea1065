#pragma once
// A time server of the tests' own: a thread with a UDP socket on 127.0.0.1 at
// a free port, answering each request with a reply of the test's making, or not
// at all, or from a socket on another port.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace kesu::testsupport {

class FakeSntpServer {
 public:
  enum class Behaviour { reply, silent, fromOtherPort };

  // A reply of `size` bytes (48 is the standard), version 4, with the mode,
  // stratum and receive timestamp seconds given (the fraction is zero).
  static std::vector<std::uint8_t> Reply(std::uint32_t receiveSeconds, int mode = 4, int stratum = 2,
                                         std::size_t size = 48) {
    std::vector<std::uint8_t> r(size < 48 ? 48 : size, 0);
    r[0] = static_cast<std::uint8_t>(4 << 3 | mode);
    r[1] = static_cast<std::uint8_t>(stratum);
    for (int i = 0; i < 4; ++i) {
      // Receive (32) and transmit (40) timestamps alike, as servers send them.
      r[32 + i] = r[40 + i] = static_cast<std::uint8_t>(receiveSeconds >> (24 - 8 * i));
    }
    r.resize(size);
    return r;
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
      sendto(out, reply_.data(), reply_.size(), 0, reinterpret_cast<sockaddr*>(&from), fromLen);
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
