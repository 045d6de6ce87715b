// SPDX-License-Identifier: MIT
// Registers the device for push notifications, once, after the first screen is shown.
// Where the device has no push service, or it is not supported, it does nothing more.
// Tokens, refusals and pushes are only traced (without their contents); the app
// schedules no local notifications of its own.
#pragma once

#include "native/DeviceServices.h"

namespace spider::services {

class PushWooshController {
 public:
  // No service (null) is the same as an unsupported one.
  explicit PushWooshController(native::PushService* service) : _service(service) {}

  // Later calls do nothing.
  void initialize();
  bool initializeCalled() const { return _initializeCalled; }
  // Whether it asked the service to register.
  bool registering() const { return _registering; }

 private:
  native::PushService* _service;
  bool _initializeCalled = false;
  bool _registering = false;
};

}  // namespace spider::services
