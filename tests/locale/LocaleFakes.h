// SPDX-License-Identifier: MIT
// A virtual-time scheduler and a file reader whose reads arrive only when the test says so.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "locale/LocaleServices.h"

namespace spider::locale::testing {

class FakeScheduler : public LocaleScheduler {
 public:
  Handle callLater(double seconds, std::function<void()> fn) override {
    const Handle h = ++_next;
    _calls[h] = Call{_now + seconds, std::move(fn)};
    return h;
  }
  void cancel(Handle handle) override { _calls.erase(handle); }

  // Runs every call due within the next `seconds`, in time order.
  void advance(double seconds) {
    const double end = _now + seconds;
    while (true) {
      auto due = _calls.end();
      for (auto it = _calls.begin(); it != _calls.end(); ++it) {
        if (it->second.at <= end + 1e-12 && (due == _calls.end() || it->second.at < due->second.at)) due = it;
      }
      if (due == _calls.end()) break;
      _now = due->second.at;
      auto fn = std::move(due->second.fn);
      _calls.erase(due);
      fn();
    }
    _now = end;
  }
  std::size_t pending() const { return _calls.size(); }
  std::optional<double> nextDelay() const {
    std::optional<double> best;
    for (const auto& [h, c] : _calls) {
      if (!best || c.at - _now < *best) best = c.at - _now;
    }
    return best;
  }

 private:
  struct Call {
    double at;
    std::function<void()> fn;
  };
  Handle _next = 0;
  double _now = 0;
  std::map<Handle, Call> _calls;
};

// Files come from disk or from memory; a read completes only on deliver().
class FakeFileReader : public LocaleFileReader {
 public:
  void put(const std::string& path, std::string bytes) { _memory[path] = std::move(bytes); }
  // Makes the next read of path end with this result instead of the file's bytes.
  void failWith(const std::string& path, FileReadResult result) { _failures[path] = std::move(result); }

  bool exists(const std::string& path) override {
    return _memory.count(path) != 0 || _failures.count(path) != 0 || std::filesystem::is_regular_file(path);
  }
  void readAsync(const std::string& path, std::size_t maxBytes,
                 std::function<void(FileReadResult)> onDone) override {
    ++reads;
    _pending.push_back(Pending{path, maxBytes, std::move(onDone)});
  }

  // Completes every read started so far; returns how many.
  std::size_t deliver() {
    auto batch = std::move(_pending);
    _pending.clear();
    for (auto& p : batch) p.onDone(resultFor(p.path, p.maxBytes));
    return batch.size();
  }
  std::size_t inFlight() const { return _pending.size(); }
  std::size_t reads = 0;

 private:
  struct Pending {
    std::string path;
    std::size_t maxBytes;
    std::function<void(FileReadResult)> onDone;
  };
  FileReadResult resultFor(const std::string& path, std::size_t maxBytes) {
    if (auto f = _failures.find(path); f != _failures.end()) return f->second;
    FileReadResult r;
    if (auto m = _memory.find(path); m != _memory.end()) {
      r.bytes = m->second;
    } else {
      std::ifstream in(path, std::ios::binary);
      r.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (r.bytes.size() > maxBytes) {
      r = FileReadResult{FileReadResult::Status::TooLarge, {}, "file larger than " + std::to_string(maxBytes) + " bytes"};
    }
    return r;
  }
  std::map<std::string, std::string> _memory;
  std::map<std::string, FileReadResult> _failures;
  std::vector<Pending> _pending;
};

}  // namespace spider::locale::testing
