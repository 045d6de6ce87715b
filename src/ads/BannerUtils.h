// SPDX-License-Identifier: MIT
// The standard banner sizes on the stage: density-independent units to device pixels
// (size x density / 160), then to stage units (pixels / full-screen pixels x stage
// extent). Each converted value is worked out on first use and kept.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/Geometry.h"

namespace spider::ads {

struct ScreenMetrics {
  double density = 160;  // dots per inch
  double screenWidthPx = 960, screenHeightPx = 640;
  double stageWidth = 960, stageHeight = 640;
};

class BannerUtils {
 public:
  static constexpr double BASE_DENSITY = 160;

  explicit BannerUtils(ScreenMetrics metrics) : _m(metrics) {}

  std::int32_t getBannerWidth() { return cut(width(_banner, 320)); }
  std::int32_t getBannerHeight() { return cut(height(_bannerH, 50)); }
  std::int32_t getIabBannerWidth() { return cut(width(_iab, 468)); }
  std::int32_t getIabBannerHeight() { return cut(height(_iabH, 60)); }
  std::int32_t getIabLeaderboardWidth() { return cut(width(_leaderboard, 728)); }
  std::int32_t getIabLeaderboardHeight() { return cut(height(_leaderboardH, 90)); }
  // "iabLeaderboard" when it is narrower than the stage, else "iabBanner" when that is,
  // else "banner".
  std::string resolveBannerSize();
  // The resolved size as a rectangle at the origin.
  engine::Rect getCurrentBannerSize();

  // Stage units of a length in density-independent units, across and down.
  double stageX(double dp) const { return dp * _m.density / BASE_DENSITY / _m.screenWidthPx * _m.stageWidth; }
  double stageY(double dp) const { return dp * _m.density / BASE_DENSITY / _m.screenHeightPx * _m.stageHeight; }

 private:
  static std::int32_t cut(double v) { return static_cast<std::int32_t>(v); }
  double width(std::optional<double>& kept, double dp) {
    if (!kept) kept = stageX(dp);
    return *kept;
  }
  double height(std::optional<double>& kept, double dp) {
    if (!kept) kept = stageY(dp);
    return *kept;
  }

  ScreenMetrics _m;
  std::optional<double> _banner, _bannerH, _iab, _iabH, _leaderboard, _leaderboardH;
};

}  // namespace spider::ads
