// SPDX-License-Identifier: MIT
// Reading the configuration document: environment, parameters, version, then the banners.
#include "ads/SmartAdModelParser.h"

#include <cctype>
#include <cmath>
#include <stdexcept>

#include "ads/AdTypes.h"
#include "base/Trace.h"
#include "persistence/LocalStorage.h"

namespace spider::ads {
namespace {

using nlohmann::json;

// Abandons the document.
struct Unreadable : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Turns the JSON text into a SmartAdModel in one pass: parse() reads the environment, the first
// parameter, the version and then the banner list, where each entry goes by its bannerType to an
// apply function that fills the model in place. Lookups go through member(), which gives a null
// pointer for an absent key, so the reader at hand decides whether absence means a default or an
// Unreadable. An Unreadable unwinds to the single catch in parse(), which gives up the half-filled
// model. Inactive groups stop early, so their tags are neither checked nor read.
const json* member(const json& object, const char* key) {
  // A value that is not an object answers like one without the key, so callers may look into
  // unchecked list entries.
  if (!object.is_object()) return nullptr;
  auto it = object.find(key);
  // The pointer refers into the document and is valid only while that lives. A key holding JSON
  // null still gives a pointer, which is why callers test is_null() separately.
  return it == object.end() ? nullptr : &*it;
}

// A value's text form: texts as they are, other values as JSON writes them.
std::string textOf(const json& value) { return value.is_string() ? value.get<std::string>() : value.dump(); }

// Absent and null both become nothing, while an empty text stays a present value; the number 320
// gives "320".
std::optional<std::string> optionalText(const json* value) {
  if (!value || value->is_null()) return std::nullopt;
  return textOf(*value);
}

// Numbers and numeric texts, truncated and wrapped to 32 bits; anything else is 0.
std::int32_t toInt(const json* value) { return value ? persistence::LocalStorage::toInt(*value) : 0; }

// The leading decimal integer of the text form ("40", 40 and "40%" give 40); 0 when none.
std::int32_t leadingInteger(const json* value) {
  if (!value || value->is_null()) return 0;
  const std::string text = textOf(*value);
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  // The sign counts only directly before the digits: "-40%" sets negative, the digits build 4 and
  // then 40, and the percent sign ends the loop, giving -40. "- 40" has no digit after the sign
  // and gives 0.
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long long n = 0;
  bool any = false;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    any = true;
    // Beyond this bound further digits are consumed but not added, so n stays below
    // 100'000'000'000 and cannot overflow: "123456789012" stops growing at 12345678901.
    if (n < 10'000'000'000LL) n = n * 10 + (text[i] - '0');
  }
  if (!any) return 0;
  return persistence::LocalStorage::toInt(json(negative ? -n : n));
}

// Absent counts as true; false, null, 0 and the empty text as false; the rest as true.
bool isActive(const json& group) {
  const json* active = member(group, "active");
  if (!active) return true;
  if (active->is_null()) return false;
  if (active->is_boolean()) return active->get<bool>();
  if (active->is_number()) return active->get<double>() != 0;
  // Any text with a character in it counts as true, even "false" or "0".
  if (active->is_string()) return !active->get<std::string>().empty();
  return true;
}

// The group's first tag object: null when `tags` is empty; an active group without
// `tags` is unreadable.
const json* firstTag(const json& group) {
  const json* tags = member(group, "tags");
  if (!tags || tags->is_null()) throw Unreadable("an active group has no tags");
  if (!tags->is_array()) throw Unreadable("tags is not a list");
  // With an empty list the callers skip their tag setters: the group stays active and the other
  // fields keep what they had.
  if (tags->empty()) return nullptr;
  if (!(*tags)[0].is_object()) throw Unreadable("a tag is not an object");
  return &(*tags)[0];
}

// The ad units of the tag's valid networks, in order.
Tags tagValues(const json& tag) {
  Tags values;
  const json* list = member(tag, "tagValueList");
  // A missing or malformed tagValueList only means no ad units; the rest of the tag is still
  // applied.
  if (!list || !list->is_array()) return values;
  for (const json& entry : *list) {
    const json* network = member(entry, "network");
    const json* value = member(entry, "value");
    // Entries with an unaccepted network or no value are skipped without giving up the document. A
    // numeric value passes and is stored as text.
    if (network && network->is_string() && BannerNetwork::isValid(network->get<std::string>()) && value &&
        !value->is_null())
      values.push_back(textOf(*value));
  }
  return values;
}

// Only the first entry is used. A missing or empty list leaves the parameters unset, but an entry
// that exists must be an object with a bannerAttributeConfig list.
void applyParameters(const json& config, SmartAdModel& model) {
  const json* parameters = member(config, "parameters");
  if (!parameters || !parameters->is_array() || parameters->empty()) return;
  const json& first = (*parameters)[0];
  if (!first.is_object()) throw Unreadable("the first parameter is not an object");
  const json* attributes = member(first, "bannerAttributeConfig");
  if (!attributes || !attributes->is_array()) throw Unreadable("the first parameter has no bannerAttributeConfig list");
  Parameter parameter;
  parameter.countryISO2 = optionalText(member(first, "countryISO2"));
  std::vector<BannerAttributeConfig> configs;
  for (const json& a : *attributes) {
    if (!a.is_object()) throw Unreadable("a bannerAttributeConfig entry is not an object");
    // Missing parts become empty texts, so the entry is kept: {"attribute":"w","value":50} gives
    // "w", "50" and "".
    configs.push_back({optionalText(member(a, "attribute")).value_or(""), optionalText(member(a, "value")).value_or(""),
                       optionalText(member(a, "description")).value_or("")});
  }
  parameter.bannerAttributeConfig = std::move(configs);
  model.setParameters(std::move(parameter));
}

// One entry carries the groups of several slots, told apart by groupName. Having no tagsGroup is
// accepted here, unlike in firstGroup().
void applyStandard(const json& banner, SmartAdModel& model) {
  const json* groups = member(banner, "tagsGroup");
  if (!groups || groups->is_null()) return;
  if (!groups->is_array()) throw Unreadable("tagsGroup is not a list");
  for (const json& group : *groups) {
    if (!group.is_object()) throw Unreadable("a tag group is not an object");
    const json* name = member(group, "groupName");
    const std::string groupName = name && name->is_string() ? name->get<std::string>() : "";
    BannerSlot slot;
    if (groupName == BannerType::IN_GAME_SINGLEPLAYER) slot = BannerSlot::InGameSP;
    else if (groupName == BannerType::IN_GAME_MULTIPLAYER) slot = BannerSlot::InGameMP;
    else if (groupName == BannerType::MENU) slot = BannerSlot::Menu;
    else continue;
    const bool active = isActive(group);
    // The flag is written before the early exit, so that an inactive group still reaches the
    // model.
    model.setBannerActive(slot, active);
    if (!active) continue;
    if (const json* tag = firstTag(group)) {
      model.setBannerTime(slot, toInt(member(*tag, "criteriaValue")));
      model.addBannerTags(slot, tagValues(*tag));
    }
  }
}

// The first group of a full-screen or medium-rectangle entry, which must exist.
const json& firstGroup(const json& banner) {
  const json* groups = member(banner, "tagsGroup");
  // The group must be found before its active flag can be read, so a missing one gives up the
  // document whatever the flag would have been.
  if (!groups || !groups->is_array() || groups->empty()) throw Unreadable("a full-screen entry has no tag group");
  if (!(*groups)[0].is_object()) throw Unreadable("a tag group is not an object");
  return (*groups)[0];
}

// An inactive group changes the flag alone; otherwise the criterion, the size and the ad units
// come from the first tag.
void applyFullIngame(const json& banner, SmartAdModel& model) {
  const json& group = firstGroup(banner);
  const bool active = isActive(group);
  model.setFullBannerActive(active);
  if (!active) return;
  if (const json* tag = firstTag(group)) {
    model.setFullBannerType(optionalText(member(*tag, "criteriaType")));
    model.setFullBannerValue(toInt(member(*tag, "criteriaValue")));
    model.setFullBannerSize(FullbannerSize::validate(optionalText(member(*tag, "bannerSize"))));
    model.addFullBannerTags(tagValues(*tag));
  }
}

// 0 when absent or not numeric, else the value as a 32-bit integer.
std::int32_t numericOrZero(const json* value) {
  // Booleans, lists and objects are turned into 0 here, whereas toInt() hands them on to the
  // conversion.
  if (!value || !(value->is_number() || value->is_string())) return 0;
  return persistence::LocalStorage::toInt(*value);
}

// Serves the four match entries, which differ only in their slot, and writes through the reference
// that match() returns.
void applyMatch(const json& banner, MatchSlot slot, SmartAdModel& model) {
  const json& group = firstGroup(banner);
  MatchFields& f = model.match(slot);
  f.active = isActive(group);
  if (!f.active) return;
  if (const json* tag = firstTag(group)) {
    // Read by its leading digits, so "25%" gives 25; the two blocking values below are converted
    // whole.
    f.probability = leadingInteger(member(*tag, "displayProbability"));
    f.size = FullbannerSize::validate(optionalText(member(*tag, "bannerSize")));
    f.blockingProbability = numericOrZero(member(*tag, "blockingProbability"));
    f.blockingTime = numericOrZero(member(*tag, "blockingTime"));
    const Tags more = tagValues(*tag);
    // Ad units are appended while the fields above are overwritten, so a second active entry for
    // the same slot extends the list.
    f.tags.insert(f.tags.end(), more.begin(), more.end());
  }
}

// Has the same single-group shape as the full-screen entries, and so the same demand for a tag
// group.
void applyMediumRect(const json& banner, SmartAdModel& model) {
  const json& group = firstGroup(banner);
  const bool active = isActive(group);
  model.setMediumRectActive(active);
  if (!active) return;
  if (const json* tag = firstTag(group)) {
    model.setMediumRectProbability(leadingInteger(member(*tag, "displayProbability")));
    model.addMediumRectTags(tagValues(*tag));
  }
}

void applyBanners(const json& config, SmartAdModel& model) {
  const json* banners = member(config, "banners");
  if (!banners || !banners->is_array()) return;
  for (const json& banner : *banners) {
    if (!banner.is_object()) throw Unreadable("a banner entry is not an object");
    const json* typeValue = member(banner, "bannerType");
    // An absent or unlisted type matches no branch and the entry is passed over, so an unfamiliar
    // kind does not make the document unreadable.
    const std::string type = typeValue && typeValue->is_string() ? typeValue->get<std::string>() : "";
    if (type == "STANDARD") applyStandard(banner, model);
    else if (type == "SINGLE_PLAYER_FULL_INGAME") applyFullIngame(banner, model);
    else if (type == "SINGLE_PLAYER_FULL_MATCHSTART") applyMatch(banner, MatchSlot::StartSP, model);
    else if (type == "SINGLE_PLAYER_FULL_MATCHEND") applyMatch(banner, MatchSlot::EndSP, model);
    else if (type == "MULTI_PLAYER_FULL_MATCHSTART") applyMatch(banner, MatchSlot::StartMP, model);
    else if (type == "MULTI_PLAYER_FULL_MATCHEND") applyMatch(banner, MatchSlot::EndMP, model);
    else if (type == "MEDIUM_RECTANGLE") applyMediumRect(banner, model);
  }
}

}  // namespace

// On success the error text is left untouched, so callers must judge by the result and not by the
// text.
std::optional<SmartAdModel> SmartAdModelParser::parse(std::string_view text, std::string& error) {
  const json document = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (document.is_discarded()) {
    error = "the configuration is not JSON";
    return std::nullopt;
  }
  try {
    SmartAdModel model;
    const json* environment = member(document, "environment");
    model.setIntranetEnvironmentIsQA(environment && environment->is_string() && environment->get<std::string>() == "QA");
    const json* config = member(document, "s3MobileBannerConfiguration");
    // A document that is a list or a bare number also ends here, since member() finds nothing in
    // it.
    if (!config || !config->is_object()) throw Unreadable("no s3MobileBannerConfiguration object");
    applyParameters(*config, model);
    model.setVersion(toInt(member(*config, "configurationVersion")));
    applyBanners(*config, model);
    return model;
  } catch (const std::exception& e) {
    // Catching std::exception gives failures inside the JSON library the same way out as an
    // Unreadable.
    error = e.what();
    return std::nullopt;
  }
}

std::optional<SmartAdModel> SmartAdModelParser::toSmartAdModel(std::string_view text) {
  std::string error;
  std::optional<SmartAdModel> model = parse(text, error);
  if (!model) trace("Error: " + error);
  return model;
}

}  // namespace spider::ads
