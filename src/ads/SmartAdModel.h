// SPDX-License-Identifier: MIT
// The ad configuration: which ads exist, where, how often and from which ad units. Made
// by the parser from a download, kept in "vozadUdIOStore", or built in as the fallback.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace spider::ads {

using Tags = std::vector<std::string>;

struct BannerAttributeConfig {
  std::string attribute;  // a key such as "fullscreen_fat_finger"
  std::string value;
  std::string description;
  bool operator==(const BannerAttributeConfig& o) const {
    return attribute == o.attribute && value == o.value && description == o.description;
  }
};

struct Parameter {
  std::optional<std::string> countryISO2;
  std::optional<std::vector<BannerAttributeConfig>> bannerAttributeConfig;  // unset when fresh
  bool operator==(const Parameter& o) const {
    return countryISO2 == o.countryISO2 && bannerAttributeConfig == o.bannerAttributeConfig;
  }
};

// The three banner placements of the configuration; the game shows the in-game
// single-player one.
enum class BannerSlot { InGameSP, InGameMP, Menu };
// The four match interstitials.
enum class MatchSlot { StartSP, EndSP, StartMP, EndMP };

struct BannerFields {
  Tags tags;
  std::int32_t time = -1;  // seconds between refreshes
  bool active = true;
  bool operator==(const BannerFields& o) const { return tags == o.tags && time == o.time && active == o.active; }
};

struct MatchFields {
  Tags tags;
  std::optional<std::string> size;  // a FullbannerSize value
  std::int32_t probability = 100;   // percent, not clamped
  std::int32_t blockingProbability = 0;
  std::int32_t blockingTime = 0;
  bool active = true;
  bool operator==(const MatchFields& o) const {
    return tags == o.tags && size == o.size && probability == o.probability &&
           blockingProbability == o.blockingProbability && blockingTime == o.blockingTime && active == o.active;
  }
};

class SmartAdModel {
 public:
  // The class name the typed serialisation stores with the object.
  static constexpr const char* CLASS_NAME = "mobile.ads.service.SmartAdModel";

  // --- banners ---
  const BannerFields& banner(BannerSlot slot) const { return _banners[index(slot)]; }
  void setBannerTags(BannerSlot slot, Tags tags) { _banners[index(slot)].tags = std::move(tags); }
  void addBannerTags(BannerSlot slot, const Tags& tags);
  // Values below 1 become 1.
  void setBannerTime(BannerSlot slot, std::int32_t seconds);
  void setBannerActive(BannerSlot slot, bool active) { _banners[index(slot)].active = active; }

  const Tags& bannerTagsInGameSP() const { return banner(BannerSlot::InGameSP).tags; }
  std::int32_t bannerTimeInGameSP() const { return banner(BannerSlot::InGameSP).time; }
  bool bannerActiveInGameSP() const { return banner(BannerSlot::InGameSP).active; }
  void setBannerTagsInGameSP(Tags tags) { setBannerTags(BannerSlot::InGameSP, std::move(tags)); }
  void setBannerTimeInGameSP(std::int32_t seconds) { setBannerTime(BannerSlot::InGameSP, seconds); }
  void setBannerActiveInGameSP(bool active) { setBannerActive(BannerSlot::InGameSP, active); }

  // --- the in-game full-screen ad ---
  const Tags& fullBannerTags() const { return _fullBannerTags; }
  const std::string& fullBannerType() const { return _fullBannerType; }
  std::int32_t fullBannerValue() const { return _fullBannerValue; }
  const std::optional<std::string>& fullBannerSize() const { return _fullBannerSize; }
  bool fullBannerActive() const { return _fullBannerActive; }
  void setFullBannerTags(Tags tags) { _fullBannerTags = std::move(tags); }
  void addFullBannerTags(const Tags& tags);
  // Validated: TIME_IN_SECONDS or TOTAL_ITERATIONS.
  void setFullBannerType(const std::optional<std::string>& type);
  // Values below 1 become 1.
  void setFullBannerValue(std::int32_t value);
  void setFullBannerSize(std::optional<std::string> size) { _fullBannerSize = std::move(size); }
  void setFullBannerActive(bool active) { _fullBannerActive = active; }

