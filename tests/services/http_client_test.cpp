/*
 * Runs the HTTP client against a loopback server and checks what a finished request reports, where
 * its completion runs, and what the client leaves behind. Requests are queued with get(), and
 * their completions run only when the test thread calls deliverCompleted(), so the tests keep
 * calling it until the results are in. Most of these loops go through deliverUntil, whose time
 * limit turns a lost completion into a failure instead of a hang. Each test declares its server
 * before its client, so the client is destroyed first.
 */
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/http_client.h"
#include "tests/support/loopback_http_server.h"

namespace {

using namespace std::chrono_literals;
using testsupport::LoopbackHttpServer;

// Built from the whole range, so zero bytes inside a body survive the comparison.
std::string text(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Runs the main-thread side until `done` holds; false if `limit` passed first.
bool deliverUntil(engine::HttpClient& client, const std::function<bool()>& done,
                  std::chrono::seconds limit = 10s) {
  // The steady clock ignores changes to the system time. done() is tested before the deadline, so
  // a condition met by the last delivery still counts, even if late.
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    client.deliverCompleted();
    std::this_thread::yield();
  }
  return true;
}

// Linux lists one entry per live thread of the process in this directory.
std::size_t threadCount() {
  std::size_t count = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
    (void)entry;
    ++count;
  }
  return count;
}

struct Expectation {
  bool succeeded;
  long status;
  std::string body;
  std::string errorPart;  // part of `error`; empty when no error is expected
};

// Sends every URL at once and checks each response against its expectation.
void checkAll(engine::HttpClient& client, const std::map<std::string, Expectation>& cases) {
  // Keyed by URL, so completions may arrive in any order. Each lambda carries its own copy of the
  // URL as the key.
  std::map<std::string, engine::HttpResponse> responses;
  for (const auto& entry : cases) {
    client.get(entry.first, [&responses, url = entry.first](const engine::HttpResponse& r) {
      responses[url] = r;
    });
  }
  ASSERT_TRUE(deliverUntil(client, [&] { return responses.size() == cases.size(); }));
  EXPECT_EQ(client.pending(), 0u);
  for (const auto& [url, expected] : cases) {
    SCOPED_TRACE(url);
    const engine::HttpResponse& r = responses[url];
    EXPECT_EQ(r.url, url);
    EXPECT_EQ(r.succeeded, expected.succeeded) << r.error;
    EXPECT_EQ(r.status, expected.status);
    EXPECT_EQ(text(r.body), expected.body);
    // An empty errorPart demands an empty error; anything else only has to occur somewhere in the
    // message.
    if (expected.errorPart.empty()) {
      EXPECT_EQ(r.error, "");
    } else {
      EXPECT_NE(r.error.find(expected.errorPart), std::string::npos) << r.error;
    }
  }
}

TEST(HttpClientTest, RepliesCarryStatusAndBody) {
  LoopbackHttpServer server;
  server.reply("/count.php", 200, "12");
  server.reply("/created", 201, "made");
  server.reply("/empty", 204, "");
  server.reply("/broken", 500, "oops");
  // The length is given because the literal starts with a zero byte; without it the string would
  // come out empty.
  server.reply("/binary", 200, std::string("\0\xff\r\n|", 5));
  LoopbackHttpServer::Reply unsized;
  unsized.body = "until close";
  // With no length declared, the client can tell the end of this body only by the connection
  // closing.
  unsized.declareLength = false;
  server.reply("/unsized", unsized);
  LoopbackHttpServer::Reply moved;
  moved.status = 302;
  // The address is relative, so the client has to resolve it against the server. Its query marks
  // the redirected request in the server's log.
  moved.headers = {{"Location", "/count.php?from=moved"}};
  server.reply("/moved", moved);

  engine::HttpClient client;
  checkAll(client, {
                       {server.url("/count.php?osid=1&aid=19"), {true, 200, "12", ""}},
                       {server.url("/created"), {true, 201, "made", ""}},
                       {server.url("/empty"), {true, 204, "", ""}},
                       {server.url("/binary"), {true, 200, std::string("\0\xff\r\n|", 5), ""}},
                       {server.url("/unsized"), {true, 200, "until close", ""}},
                       {server.url("/moved"), {true, 200, "12", ""}},
                       {server.url("/nothing-here"), {false, 404, "not found", "404"}},
                       {server.url("/broken"), {false, 500, "oops", "500"}},
                   });
  const auto requests = server.requests();
  // Each count of 1 shows that the query arrived unchanged and that the request was sent just
  // once.
  EXPECT_EQ(std::count(requests.begin(), requests.end(), "/count.php?osid=1&aid=19"), 1);
  EXPECT_EQ(std::count(requests.begin(), requests.end(), "/count.php?from=moved"), 1);
}

