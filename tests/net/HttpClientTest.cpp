// SPDX-License-Identifier: MIT
// The HTTP client against real sockets on 127.0.0.1: answers as sent, every fault as a
// clear error (time-outs, refusals, caps, broken answers, redirects), cancelling, a
// prompt end, many requests at once, and no cost while idle.
#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <thread>

#include "base/MainThreadQueue.h"
#include "base/Trace.h"
#include "net/HttpClient.h"

namespace spider::net {
namespace {

using namespace std::chrono_literals;
using std::chrono::milliseconds;
using std::chrono::steady_clock;

constexpr std::size_t MB = 1024 * 1024;

// The main thread of a test: runs what the client posts.
class MainLoop {
 public:
  Post post() {
    return [this](Task t) { _queue.post(std::move(t)); };
  }
  // Runs posted tasks until `done` holds; false when `limit` passed first.
  bool runUntil(const std::function<bool()>& done, milliseconds limit = 10s) {
    const auto end = steady_clock::now() + limit;
    while (!done()) {
      const auto now = steady_clock::now();
      if (now >= end) return false;
      _queue.waitForTask(std::chrono::duration_cast<milliseconds>(end - now));
      _queue.runPending();
    }
    return true;
  }
  void runFor(milliseconds time) {
    runUntil([] { return false; }, time);
  }
  MainThreadQueue& queue() { return _queue; }

 private:
  MainThreadQueue _queue;
};

// A cpp-httplib server on a free port of 127.0.0.1 with the answers the tests need.
class LocalServer {
 public:
  LocalServer() {
    _server.set_keep_alive_max_count(1);
    _server.Get("/json", [this](const httplib::Request& req, httplib::Response& res) {
      {
        std::lock_guard<std::mutex> lock(_mutex);  // handlers run on several threads
        _userAgent = req.get_header_value("User-Agent");
      }
      res.set_content(R"({"ok":true,"i":")" + req.get_param_value("i") + "\"}", "application/json");
    });
    _server.Get("/html", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("<html><body>sign in first</body></html>", "text/html");
    });
    _server.Get("/error", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content("oops", "text/plain");
    });
    _server.Get("/nowhere", [](const httplib::Request&, httplib::Response& res) {
      res.status = 302;  // a redirect without a target
      res.set_content("moved", "text/plain");
    });
    _server.Get("/empty", [](const httplib::Request&, httplib::Response& res) { res.set_content("", "text/plain"); });
    // Promises 1000 bytes and hangs up after 100.
    _server.Get("/midbody", [](const httplib::Request&, httplib::Response& res) {
      res.set_content_provider(1000, "application/json", [](std::size_t, std::size_t, httplib::DataSink& sink) {
        sink.write(std::string(100, '{').data(), 100);
        return false;
      });
    });
    _server.Get(R"(/bytes/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(std::string(std::stoul(req.matches[1]), 'x'), "image/png");
    });
    // Streams without a length until the reader stops (or 64 MB, so a test that fails
    // still ends).
    _server.Get("/endless", [this](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("application/octet-stream", [this](std::size_t, httplib::DataSink& sink) {
        static const std::string chunk(64 * 1024, 'z');
        if (_streamed >= 64 * MB) {
          sink.done();
          return true;
        }
        if (!sink.write(chunk.data(), chunk.size())) return false;
        _streamed += chunk.size();
        return true;
      });
    });
    _server.Get(R"(/r/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      const int n = std::stoi(req.matches[1]);
      if (n == 0) res.set_content("arrived", "text/plain");
      else res.set_redirect("/r/" + std::to_string(n - 1));
    });
    _server.Get("/to-file", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/passwd"); });
    _server.Get("/to-ftp", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("ftp://127.0.0.1/x"); });
    _port = _server.bind_to_any_port("127.0.0.1");
    _thread = std::thread([this] { _server.listen_after_bind(); });
    // stop() does nothing until the server runs, so a quick test would never end.
    for (int i = 0; i < 5000 && !_server.is_running(); ++i) std::this_thread::sleep_for(1ms);
  }
  ~LocalServer() { stop(); }
  void stop() {
    if (!_thread.joinable()) return;
    _server.stop();
    _thread.join();
  }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }
  std::string userAgent() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _userAgent;
  }
  std::size_t streamed() const { return _streamed; }

 private:
  httplib::Server _server;
  int _port = 0;
  std::thread _thread;
  mutable std::mutex _mutex;
  std::string _userAgent;
  std::atomic<std::size_t> _streamed{0};
};

