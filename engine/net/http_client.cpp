/*
 * Runs HTTP GET transfers on one worker thread and reports them on the thread that calls
 * deliverCompleted. A request gets an id, its completion is stored under that id, and the worker
 * is woken to start it on a curl multi handle. Finished transfers become responses in a queue,
 * where they wait until deliverCompleted matches them to their completions. One mutex guards the
 * queues and the stop flag, and it is released before a completion is called.
 */
#include "engine/net/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>

namespace engine {
namespace {

std::once_flag curlInitOnce;

void initCurlOnce() {
  std::call_once(curlInitOnce, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Curl reads 0 as "no limit": the client always keeps one.
long toMilliseconds(double seconds) {
  // Limits the value to one day, then rounds: 0.0004 s rounds to 0 and is raised to 1 ms, and
  // 100000 s becomes 86400000 ms, which fits a 32-bit long.
  const double ms = std::round(std::min(std::max(seconds, 0.0), 86400.0) * 1000.0);
  return std::max(1L, static_cast<long>(ms));
}

// Curl keeps raw pointers into this object, so it is held by unique_ptr at a fixed address and has
// to outlive its easy handle.
struct Transfer {
  std::uint64_t id = 0;
  std::string url;
  CURL* easy = nullptr;
  std::size_t maxBodyBytes = 0;
  bool bodyTooLarge = false;
  std::vector<std::uint8_t> body;
  char errorText[CURL_ERROR_SIZE] = {};
};

std::size_t appendBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  // Subtracting cannot wrap, since the body never exceeds the cap. With a cap of 100 and 90 bytes
  // held, 10 more are accepted and 11 refused. A cap of 0 refuses any body.
  if (bytes > transfer->maxBodyBytes - transfer->body.size()) {
    transfer->bodyTooLarge = true;
    return 0;  // aborts the transfer with CURLE_WRITE_ERROR
  }
  transfer->body.insert(transfer->body.end(), data, data + bytes);
  return bytes;
}

HttpResponse failedResponse(const std::string& url, std::string error) {
  HttpResponse response;
  response.url = url;
  response.error = std::move(error);
  return response;
}

}  // namespace

struct HttpClient::Impl {
  struct Request {
    std::uint64_t id;
    std::string url;
  };

  HttpSettings settings;
  CURLM* multi = nullptr;
  std::thread worker;

  // Shared with the worker.
  mutable std::mutex mutex;
  bool stopping = false;
  std::vector<Request> incoming;
  std::deque<std::pair<std::uint64_t, HttpResponse>> finished;

  // Main thread only.
  std::unordered_map<std::uint64_t, Completion> completions;
  std::uint64_t nextId = 1;
  // Lets deliverCompleted notice that a completion destroyed the client.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);

  // Worker thread only.
  std::unordered_map<CURL*, std::unique_ptr<Transfer>> active;

  void run();
  void start(Request request);
  void collectFinished();
  // Takes the mutex itself, so callers must not hold it.
  void finish(std::uint64_t id, HttpResponse response) {
    std::lock_guard<std::mutex> lock(mutex);
    finished.emplace_back(id, std::move(response));
  }
};

// A request that cannot be started still gets a failed response, so its completion is not left
// waiting. The active map takes ownership only once curl has accepted the handle.
void HttpClient::Impl::start(Request request) {
  auto transfer = std::make_unique<Transfer>();
  transfer->id = request.id;
  transfer->url = std::move(request.url);
  transfer->maxBodyBytes = settings.maxBodyBytes;
  CURL* easy = curl_easy_init();
  if (!easy) {
    finish(transfer->id, failedResponse(transfer->url, "cannot start a transfer"));
    return;
  }
  transfer->easy = easy;
  curl_easy_setopt(easy, CURLOPT_URL, transfer->url.c_str());
  curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
  // Keeps curl from using signals for timeouts, which is unsuitable with several threads.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, toMilliseconds(settings.connectTimeoutSeconds));
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, toMilliseconds(settings.totalTimeoutSeconds));
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
  // A declared length over the cap fails before any byte arrives; the write callback catches
  // replies that declare none.
  if (settings.maxBodyBytes > 0) {
    // Skipped for a cap of 0, which curl would read as no limit.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(std::min<std::size_t>(settings.maxBodyBytes, INT64_MAX)));
  }
  // Web URLs only, and redirects may not leave the web either.
#if LIBCURL_VERSION_NUM >= 0x075500
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS, CURLPROTO_HTTP | CURLPROTO_HTTPS);
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS, CURLPROTO_HTTP | CURLPROTO_HTTPS);
#endif
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
  // Requests go where the URL says, whatever proxy the environment names.
  curl_easy_setopt(easy, CURLOPT_PROXY, "");

  if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
    curl_easy_cleanup(easy);
    finish(transfer->id, failedResponse(transfer->url, "cannot start a transfer"));
    return;
  }
  active.emplace(easy, std::move(transfer));
}

