// SPDX-License-Identifier: MIT
// The ad objects' native calls.
#include "ads/SmartAds.h"

#include "ads/VozadUdi.h"
#include "base/Trace.h"

namespace spider::ads {

using native::AdArg;

// Two base classes hold the behaviour, PlacedAd for the banner and the medium rectangle and
// FullscreenAdBase for the other two, and the table of call names given to the constructor tells
// the kinds apart. Every operation ends in VozadUdi::call(), which drops it when the native
// service is not open. Only the enabled flag and the banner's scale are remembered on this side.
const PlacedCalls SmartBanner::CALLS = {"destroyBanner", "setAdUnitsForBanner", "refreshBanner",
                                        "setPosition",   "setOffset",           "setBannerEnabled"};
const PlacedCalls MediumRectAd::CALLS = {"destroyMediumRect",        "setAdUnitsForMediumRect", "refreshMediumRect",
                                         "setPositionForMediumRect", "setOffsetForMediumRect",  "setMediumRectEnabled"};

// Asks the service to destroy its ad; the object itself keeps its place in VozadUdi's list, where
// the index serves to route statuses.
void PlacedAd::destroy() { _facade.call(_calls.destroy, {identifier()}); }
void PlacedAd::setAdUnits(const AdUnits& adUnits) { _facade.call(_calls.setAdUnits, {identifier(), adUnits}); }
void PlacedAd::refresh() { _facade.call(_calls.refresh, {identifier()}); }
void PlacedAd::setPosition(const std::string& position) { _facade.call(_calls.setPosition, {identifier(), position}); }
void PlacedAd::setOffset(std::int32_t h, std::int32_t v) { _facade.call(_calls.setOffset, {identifier(), h, v}); }
void PlacedAd::setEnabled(bool enabled) {
  // enabled() therefore reports the last value set here, not an answer from the service.
  _enabled = enabled;
  _facade.call(_calls.setEnabled, {identifier(), enabled});
}

void SmartBanner::setScale2x(bool scale2x) {
  if (!_facade.isIOS()) {
    trace("scale2x is only supported on iOS");
    return;
  }
  _scale2x = scale2x;
  // The flag travels as a factor: true sends 2.0 and false sends 1.0.
  _facade.call("scaleBanner", {identifier(), scale2x ? 2.0 : 1.0});
}

// Filled by position in the field order of FullscreenCalls. All fields have the same type, so two
// swapped names would still compile and send the wrong call.
const FullscreenCalls SmartInterstitial::CALLS = {
    "destroyInterstitial",   "setAdUnitsForInterstitial", "registerEventAndTryToShow", "showInterstitial",
    "setExhibitionInterval", "setExhibitionEventCount",   "pauseInterstitial",         "resumeInterstitial"};
const FullscreenCalls SmartFullscreenAd::CALLS = {"destroyFullscreenAd",
                                                  "setAdUnitsForFullscreenAd",
                                                  "registerEventAndTryToShowFullscreenAd",
                                                  "showFullscreenAd",
                                                  "setExhibitionIntervalForFullscreenAd",
                                                  "setExhibitionEventCountForFullscreenAd",
                                                  "pauseFullscreenAd",
                                                  "resumeFullscreenAd"};

// Covers the operations whose sole argument is the identifier.
void FullscreenAdBase::plain(const char* name) { _facade.call(name, {identifier()}); }
void FullscreenAdBase::registerEventAndTryToShow() { plain(_calls.registerEvent); }
void FullscreenAdBase::setExhibitionInterval(std::int32_t interval) {
  _facade.call(_calls.setInterval, {identifier(), interval});
}
void FullscreenAdBase::setExhibitionEventCount(std::int32_t count) {
  _facade.call(_calls.setEventCount, {identifier(), count});
}
void FullscreenAdBase::show() { plain(_calls.show); }
void FullscreenAdBase::pause() { plain(_calls.pause); }
void FullscreenAdBase::resume() { plain(_calls.resume); }
void FullscreenAdBase::destroy() {
  // The text is the same for both full-screen kinds.
  trace("SmartInterstitial class - Destroy smart interstitial");
  plain(_calls.destroy);
}
void FullscreenAdBase::setAdUnits(const AdUnits& adUnits) { _facade.call(_calls.setAdUnits, {identifier(), adUnits}); }

}  // namespace spider::ads
