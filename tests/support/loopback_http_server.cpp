/*
 * Serves scripted HTTP replies from one background thread built around poll. Test threads store
 * rules and read the request log under mutex_, while the connections belong to the serving thread
 * alone and need no lock. A request is read up to its blank line, matched to a rule, and turned
 * into queued bytes or a close, which the loop then carries out. The constructor starts the thread
 * last, and the destructor wakes it through a pipe and joins it before the descriptors are closed.
 */
#include "tests/support/loopback_http_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <list>
#include <stdexcept>

namespace testsupport {
namespace {

using Clock = std::chrono::steady_clock;

// A client that sends more than this without finishing its header block is dropped, which bounds
// the memory one connection can take.
constexpr std::size_t kMaxRequestHead = 64 * 1024;

// Port 0 lets the kernel choose a free port; getsockname then writes the chosen one back into
// `address` for the caller. The socket is bound but not listening, and the caller must close it.
int loopbackSocket(sockaddr_in& address) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) throw std::runtime_error(std::string("socket: ") + std::strerror(errno));
  std::memset(&address, 0, sizeof address);
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    throw std::runtime_error(std::string("bind: ") + std::strerror(errno));
  }
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  return fd;
}

const char* reasonPhrase(int status) {
  switch (status) {
    case 200: return "OK";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
  }
}

// The length is passed in rather than taken from what is queued, so a trickled reply can announce
// its full body before the first byte goes out.
std::string head(const LoopbackHttpServer::Reply& reply, std::size_t length) {
  std::string text = "HTTP/1.1 " + std::to_string(reply.status) + " " + reasonPhrase(reply.status) +
                     "\r\n";
  for (const auto& header : reply.headers) text += header.first + ": " + header.second + "\r\n";
  if (reply.declareLength) text += "Content-Length: " + std::to_string(length) + "\r\n";
  text += "Connection: close\r\n\r\n";
  return text;
}

}  // namespace

struct LoopbackHttpServer::Connection {
  int fd = -1;
  std::string received;
  // Bytes that arrive after this is set are still read, so that a hang-up is noticed, but they are
  // thrown away. A connection gets one answer.
  bool requestDone = false;
  std::string out;       // bytes waiting to be sent
  // Set once nothing more will be queued; the loop still waits until `out` and `trickle` are both
  // empty.
  bool closeWhenSent = false;
  bool finished = false;  // to be closed by the loop
  // Trickled bodies: the bytes still to come and when the next one is due.
  std::string trickle;
  std::chrono::milliseconds interval{0};
  Clock::time_point nextByte;
};

