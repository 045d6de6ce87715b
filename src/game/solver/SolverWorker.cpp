// SPDX-License-Identifier: MIT
// The solver's worker thread.
#include "game/solver/SolverWorker.h"

namespace spider::game::solver {

// One mutex guards a single waiting job, a single finished result and the flags, so a newer search
// replaces an older one instead of lining up behind it. loop moves the waiting job out, searches
// with the mutex released, and stores the result only if nothing cancelled or replaced it
// meanwhile. start and cancel reach a running search only through the atomic flag handed to it.
SolverWorker::SolverWorker(std::function<void()> onFinished)
    : _onFinished(std::move(onFinished)), _thread([this] { loop(); }) {}

SolverWorker::~SolverWorker() {
  {
    std::lock_guard<std::mutex> lock(_mutex);
    _quit = true;
    _waiting.reset();
    _cancelRunning = true;
  }
  _wake.notify_all();
  _thread.join();
}

std::uint64_t SolverWorker::start(const Problem& problem, const Budget& budget) {
  std::uint64_t ticket;
  {
    std::lock_guard<std::mutex> lock(_mutex);
    ticket = _nextTicket++;
    _waiting = Job{ticket, problem, budget};
    _finished.reset();
    if (_running) _cancelRunning = true;
  }
  _wake.notify_all();
  return ticket;
}

void SolverWorker::cancel() {
  std::lock_guard<std::mutex> lock(_mutex);
  _waiting.reset();
  _finished.reset();
  if (_running) _cancelRunning = true;
}

std::optional<SolverWorker::Finished> SolverWorker::take() {
  std::lock_guard<std::mutex> lock(_mutex);
  std::optional<Finished> out = std::move(_finished);
  // A moved-from optional still holds a value, so without this a second take would return a hollow
  // result.
  _finished.reset();
  return out;
}

bool SolverWorker::busy() const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _running || _waiting.has_value();
}

bool SolverWorker::waitUntilIdle(std::chrono::milliseconds timeout) {
  std::unique_lock<std::mutex> lock(_mutex);
  return _idle.wait_for(lock, timeout, [this] { return !_running && !_waiting; });
}

void SolverWorker::loop() {
  std::unique_lock<std::mutex> lock(_mutex);
  for (;;) {
    _wake.wait(lock, [this] { return _quit || _waiting.has_value(); });
    if (_quit) return;
    Job job = std::move(*_waiting);
    _waiting.reset();
    _running = true;
    _cancelRunning = false;
    lock.unlock();
    Result result = search(job.problem, job.budget, &_cancelRunning);
    lock.lock();
    // A search cancelled, or overtaken by a newer one, leaves nothing.
    const bool keep = !_cancelRunning && !_waiting && !_quit;
    if (keep) _finished = Finished{job.ticket, job.problem, std::move(result)};
    if (keep && _onFinished) {
      // Released so that the callback may call take or start, which lock the same mutex. _running
      // stays true until it returns, so waitUntilIdle waits for the callback too.
      lock.unlock();
      _onFinished();
      lock.lock();
    }
    _running = false;
    if (!_waiting) _idle.notify_all();
  }
}

}  // namespace spider::game::solver
