// SPDX-License-Identifier: MIT
// What the locale manager needs from its host: delayed calls on the main thread and
// asynchronous file reading whose completion also arrives on the main thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace spider::locale {

class LocaleScheduler {
 public:
  using Handle = std::uint64_t;  // 0 is never a live call
  virtual ~LocaleScheduler() = default;
  // Calls fn once, after the given seconds, from the frame loop.
  virtual Handle callLater(double seconds, std::function<void()> fn) = 0;
  // Cancels a pending call; unknown or finished handles are ignored.
  virtual void cancel(Handle handle) = 0;
};

struct FileReadResult {
  enum class Status { Ok, OpenFailed, ReadFailed, TooLarge };
  Status status = Status::Ok;
  std::string bytes;
  std::string error;  // readable reason when status is not Ok
};

class LocaleFileReader {
 public:
  virtual ~LocaleFileReader() = default;
  virtual bool exists(const std::string& path) = 0;
  // Reads the whole file, refusing more than maxBytes. onDone runs exactly once, later,
  // on the main thread, never from inside this call.
  virtual void readAsync(const std::string& path, std::size_t maxBytes,
                         std::function<void(FileReadResult)> onDone) = 0;
};

}  // namespace spider::locale
