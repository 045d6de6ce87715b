// SPDX-License-Identifier: MIT
#include "net/CurlWorker.h"

#include <dlfcn.h>
#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <utility>

namespace spider::net {
namespace {

// Longest sleep in curl_multi_poll while transfers run; curl wakes earlier for its own
// time-outs and for socket activity, so this only bounds a missed wake-up.
constexpr int POLL_MS = 1000;

// libcurl and its TLS, name and compression libraries hold 5-6 MB of resident pages in a
// process that never fetches anything (no server is configured by default): it is
// opened at the first request instead of at start.
struct CurlLibrary {
  CURLcode (*global_init)(long);
  CURLM* (*multi_init)();
  CURLMcode (*multi_cleanup)(CURLM*);
  CURLMcode (*multi_wakeup)(CURLM*);
  CURLMcode (*multi_perform)(CURLM*, int*);
  CURLMcode (*multi_poll)(CURLM*, struct curl_waitfd[], unsigned int, int, int*);
  CURLMsg* (*multi_info_read)(CURLM*, int*);
  CURLMcode (*multi_add_handle)(CURLM*, CURL*);
  CURLMcode (*multi_remove_handle)(CURLM*, CURL*);
  CURL* (*easy_init)();
  void (*easy_cleanup)(CURL*);
  CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
  CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
  const char* (*easy_strerror)(CURLcode);
};

template <typename F>
bool bind(void* handle, const char* name, F& out) {
  out = reinterpret_cast<F>(dlsym(handle, name));
  return out != nullptr;
}

// Null when the library or one of its functions is missing; loaded and initialised once.
const CurlLibrary* curlLibrary() {
  static const CurlLibrary* loaded = [] () -> const CurlLibrary* {
    void* h = dlopen(SPIDER_CURL_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (!h) return nullptr;
    static CurlLibrary c{};
    const bool ok = bind(h, "curl_global_init", c.global_init) && bind(h, "curl_multi_init", c.multi_init) &&
                    bind(h, "curl_multi_cleanup", c.multi_cleanup) && bind(h, "curl_multi_wakeup", c.multi_wakeup) &&
                    bind(h, "curl_multi_perform", c.multi_perform) && bind(h, "curl_multi_poll", c.multi_poll) &&
                    bind(h, "curl_multi_info_read", c.multi_info_read) &&
                    bind(h, "curl_multi_add_handle", c.multi_add_handle) &&
                    bind(h, "curl_multi_remove_handle", c.multi_remove_handle) &&
                    bind(h, "curl_easy_init", c.easy_init) && bind(h, "curl_easy_cleanup", c.easy_cleanup) &&
                    bind(h, "curl_easy_setopt", c.easy_setopt) && bind(h, "curl_easy_getinfo", c.easy_getinfo) &&
                    bind(h, "curl_easy_strerror", c.easy_strerror);
    // Never closed: curl keeps threads and handlers of its own once initialised.
    if (!ok || c.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return nullptr;
    return &c;
  }();
  return loaded;
}

// Only once curlLibrary() has answered with a library.
const CurlLibrary& api() { return *curlLibrary(); }

long positiveMs(std::chrono::milliseconds ms) { return static_cast<long>(std::max<std::int64_t>(1, ms.count())); }

Error classify(CURLcode code, bool tooLarge) {
  switch (code) {
    case CURLE_OK: return Error::None;
    case CURLE_UNSUPPORTED_PROTOCOL: return Error::RefusedScheme;
    case CURLE_URL_MALFORMAT: return Error::BadAddress;
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE: return Error::ConnectFailed;
    case CURLE_OPERATION_TIMEDOUT: return Error::TimedOut;
    case CURLE_TOO_MANY_REDIRECTS: return Error::TooManyRedirects;
    case CURLE_FILESIZE_EXCEEDED: return Error::TooLarge;
    case CURLE_WRITE_ERROR: return tooLarge ? Error::TooLarge : Error::Broken;
    default: return Error::Broken;
  }
}

}  // namespace

struct CurlWorker::Transfer {
  RequestId id = 0;
  CURL* easy = nullptr;
  std::size_t cap = 0;
  std::string body;
  bool tooLarge = false;

  ~Transfer() {
    if (easy) api().easy_cleanup(easy);
  }

  // Keeps at most `cap` bytes: a longer body stops the transfer instead of growing.
  static std::size_t write(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    if (n > t->cap - t->body.size()) {
      t->tooLarge = true;
      return 0;
    }
    t->body.append(data, n);
    return n;
  }

  // False when curl refused a setting (an address too long, a missing feature).
  bool configure(const Request& r) {
    CURLcode c = CURLE_OK;
    const auto set = [&](CURLoption option, auto value) {
      if (c == CURLE_OK) c = api().easy_setopt(easy, option, value);
    };
    set(CURLOPT_URL, r.url.c_str());
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, HttpClient::MAX_REDIRECTS);
    set(CURLOPT_CONNECTTIMEOUT_MS, positiveMs(r.connectTimeout));
    set(CURLOPT_TIMEOUT_MS, positiveMs(r.totalTimeout));
    set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(cap));
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_USERAGENT, HttpClient::userAgent());
    set(CURLOPT_WRITEFUNCTION, &Transfer::write);
    set(CURLOPT_WRITEDATA, static_cast<void*>(this));
    set(CURLOPT_PRIVATE, static_cast<void*>(this));
#if LIBCURL_VERSION_NUM >= 0x075700
    // Ending the client must not wait for a name lookup still running in curl's resolver
    // thread (a dead name server holds it for seconds).
    set(CURLOPT_QUICK_EXIT, 1L);
#endif
    return c == CURLE_OK;
  }

