// SPDX-License-Identifier: MIT
// The push wrapper.
#include "services/PushWooshController.h"

#include "base/Trace.h"
#include "services/ServiceCall.h"

namespace spider::services {

void PushWooshController::initialize() {
  if (_initializeCalled) return;
  _initializeCalled = true;
  if (!_service || !serviceValue("push: support check", false, [this] { return _service->isSupported(); })) {
    trace("push: no push service on this device; nothing registered");
    return;
  }
  native::PushListener listener;
  listener.onToken = [](const std::string&) { trace("push: registered, token received"); };
  listener.onRefused = [](const std::string& error) { trace("push: registration refused: " + error); };
  listener.onReceived = [](const std::string& payload) {
    trace("push: notification received (" + std::to_string(payload.size()) + " bytes)");
  };
  // Each step is tried on its own: one failing does not keep the others from running.
  serviceCall("push: listening", [&] { _service->setListener(std::move(listener)); });
  serviceCall("push: device ready", [this] { _service->onDeviceReady(); });
  _registering = serviceCall("push: registering", [this] { _service->registerForPush(); });
  serviceCall("push: clearing local notifications", [this] { _service->clearLocalNotifications(); });
}

}  // namespace spider::services
