// SPDX-License-Identifier: MIT
// One worker thread that runs one search at a time over a copy of a table. Starting a new
// search cancels the one running; a finished result waits for the owner to take it (the
// owner is told on the worker thread, and hands that to its main thread).
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "game/solver/Solver.h"

namespace spider::game::solver {

class SolverWorker {
 public:
  struct Finished {
    std::uint64_t ticket = 0;  // what start() returned for it
    Problem problem;           // the table it answers for
    Result result;
  };

  // `onFinished` runs on the worker thread each time a result is ready to take.
  explicit SolverWorker(std::function<void()> onFinished = {});
  // Cancels what runs and waits for the thread.
  ~SolverWorker();
  SolverWorker(const SolverWorker&) = delete;
  SolverWorker& operator=(const SolverWorker&) = delete;

  // Cancels the running or waiting search and queues this one; returns its ticket.
  std::uint64_t start(const Problem& problem, const Budget& budget);
  // Cancels the running and the waiting search; neither leaves a result.
  void cancel();
  // The newest finished result, once.
  std::optional<Finished> take();
  // Whether a search runs or waits.
  bool busy() const;
  // Waits until no search runs or waits; false when `timeout` passed first.
  bool waitUntilIdle(std::chrono::milliseconds timeout);

 private:
  struct Job {
    std::uint64_t ticket = 0;
    Problem problem;
    Budget budget;
  };
  void loop();

  std::function<void()> _onFinished;
  mutable std::mutex _mutex;
  std::condition_variable _wake;
  std::condition_variable _idle;
  std::optional<Job> _waiting;
  std::optional<Finished> _finished;
  std::atomic<bool> _cancelRunning{false};
  bool _running = false;
  bool _quit = false;
  std::uint64_t _nextTicket = 1;
  std::thread _thread;  // last: starts once everything above exists
};

}  // namespace spider::game::solver
