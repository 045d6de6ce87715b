// SPDX-License-Identifier: MIT
// The analytics wrapper.
#include "services/AnalyticsController.h"

#include <optional>

#include "base/Trace.h"
#include "services/ServiceCall.h"

namespace spider::services {
namespace {

// Forwards the game's reports to the analytics service once init() has found it supported and
// opened a tracker. Until both hold, ready() is false and the reporting methods return without a
// trace or an error. Calls to the service go through serviceCall() or serviceValue(), the latter
// with false as its fallback. Optional texts pass through given(), which turns an empty string
// into no value at all.
std::optional<std::string> given(const std::string& text) {
  return text.empty() ? std::nullopt : std::optional<std::string>(text);
}

}  // namespace

void AnalyticsController::init(const std::string& analyticsCode, const std::string& gameName,
                               const std::string& version) {
  // A null service ends the test before isSupported() is called.
  const bool serviceSupported =
      _service && serviceValue("analytics: support check", false, [&] { return _service->isSupported(); });
  _supported = serviceSupported && !analyticsCode.empty();
  if (!_supported) {
    // When the service is unsupported and the id is missing too, only the first reason is traced.
    trace(std::string("analytics: off (") +
          (!serviceSupported ? "the analytics service is not supported here" : "no property id configured") + ")");
    return;
  }
  _tracker =
      serviceValue("analytics: opening the tracker", false, [&] { return _service->openTracker(analyticsCode); });
  if (!_tracker) {
    trace("analytics: off (the tracker could not be opened)");
    return;
  }
  // Name and version are set before the first screen view goes out.
  serviceCall("analytics: setting the app name", [&] { _service->setAppName(gameName); });
  serviceCall("analytics: setting the app version", [&] { _service->setAppVersion(version); });
  // This passes the ready() check only because both flags are already set.
  screenTracker(INIT_SCREEN);
}

void AnalyticsController::screenTracker(const std::string& screen) {
  if (!ready()) return;
  serviceCall("analytics: screen view \"" + screen + "\"", [&] { _service->screenView(screen); });
}

void AnalyticsController::eventTracker(const std::string& action, const std::string& category, double value,
                                       const std::string& label) {
  if (!ready()) return;
  // An explicit 0 can't be told from an omitted value, so neither is sent, while 0.5 or -1 is.
  std::optional<double> sent = value != 0 ? std::optional<double>(value) : std::nullopt;
  serviceCall("analytics: event \"" + category + "/" + action + "\"",
              [&] { _service->event(category, action, sent, given(label)); });
}

void AnalyticsController::timingTracker(const std::string& type, std::uint32_t time, const std::string& name,
                                        const std::string& label) {
  if (!ready()) return;
  serviceCall("analytics: timing \"" + type + "\"", [&] { _service->timing(type, time, given(name), given(label)); });
}

std::string AnalyticsController::bugDescription(const std::string& title, const std::string& description) {
  std::string upper = title;
  // Only the letters a to z change; other bytes, such as those of accented UTF-8 letters, stay as
  // they are. "Load error" becomes "LOAD ERROR".
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return upper + " - " + description;
}

void AnalyticsController::bugTracker(const std::string& title, const std::string& description, bool critical) {
  if (!ready()) return;
  const std::string text = bugDescription(title, description);
  serviceCall("analytics: exception", [&] { _service->exception(text, critical); });
}

}  // namespace spider::services
