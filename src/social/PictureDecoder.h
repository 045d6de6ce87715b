// SPDX-License-Identifier: MIT
// Campaign pictures from the bytes a server sent: PNG or JPEG, told by their signature,
// at most MAX_BYTES and MAX_SIDE on each side (checked from the header, before a pixel
// is decoded), into RGBA. Slow work for a picture of that size: callers run it on the
// PictureWorker's thread, never on the frame thread.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "engine/Bitmap.h"

namespace spider::social {

constexpr std::size_t PICTURE_MAX_BYTES = 2 * 1024 * 1024;
constexpr int PICTURE_MAX_SIDE = 2048;

// False, with why, for anything that is not a whole PNG or JPEG within the limits.
bool decodePicture(const std::string& bytes, engine::Bitmap& out, std::string& why);

// One thread that runs jobs in order; each job hands its result back itself (through the
// main thread's queue). Ending the worker waits for the job in hand and drops the rest.
class PictureWorker {
 public:
  PictureWorker() = default;
  ~PictureWorker();
  PictureWorker(const PictureWorker&) = delete;
  PictureWorker& operator=(const PictureWorker&) = delete;

  // Any thread. The thread starts with the first job.
  void run(std::function<void()> job);

 private:
  void loop();
  std::mutex _lock;
  std::condition_variable _wake;
  std::deque<std::function<void()>> _jobs;
  bool _stop = false;
  std::thread _thread;
};

}  // namespace spider::social
