// SPDX-License-Identifier: MIT
// The game's one HTTP client: GET requests over libcurl, run on a worker thread of the
// client's own and answered on the main thread through the owner's post function. Every
// request has a connect and a total time-out, a cap on the body, and only http and https
// (redirects too, at most three). Nothing here blocks the calling thread.
//
//   net::HttpClient http([&engine](net::Task t) { engine.postToMainThread(std::move(t)); });
//   net::Request request{net::makeUrl(server, "/site/x", {{"locale", "pt_BR"}})};
//   request.maxBodyBytes = 2 * 1024 * 1024;
//   auto id = http.get(request, [](net::Response r) {
//     if (r.ok()) use(r.body); else trace(r.message);
//   });
//   http.cancel(id);  // optional: its callback will not run
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "net/Url.h"

namespace spider::net {

class CurlWorker;

// How a request ended.
enum class Error {
  None,              // an answer with a 2xx status (its body may be empty)
  RefusedScheme,     // not http or https, at the start or on a redirect
  BadAddress,        // not an address at all
  ConnectFailed,     // no connection: unknown host, refused, unreachable, TLS handshake
  TimedOut,          // the connect or the total time-out passed
  TooLarge,          // the body passed the cap; no body is handed over
  TooManyRedirects,  // more than MAX_REDIRECTS
  HttpStatus,        // any other status (a 404, a 500, a 3xx without a target); status and body kept
  Broken,            // the answer broke off or made no sense (closed mid-body, say)
  Cancelled,         // cancel() or the client's end: only in the log, no callback runs
};

// A short lower-case name for logs: "timed out", "too large", ...
const char* errorName(Error error);

struct Request {
  static constexpr std::chrono::milliseconds CONNECT_TIMEOUT{10'000};
  static constexpr std::chrono::milliseconds TOTAL_TIMEOUT{15'000};
  static constexpr std::size_t MAX_BODY_BYTES = 1024 * 1024;

  std::string url;
  std::chrono::milliseconds connectTimeout = CONNECT_TIMEOUT;
  std::chrono::milliseconds totalTimeout = TOTAL_TIMEOUT;
  std::size_t maxBodyBytes = MAX_BODY_BYTES;  // a longer body fails with TooLarge
};

struct Response {
  Error error = Error::None;
  std::string message;      // what went wrong, for a log line; never holds the address
  long status = 0;          // the last answer's HTTP status; 0 when none came
  std::string contentType;  // as the server sent it ("application/json; charset=utf-8")
  std::string body;         // whole; empty for every error but HttpStatus
  std::string finalUrl;     // the address answered, after redirects (may hold the query)

  bool ok() const { return error == Error::None; }
};

using Task = std::function<void()>;
// Hands a task to the main thread. Called from the client's worker thread, so it must be
// thread-safe and only queue the task (Engine::postToMainThread is such a function). It
// is never called after the client is destroyed.
using Post = std::function<void(Task)>;
using RequestId = std::uint64_t;  // 0 is never a request
using Callback = std::function<void(Response)>;

class HttpClient {
 public:
  static constexpr long MAX_REDIRECTS = 3;
  // "SpiderTarvenko/<version>"
  static const char* userAgent();

  // Costs nothing until the first request: libcurl and the worker thread start then.
  explicit HttpClient(Post post);
  // Cancels every request and joins the worker at once; no callback runs afterwards.
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Main thread. Starts a GET; `done` runs exactly once on the main thread, through
  // post, never inside this call, unless the request is cancelled first.
  RequestId get(Request request, Callback done);
  // Main thread. The request stops and its callback never runs, even when its answer is
  // already on the way. Unknown and finished ids are ignored.
  void cancel(RequestId id);
  // Main thread. Requests whose callback has not run yet.
  std::size_t pending() const;

 private:
  struct Inbox;
  Post _post;
  std::shared_ptr<Inbox> _inbox;  // main-thread side; answers posted after its end are dropped
  std::unique_ptr<CurlWorker> _worker;
  RequestId _lastId = 0;
};

}  // namespace spider::net