TEST(HttpClientTest, DeadOrHostileServersFailTheRequest) {
  LoopbackHttpServer server;
  server.stall("/stall");
  server.close("/close");
  server.reset("/reset");
  // One byte over the 16 byte cap set below, while "/at-cap" fits it exactly.
  server.reply("/big", 200, std::string(17, 'b'));
  LoopbackHttpServer::Reply bigUnsized;
  bigUnsized.body = std::string(5000, 'u');
  // No length announces the 5000 bytes, so the cap has to be enforced while the body arrives.
  bigUnsized.declareLength = false;
  server.reply("/big-unsized", bigUnsized);
  server.reply("/at-cap", 200, std::string(16, 'c'));
  // Data keeps coming here, so a limit on idle time alone would not end it; the 0.3 s limit on the
  // whole transfer must.
  server.trickle("/trickle", "0123456789", 100ms);
  LoopbackHttpServer::Reply toFile;
  toFile.status = 302;
  // A redirect must not lead from HTTP to a local file: the request fails with status 302 and an
  // empty body.
  toFile.headers = {{"Location", "file:///etc/hostname"}};
  server.reply("/to-file", toFile);

  engine::HttpSettings settings;
  settings.connectTimeoutSeconds = 1;
  settings.totalTimeoutSeconds = 0.3;
  settings.maxBodyBytes = 16;
  engine::HttpClient client(settings);
  const std::string refused = "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::unusedPort()) + "/";
  // Status 0 means that no reply status arrived. A failed request with status 200 broke off after
  // its headers, and the part of the body already received is not handed over. "imeout" matches
  // the word with either a capital or a small first letter, and " " accepts any message of more
  // than one word.
  checkAll(client, {
                       {server.url("/at-cap"), {true, 200, std::string(16, 'c'), ""}},
                       {server.url("/stall"), {false, 0, "", "imeout"}},
                       {server.url("/trickle"), {false, 200, "", "imeout"}},
                       {server.url("/close"), {false, 0, "", " "}},
                       {server.url("/reset"), {false, 0, "", " "}},
                       {server.url("/big"), {false, 200, "", "larger than 16 bytes"}},
                       {server.url("/big-unsized"), {false, 200, "", "larger than 16 bytes"}},
                       {server.url("/to-file"), {false, 302, "", " "}},
                       {refused, {false, 0, "", " "}},
                       {"file:///etc/hostname", {false, 0, "", " "}},
                       {"ftp://127.0.0.1:" + std::to_string(server.port()) + "/", {false, 0, "", " "}},
                       {"http://", {false, 0, "", " "}},
                   });
}

TEST(HttpClientTest, CompletionsRunInsideDeliverOnTheCallingThreadInFinishingOrder) {
  LoopbackHttpServer server;
  server.stall("/slow");
  server.reply("/fast", 200, "f");
  server.reply("/next", 200, "n");
  engine::HttpSettings settings;
  // Ends "/slow" after half a second, which makes it the last of the three to finish.
  settings.totalTimeoutSeconds = 0.5;
  engine::HttpClient client(settings);

  const auto mainThread = std::this_thread::get_id();
  // True only around deliverCompleted(), so a completion run from inside get() would be caught.
  bool delivering = false;
  std::vector<std::string> order;
  auto record = [&](const char* name) {
    return [&, name](const engine::HttpResponse&) {
      EXPECT_TRUE(delivering) << name;
      EXPECT_EQ(std::this_thread::get_id(), mainThread) << name;
      order.push_back(name);
    };
  };
  // Sent first but finished last, so the expected order cannot come from the order of sending.
  client.get(server.url("/slow"), record("slow"));
  client.get(server.url("/fast"), [&](const engine::HttpResponse& r) {
    record("fast")(r);
    EXPECT_TRUE(r.succeeded);
    // A completion may send the follow-up request, as the banner does.
    client.get(server.url("/next"), record("next"));
  });
  // Both requests have reached the server, and "/fast" may already be answered, yet nothing may
  // run before the first delivery.
  ASSERT_TRUE(server.waitForRequests(2));
  EXPECT_TRUE(order.empty());

  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (order.size() < 3 && std::chrono::steady_clock::now() < deadline) {
    delivering = true;
    client.deliverCompleted();
    delivering = false;
    std::this_thread::yield();
  }
  EXPECT_EQ(order, (std::vector<std::string>{"fast", "next", "slow"}));
  EXPECT_EQ(client.pending(), 0u);
}

