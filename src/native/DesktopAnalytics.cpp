// SPDX-License-Identifier: MIT
// Desktop stand-ins for analytics, sessions and attribution. Identifiers and keys are
// never written to the log, only whether they were given.
#include "native/DesktopAnalytics.h"

#include "base/Trace.h"

namespace spider::native {
namespace {
const char* given(const std::string& value) { return value.empty() ? "empty" : "set"; }
}  // namespace

bool DesktopAnalyticsService::openTracker(const std::string& propertyId) {
  _tracker = !propertyId.empty();
  trace(std::string("analytics stand-in: tracker ") + (_tracker ? "opened" : "not opened: no property id"));
  return _tracker;
}

void DesktopAnalyticsService::screenView(const std::string& screen) {
  if (!_tracker) {
    trace("analytics stand-in: screen view " + screen + " dropped: no tracker");
    return;
  }
  _screens.push_back(screen);
  trace("analytics stand-in: screen view " + screen + " (kept locally, not sent)");
}

void DesktopAnalyticsService::event(const std::string& category, const std::string& action,
                                    std::optional<double> value, std::optional<std::string> label) {
  trace("analytics stand-in: event " + category + "/" + action + (value ? " with value" : "") +
        (label ? " label " + *label : "") + " (not sent)");
}

void DesktopAnalyticsService::timing(const std::string& type, unsigned time, std::optional<std::string> name,
                                     std::optional<std::string>) {
  trace("analytics stand-in: timing " + type + " " + std::to_string(time) + (name ? " " + *name : "") +
        " (not sent)");
}

void DesktopAnalyticsService::exception(const std::string& description, bool fatal) {
  trace("analytics stand-in: exception " + description + (fatal ? " (fatal)" : "") + " (not sent)");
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
  _ready = !trackerId.empty() && !trackerKey.empty();
  trace(std::string("attribution stand-in: init with id ") + given(trackerId) + ", key " + given(trackerKey) +
        (_ready ? "" : ": refused"));
  return _ready;
}

void DesktopAttributionService::setAdvertisingId(const std::string& id, bool) {
  trace(std::string("attribution stand-in: advertising id ") + given(id));
}

void DesktopAttributionService::measureSession() {
  if (!_ready) {
    trace("attribution stand-in: session not measured: not initialised");
    return;
  }
  ++_sessions;
  trace("attribution stand-in: session measured (kept locally, not sent)");
}

}  // namespace spider::native
