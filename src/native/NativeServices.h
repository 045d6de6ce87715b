// SPDX-License-Identifier: MIT
// The set of native services the app talks to, and the desktop set of stand-ins. A phone
// port builds the same set from its own bridges.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "native/AdService.h"
#include "native/AnalyticsServices.h"
#include "native/DesktopDevice.h"
#include "native/DesktopOSVersion.h"
#include "native/DesktopPush.h"
#include "native/DesktopSharing.h"
#include "native/DeviceServices.h"
#include "native/Post.h"
#include "native/RatingService.h"
#include "native/SharingService.h"

namespace spider::native {

struct NativeServices {
  std::unique_ptr<AdService> ads;
  std::unique_ptr<ShareService> share;
  std::unique_ptr<SocialService> social;
  std::unique_ptr<RatingService> rating;
  std::unique_ptr<AnalyticsService> analytics;
  std::unique_ptr<SessionAnalyticsService> sessions;
  std::unique_ptr<AttributionService> attribution;
  std::unique_ptr<PushService> push;
  std::unique_ptr<OSVersionService> osVersion;
  std::unique_ptr<UrlOpener> urls;
};

// What the desktop offers the stand-ins. Empty functions mean "not available here".
struct DesktopEnvironment {
  Post post;                             // required: answers arrive through it
  // Like post, and runs while the app is stopped too (a covering ad closes then); post
  // when empty.
  Post postWhileStopped;
  // Runs a task after a delay in milliseconds (banner refresh); empty: never.
  std::function<void(double ms, Task task)> later;
  std::function<double()> nowMs;         // main clock in milliseconds
  std::function<double()> wallClockDays; // wall clock in days
  Clipboard clipboard;
  DesktopUrlOpener::Launcher browser;
  bool simulatedIOS = false;
  // The simulated device is a phone (it has an SMS composer).
  bool simulatedPhone = false;
  // Where the analytics and attribution stand-ins keep their hits; none when empty.
  std::string dataDir;
};

NativeServices makeDesktopServices(const DesktopEnvironment& environment);

}  // namespace spider::native
