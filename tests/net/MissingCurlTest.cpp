// SPDX-License-Identifier: MIT
// The HTTP client built to open a network library that is not there (as on a machine
// without libcurl): every request ends at once with a clear error on the main thread,
// nothing is sent, and the client ends cleanly.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "base/MainThreadQueue.h"
#include "net/HttpClient.h"

namespace spider::net {
namespace {

using namespace std::chrono_literals;

TEST(MissingCurl, EveryRequestFailsClearlyAndTheClientEndsCleanly) {
  MainThreadQueue queue;
  std::optional<Response> first, second;
  {
    HttpClient client([&](Task t) { queue.post(std::move(t)); });
    // An address nobody listens on: had anything been sent, the error would be another.
    client.get(Request{"http://127.0.0.1:9/a"}, [&](Response r) { first = std::move(r); });
    client.get(Request{"http://127.0.0.1:9/b"}, [&](Response r) { second = std::move(r); });
    const auto end = std::chrono::steady_clock::now() + 10s;
    while ((!first || !second) && std::chrono::steady_clock::now() < end) {
      queue.waitForTask(100ms);
      queue.runPending();
    }
  }
  ASSERT_TRUE(first && second);
  for (const Response* r : {&*first, &*second}) {
    EXPECT_FALSE(r->ok());
    EXPECT_EQ(r->error, Error::Broken);
    EXPECT_NE(r->message.find("could not be loaded"), std::string::npos) << r->message;
    EXPECT_NE(r->message.find("libspider-no-such-curl.so.0"), std::string::npos) << r->message;
    EXPECT_TRUE(r->body.empty());
  }
}

}  // namespace
}  // namespace spider::net