LoopbackHttpServer::LoopbackHttpServer() {
  sockaddr_in address;
  listenFd_ = loopbackSocket(address);
  port_ = ntohs(address.sin_port);
  if (::listen(listenFd_, 64) != 0 || ::pipe2(wakeFds_, O_NONBLOCK | O_CLOEXEC) != 0) {
    ::close(listenFd_);
    throw std::runtime_error(std::string("listen: ") + std::strerror(errno));
  }
  // Started after the sockets and the pipe are ready, since serve() uses them at once. Clients can
  // connect as soon as the constructor returns.
  thread_ = std::thread([this] { serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
  const char stop = 's';
  (void)!::write(wakeFds_[1], &stop, 1);
  // The thread must have ended before the descriptors below are closed, because it polls them.
  thread_.join();
  ::close(listenFd_);
  ::close(wakeFds_[0]);
  ::close(wakeFds_[1]);
}

std::string LoopbackHttpServer::url(const std::string& target) const {
  return "http://127.0.0.1:" + std::to_string(port_) + target;
}

void LoopbackHttpServer::setRule(const std::string& path, Rule rule) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Replaces an earlier rule for the same path.
  rules_[path] = std::move(rule);
}

void LoopbackHttpServer::reply(const std::string& path, Reply reply) {
  Rule rule;
  rule.reply = std::move(reply);
  setRule(path, std::move(rule));
}

void LoopbackHttpServer::reply(const std::string& path, int status, std::string body) {
  Reply r;
  r.status = status;
  r.body = std::move(body);
  reply(path, std::move(r));
}

void LoopbackHttpServer::stall(const std::string& path) {
  Rule rule;
  rule.action = Action::kStall;
  setRule(path, std::move(rule));
}

void LoopbackHttpServer::close(const std::string& path) {
  Rule rule;
  rule.action = Action::kClose;
  setRule(path, std::move(rule));
}

void LoopbackHttpServer::reset(const std::string& path) {
  Rule rule;
  rule.action = Action::kReset;
  setRule(path, std::move(rule));
}

void LoopbackHttpServer::trickle(const std::string& path, std::string body,
                                 std::chrono::milliseconds interval) {
  Rule rule;
  rule.action = Action::kTrickle;
  rule.reply.body = std::move(body);
  rule.interval = interval;
  setRule(path, std::move(rule));
}

std::vector<std::string> LoopbackHttpServer::requests() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

bool LoopbackHttpServer::waitForRequests(std::size_t count, std::chrono::milliseconds limit) const {
  std::unique_lock<std::mutex> lock(mutex_);
  // The log is never emptied, so `count` is the total since construction, not the number of new
  // requests.
  return arrived_.wait_for(lock, limit, [&] { return requests_.size() >= count; });
}

int LoopbackHttpServer::unusedPort() {
  sockaddr_in address;
  const int fd = loopbackSocket(address);
  ::close(fd);  // bound but never listening: the port is free again and refuses connections
  return ntohs(address.sin_port);
}

// For "/a.php?x=1" the full target is looked up first, then "/a.php". Returning a copy lets the
// lock go before the reply is built, and a rule changed meanwhile cannot affect this request.
LoopbackHttpServer::Rule LoopbackHttpServer::ruleFor(const std::string& target) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto exact = rules_.find(target);
  if (exact != rules_.end()) return exact->second;
  auto bare = rules_.find(target.substr(0, target.find('?')));
  if (bare != rules_.end()) return bare->second;
  Rule notFound;
  notFound.reply.status = 404;
  notFound.reply.body = "not found";
  return notFound;
}

