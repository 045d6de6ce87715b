// SPDX-License-Identifier: MIT
// The desktop push stand-in.
#include "native/DesktopPush.h"

#include "base/Trace.h"

namespace spider::native {

// Logs push calls and answers a registration with a refusal, delivered through the post function
// rather than inside registerForPush().
void DesktopPushService::onDeviceReady() { trace("push stand-in: device ready noted"); }

void DesktopPushService::registerForPush() {
  trace(std::string("push stand-in: registration refused: ") + NO_SERVICE);
  if (!_post) return;
  // The listener is looked up when the callback runs, so one set after registering is still told;
  // the service must live until then.
  _post([this] {
    if (_listener.onRefused) _listener.onRefused(NO_SERVICE);
  });
}

void DesktopPushService::clearLocalNotifications() {
  trace("push stand-in: no local notifications to clear (none are kept here)");
}

}  // namespace spider::native
