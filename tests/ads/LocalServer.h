/*
 * Answers HTTP requests one at a time on a background thread, from a table of routes that a test
 * can change while it runs. The constructor takes a free port and starts the thread, which accepts
 * a connection, reads the request headers, looks up the path and sends the reply. The test and the
 * thread share the routes and hit counts under one mutex, and an atomic flag ends the thread. A
 * delayed reply holds up the connections behind it.
 */
#pragma once
// A small HTTP server on 127.0.0.1 for the remote-settings tests: each path
// answers with a status, a body, a redirect or after a delay.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace bank::test {

class LocalServer {
 public:
  struct Route {
    int status = 200;
    std::string body;
    std::string location;  // a redirect
    double delaySeconds = 0;
    // The other constructor suppresses the implicit default one, which routes_[path] and the local
    // route in answer() need.
    Route() = default;
    Route(int s, std::string b = {}, std::string l = {}, double delay = 0)
        : status(s), body(std::move(b)), location(std::move(l)), delaySeconds(delay) {}
  };

  LocalServer() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname then reads back which one it was.
    a.sin_port = 0;
    bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    listen(fd_, 16);
    socklen_t len = sizeof a;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    // Started last, because serve() uses the listening socket at once.
    thread_ = std::thread([this] { serve(); });
  }
  ~LocalServer() {
    // The order matters: the thread may still be polling fd_, so it is stopped and joined before
    // the socket is closed.
    stop_ = true;
    thread_.join();
    close(fd_);
  }

  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  void set(const std::string& path, Route r) {
    std::lock_guard<std::mutex> lock(m_);
    routes_[path] = std::move(r);
  }
  // Counts requests for paths without a route too, since answer() counts before it looks the route
  // up. A path not yet asked for gives 0.
  int hits(const std::string& path) const {
    std::lock_guard<std::mutex> lock(m_);
    auto it = hits_.find(path);
    return it == hits_.end() ? 0 : it->second;
  }

  // An address where nothing listens.
  static std::string deadUrl(const std::string& path) {
    // Binding without listening obtains a free port number, and closing the socket leaves that
    // port with no listener.
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    close(fd);
    return "http://127.0.0.1:" + std::to_string(ntohs(a.sin_port)) + path;
  }

 private:
  void serve() {
    while (!stop_) {
      pollfd p{fd_, POLLIN, 0};
      // The 20 ms timeout brings the loop back to check stop_ even when no one connects.
      if (poll(&p, 1, 20) <= 0) continue;
      int c = accept(fd_, nullptr, nullptr);
      if (c < 0) continue;
      answer(c);
      close(c);
    }
  }

  void answer(int c) {
    std::string req;
    char buf[4096];
    // Reads up to the blank line that ends the headers. The two-second limit keeps a silent client
    // from blocking the thread for good.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (req.find("\r\n\r\n") == std::string::npos && std::chrono::steady_clock::now() < until) {
      pollfd p{c, POLLIN, 0};
      if (poll(&p, 1, 20) <= 0) continue;
      ssize_t n = recv(c, buf, sizeof buf, 0);
      if (n <= 0) return;
      req.append(buf, size_t(n));
    }
    // For "GET /settings.json?v=1 HTTP/1.1" the text between the two spaces is
    // "/settings.json?v=1", and cutting at the question mark leaves "/settings.json".
    size_t a = req.find(' '), b = req.find(' ', a + 1);
    if (a == std::string::npos || b == std::string::npos) return;
    std::string path = req.substr(a + 1, b - a - 1);
    path = path.substr(0, path.find('?'));
    Route r;
    {
      // The route is copied under the lock and used after its release, so a test can call set() or
      // hits() during a delay.
      std::lock_guard<std::mutex> lock(m_);
      ++hits_[path];
      auto it = routes_.find(path);
      if (it == routes_.end()) r.status = 404;
      else r = it->second;
    }
    // Sleeps in short slices so that the destructor need not sit out a long delay.
    auto wake = std::chrono::steady_clock::now() + std::chrono::duration<double>(r.delaySeconds);
    while (!stop_ && std::chrono::steady_clock::now() < wake) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::string head = "HTTP/1.1 " + std::to_string(r.status) + " X\r\nContent-Type: application/json\r\n";
    if (!r.location.empty()) head += "Location: " + r.location + "\r\n";
    head += "Content-Length: " + std::to_string(r.body.size()) + "\r\nConnection: close\r\n\r\n";
    std::string out = head + r.body;
    for (size_t sent = 0; sent < out.size() && !stop_;) {
      // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a vanished client
      // into an error return; otherwise SIGPIPE could end the test process.
      ssize_t n = send(c, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return;
      sent += size_t(n);
    }
  }

  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  // Mutable so that the const hits() can lock it.
  mutable std::mutex m_;
  std::map<std::string, Route> routes_;
  std::map<std::string, int> hits_;
};

}  // namespace bank::test