// Queues bytes or sets flags but sends nothing itself; serve() does the sending and closing.
void LoopbackHttpServer::handleRequest(Connection& connection, const std::string& target) {
  const Rule rule = ruleFor(target);
  switch (rule.action) {
    case Action::kReply:
      connection.out = head(rule.reply, rule.reply.body.size()) + rule.reply.body;
      connection.closeWhenSent = true;
      break;
    case Action::kStall:
      break;  // keeps the connection open; the client gives up or the server stops
    case Action::kClose:
      connection.finished = true;
      break;
    case Action::kReset: {
      // Lingering switched on with a time of zero makes close() abort the connection with a reset
      // instead of the normal shutdown.
      linger abort{1, 0};
      ::setsockopt(connection.fd, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
      connection.finished = true;
      break;
    }
    case Action::kTrickle:
      connection.out = head(rule.reply, rule.reply.body.size());
      connection.trickle = rule.reply.body;
      connection.interval = rule.interval;
      connection.nextByte = Clock::now() + rule.interval;
      // An empty body has no last byte to trigger the close later, so it is arranged here.
      connection.closeWhenSent = connection.trickle.empty();
      break;
  }
  {
    // Logged after the rule was applied, so a test woken by waitForRequests can change the rule
    // without affecting this request. The reply may not have been sent yet.
    std::lock_guard<std::mutex> lock(mutex_);
    requests_.push_back(target);
  }
  arrived_.notify_all();
}

void LoopbackHttpServer::serve() {
  std::list<Connection> connections;
  for (;;) {
    // Trickles due now get their next byte; the soonest later one bounds the wait.
    int timeoutMs = -1;
    const auto now = Clock::now();
    for (Connection& c : connections) {
      // A byte still waiting to be sent holds back the next one; POLLOUT wakes the loop for it, so
      // no timeout is needed.
      if (c.trickle.empty() || !c.out.empty()) continue;
      if (c.nextByte <= now) {
        c.out.push_back(c.trickle.front());
        c.trickle.erase(0, 1);
        // Counted from now, not from the missed due time, so a late round does not cause a burst
        // of bytes.
        c.nextByte = now + c.interval;
        if (c.trickle.empty()) c.closeWhenSent = true;
      }
      if (!c.trickle.empty()) {
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(c.nextByte - now);
        // The cast cuts off fractions, so one is added to avoid waking just too early: 9.6 ms left
        // becomes 9, then 10.
        const int ms = static_cast<int>(std::max<long long>(1, wait.count() + 1));
        timeoutMs = timeoutMs < 0 ? ms : std::min(timeoutMs, ms);
      }
    }

    // The order matters: the wake pipe is entry 0, the listener entry 1, and connections follow in
    // list order from entry 2.
    std::vector<pollfd> fds;
    fds.push_back({wakeFds_[0], POLLIN, 0});
    fds.push_back({listenFd_, POLLIN, 0});
    for (Connection& c : connections) {
      // POLLOUT is requested only with bytes waiting; an idle socket is nearly always writable and
      // would make poll return at once, over and over.
      fds.push_back({c.fd, static_cast<short>(POLLIN | (c.out.empty() ? 0 : POLLOUT)), 0});
    }
    if (::poll(fds.data(), fds.size(), timeoutMs) < 0 && errno != EINTR) break;
    if (fds[0].revents) break;  // stop

    if (fds[1].revents & POLLIN) {
      // Takes all waiting clients; the listener is non-blocking, so accept4 fails instead of
      // waiting when the queue is empty.
      for (;;) {
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) break;
        connections.emplace_back();
        connections.back().fd = fd;
      }
    }

    // Advances even when a connection is erased, because `fds` still holds the entry of the erased
    // one.
    std::size_t index = 2;
    for (auto it = connections.begin(); it != connections.end(); ++index) {
      Connection& c = *it;
      // Connections accepted in this round have no poll entry yet.
      const short events = index < fds.size() && fds[index].fd == c.fd ? fds[index].revents : 0;
      if (events & (POLLIN | POLLHUP | POLLERR)) {
        char buffer[4096];
        const ssize_t got = ::recv(c.fd, buffer, sizeof buffer, 0);
        if (got > 0 && !c.requestDone) {
          c.received.append(buffer, static_cast<std::size_t>(got));
          // Searches everything received so far, since the blank line may be split across reads.
          const std::size_t end = c.received.find("\r\n\r\n");
          if (end != std::string::npos) {
            c.requestDone = true;
            // "GET /path?query HTTP/1.1"
            const std::size_t first = c.received.find(' ');
            const std::size_t second = c.received.find(' ', first + 1);
            const std::string target = first == std::string::npos || second == std::string::npos
                                           ? std::string()
                                           : c.received.substr(first + 1, second - first - 1);
            handleRequest(c, target);
          } else if (c.received.size() > kMaxRequestHead) {
            c.finished = true;
          }
        } else if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) {
          c.finished = true;  // the client went away
        }
      }
      if (!c.finished && (events & POLLOUT) && !c.out.empty()) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error instead of a SIGPIPE that
        // would end the test process. A partial send leaves the rest in `out` for a later round.
        const ssize_t sent = ::send(c.fd, c.out.data(), c.out.size(), MSG_NOSIGNAL);
        if (sent > 0) {
          c.out.erase(0, static_cast<std::size_t>(sent));
        } else if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
          c.finished = true;
        }
      }
      if (c.closeWhenSent && c.out.empty() && c.trickle.empty()) c.finished = true;
      if (c.finished) {
        ::close(c.fd);
        it = connections.erase(it);
      } else {
        ++it;
      }
    }
  }
  // Stalled connections are among those still open when the server stops.
  for (Connection& c : connections) ::close(c.fd);
}

}  // namespace testsupport
