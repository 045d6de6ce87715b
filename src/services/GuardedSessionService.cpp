// SPDX-License-Identifier: MIT
// Wrapped session calls.
#include "services/GuardedSessionService.h"

#include "services/ServiceCall.h"

namespace spider::services {

// Passes session calls on to another service of the same interface, each inside the tracing
// wrapper. Without a service, starting and ending do nothing and sessionActive() answers false,
// which is also its answer when the call fails.
void GuardedSessionService::startSession(const std::string& key) {
  if (_service) serviceCall("sessions: starting a session", [&] { _service->startSession(key); });
}

void GuardedSessionService::endSession() {
  if (_service) serviceCall("sessions: ending the session", [this] { _service->endSession(); });
}

bool GuardedSessionService::sessionActive() const {
  return _service && serviceValue("sessions: asking for the session", false, [this] { return _service->sessionActive(); });
}

}  // namespace spider::services
