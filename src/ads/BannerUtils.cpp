// SPDX-License-Identifier: MIT
// Banner sizes on the stage.
#include "ads/BannerUtils.h"

#include "ads/AdTypes.h"

namespace spider::ads {

// At one stage unit per density-independent unit, a stage exactly 728 wide fails the strict
// leaderboard test and gets the 468-wide banner. The smallest size is returned without a test,
// even when 320 does not fit.
std::string BannerUtils::resolveBannerSize() {
  if (width(_leaderboard, 728) < _m.stageWidth) return AdSize::IAB_LEADERBOARD;
  if (width(_iab, 468) < _m.stageWidth) return AdSize::IAB_BANNER;
  return AdSize::BANNER;
}

engine::Rect BannerUtils::getCurrentBannerSize() {
  const std::string size = resolveBannerSize();
  if (size == AdSize::IAB_LEADERBOARD) return {0, 0, width(_leaderboard, 728), height(_leaderboardH, 90)};
  if (size == AdSize::IAB_BANNER) return {0, 0, width(_iab, 468), height(_iabH, 60)};
  return {0, 0, width(_banner, 320), height(_bannerH, 50)};
}

}  // namespace spider::ads
