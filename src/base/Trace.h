// SPDX-License-Identifier: MIT
// Plain diagnostic trace lines ("game table view mediator: view added"), shared by every
// subsystem. Lines go to stderr unless a sink is set (tests, the automation `log` command).
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace spider {

using TraceSink = std::function<void(std::string_view line)>;

// Writes one trace line, control characters escaped (base/Printable.h).
void trace(std::string_view line);

// Replaces where lines go; an empty sink restores stderr. Returns the previous sink.
TraceSink setTraceSink(TraceSink sink);

// Collects lines while alive and restores the previous sink after (tests).
class TraceCapture {
 public:
  TraceCapture();
  ~TraceCapture();
  TraceCapture(const TraceCapture&) = delete;
  TraceCapture& operator=(const TraceCapture&) = delete;

  const std::string& text() const { return _text; }
  bool contains(std::string_view part) const { return _text.find(part) != std::string::npos; }
  void clear() { _text.clear(); }

 private:
  TraceSink _previous;
  std::string _text;
};

}  // namespace spider
