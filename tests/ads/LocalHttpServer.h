// SPDX-License-Identifier: MIT
// A cpp-httplib server on a free port of 127.0.0.1 for the ad tests: the subclass adds
// its routes, then start(); stop() (also on destruction) tells slow handlers to give up.
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace spider::ads {

class LocalHttpServer {
 public:
  LocalHttpServer() { _server.set_keep_alive_max_count(1); }
  virtual ~LocalHttpServer() { stop(); }
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  std::string base(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(_port) + "/" + path;
  }

 protected:
  void start() {
    _port = _server.bind_to_any_port("127.0.0.1");
    _thread = std::thread([this] { _server.listen_after_bind(); });
    for (int i = 0; i < 5000 && !_server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Subclasses call it first in their destructor: handlers may use their members.
  void stop() {
    _stopping = true;
    if (_thread.joinable()) {
      _server.stop();
      _thread.join();
    }
  }
  // Waits up to `seconds` unless the server stops (a server that never answers).
  void stall(double seconds) const {
    for (int i = 0; i < seconds * 50 && !_stopping; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }

  httplib::Server _server;

 private:
  std::thread _thread;
  int _port = 0;
  std::atomic<bool> _stopping{false};
};

}  // namespace spider::ads
