// SPDX-License-Identifier: MIT
// Tasks handed to the main thread from any thread (a worker's results): queued under a
// lock and run when the main thread drains the queue (the engine does it every frame).
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace spider {

class MainThreadQueue {
 public:
  using Task = std::function<void()>;

  // `wake` runs on the posting thread when a task lands in an empty queue, so a loop
  // sleeping on something else (a window's event wait) looks again. Once per drain, not
  // once per task.
  explicit MainThreadQueue(std::function<void()> wake = {});
  MainThreadQueue(const MainThreadQueue&) = delete;
  MainThreadQueue& operator=(const MainThreadQueue&) = delete;

  // Any thread.
  void post(Task task);
  bool empty() const;

  // Main thread: runs the tasks queued before this call, in order; tasks they post wait
  // for the next drain. Returns how many ran.
  std::size_t runPending();
  // Main thread, for loops without another way to sleep (tests, tools): waits until a
  // task is queued or `timeout` passes; true when one is queued.
  bool waitForTask(std::chrono::milliseconds timeout);

 private:
  std::function<void()> _wake;
  mutable std::mutex _mutex;
  std::condition_variable _queued;
  std::vector<Task> _tasks;
};

}  // namespace spider
