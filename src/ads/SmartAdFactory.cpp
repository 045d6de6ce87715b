// SPDX-License-Identifier: MIT
// The full-screen ad kinds by size.
#include "ads/SmartAdFactory.h"

#include "ads/AdTypes.h"
#include "ads/VozadUdi.h"

namespace spider::ads {

// Turns a configured size text into a call on the facade, which supplies every ad returned here.
// The general entry point first chooses between an event-counted and a timed trigger, then hands
// over to the matching method, and both methods test the size the same way. Nothing is kept
// between calls, and null means that no ad was created for that size.
IFullscreenAd* SmartAdFactory::createEventFullBanner(VozadUdi& facade, const AdUnits& tags, std::int32_t events,
                                                     const std::optional<std::string>& size,
                                                     const std::string& identifier) {
  if (!size) return nullptr;
  // The text must match exactly, including case; an unset or unknown size ends in null.
  if (*size == FullbannerSize::INTERSTITIAL) return facade.createEventBasedInterstitial(tags, events, identifier);
  if (*size == FullbannerSize::SIZE_300x250) return facade.createEventBasedFullscreenAd(tags, events, false, identifier);
  if (*size == FullbannerSize::SIZE_300x250_STRETCHED)
    return facade.createEventBasedFullscreenAd(tags, events, true, identifier);
  return nullptr;
}

IFullscreenAd* SmartAdFactory::createTimeFullBanner(VozadUdi& facade, const AdUnits& tags, std::int32_t ms,
                                                    const std::optional<std::string>& size,
                                                    const std::string& identifier) {
  if (!size) return nullptr;
  if (*size == FullbannerSize::INTERSTITIAL) return facade.createTimeBasedInterstitial(tags, ms, identifier);
  if (*size == FullbannerSize::SIZE_300x250) return facade.createTimeBasedFullscreenAd(tags, ms, false, identifier);
  if (*size == FullbannerSize::SIZE_300x250_STRETCHED) return facade.createTimeBasedFullscreenAd(tags, ms, true, identifier);
  return nullptr;
}

IFullscreenAd* SmartAdFactory::createFullBanner(VozadUdi& facade, const AdUnits& tags, bool eventBased,
                                                std::int32_t value, const std::optional<std::string>& size,
                                                const std::string& identifier) {
  // The unit of value depends on the flag: 30 means 30 events when eventBased is true, otherwise
  // 30 milliseconds, so a caller holding seconds must convert first.
  return eventBased ? createEventFullBanner(facade, tags, value, size, identifier)
                    : createTimeFullBanner(facade, tags, value, size, identifier);
}

}  // namespace spider::ads