  // --- match interstitials ---
  const MatchFields& match(MatchSlot slot) const { return _matches[index(slot)]; }
  MatchFields& match(MatchSlot slot) { return _matches[index(slot)]; }
  const Tags& matchStartInterstitialTagsSP() const { return match(MatchSlot::StartSP).tags; }
  std::int32_t matchStartInterstitialProbabilitySP() const { return match(MatchSlot::StartSP).probability; }
  const std::optional<std::string>& matchStartInterstitialSizeSP() const { return match(MatchSlot::StartSP).size; }
  bool matchStartInterstitialActiveSP() const { return match(MatchSlot::StartSP).active; }
  const Tags& matchEndInterstitialTagsSP() const { return match(MatchSlot::EndSP).tags; }
  std::int32_t matchEndInterstitialProbabilitySP() const { return match(MatchSlot::EndSP).probability; }
  const std::optional<std::string>& matchEndInterstitialSizeSP() const { return match(MatchSlot::EndSP).size; }
  bool matchEndInterstitialActiveSP() const { return match(MatchSlot::EndSP).active; }
  void setMatchStartInterstitialTagsSP(Tags tags) { match(MatchSlot::StartSP).tags = std::move(tags); }
  void setMatchStartInterstitialProbabilitySP(std::int32_t p) { match(MatchSlot::StartSP).probability = p; }
  void setMatchStartInterstitialSizeSP(std::optional<std::string> s) { match(MatchSlot::StartSP).size = std::move(s); }
  void setMatchEndInterstitialTagsSP(Tags tags) { match(MatchSlot::EndSP).tags = std::move(tags); }
  void setMatchEndInterstitialProbabilitySP(std::int32_t p) { match(MatchSlot::EndSP).probability = p; }
  void setMatchEndInterstitialSizeSP(std::optional<std::string> s) { match(MatchSlot::EndSP).size = std::move(s); }

  // --- medium rectangle ---
  const Tags& mediumRectTags() const { return _mediumRectTags; }
  std::int32_t mediumRectProbability() const { return _mediumRectProbability; }
  bool mediumRectActive() const { return _mediumRectActive; }
  void setMediumRectTags(Tags tags) { _mediumRectTags = std::move(tags); }
  void addMediumRectTags(const Tags& tags);
  void setMediumRectProbability(std::int32_t p) { _mediumRectProbability = p; }
  void setMediumRectActive(bool active) { _mediumRectActive = active; }

  // --- the rest ---
  const Parameter& parameters() const { return _parameters; }
  void setParameters(Parameter p) { _parameters = std::move(p); }
  std::int32_t version() const { return _version; }
  void setVersion(std::int32_t v) { _version = v; }
  bool intranetEnvironmentIsQA() const { return _intranetEnvironmentIsQA; }
  void setIntranetEnvironmentIsQA(bool qa) { _intranetEnvironmentIsQA = qa; }

  bool operator==(const SmartAdModel& o) const;
  bool operator!=(const SmartAdModel& o) const { return !(*this == o); }

 private:
  static std::size_t index(BannerSlot s) { return static_cast<std::size_t>(s); }
  static std::size_t index(MatchSlot s) { return static_cast<std::size_t>(s); }

  std::array<BannerFields, 3> _banners;
  Tags _fullBannerTags;
  // A fresh model holds the values the setters would never store.
  std::string _fullBannerType;
  std::int32_t _fullBannerValue = -1;
  std::optional<std::string> _fullBannerSize;
  bool _fullBannerActive = true;
  std::array<MatchFields, 4> _matches;
  Tags _mediumRectTags;
  std::int32_t _mediumRectProbability = 100;
  bool _mediumRectActive = true;
  Parameter _parameters;
  std::int32_t _version = -1;
  bool _intranetEnvironmentIsQA = false;
};

// The configuration built into the app, used when neither a download nor a stored one
// exists: the banner refreshed every 60 s, a match-start interstitial at 40 % and a
// match-end one at 70 %, from the ad units of the settings (empty ones left out).
SmartAdModel fallbackAdModel(const Tags& bannerTags, const Tags& interstitialTags);

// The stored form: one key per property. Reading a stored form fills missing keys with
// the fresh values and throws nlohmann's type_error on a value of the wrong type.
void to_json(nlohmann::json& j, const SmartAdModel& model);
void from_json(const nlohmann::json& j, SmartAdModel& model);

}  // namespace spider::ads
