// SPDX-License-Identifier: MIT
#include "locale/EngineLocaleServices.h"

#include <filesystem>
#include <utility>

namespace spider::locale {

// Thin adapters pass the locale manager's delayed calls to a juggler and its file reads to the
// engine, and turn the engine's read result into the locale's own type.
LocaleScheduler::Handle JugglerScheduler::callLater(double seconds, std::function<void()> fn) {
  return _juggler.delayedCall(seconds, std::move(fn));
}

void JugglerScheduler::cancel(Handle handle) { _juggler.remove(handle); }

bool EngineFileReader::exists(const std::string& path) {
  std::error_code ec;
  // With an error_code the test reports trouble without throwing: a directory, or a path that
  // cannot be examined, counts as missing.
  return std::filesystem::is_regular_file(path, ec);
}

void EngineFileReader::readAsync(const std::string& path, std::size_t maxBytes,
                                 std::function<void(FileReadResult)> onDone) {
  _engine.readFileAsync(path, maxBytes, [onDone = std::move(onDone)](const engine::FileReadResult& r) {
    FileReadResult out;
    out.error = r.error;
    // FileReadResult starts out as Ok, so every other engine status has to be mapped here. Only Ok
    // passes on bytes.
    switch (r.status) {
      case engine::FileReadStatus::Ok:
        out.status = FileReadResult::Status::Ok;
        out.bytes = r.data;
        break;
      // Gone between the look-up and the read: it could not be opened.
      case engine::FileReadStatus::NotFound:
        out.status = FileReadResult::Status::OpenFailed;
        break;
      case engine::FileReadStatus::TooLarge:
        out.status = FileReadResult::Status::TooLarge;
        break;
      case engine::FileReadStatus::Failed:
        out.status = FileReadResult::Status::ReadFailed;
        break;
    }
    onDone(std::move(out));
  });
}

}  // namespace spider::locale