  Response finish(CURLcode code) {
    Response r;
    r.error = classify(code, tooLarge);
    api().easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &r.status);
    char* text = nullptr;
    if (api().easy_getinfo(easy, CURLINFO_CONTENT_TYPE, &text) == CURLE_OK && text) r.contentType = text;
    text = nullptr;
    if (api().easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &text) == CURLE_OK && text) r.finalUrl = text;
    // A 3xx left unfollowed (no Location) is no more the page asked for than a 404.
    if (r.error == Error::None && (r.status < 200 || r.status > 299)) r.error = Error::HttpStatus;
    if (r.error == Error::None || r.error == Error::HttpStatus) r.body = std::move(body);
    if (r.error == Error::HttpStatus) r.message = "the server answered with status " + std::to_string(r.status);
    else if (r.error == Error::TooLarge) r.message = "the answer is longer than " + std::to_string(cap) + " bytes";
    else if (r.error != Error::None) r.message = api().easy_strerror(code);
    return r;
  }
};

CurlWorker::CurlWorker(Deliver deliver) : _deliver(std::move(deliver)) {
  if (curlLibrary()) _multi = api().multi_init();
  _thread = std::thread([this] { run(); });
}

CurlWorker::~CurlWorker() {
  {
    std::lock_guard<std::mutex> lock(_mutex);
    _stop = true;
  }
  wake();
  _thread.join();
  if (_multi) api().multi_cleanup(_multi);
}

void CurlWorker::start(RequestId id, Request request) {
  {
    std::lock_guard<std::mutex> lock(_mutex);
    _incoming.push_back({id, std::move(request)});
  }
  wake();
}

void CurlWorker::cancel(RequestId id) {
  {
    std::lock_guard<std::mutex> lock(_mutex);
    const auto it = std::find_if(_incoming.begin(), _incoming.end(), [id](const Job& j) { return j.id == id; });
    if (it != _incoming.end()) {
      _incoming.erase(it);
      return;
    }
    _cancelled.push_back(id);
  }
  wake();
}

void CurlWorker::wake() {
  // The worker sleeps on the condition while idle and in curl_multi_poll while busy.
  _changed.notify_one();
  if (_multi) api().multi_wakeup(_multi);
}

void CurlWorker::run() {
  // curl writes to sockets with signals off; a peer that hung up must give this thread
  // EPIPE, not the process SIGPIPE.
  sigset_t pipe;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe, nullptr);

  for (;;) {
    std::vector<Job> jobs;
    std::vector<RequestId> cancelled;
    {
      std::unique_lock<std::mutex> lock(_mutex);
      if (_active.empty())
        _changed.wait(lock, [this] { return _stop || !_incoming.empty() || !_cancelled.empty(); });
      if (_stop) break;
      jobs.swap(_incoming);
      cancelled.swap(_cancelled);
    }
    for (RequestId id : cancelled) drop(id);
    for (Job& job : jobs) begin(job);
    if (_active.empty()) continue;
    int running = 0;
    api().multi_perform(_multi, &running);
    finishDone();
    if (!_active.empty()) api().multi_poll(_multi, nullptr, 0, POLL_MS, nullptr);
  }
  while (!_active.empty()) drop(_active.begin()->first);
}

void CurlWorker::begin(Job& job) {
  if (!_multi) {
    Response r;
    r.error = Error::Broken;
    r.message = "the network library (" SPIDER_CURL_LIBRARY ") could not be loaded";
    _deliver(job.id, std::move(r));
    return;
  }
  auto t = std::make_unique<Transfer>();
  t->id = job.id;
  t->cap = job.request.maxBodyBytes;
  t->easy = api().easy_init();
  if (!t->easy || !t->configure(job.request) || api().multi_add_handle(_multi, t->easy) != CURLM_OK) {
    Response r;
    r.error = Error::Broken;
    r.message = "the request could not be set up";
    _deliver(job.id, std::move(r));
    return;
  }
  _active[job.id] = std::move(t);
}

void CurlWorker::finishDone() {
  int left = 0;
  while (CURLMsg* m = api().multi_info_read(_multi, &left)) {
    if (m->msg != CURLMSG_DONE) continue;
    void* data = nullptr;
    api().easy_getinfo(m->easy_handle, CURLINFO_PRIVATE, &data);
    auto* t = static_cast<Transfer*>(data);
    const CURLcode code = m->data.result;  // m is invalid once the handle is removed
    api().multi_remove_handle(_multi, t->easy);
    const RequestId id = t->id;
    Response r = t->finish(code);
    _active.erase(id);
    _deliver(id, std::move(r));
  }
}

void CurlWorker::drop(RequestId id) {
  const auto it = _active.find(id);
  if (it == _active.end()) return;
  api().multi_remove_handle(_multi, it->second->easy);
  _active.erase(it);
}

}  // namespace spider::net
