// SPDX-License-Identifier: MIT
// The ad configuration model, its checks and its stored form.
#include "ads/SmartAdModel.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "ads/AdTypes.h"

namespace spider::ads {

// Normalises, compares and stores the ad configuration. Setters for types and times pass their
// input through the validators, while the JSON reader goes around them where a fresh value must
// survive. Writer and reader build their keys with the same two helpers and walk the same slot
// lists, so both directions stay in step. The reader fills a separate model and hands it over only
// at the end.
std::string FullbannerType::validateIntertitialType(const std::optional<std::string>& value) {
  std::string type = value.value_or("");
  // toupper is undefined for negative values, which a plain char can hold, hence the cast to
  // unsigned char.
  for (char& c : type) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // Anything but the one recognised text, an unset value included, counts as a time in seconds.
  return type == TOTAL_ITERATIONS ? TOTAL_ITERATIONS : TIME_IN_SECONDS;
}

std::string FullbannerSize::validate(const std::optional<std::string>& value) {
  // Exact, case-sensitive match. The model's setFullBannerSize does not call this, so there an
  // unset or unknown size stays as given.
  if (value && (*value == INTERSTITIAL || *value == SIZE_300x250 || *value == SIZE_300x250_STRETCHED)) return *value;
  return SIZE_300x250_STRETCHED;
}

namespace {
// Keeps the order and any duplicates; existing entries stay in front.
void append(Tags& to, const Tags& more) { to.insert(to.end(), more.begin(), more.end()); }
}  // namespace

void SmartAdModel::addBannerTags(BannerSlot slot, const Tags& tags) { append(_banners[index(slot)].tags, tags); }
void SmartAdModel::setBannerTime(BannerSlot slot, std::int32_t seconds) {
  _banners[index(slot)].time = BannerType::validateBannerValue(seconds);
}
void SmartAdModel::addFullBannerTags(const Tags& tags) { append(_fullBannerTags, tags); }
void SmartAdModel::setFullBannerType(const std::optional<std::string>& type) {
  _fullBannerType = FullbannerType::validateIntertitialType(type);
}
void SmartAdModel::setFullBannerValue(std::int32_t value) {
  _fullBannerValue = FullbannerType::validateIntertitialValue(value);
}
void SmartAdModel::addMediumRectTags(const Tags& tags) { append(_mediumRectTags, tags); }

// Covers every field, so two models that differ only in version are unequal. A new field belongs
// here and in both JSON functions.
bool SmartAdModel::operator==(const SmartAdModel& o) const {
  return _banners == o._banners && _fullBannerTags == o._fullBannerTags && _fullBannerType == o._fullBannerType &&
         _fullBannerValue == o._fullBannerValue && _fullBannerSize == o._fullBannerSize &&
         _fullBannerActive == o._fullBannerActive && _matches == o._matches && _mediumRectTags == o._mediumRectTags &&
         _mediumRectProbability == o._mediumRectProbability && _mediumRectActive == o._mediumRectActive &&
         _parameters == o._parameters && _version == o._version &&
         _intranetEnvironmentIsQA == o._intranetEnvironmentIsQA;
}

SmartAdModel fallbackAdModel(const Tags& bannerTags, const Tags& interstitialTags) {
  // Drops empty ad units. If all are empty the list ends up empty, but the slot's time,
  // probability and size are still set.
  auto present = [](const Tags& tags) {
    Tags kept;
    for (const std::string& t : tags)
      if (!t.empty()) kept.push_back(t);
    return kept;
  };
  // Whatever is not set below keeps its fresh value, such as the empty in-game full-screen type
  // and its value of -1.
  SmartAdModel m;
  m.setBannerTagsInGameSP(present(bannerTags));
  m.setBannerTimeInGameSP(60);
  m.setMatchStartInterstitialTagsSP(present(interstitialTags));
  m.setMatchStartInterstitialProbabilitySP(40);
  m.setMatchStartInterstitialSizeSP(std::string(FullbannerSize::INTERSTITIAL));
  m.setMatchEndInterstitialTagsSP(present(interstitialTags));
  m.setMatchEndInterstitialProbabilitySP(70);
  m.setMatchEndInterstitialSizeSP(std::string(FullbannerSize::INTERSTITIAL));
  return m;
}

// --- stored form ---

namespace {

using nlohmann::json;

// Both JSON functions loop over these lists; a slot left out would be neither written nor read.
constexpr BannerSlot BANNER_SLOTS[] = {BannerSlot::InGameSP, BannerSlot::InGameMP, BannerSlot::Menu};
constexpr MatchSlot MATCH_SLOTS[] = {MatchSlot::StartSP, MatchSlot::EndSP, MatchSlot::StartMP, MatchSlot::EndMP};

std::string bannerSuffix(BannerSlot slot) {
  switch (slot) {
    case BannerSlot::InGameSP: return "InGameSP";
    case BannerSlot::InGameMP: return "InGameMP";
    // Leaves the switch for the final return, so a new slot without its own case would share the
    // Menu keys and overwrite them.
    case BannerSlot::Menu: break;
  }
  return "Menu";
}

// "matchStartInterstitial" + field + "SP"
std::string matchKey(MatchSlot slot, const char* field) {
  // Two independent halves make the key: EndMP with "Size" gives "matchEndInterstitialSizeMP".
  const bool start = slot == MatchSlot::StartSP || slot == MatchSlot::StartMP;
  const bool single = slot == MatchSlot::StartSP || slot == MatchSlot::EndSP;
  return std::string(start ? "matchStart" : "matchEnd") + "Interstitial" + field + (single ? "SP" : "MP");
}

// Unset is written as null, which the readers treat as absent, so it comes back unset.
json optionalText(const std::optional<std::string>& text) { return text ? json(*text) : json(nullptr); }

// Reads the key when present (a null counts as absent); a wrong type throws.
template <class T>
void read(const json& j, const std::string& key, T& into) {
  // The target is left alone when the key is missing, so the caller's initial value serves as the
  // default.
  auto it = j.find(key);
  if (it != j.end() && !it->is_null()) into = it->template get<T>();
}

// A 32-bit integer stored as such; anything else (a fraction, a number out of range)
// is a wrong type, not a value to convert.
void read(const json& j, const std::string& key, std::int32_t& into) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return;
  // Without this check get would silently cut 1.5 down to 1. Booleans are refused here too.
  if (!it->is_number_integer()) throw json::type_error::create(302, key + " must be an integer", &*it);
  const auto wide = it->get<std::int64_t>();
  // Must look at the unsigned value itself: 18446744073709551615 read as a signed 64-bit number
  // becomes -1 and would pass the range check below.
  if (it->is_number_unsigned() && it->get<std::uint64_t>() > 0x7fffffffu)
    throw json::type_error::create(302, key + " is out of range", &*it);
  if (wide < INT32_MIN || wide > INT32_MAX) throw json::type_error::create(302, key + " is out of range", &*it);
  into = static_cast<std::int32_t>(wide);
}

void readOptionalText(const json& j, const std::string& key, std::optional<std::string>& into) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return;
  into = it->get<std::string>();
}

}  // namespace

