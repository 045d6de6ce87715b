// SPDX-License-Identifier: MIT
#include "base/Trace.h"

#include <cstdio>
#include <utility>

namespace spider {
namespace {
// The one process-wide sink: everything runs on one thread, so no lock.
TraceSink& sink() {
  static TraceSink s;
  return s;
}
}  // namespace

void trace(std::string_view line) {
  if (sink()) {
    sink()(line);
    return;
  }
  std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

TraceSink setTraceSink(TraceSink next) { return std::exchange(sink(), std::move(next)); }

TraceCapture::TraceCapture()
    : _previous(setTraceSink([this](std::string_view line) {
        _text.append(line);
        _text.push_back('\n');
      })) {}

TraceCapture::~TraceCapture() { setTraceSink(std::move(_previous)); }

}  // namespace spider
