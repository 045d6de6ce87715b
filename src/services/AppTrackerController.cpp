// SPDX-License-Identifier: MIT
// The attribution wrapper.
#include "services/AppTrackerController.h"

#include <exception>
#include <optional>

#include "base/Trace.h"

namespace spider::services {

// Starts the attribution service and turns each way it can fail into one traced line, so no
// exception from it leaves init(). error() masks the key before tracing. Its check for an empty
// key is needed because find() matches an empty string everywhere and the replacing loop would not
// end.
void AppTrackerController::error(const std::string& what, const std::string& trackerId,
                                 const std::string& trackerKey) const {
  std::string text = what;
  // A service's message might quote what it was given: the key never reaches the log.
  if (!trackerKey.empty())
    for (std::size_t at = text.find(trackerKey); at != std::string::npos; at = text.find(trackerKey, at))
      text.replace(at, trackerKey.size(), "(key)");
  trace(ERROR_PREFIX + text + ", tracker id " + (trackerId.empty() ? "none" : trackerId));
}

void AppTrackerController::init(const std::string& trackerId, const std::string& trackerKey) {
  if (!_service) return error("no attribution service", trackerId, trackerKey);
  try {
    if (!_service->init(trackerId, trackerKey))
      return error(trackerId.empty() || trackerKey.empty() ? "not initialised: tracker id or key not configured"
                                                           : "not initialised: the service refused the id and key",
                   trackerId, trackerKey);
    // Set before the calls below, so initialized() stays true even if one of them throws and is
    // traced.
    _initialized = true;
    // The identifier is handed over before the session is measured, and skipped when the device
    // gives none.
    if (_ios)
      if (std::optional<std::string> id = _service->advertisingIdentifier()) _service->setAdvertisingId(*id, true);
    _service->measureSession();
  } catch (const std::exception& e) {
    error(e.what(), trackerId, trackerKey);
  } catch (...) {
    error("unknown failure", trackerId, trackerKey);
  }
}

}  // namespace spider::services
