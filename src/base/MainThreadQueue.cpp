// SPDX-License-Identifier: MIT
#include "base/MainThreadQueue.h"

#include <utility>

namespace spider {

// Posting threads append under the mutex; the draining thread swaps the whole batch out and runs
// it unlocked, so a task may itself post without deadlocking.
MainThreadQueue::MainThreadQueue(std::function<void()> wake) : _wake(std::move(wake)) {}

void MainThreadQueue::post(Task task) {
  bool first = false;
  {
    std::lock_guard<std::mutex> lock(_mutex);
    // Read before the push and under the same lock, so of several racing posts just one sees the
    // queue empty and calls wake.
    first = _tasks.empty();
    _tasks.push_back(std::move(task));
  }
  _queued.notify_all();
  if (first && _wake) _wake();
}

bool MainThreadQueue::empty() const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _tasks.empty();
}

std::size_t MainThreadQueue::runPending() {
  std::vector<Task> due;
  {
    std::lock_guard<std::mutex> lock(_mutex);
    due.swap(_tasks);
  }
  for (Task& task : due)
    if (task) task();
  return due.size();
}

bool MainThreadQueue::waitForTask(std::chrono::milliseconds timeout) {
  std::unique_lock<std::mutex> lock(_mutex);
  return _queued.wait_for(lock, timeout, [this] { return !_tasks.empty(); });
}

}  // namespace spider