void to_json(json& j, const SmartAdModel& m) {
  j = json::object();
  for (BannerSlot slot : BANNER_SLOTS) {
    const std::string suffix = bannerSuffix(slot);
    j["bannerTags" + suffix] = m.banner(slot).tags;
    j["bannerTime" + suffix] = m.banner(slot).time;
    j["bannerActive" + suffix] = m.banner(slot).active;
  }
  j["fullBannerTags"] = m.fullBannerTags();
  j["fullBannerType"] = m.fullBannerType();
  j["fullBannerValue"] = m.fullBannerValue();
  j["fullBannerSize"] = optionalText(m.fullBannerSize());
  j["fullBannerActive"] = m.fullBannerActive();
  for (MatchSlot slot : MATCH_SLOTS) {
    const MatchFields& f = m.match(slot);
    j[matchKey(slot, "Tags")] = f.tags;
    j[matchKey(slot, "Size")] = optionalText(f.size);
    j[matchKey(slot, "Probability")] = f.probability;
    j[matchKey(slot, "BlockingProbability")] = f.blockingProbability;
    j[matchKey(slot, "BlockingTime")] = f.blockingTime;
    j[matchKey(slot, "Active")] = f.active;
  }
  j["mediumRectTags"] = m.mediumRectTags();
  j["mediumRectProbability"] = m.mediumRectProbability();
  j["mediumRectActive"] = m.mediumRectActive();
  json parameters = json::object();
  parameters["countryISO2"] = optionalText(m.parameters().countryISO2);
  // Keeps an unset list (null) apart from an empty one (an empty array).
  if (const auto& configs = m.parameters().bannerAttributeConfig) {
    json list = json::array();
    for (const BannerAttributeConfig& c : *configs)
      list.push_back({{"attribute", c.attribute}, {"value", c.value}, {"description", c.description}});
    parameters["bannerAttributeConfig"] = std::move(list);
  } else {
    parameters["bannerAttributeConfig"] = nullptr;
  }
  j["parameters"] = std::move(parameters);
  j["version"] = m.version();
  j["intranetEnvironmentIsQA"] = m.intranetEnvironmentIsQA();
}