void HttpClient::Impl::collectFinished() {
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    // The message is valid only until its handle is removed, so its fields are copied out first.
    CURL* easy = message->easy_handle;
    const CURLcode code = message->data.result;
    auto it = active.find(easy);
    if (it == active.end()) continue;
    Transfer& transfer = *it->second;

    HttpResponse response;
    response.url = transfer.url;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
    if (code == CURLE_OK) {
      // Curl counts a 404 as a completed transfer, so success is decided by the status here, and
      // the reply body is kept either way.
      response.succeeded = response.status >= 200 && response.status < 300;
      response.body = std::move(transfer.body);
      if (!response.succeeded) response.error = "HTTP status " + std::to_string(response.status);
    } else if (transfer.bodyTooLarge || code == CURLE_FILESIZE_EXCEEDED) {
      // The flag tells our own abort in appendBody from other write errors.
      response.error = "reply body larger than " + std::to_string(settings.maxBodyBytes) + " bytes";
    } else {
      response.error = curl_easy_strerror(code);
      if (transfer.errorText[0]) response.error += std::string(": ") + transfer.errorText;
    }
    finish(transfer.id, std::move(response));

    // The handle is detached and freed before the erase, which destroys the buffers curl points
    // to.
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
    active.erase(it);
  }
}

void HttpClient::Impl::run() {
  for (;;) {
    std::vector<Request> fresh;
    {
      std::lock_guard<std::mutex> lock(mutex);
      if (stopping) break;
      // Taking the whole list keeps the lock short and lets start call finish, which locks again.
      fresh.swap(incoming);
    }
    for (Request& request : fresh) start(std::move(request));
    int running = 0;
    curl_multi_perform(multi, &running);
    collectFinished();
    // Sleeps until a socket is ready, a transfer's timer is due, or get()/the destructor wakes it.
    curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
  }
  // Transfers still running at a stop are dropped without a response, so their completions are not
  // called.
  for (auto& entry : active) {
    curl_multi_remove_handle(multi, entry.first);
    curl_easy_cleanup(entry.first);
  }
  active.clear();
}

HttpClient::HttpClient(HttpSettings settings) : impl_(std::make_unique<Impl>()) {
  initCurlOnce();
  impl_->settings = settings;
  impl_->multi = curl_multi_init();
  // Started last, because the worker reads settings and multi without a lock.
  if (impl_->multi) impl_->worker = std::thread([impl = impl_.get()] { impl->run(); });
}

HttpClient::~HttpClient() {
  *impl_->alive = false;
  {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->stopping = true;
  }
  if (impl_->worker.joinable()) {
    // Cuts short a poll that could otherwise last a second. The join has to come before the multi
    // handle is cleaned up, as the worker uses it.
    curl_multi_wakeup(impl_->multi);
    impl_->worker.join();
  }
  if (impl_->multi) curl_multi_cleanup(impl_->multi);
}

void HttpClient::get(const std::string& url, Completion done) {
  const std::uint64_t id = impl_->nextId++;
  {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    // Registered before the request is queued, so a response cannot arrive without its completion.
    impl_->completions.emplace(id, std::move(done));
    if (!impl_->multi) {
      // Even this failure goes through the queue, so a completion is not called from inside get.
      impl_->finished.emplace_back(id, failedResponse(url, "HTTP client unavailable"));
      return;
    }
    impl_->incoming.push_back({id, url});
  }
  // A wakeup sent between two polls makes the next one return at once, so it is not lost.
  curl_multi_wakeup(impl_->multi);
}

void HttpClient::deliverCompleted() {
  std::deque<std::pair<std::uint64_t, HttpResponse>> batch;
  {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    // Responses that arrive while the batch is being delivered wait for the next call.
    batch.swap(impl_->finished);
  }
  // This copy keeps the flag readable after the client is gone.
  const std::shared_ptr<bool> alive = impl_->alive;
  for (auto& entry : batch) {
    Completion done;
    {
      std::lock_guard<std::mutex> lock(impl_->mutex);
      auto it = impl_->completions.find(entry.first);
      if (it == impl_->completions.end()) continue;
      // Moved out and erased before it runs, so a completion may itself call get or pending.
      done = std::move(it->second);
      impl_->completions.erase(it);
    }
    if (done) done(entry.second);
    if (!*alive) return;  // the completion destroyed this client
  }
}

// Counts requests that are queued, running, or finished but not yet delivered. A completion that
// is running is no longer included.
std::size_t HttpClient::pending() const {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  return impl_->completions.size();
}

}  // namespace engine
