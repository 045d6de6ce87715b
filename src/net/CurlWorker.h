// SPDX-License-Identifier: MIT
// The thread behind HttpClient: owns libcurl's multi handle, takes requests and
// cancellations from a locked queue, and hands each finished transfer to `deliver`. It
// sleeps without a time-out while nothing is in flight.
#pragma once

#include <curl/curl.h>

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "net/HttpClient.h"

namespace spider::net {

class CurlWorker {
 public:
  // Called on the worker thread, once for each request that was neither cancelled nor
  // still running when the worker stopped.
  using Deliver = std::function<void(RequestId, Response)>;

  // Not copied nor moved (its thread and lock see to that).
  explicit CurlWorker(Deliver deliver);
  // Stops every transfer without delivering it and joins the thread.
  ~CurlWorker();

  // Any thread.
  void start(RequestId id, Request request);
  void cancel(RequestId id);

 private:
  struct Job {
    RequestId id;
    Request request;
  };
  struct Transfer;

  void run();
  void begin(Job& job);
  void finishDone();
  void drop(RequestId id);
  void wake();

  Deliver _deliver;
  CURLM* _multi = nullptr;  // made and freed on the owner's thread, so wake() never races its end

  std::mutex _mutex;  // guards the three below
  std::condition_variable _changed;
  std::vector<Job> _incoming;
  std::vector<RequestId> _cancelled;
  bool _stop = false;

  std::map<RequestId, std::unique_ptr<Transfer>> _active;  // the worker thread's own
  std::thread _thread;
};

}  // namespace spider::net
