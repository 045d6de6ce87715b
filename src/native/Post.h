// SPDX-License-Identifier: MIT
// How a native service hands a completion back to the one main thread: a device service
// answers later, never inside the call that asked.
#pragma once

#include <deque>
#include <functional>

namespace spider::native {

using Task = std::function<void()>;
// Queues a task to run on the main thread after the current call returns.
using Post = std::function<void(Task)>;

// A plain queue for callers without a frame clock (tests, tools): run() drains it.
class TaskQueue {
 public:
  Post poster() {
    return [this](Task task) { _tasks.push_back(std::move(task)); };
  }
  // Runs queued tasks, including ones queued while running; returns how many ran.
  int run() {
    int count = 0;
    while (!_tasks.empty()) {
      Task task = std::move(_tasks.front());
      _tasks.pop_front();
      if (task) task();
      ++count;
    }
    return count;
  }
  bool empty() const { return _tasks.empty(); }

 private:
  std::deque<Task> _tasks;
};

}  // namespace spider::native
