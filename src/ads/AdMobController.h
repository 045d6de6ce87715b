// SPDX-License-Identifier: MIT
// The game's one door to advertising: places the banner, shows and hides it, passes
// touches on towards the in-game full-screen ad, triggers the match-start and match-end
// interstitials, and names the views shown only beside a live banner. Navigation sees it
// as the two-call AdPlacement.
#pragma once

#include <string>
#include <vector>

#include "engine/DisplayObject.h"
#include "engine/Geometry.h"
#include "native/AdPlacement.h"

namespace spider::ads {

class SmartAdController;

class AdMobController : public native::AdPlacement {
 public:
  static constexpr const char* MATCH_START = "match_start";
  static constexpr const char* MATCH_END = "match_end";

  explicit AdMobController(SmartAdController& controller) : _controller(controller) {}

  // The banner's rectangle at the origin, in stage units.
  engine::Rect getAdSize() const;
  void defineRemoveViews(const std::vector<engine::DisplayObject*>& objects);
  void setRemoveViewsVisibility(bool visible) override;
  void setAdVisibility(bool visibility) override;
  // Offsets are stage pixels (cut to whole ones); an empty position keeps the current one.
  void setAdPosition(double horizontalOffset, double verticalOffset, const std::string& bannerPosition = "");
  // One touch towards the in-game full-screen ad.
  void showAdEvent();
  // "match_start" or "match_end"; any other type does nothing.
  void showFullscreenBanner(const std::string& bannerType, bool isSingle = true);
  // "promo_showed" and "promo_closed".
  void onPromoShowed() { setAdVisibility(false); }
  void onPromoClosed() { setAdVisibility(true); }

 private:
  SmartAdController& _controller;
};

}  // namespace spider::ads