void from_json(const json& j, SmartAdModel& m) {
  if (!j.is_object()) throw json::type_error::create(302, "a SmartAdModel must be an object", &j);
  // Reading can throw halfway; working on a separate model leaves m unchanged then.
  SmartAdModel fresh;
  // The setters would change the fresh values (-1 times), so the fields are read as stored.
  for (BannerSlot slot : BANNER_SLOTS) {
    BannerFields f = fresh.banner(slot);
    const std::string suffix = bannerSuffix(slot);
    read(j, "bannerTags" + suffix, f.tags);
    read(j, "bannerTime" + suffix, f.time);
    read(j, "bannerActive" + suffix, f.active);
    fresh.setBannerTags(slot, f.tags);
    fresh.setBannerActive(slot, f.active);
    // Skips the setter when the time is still the fresh -1, which it would turn into 1. A stored
    // 60 is set as 60, a stored 0 becomes 1.
    if (f.time != fresh.banner(slot).time) fresh.setBannerTime(slot, f.time);
  }
  Tags tags;
  read(j, "fullBannerTags", tags);
  fresh.setFullBannerTags(tags);
  std::string type;
  read(j, "fullBannerType", type);
  // An empty type is the fresh state; the setter would replace it with the time type and the model
  // would no longer equal the one stored.
  if (!type.empty()) fresh.setFullBannerType(type);
  std::int32_t value = -1;
  read(j, "fullBannerValue", value);
  if (value != -1) fresh.setFullBannerValue(value);
  std::optional<std::string> size;
  readOptionalText(j, "fullBannerSize", size);
  fresh.setFullBannerSize(size);
  bool active = true;
  read(j, "fullBannerActive", active);
  fresh.setFullBannerActive(active);
  for (MatchSlot slot : MATCH_SLOTS) {
    // A reference into the fresh model, so reads land there directly and missing keys keep
    // defaults such as probability 100. Percentages are not clamped.
    MatchFields& f = fresh.match(slot);
    read(j, matchKey(slot, "Tags"), f.tags);
    readOptionalText(j, matchKey(slot, "Size"), f.size);
    read(j, matchKey(slot, "Probability"), f.probability);
    read(j, matchKey(slot, "BlockingProbability"), f.blockingProbability);
    read(j, matchKey(slot, "BlockingTime"), f.blockingTime);
    read(j, matchKey(slot, "Active"), f.active);
  }
  Tags rectTags;
  read(j, "mediumRectTags", rectTags);
  fresh.setMediumRectTags(rectTags);
  std::int32_t probability = 100;
  read(j, "mediumRectProbability", probability);
  fresh.setMediumRectProbability(probability);
  bool rectActive = true;
  read(j, "mediumRectActive", rectActive);
  fresh.setMediumRectActive(rectActive);
  Parameter parameters;
  // Unlike the other keys, a value of the wrong type here is ignored rather than thrown on,
  // leaving the parameters fresh.
  if (auto p = j.find("parameters"); p != j.end() && p->is_object()) {
    readOptionalText(*p, "countryISO2", parameters.countryISO2);
    if (auto list = p->find("bannerAttributeConfig"); list != p->end() && !list->is_null()) {
      std::vector<BannerAttributeConfig> configs;
      // A list that is not an array throws, but an element that is not an object only yields an
      // entry with empty texts, since find on it reports no key.
      for (const json& c : list->get<std::vector<json>>()) {
        BannerAttributeConfig config;
        read(c, "attribute", config.attribute);
        read(c, "value", config.value);
        read(c, "description", config.description);
        configs.push_back(std::move(config));
      }
      parameters.bannerAttributeConfig = std::move(configs);
    }
  }
  fresh.setParameters(std::move(parameters));
  std::int32_t version = -1;
  read(j, "version", version);
  fresh.setVersion(version);
  bool qa = false;
  read(j, "intranetEnvironmentIsQA", qa);
  fresh.setIntranetEnvironmentIsQA(qa);
  // Last step, reached only when every read succeeded.
  m = std::move(fresh);
}

}  // namespace spider::ads
