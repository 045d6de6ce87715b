// SPDX-License-Identifier: MIT
// Application constants: fixed names, and settings (ids, keys, ad units, server hosts)
// that are build-time values, empty by default, overridable by a JSON settings file.
#pragma once

#include <array>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace spider::shell {

class Const {
 public:
  static constexpr const char* GAME_NAME = "DARUVIVUR_ARAREZ";
  static constexpr const char* APPLICATION = "DARUVIVUR_ARAREZ_ANDROID_PHONE";
  static constexpr const char* DISPLAY_NAME = "Spider Tarvenko";
  static constexpr const char* INVITE_AP_ALIAS = "DARUVIVURARAREZ";
  static constexpr const char* STORE_ID = "GOOGLE_PLAY";
  static constexpr std::size_t AD_TAG_COUNT = 4;

  // The values baked in at build time (all empty unless the build set them).
  static Const buildDefaults();

  // Settings. Their values are never written to the log.
  std::string FB_ID;            // the social network's numeric app id (15 digits)
  std::string ANALYTICS_CODE;   // analytics property id
  std::string MAT_TRACKER_ID;   // install-attribution advertiser id
  std::string MAT_TRACKER_KEY;  // install-attribution key
  std::string FLURRY_APP_KEY;   // the second analytics service's key
  std::array<std::string, AD_TAG_COUNT> bannerTags;
  std::array<std::string, AD_TAG_COUNT> fullbannerTags;
  // Servers, each a base address such as "https://host" (empty: never contacted).
  std::string AD_CONFIG_SERVER;
  std::string PROMOTION_SERVER;
  std::string PROMOTION_TEST_SERVER;
  std::string SHARE_SITE;       // the brand's web site (invite links)
  std::string STATIC_SERVER;    // the brand's static-content server (app icons)
  std::string STORE_PUBLISHER;  // publisher name for the store's list of the maker's apps
  std::string STORE_URL;        // the store page to rate the game on (the rating prompt)

  // Applies the keys of a JSON object. Returns one message per problem (not an object,
  // an unknown key, a value of the wrong type or form); a bad value keeps the old one.
  std::vector<std::string> applySettings(const nlohmann::json& object);
  // Reads and applies a settings file; an unreadable or malformed file changes nothing.
  std::vector<std::string> loadSettingsFile(const std::string& path);

  // Names of every setting key accepted in a settings file.
  static std::vector<std::string> settingNames();
};

}  // namespace spider::shell
