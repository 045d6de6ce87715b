// SPDX-License-Identifier: MIT
// Reports screen views, events, timings and errors to the device's analytics service.
// It counts as supported only when the service says so and a property id is given;
// every call into the service is wrapped, so a failing service never stops the game.
#pragma once

#include <cstdint>
#include <string>

#include "native/AnalyticsServices.h"

namespace spider::services {

class AnalyticsController {
 public:
  static constexpr const char* INIT_SCREEN = "init";

  // No service (null) is the same as an unsupported one.
  explicit AnalyticsController(native::AnalyticsService* service) : _service(service) {}

  // Opens the tracker for the property with the app's name and version and sends the
  // "init" screen view. Once, at start-up.
  void init(const std::string& analyticsCode, const std::string& gameName, const std::string& version);
  void screenTracker(const std::string& screen);
  // The value goes only when it is not 0, the label only when given.
  void eventTracker(const std::string& action, const std::string& category, double value = 0,
                    const std::string& label = "");
  void timingTracker(const std::string& type, std::uint32_t time, const std::string& name = "",
                     const std::string& label = "");
  // An exception "TITLE - description".
  void bugTracker(const std::string& title, const std::string& description, bool critical);

  bool isSupported() const { return _supported; }
  bool hasTracker() const { return _tracker; }

  static std::string bugDescription(const std::string& title, const std::string& description);

 private:
  bool ready() const { return _supported && _tracker; }

  native::AnalyticsService* _service;
  bool _supported = false;
  bool _tracker = false;
};

}  // namespace spider::services
