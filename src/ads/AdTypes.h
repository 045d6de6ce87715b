// SPDX-License-Identifier: MIT
// The text constants of the ad configuration and the native ad service, with the checks
// the configuration's values go through.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace spider::ads {

struct BannerType {
  static constexpr const char* MENU = "MENU";
  static constexpr const char* IN_GAME_SINGLEPLAYER = "INGAME_SP";
  static constexpr const char* IN_GAME_MULTIPLAYER = "INGAME_MP";
  // Seconds between refreshes: at least 1.
  static std::int32_t validateBannerValue(std::int32_t value) { return value < 1 ? 1 : value; }
};

struct FullbannerType {
  static constexpr const char* TIME_IN_SECONDS = "TIME_IN_SECONDS";
  static constexpr const char* TOTAL_ITERATIONS = "TOTAL_ITERATIONS";
  // Upper-cased; anything but the two types (a missing value too) is TIME_IN_SECONDS.
  static std::string validateIntertitialType(const std::optional<std::string>& value);
  static std::int32_t validateIntertitialValue(std::int32_t value) { return value < 1 ? 1 : value; }
};

struct FullbannerSize {
  static constexpr const char* INTERSTITIAL = "INTERSTITIAL";
  static constexpr const char* SIZE_300x250 = "SIZE_300_x_250";
  static constexpr const char* SIZE_300x250_STRETCHED = "SIZE_300_x_250_STRETCHED";
  // Exactly one of the three (case matters), else the stretched size.
  static std::string validate(const std::optional<std::string>& value);
};

struct BannerNetwork {
  static constexpr const char* ADX = "ADX";
  static constexpr const char* ADMOB = "ADMOB";
  static constexpr const char* FACEBOOK = "FACEBOOK";
  static constexpr const char* ADSENSE = "ADSENSE";
  // Only the networks the native service serves: ADX and ADMOB.
  static bool isValid(const std::string& network) { return network == ADX || network == ADMOB; }
};

struct BannerPosition {
  static constexpr const char* TOP_LEFT = "topLeft";
  static constexpr const char* TOP_CENTER = "topCenter";
  static constexpr const char* TOP_RIGHT = "topRight";
  static constexpr const char* MIDDLE_LEFT = "middleLeft";
  static constexpr const char* MIDDLE_CENTER = "middleCenter";
  static constexpr const char* MIDDLE_RIGHT = "middleRight";
  static constexpr const char* BOTTOM_LEFT = "bottomLeft";
  static constexpr const char* BOTTOM_CENTER = "bottomCenter";
  static constexpr const char* BOTTOM_RIGHT = "bottomRight";
};

struct AdSize {
  static constexpr const char* BANNER = "banner";
  static constexpr const char* IAB_BANNER = "iabBanner";
  static constexpr const char* IAB_LEADERBOARD = "iabLeaderboard";
  static constexpr const char* IAB_MRECT = "iabMrect";
  static constexpr const char* SMART_BANNER_PORTRAIT = "smartBannerPortrait";
  static constexpr const char* SMART_BANNER_LANDSCAPE = "smartBannerLandscape";
};

}  // namespace spider::ads
