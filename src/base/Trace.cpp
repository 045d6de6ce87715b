// SPDX-License-Identifier: MIT
#include "base/Trace.h"

#include "base/Printable.h"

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

void trace(std::string_view text) {
  // Lines quote outside text (keys, paths, fields): none of it may start a line.
  std::string escaped;
  std::string_view line = text;
  if (hasControlCharacters(text)) line = escaped = printable(text);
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
