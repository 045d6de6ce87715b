// SPDX-License-Identifier: MIT
// Builds the desktop set of native stand-ins.
#include "native/NativeServices.h"

#include "native/DesktopAdService.h"
#include "native/DesktopAnalytics.h"
#include "native/DesktopRating.h"

namespace spider::native {

// Fills one set of services from the environment's callbacks and flags, handing it to the caller,
// who owns it; construction order matters where one service borrows another.
NativeServices makeDesktopServices(const DesktopEnvironment& env) {
  NativeServices services;
  auto ads = std::make_unique<DesktopAdService>(env.postWhileStopped ? env.postWhileStopped : env.post, env.nowMs);
  ads->setScheduler(env.later);
  services.ads = std::move(ads);
  services.urls = std::make_unique<DesktopUrlOpener>(env.browser);
  services.share = std::make_unique<DesktopShareService>(env.post, env.clipboard, env.simulatedPhone);
  // Borrows the opener as a raw pointer, so urls must be built first and outlive its use here;
  // moving the set keeps the pointer valid because the opener itself stays put.
  services.social = std::make_unique<DesktopSocialService>(env.post, services.urls.get());
  services.rating = std::make_unique<DesktopRatingService>(env.wallClockDays);
  // Analytics and attribution keep their hits in one file.
  auto hits = std::make_shared<HitFile>(env.dataDir);
  // Both services need the same HitFile: it counts its size from its own writes, so two objects on
  // one path would miss each other's lines and rotate late.
  services.analytics = std::make_unique<DesktopAnalyticsService>(hits);
  services.sessions = std::make_unique<DesktopSessionService>();
  services.attribution = std::make_unique<DesktopAttributionService>(hits);
  services.push = std::make_unique<DesktopPushService>(env.post);
  services.osVersion = std::make_unique<DesktopOSVersion>(env.simulatedIOS);
  return services;
}

}  // namespace spider::native