// A listening socket nobody accepts from: the kernel completes the connection, and the
// request is never answered.
class SilentServer {
 public:
  SilentServer() {
    _fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (::bind(_fd, reinterpret_cast<sockaddr*>(&a), len) != 0 || ::listen(_fd, 64) != 0 ||
        ::getsockname(_fd, reinterpret_cast<sockaddr*>(&a), &len) != 0)
      ADD_FAILURE() << "cannot listen on 127.0.0.1";
    _port = ntohs(a.sin_port);
  }
  ~SilentServer() { close(); }
  void close() {
    if (_fd >= 0) ::close(_fd);
    _fd = -1;
  }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }
  // True once a client's connection waits in the backlog.
  bool connected(milliseconds limit = 5s) {
    pollfd p{_fd, POLLIN, 0};
    return ::poll(&p, 1, static_cast<int>(limit.count())) > 0;
  }

 private:
  int _fd = -1;
  int _port = 0;
};

class HttpClientTest : public ::testing::Test {
 protected:
  // The client keeps the environment's proxies; the local servers must not go through one.
  static void SetUpTestSuite() {
    ::setenv("no_proxy", "127.0.0.1", 1);
    ::setenv("NO_PROXY", "127.0.0.1", 1);
  }

  // Fetches and waits for the one answer.
  Response fetch(Request request, HttpClient* through = nullptr) {
    std::optional<Response> answer;
    int calls = 0;
    (through ? *through : client).get(std::move(request), [&](Response r) {
      ++calls;
      answer = std::move(r);
    });
    EXPECT_TRUE(loop.runUntil([&] { return calls > 0; })) << "no answer";
    loop.runFor(20ms);
    EXPECT_EQ(calls, 1);
    return answer.value_or(Response{});
  }
  Response fetch(const std::string& url) { return fetch(Request{url}); }

  LocalServer server;
  MainLoop loop;
  HttpClient client{loop.post()};
};

TEST_F(HttpClientTest, AnswersAreHandedOverAsTheServerSentThem) {
  TraceCapture log;
  Response json = fetch(server.url("/json?i=7&key=secret-value"));
  EXPECT_TRUE(json.ok()) << json.message;
  EXPECT_EQ(json.status, 200);
  EXPECT_EQ(json.contentType, "application/json");
  EXPECT_EQ(json.body, R"({"ok":true,"i":"7"})");
  EXPECT_EQ(json.finalUrl, server.url("/json?i=7&key=secret-value"));
  EXPECT_EQ(server.userAgent().rfind("SpiderTarvenko/", 0), 0u) << server.userAgent();

  // An HTML page (a captive portal, say) is an answer like any other: the caller decides.
  Response html = fetch(server.url("/html"));
  EXPECT_TRUE(html.ok());
  EXPECT_EQ(html.contentType, "text/html");
  EXPECT_EQ(html.body, "<html><body>sign in first</body></html>");

  Response empty = fetch(server.url("/empty"));
  EXPECT_TRUE(empty.ok());
  EXPECT_EQ(empty.body, "");

  Response error = fetch(server.url("/error"));
  EXPECT_EQ(error.error, Error::HttpStatus);
  EXPECT_EQ(error.status, 500);
  EXPECT_EQ(error.body, "oops");
  EXPECT_NE(error.message.find("500"), std::string::npos);

  Response nowhere = fetch(server.url("/nowhere"));
  EXPECT_EQ(nowhere.error, Error::HttpStatus);
  EXPECT_EQ(nowhere.status, 302);

  // One line at the start and one at the end of each, with host and path only.
  EXPECT_TRUE(log.contains("net: GET 127.0.0.1:")) << log.text();
  EXPECT_TRUE(log.contains("/json 200 application/json 19 bytes")) << log.text();
  EXPECT_TRUE(log.contains("/error failed: HTTP error status")) << log.text();
  EXPECT_FALSE(log.contains("secret-value")) << log.text();
  EXPECT_FALSE(log.contains("sign in")) << log.text();
  std::size_t lines = 0;
  for (char c : log.text()) lines += c == '\n';
  EXPECT_EQ(lines, 10u) << log.text();
}

TEST_F(HttpClientTest, AServerThatNeverAnswersTimesOut) {
  const Request defaults;
  EXPECT_EQ(defaults.connectTimeout, 10s);
  EXPECT_EQ(defaults.totalTimeout, 15s);
  EXPECT_EQ(defaults.maxBodyBytes, 1 * MB);

  SilentServer silent;
  Request request{silent.url("/never")};
  request.totalTimeout = 300ms;
  const auto start = steady_clock::now();
  Response r = fetch(request);
  EXPECT_EQ(r.error, Error::TimedOut) << r.message;
  EXPECT_EQ(r.status, 0);
  EXPECT_GE(steady_clock::now() - start, 300ms);
}

