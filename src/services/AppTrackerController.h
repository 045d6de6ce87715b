// SPDX-License-Identifier: MIT
// Reports the install and each session to the install-attribution service. On iOS the
// device's advertising identifier goes along, when there is one. Errors are traced as
// "[APP TRACKER] Error ..." with the tracker id, never the key, and swallowed.
#pragma once

#include <string>

#include "native/AnalyticsServices.h"

namespace spider::services {

class AppTrackerController {
 public:
  static constexpr const char* ERROR_PREFIX = "[APP TRACKER] Error ";

  // No service (null) is the same as one that refuses.
  AppTrackerController(native::AttributionService* service, bool isIOS) : _service(service), _ios(isIOS) {}

  // Once, at start-up, right after analytics.
  void init(const std::string& trackerId, const std::string& trackerKey);
  bool initialized() const { return _initialized; }

 private:
  void error(const std::string& what, const std::string& trackerId, const std::string& trackerKey) const;

  native::AttributionService* _service;
  bool _ios;
  bool _initialized = false;
};

}  // namespace spider::services
