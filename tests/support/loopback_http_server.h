// A small real HTTP/1.1 server on 127.0.0.1 for tests. It listens on an ephemeral port from
// construction to destruction, answers on a thread of its own, and behaves per path as the test
// says: a reply, a stall, a closed or reset connection, or a body that trickles in. Paths nobody
// configured get a 404. Every connection is closed after its reply (no keep-alive).
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace testsupport {

class LoopbackHttpServer {
 public:
  struct Reply {
    int status = 200;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;  // extra header lines
    bool declareLength = true;  // false: no Content-Length, the body ends when the server closes
  };

  LoopbackHttpServer();
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  int port() const { return port_; }
  // "http://127.0.0.1:<port>" followed by `target` ("/a.php?x=1").
  std::string url(const std::string& target) const;

  // Behaviour of a path. A rule set for a full target with its query wins over one for the bare
  // path. Rules may change while the server runs; they apply to requests arriving afterwards.
  void reply(const std::string& path, Reply reply);
  void reply(const std::string& path, int status, std::string body);
  void stall(const std::string& path);   // reads the request and never answers
  void close(const std::string& path);   // closes the connection without a byte of reply
  void reset(const std::string& path);   // aborts the connection (TCP reset)
  // Sends the status line and headers (with the full Content-Length), then one byte of `body`
  // every `interval`.
  void trickle(const std::string& path, std::string body, std::chrono::milliseconds interval);

  // Request targets (path and query as sent) in arrival order.
  std::vector<std::string> requests() const;
  // Waits until at least `count` requests have arrived; false if `limit` passed first.
  bool waitForRequests(std::size_t count,
                       std::chrono::milliseconds limit = std::chrono::seconds(10)) const;

  // A loopback port with nothing listening on it (for refused connections).
  static int unusedPort();

  enum class Action { kReply, kStall, kClose, kReset, kTrickle };
  struct Rule {
    Action action = Action::kReply;
    Reply reply;
    std::chrono::milliseconds interval{0};
  };

 private:
  struct Connection;

  void setRule(const std::string& path, Rule rule);
  Rule ruleFor(const std::string& target) const;
  void serve();
  void handleRequest(Connection& connection, const std::string& target);

  int listenFd_ = -1;
  int wakeFds_[2] = {-1, -1};
  int port_ = 0;

  mutable std::mutex mutex_;
  mutable std::condition_variable arrived_;
  std::map<std::string, Rule> rules_;
  std::vector<std::string> requests_;

  std::thread thread_;
};

}  // namespace testsupport