TEST_F(HttpClientTest, NoServerAtThePortIsAConnectFailure) {
  SilentServer gone;
  const std::string url = gone.url("/x");
  gone.close();
  Response r = fetch(url);
  EXPECT_EQ(r.error, Error::ConnectFailed) << r.message;
  EXPECT_FALSE(r.message.empty());
}

TEST_F(HttpClientTest, AnAnswerCutOffMidBodyIsBrokenAndHandsNothingOver) {
  Response r = fetch(server.url("/midbody"));
  EXPECT_EQ(r.error, Error::Broken) << r.message;
  EXPECT_EQ(r.body, "");
}

TEST_F(HttpClientTest, BodiesPastTheCapAreErrorsNeverTruncatedAnswers) {
  struct Case {
    std::string path;
    std::size_t cap;
    Error error;
  };
  const Case cases[] = {
      {"/bytes/1048576", Request::MAX_BODY_BYTES, Error::None},  // exactly the cap
      {"/bytes/1048577", Request::MAX_BODY_BYTES, Error::TooLarge},
      {"/bytes/10485760", Request::MAX_BODY_BYTES, Error::TooLarge},  // 10 MB, announced
      {"/bytes/1572864", Request::MAX_BODY_BYTES, Error::TooLarge},   // a 1.5 MB picture...
      {"/bytes/1572864", 2 * MB, Error::None},                         // ...fits a 2 MB cap
      {"/bytes/300", 200, Error::TooLarge},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + " cap " + std::to_string(c.cap));
    Request request{server.url(c.path)};
    request.maxBodyBytes = c.cap;
    Response r = fetch(request);
    EXPECT_EQ(r.error, c.error) << r.message;
    if (c.error == Error::None) EXPECT_EQ(r.body.size(), std::stoul(c.path.substr(7)));
    else EXPECT_EQ(r.body, "");
  }

  // Without a length the client stops reading at the cap: a client that read on would
  // end at the time-out (or at 64 MB).
  Request endless{server.url("/endless")};
  endless.totalTimeout = 10s;
  Response r = fetch(endless);
  EXPECT_EQ(r.error, Error::TooLarge) << r.message;
  EXPECT_EQ(r.body, "");
  EXPECT_LT(server.streamed(), 64 * MB);
}

TEST_F(HttpClientTest, RedirectsAreFollowedThreeTimesAndOnlyToTheWeb) {
  Response three = fetch(server.url("/r/3"));
  EXPECT_TRUE(three.ok()) << three.message;
  EXPECT_EQ(three.body, "arrived");
  EXPECT_EQ(three.finalUrl, server.url("/r/0"));

  Response four = fetch(server.url("/r/4"));
  EXPECT_EQ(four.error, Error::TooManyRedirects) << four.message;
  EXPECT_EQ(four.body, "");

  for (const char* path : {"/to-file", "/to-ftp"}) {
    Response r = fetch(server.url(path));
    EXPECT_EQ(r.error, Error::RefusedScheme) << path << ": " << r.message;
    EXPECT_EQ(r.body, "") << path;
  }
}

TEST_F(HttpClientTest, OtherSchemesAreRefusedUpFrontAndAnsweredLater) {
  TraceCapture log;
  for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "ftp://127.0.0.1/x", "127.0.0.1/x", "",
                          "gopher://127.0.0.1/secret"}) {
    SCOPED_TRACE(url);
    int calls = 0;
    Response answer;
    client.get(Request{url}, [&](Response r) {
      ++calls;
      answer = std::move(r);
    });
    EXPECT_EQ(calls, 0);  // never inside the call
    loop.queue().runPending();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(answer.error, Error::RefusedScheme);
  }
  EXPECT_FALSE(log.contains("passwd")) << log.text();
  EXPECT_FALSE(log.contains("secret")) << log.text();
  EXPECT_EQ(client.pending(), 0u);
}

