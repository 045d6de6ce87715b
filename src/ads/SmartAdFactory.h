// SPDX-License-Identifier: MIT
// Chooses the kind of full-screen ad by its configured size: an interstitial, or a
// full-screen ad stretched or not; any other size gives none.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "ads/SmartAds.h"

namespace spider::ads {

class SmartAdFactory {
 public:
  static IFullscreenAd* createEventFullBanner(VozadUdi& facade, const AdUnits& tags, std::int32_t numEventsToTrigger,
                                              const std::optional<std::string>& size, const std::string& identifier);
  static IFullscreenAd* createTimeFullBanner(VozadUdi& facade, const AdUnits& tags, std::int32_t timeInMiliseconds,
                                             const std::optional<std::string>& size, const std::string& identifier);
  static IFullscreenAd* createFullBanner(VozadUdi& facade, const AdUnits& tags, bool eventBased, std::int32_t value,
                                         const std::optional<std::string>& size, const std::string& identifier = "");
};

}  // namespace spider::ads
