// SPDX-License-Identifier: MIT
#include "net/HttpClient.h"

#include <unordered_map>
#include <utility>

#include "base/Trace.h"
#include "net/CurlWorker.h"

namespace spider::net {
namespace {

// Follows each GET from the call on the main thread to its callback. get() files the callback
// under a new id and hands the request to the worker, whose answer returns through the post
// function to Inbox::complete. The waiting map decides whether an answer still counts: complete()
// takes the entry out before calling back, and cancel() takes it out without a call, so a late
// answer finds nothing and is dropped. Each log line uses the name stored with the entry, never
// the full address.
std::string endLine(const std::string& name, const Response& r) {
  if (name.empty()) return "net: GET refused: not an http or https address";
  std::string line = "net: GET " + name;
  if (r.ok())
    return line + " " + std::to_string(r.status) + " " + (r.contentType.empty() ? "-" : r.contentType) + " " +
           std::to_string(r.body.size()) + " bytes";
  return line + " failed: " + errorName(r.error) + " (" + r.message + ")";
}

}  // namespace

const char* errorName(Error error) {
  switch (error) {
    case Error::None: return "ok";
    case Error::RefusedScheme: return "refused scheme";
    case Error::BadAddress: return "bad address";
    case Error::ConnectFailed: return "connect failed";
    case Error::TimedOut: return "timed out";
    case Error::TooLarge: return "too large";
    case Error::TooManyRedirects: return "too many redirects";
    case Error::HttpStatus: return "HTTP error status";
    case Error::Broken: return "broken answer";
    case Error::Cancelled: return "cancelled";
  }
  return "unknown";
}

const char* HttpClient::userAgent() { return "SpiderTarvenko/" SPIDER_NET_VERSION; }

// The callbacks waiting for their answer, by request. Only the main thread touches it;
// answers carry a weak reference, so one that arrives after the client's end finds none.
struct HttpClient::Inbox {
  struct Waiting {
    Callback done;
    std::string logName;  // host and path; empty for an address refused up front
  };
  std::unordered_map<RequestId, Waiting> waiting;

  static void complete(const std::weak_ptr<Inbox>& weak, RequestId id, Response response) {
    const std::shared_ptr<Inbox> inbox = weak.lock();  // keeps it while the callback runs
    if (!inbox) return;
    const auto it = inbox->waiting.find(id);
    if (it == inbox->waiting.end()) return;  // cancelled
    // Moved out and erased before the callback runs, so the callback may itself call get() or
    // cancel(), and pending() no longer counts this request.
    Waiting w = std::move(it->second);
    inbox->waiting.erase(it);
    trace(endLine(w.logName, response));
    if (w.done) w.done(std::move(response));
  }
};

HttpClient::HttpClient(Post post) : _post(std::move(post)), _inbox(std::make_shared<Inbox>()) {}

HttpClient::~HttpClient() {
  _worker.reset();  // joins: nothing is posted from here on
  // Refused addresses have an empty name and no start line in the log, so they get no cancelled
  // line either.
  for (const auto& [id, w] : _inbox->waiting)
    if (!w.logName.empty()) trace("net: GET " + w.logName + " " + errorName(Error::Cancelled));
  _inbox.reset();
}

RequestId HttpClient::get(Request request, Callback done) {
  // Counting up first makes the first id 1, which keeps 0 free to mean no request.
  const RequestId id = ++_lastId;
  const std::weak_ptr<Inbox> weak = _inbox;
  if (!hasWebScheme(request.url)) {
    _inbox->waiting[id] = {std::move(done), {}};
    Response r;
    r.error = Error::RefusedScheme;
    r.message = "only http and https addresses are fetched";
    // Even a refusal goes through post, so the callback never runs inside get() and the caller can
    // still cancel it by the returned id.
    _post([weak, id, r = std::move(r)]() mutable { Inbox::complete(weak, id, std::move(r)); });
    return id;
  }
  // Taken before the request is moved into the worker below.
  std::string name = addressForLog(request.url);
  trace("net: GET " + name);
  _inbox->waiting[id] = {std::move(done), std::move(name)};
  if (!_worker) {
    const Post* post = &_post;  // the worker is joined before _post goes
    _worker = std::make_unique<CurlWorker>([post, weak](RequestId finished, Response r) {
      (*post)([weak, finished, r = std::move(r)]() mutable { Inbox::complete(weak, finished, std::move(r)); });
    });
  }
  _worker->start(id, std::move(request));
  return id;
}

void HttpClient::cancel(RequestId id) {
  const auto it = _inbox->waiting.find(id);
  if (it == _inbox->waiting.end()) return;
  if (!it->second.logName.empty()) trace("net: GET " + it->second.logName + " " + errorName(Error::Cancelled));
  _inbox->waiting.erase(it);
  // There is no worker while refused addresses are all that get() has seen.
  if (_worker) _worker->cancel(id);
}

std::size_t HttpClient::pending() const { return _inbox->waiting.size(); }

}  // namespace spider::net
