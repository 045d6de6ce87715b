// SPDX-License-Identifier: MIT
// Puts analytics, attribution, push and the OS version into the app: the analytics and
// attribution controllers (started by the entry class before the wiring) are lent to
// the container, and the screen-view listener, the push controller and the OS version
// are held there. The entry class starts push through the container's
// PushWooshController after the first screen.
#pragma once

#include <string>

#include "native/AnalyticsServices.h"
#include "native/DeviceServices.h"
#include "services/AnalyticsController.h"
#include "services/AppTrackerController.h"
#include "shell/ShellContext.h"

namespace spider::services {

struct ServicesContext : shell::ShellContext {
  ServicesContext(const shell::ShellContext& shell, AnalyticsController& analytics, AppTrackerController& appTracker)
      : shell::ShellContext(shell), analytics(analytics), appTracker(appTracker) {}

  AnalyticsController& analytics;
  AppTrackerController& appTracker;
  // The native services; none when null.
  native::PushService* push = nullptr;
  native::OSVersionService* osVersion = nullptr;
  // The device maker's name (contains "iOS" on iOS).
  std::string manufacturer;
};

// Call once, before the first navigation. The context must outlive the container's
// instances.
void wireServices(ServicesContext& context);

}  // namespace spider::services
