// SPDX-License-Identifier: MIT
// The ad placement over the ad controller.
#include "ads/AdMobController.h"

#include <cmath>
#include <cstdint>

#include "ads/SmartAdController.h"

namespace spider::ads {

namespace {
// Cuts towards zero and clamps before the cast, because casting a double outside the integer's
// range is undefined: -12.9 gives -12 and 1e12 gives 2147483647. NaN and infinities are turned to
// 0 first, since fmin and fmax skip a NaN and would let it come out as the upper limit.
std::int32_t whole(double v) {
  if (!std::isfinite(v)) return 0;
  return static_cast<std::int32_t>(std::fmax(std::fmin(std::trunc(v), INT32_MAX), INT32_MIN));
}
}  // namespace

engine::Rect AdMobController::getAdSize() const { return _controller.getBannerSize(); }

void AdMobController::defineRemoveViews(const std::vector<engine::DisplayObject*>& objects) {
  _controller.setRemoveViews(objects);
}

void AdMobController::setRemoveViewsVisibility(bool visible) {
  if (visible) _controller.showRemoveViews();
  else _controller.hideRemoveViews();
}

void AdMobController::setAdVisibility(bool visibility) { _controller.setVisibility(visibility); }

void AdMobController::setAdPosition(double h, double v, const std::string& position) {
  _controller.setPosition(whole(h), whole(v), position);
}

void AdMobController::showAdEvent() { _controller.registerEventAndTryToShow(); }

void AdMobController::showFullscreenBanner(const std::string& type, bool isSingle) {
  // The comparison is exact, so "MATCH_START" in capitals matches neither branch. Within a branch
  // isSingle chooses between the SP and the MP call.
  if (type == MATCH_START) {
    if (isSingle) _controller.showStartMatchFullbannerSP();
    else _controller.showStartMatchFullbannerMP();
  } else if (type == MATCH_END) {
    if (isSingle) _controller.showEndMatchFullbannerSP();
    else _controller.showEndMatchFullbannerMP();
  }
}

}  // namespace spider::ads
