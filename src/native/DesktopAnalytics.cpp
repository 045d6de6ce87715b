// SPDX-License-Identifier: MIT
// Desktop stand-ins for analytics, sessions and attribution. Identifiers and keys are
// never written to the log, only whether they were given.
#include "native/DesktopAnalytics.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "base/Trace.h"

namespace spider::native {
namespace {

const char* given(const std::string& value) { return value.empty() ? "empty" : "set"; }

HitFile::Json orNull(const std::optional<std::string>& text) { return text ? HitFile::Json(*text) : HitFile::Json(); }

}  // namespace

bool DesktopAnalyticsService::openTracker(const std::string& propertyId) {
  _property = isSupported() ? propertyId : "";
  if (!hasTracker()) {
    trace(std::string("analytics stand-in: tracker not opened: ") +
          (isSupported() ? "no property id" : "no data directory to keep hits in"));
    return false;
  }
  trace("analytics stand-in: tracker opened; hits are kept in " + _file->path() + ", nothing is sent");
  return true;
}

void DesktopAnalyticsService::hit(const std::string& kind, const HitFile::Json& name, const HitFile::Json& value,
                                  const HitFile::Json& label, HitFile::Json extra) {
  if (!hasTracker()) {
    trace("analytics stand-in: " + kind + " dropped: no tracker");
    return;
  }
  extra["app"] = _appName;
  extra["version"] = _appVersion;
  _file->append(_property, kind, name, value, label, extra);
}

void DesktopAnalyticsService::screenView(const std::string& screen) { hit("screenview", screen, nullptr, nullptr); }

void DesktopAnalyticsService::event(const std::string& category, const std::string& action, std::optional<double> value,
                                    std::optional<std::string> label) {
  hit("event", action, value ? HitFile::Json(*value) : HitFile::Json(), orNull(label), {{"category", category}});
}

void DesktopAnalyticsService::timing(const std::string& type, unsigned time, std::optional<std::string> name,
                                     std::optional<std::string> label) {
  hit("timing", orNull(name), time, orNull(label), {{"category", type}});
}

void DesktopAnalyticsService::exception(const std::string& description, bool fatal) {
  hit("exception", description, nullptr, nullptr, {{"fatal", fatal}});
}

void DesktopSessionService::startSession(const std::string& key) {
  if (key.empty()) {
    _active = false;
    trace("session stand-in: session not started: no key");
    return;
  }
  _active = true;
  ++_started;
  trace("session stand-in: session started (kept locally, not sent)");
}

void DesktopSessionService::endSession() {
  trace(std::string("session stand-in: ") + (_active ? "session ended" : "end asked with no session"));
  _active = false;
}

bool DesktopAttributionService::init(const std::string& trackerId, const std::string& trackerKey) {
  // The key is only looked at: nothing here keeps, logs or writes it.
  const bool place = _file && _file->hasDirectory();
  _ready = place && !trackerId.empty() && !trackerKey.empty();
  _trackerId = _ready ? trackerId : "";
  trace(std::string("attribution stand-in: init with id ") + given(trackerId) + ", key " + given(trackerKey) +
        (_ready  ? "; the install and sessions are kept in " + _file->path() + ", nothing is sent"
         : place ? ": refused"
                 : ": refused, no data directory to keep them in"));
  return _ready;
}

void DesktopAttributionService::setAdvertisingId(const std::string& id, bool trackingAllowed) {
  _trackingAllowed = trackingAllowed && !id.empty();
  trace(std::string("attribution stand-in: advertising id ") + given(id));
}

DesktopAttributionService::Install DesktopAttributionService::recordInstall() {
  namespace fs = std::filesystem;
  const fs::path marker = fs::path(_file->directory()) / INSTALL_FILE;
  std::error_code ec;
  if (fs::exists(marker, ec)) return Install::Known;
  // Written whole or not at all: a half marker would count the next start as an install.
  // Not synced: an fsync here held the first start for most of a second on a busy disk,
  // and a marker lost to a power cut only reports the install once more.
  using namespace std::chrono;
  const double now = duration<double>(system_clock::now().time_since_epoch()).count();
  const std::string text = "{\"installed\": \"" + HitFile::isoTime(now) + "\"}\n";
  const fs::path temp = marker.string() + ".tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  bool ok = fd >= 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  if (fd >= 0) ::close(fd);
  ok = ok && std::rename(temp.c_str(), marker.c_str()) == 0;
  if (!ok) fs::remove(temp, ec);
  return ok ? Install::Recorded : Install::Failed;
}

void DesktopAttributionService::measureSession() {
  if (!_ready) {
    trace("attribution stand-in: session not measured: not initialised");
    return;
  }
  const HitFile::Json extra = {{"trackingAllowed", _trackingAllowed}};
  const Install install = recordInstall();
  if (install == Install::Recorded) _file->append(_trackerId, "install", nullptr, nullptr, nullptr, extra);
  const bool kept = _file->append(_trackerId, "session", nullptr, nullptr, nullptr, extra);
  // Where nothing can be written the hit file has said so once already.
  if (install == Install::Failed && kept)
    trace(
        "attribution stand-in: the install could not be remembered in the data directory; it is reported on a "
        "later start");
  if (kept) trace("attribution stand-in: session kept locally, not sent");
}

}  // namespace spider::native