TEST(HttpClientTest, DestructionAbandonsTransfersInFlightPromptly) {
  LoopbackHttpServer server;
  server.stall("/stall");
  server.reply("/ok", 200, "ok");
  engine::HttpSettings settings;
  settings.totalTimeoutSeconds = 60;
  // Held by pointer so that the test can destroy the client midway and time it.
  auto client = std::make_unique<engine::HttpClient>(settings);

  // Each stalled completion owns a copy of the token. After the reset below they are its only
  // owners, so watch expires only when all three have been released.
  auto token = std::make_shared<int>(0);
  std::weak_ptr<int> watch = token;
  bool stalledRan = false;
  for (int i = 0; i < 3; ++i) {
    client->get(server.url("/stall"), [token, &stalledRan](const engine::HttpResponse&) { stalledRan = true; });
  }
  token.reset();
  // Makes sure the three transfers are really in flight before the client is destroyed.
  ASSERT_TRUE(server.waitForRequests(3));

  // Stalled transfers hold up nothing else.
  std::optional<engine::HttpResponse> ok;
  client->get(server.url("/ok"), [&](const engine::HttpResponse& r) { ok = r; });
  ASSERT_TRUE(deliverUntil(*client, [&] { return ok.has_value(); }));
  EXPECT_EQ(text(ok->body), "ok");
  EXPECT_EQ(client->pending(), 3u);

  // Well inside the 60 s the stalled transfers would otherwise take.
  const auto start = std::chrono::steady_clock::now();
  client.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
  EXPECT_FALSE(stalledRan);
  EXPECT_TRUE(watch.expired());  // the dropped completions were released
}

TEST(HttpClientTest, FailedRequestsGrowNeitherThreadsNorMemory) {
  LoopbackHttpServer server;
  server.close("/close");
  server.reset("/reset");
  const std::string refused = "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::unusedPort()) + "/";
  const std::vector<std::string> urls = {refused, server.url("/close"), server.url("/reset"),
                                         server.url("/missing")};
  // Counted once the server is up, so its threads belong to the baseline and the client may add
  // just one.
  const std::size_t before = threadCount();
  auto client = std::make_unique<engine::HttpClient>();
  EXPECT_EQ(threadCount(), before + 1);

  std::size_t mostThreads = 0;
  auto burst = [&](int rounds) {
    int failed = 0;
    for (int i = 0; i < rounds; ++i) {
      for (const std::string& url : urls) {
        client->get(url, [&failed](const engine::HttpResponse& r) { failed += r.succeeded ? 0 : 1; });
      }
    }
    ASSERT_TRUE(deliverUntil(*client, [&] {
      // Sampled on every pass while requests are pending, so a thread started per request would
      // show up.
      mostThreads = std::max(mostThreads, threadCount());
      return client->pending() == 0;
    }));
    // With four URLs, 25 rounds must give 100 failures and 250 rounds 1000, so no completion is
    // lost or run twice.
    EXPECT_EQ(failed, rounds * static_cast<int>(urls.size()));
  };
  burst(25);  // warms caches and arenas
  // uordblks is the number of bytes currently allocated through malloc. Reading it after the first
  // burst leaves one-time allocations out of the comparison.
  const std::size_t heldAfterWarmUp = mallinfo2().uordblks;
  // Another 1000 requests. The 256 KiB allowed below comes to about 262 bytes each, far less than
  // a kept handle.
  burst(250);
  const std::size_t heldAfterBurst = mallinfo2().uordblks;

  EXPECT_EQ(mostThreads, before + 1);
  // A kept transfer handle costs kilobytes: a thousand of them would show as megabytes.
  EXPECT_LT(heldAfterBurst, heldAfterWarmUp + 256 * 1024);
  client.reset();
  // Destroying the client must also end its worker thread.
  EXPECT_EQ(threadCount(), before);
}

}  // namespace