TEST_F(HttpClientTest, ACancelledRequestNeverCallsBack) {
  TraceCapture log;
  SilentServer silent;
  int calls = 0;
  const RequestId id = client.get(Request{silent.url("/slow")}, [&](Response) { ++calls; });
  ASSERT_TRUE(silent.connected());
  EXPECT_EQ(client.pending(), 1u);
  client.cancel(id);
  EXPECT_EQ(client.pending(), 0u);
  client.cancel(id);  // twice, or after the end: nothing
  loop.runFor(200ms);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(log.contains("/slow cancelled")) << log.text();

  // An answer already posted to the main thread is dropped too.
  const RequestId answered = client.get(Request{server.url("/json")}, [&](Response) { ++calls; });
  ASSERT_TRUE(loop.queue().waitForTask(10s));
  client.cancel(answered);
  loop.runFor(100ms);
  EXPECT_EQ(calls, 0);

  // The client goes on working.
  EXPECT_TRUE(fetch(server.url("/json")).ok());
}

TEST_F(HttpClientTest, EndingTheClientMidRequestIsPromptAndSilent) {
  SilentServer silent;
  int calls = 0;
  auto doomed = std::make_unique<HttpClient>(loop.post());
  doomed->get(Request{silent.url("/slow")}, [&](Response) { ++calls; });  // the default 15 s time-out
  doomed->get(Request{server.url("/json")}, [&](Response) { ++calls; });
  ASSERT_TRUE(silent.connected());
  ASSERT_TRUE(loop.queue().waitForTask(10s));  // the second answer is on its way
  TraceCapture log;
  const auto start = steady_clock::now();
  doomed.reset();
  EXPECT_LT(steady_clock::now() - start, 2s);
  loop.runFor(100ms);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(log.contains("/slow cancelled")) << log.text();
}

TEST_F(HttpClientTest, ManyRequestsAtOnceEachGetTheirOwnAnswer) {
  constexpr int COUNT = 40;
  std::vector<int> calls(COUNT, 0);
  std::vector<std::string> bodies(COUNT);
  for (int i = 0; i < COUNT; ++i)
    client.get(Request{server.url("/json?i=" + std::to_string(i))}, [&, i](Response r) {
      ++calls[i];
      bodies[i] = r.body;
    });
  EXPECT_EQ(client.pending(), std::size_t(COUNT));
  ASSERT_TRUE(loop.runUntil([&] { return client.pending() == 0; }, 30s));
  for (int i = 0; i < COUNT; ++i) {
    EXPECT_EQ(calls[i], 1) << i;
    EXPECT_EQ(bodies[i], R"({"ok":true,"i":")" + std::to_string(i) + "\"}") << i;
  }
}

std::set<std::string> threadIds() {
  std::set<std::string> ids;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task"))
    ids.insert(entry.path().filename().string());
  return ids;
}

// The CPU ticks and context switches of some threads: a thread asleep without a time-out
// changes neither, one that spins or polls on a timer changes one of them, however loaded
// the machine is.
std::map<std::string, std::string> activityOf(const std::set<std::string>& ids) {
  std::map<std::string, std::string> activity;
  for (const std::string& id : ids) {
    const std::filesystem::path task = std::filesystem::path("/proc/self/task") / id;
    std::ifstream statFile(task / "stat");
    std::string stat((std::istreambuf_iterator<char>(statFile)), std::istreambuf_iterator<char>());
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::vector<std::string> f{std::istream_iterator<std::string>(fields), std::istream_iterator<std::string>()};
    std::string record = f.size() > 12 ? "cpu " + f[11] + "+" + f[12] : "no stat";
    std::ifstream status(task / "status");
    for (std::string line; std::getline(status, line);)
      if (line.find("ctxt_switches") != std::string::npos) record += "; " + line;
    activity[id] = record;
  }
  return activity;
}

TEST_F(HttpClientTest, AnIdleClientCostsNothing) {
  EXPECT_TRUE(fetch(server.url("/json")).ok());  // every thread of the server is up now
  const std::set<std::string> before = threadIds();
  HttpClient second(loop.post());
  EXPECT_EQ(threadIds(), before);  // no worker until the first request

  EXPECT_TRUE(fetch(Request{server.url("/json")}, &second).ok());
  server.stop();
  const auto newThreads = [&] {
    std::set<std::string> ids;
    for (const std::string& id : threadIds())
      if (!before.count(id)) ids.insert(id);
    return ids;
  };
  // Until the worker has reached its wait after the answer (a loaded machine may take a
  // while), then it must stay there.
  std::set<std::string> worker = newThreads();
  auto idle = activityOf(worker);
  for (int i = 0; i < 100; ++i) {
    std::this_thread::sleep_for(50ms);
    const std::set<std::string> now = newThreads();
    const auto activity = activityOf(now);
    if (now == worker && activity == idle) break;
    worker = now;
    idle = activity;
  }
  ASSERT_EQ(worker.size(), 1u);
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(activityOf(worker), idle);
}

}  // namespace
}  // namespace spider::net
