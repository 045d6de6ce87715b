// SPDX-License-Identifier: MIT
// The ad objects' native calls.
#include "ads/SmartAds.h"

#include "ads/VozadUdi.h"
#include "base/Trace.h"

namespace spider::ads {

using native::AdArg;

void SmartBanner::destroy() { _facade.call("destroyBanner", {identifier()}); }
void SmartBanner::setAdUnits(const AdUnits& adUnits) { _facade.call("setAdUnitsForBanner", {identifier(), adUnits}); }
void SmartBanner::refresh() { _facade.call("refreshBanner", {identifier()}); }
void SmartBanner::setPosition(const std::string& position) { _facade.call("setPosition", {identifier(), position}); }
void SmartBanner::setOffset(std::int32_t h, std::int32_t v) { _facade.call("setOffset", {identifier(), h, v}); }
void SmartBanner::setEnabled(bool enabled) {
  _enabled = enabled;
  _facade.call("setBannerEnabled", {identifier(), enabled});
}
void SmartBanner::setScale2x(bool scale2x) {
  if (!_facade.isIOS()) {
    trace("scale2x is only supported on iOS");
    return;
  }
  _scale2x = scale2x;
  _facade.call("scaleBanner", {identifier(), scale2x ? 2.0 : 1.0});
}

void MediumRectAd::destroy() { _facade.call("destroyMediumRect", {identifier()}); }
void MediumRectAd::setAdUnits(const AdUnits& adUnits) {
  _facade.call("setAdUnitsForMediumRect", {identifier(), adUnits});
}
void MediumRectAd::refresh() { _facade.call("refreshMediumRect", {identifier()}); }
void MediumRectAd::setPosition(const std::string& position) {
  _facade.call("setPositionForMediumRect", {identifier(), position});
}
void MediumRectAd::setOffset(std::int32_t h, std::int32_t v) {
  _facade.call("setOffsetForMediumRect", {identifier(), h, v});
}
void MediumRectAd::setEnabled(bool enabled) {
  _enabled = enabled;
  _facade.call("setMediumRectEnabled", {identifier(), enabled});
}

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
  trace("SmartInterstitial class - Destroy smart interstitial");
  plain(_calls.destroy);
}
void FullscreenAdBase::setAdUnits(const AdUnits& adUnits) { _facade.call(_calls.setAdUnits, {identifier(), adUnits}); }

}  // namespace spider::ads
