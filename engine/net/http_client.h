// GET requests. The transfers run on one worker thread (libcurl); completions are handed back on
// the main thread when the frame loop calls deliverCompleted().
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct HttpResponse {
  std::string url;
  bool succeeded = false;  // transfer completed and the status is 2xx
  long status = 0;         // HTTP status, 0 when no reply came
  std::vector<std::uint8_t> body;
  std::string error;  // empty when succeeded; otherwise what went wrong, for logs and tests
};

struct HttpSettings {
  double connectTimeoutSeconds = 10;
  double totalTimeoutSeconds = 30;
  std::size_t maxBodyBytes = 8u << 20;  // larger bodies fail the request
};

class HttpClient {
 public:
  using Completion = std::function<void(const HttpResponse&)>;

  explicit HttpClient(HttpSettings settings = {});
  ~HttpClient();  // abandons transfers in flight; their completions never run
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  void get(const std::string& url, Completion done);
  // Main thread: runs the completions of finished requests, in finishing order.
  void deliverCompleted();
  // Requests sent whose completion has not run yet.
  std::size_t pending() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
