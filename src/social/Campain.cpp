// SPDX-License-Identifier: MIT
// The campaign record and its codec.
#include "social/Campain.h"

#include <cctype>
#include <cmath>
#include <limits>

namespace spider::social {
namespace {

using Json = nlohmann::json;
// Counted in bytes, not characters: a UTF-8 text of two-byte letters reaches the limit at 1024
// letters.
constexpr std::size_t MAX_TEXT = 2048;
// Checked before parsing, so an oversized answer costs no JSON work.
constexpr std::size_t MAX_BODY = 64 * 1024;

bool cleanText(const std::string& text) {
  if (text.size() > MAX_TEXT) return false;
  // As unsigned char, bytes from 0x80 up pass and UTF-8 text is accepted; where char is signed
  // they would be negative and fail the test against 0x20.
  for (unsigned char c : text)
    if (c < 0x20 || c == 0x7f) return false;
  return true;
}

bool startsWith(const std::string& text, const char* prefix) {
  const std::size_t n = std::char_traits<char>::length(prefix);
  if (text.size() <= n) return false;
  for (std::size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

// Reads the fields of either form; the keys name them. False, with why, on any fault.
struct Reader {
  // Both members are references, so the parsed object and the why string must outlive the Reader.
  const Json& object;
  std::string& why;

  bool text(const char* key, std::string& out) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_string()) return fail(key, "is missing or not a text");
    // Written before the check, so after a failure out may hold the refused text. Both callers
    // read into a local record and drop it then.
    out = it->get<std::string>();
    if (!cleanText(out)) return fail(key, "is too long or holds control characters");
    return true;
  }
  bool int32(const char* key, std::int32_t& out, std::int64_t lowest) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_number_integer()) return fail(key, "is missing or not a whole number");
    // A number past 64 bits parses as unsigned or floating point, and is refused above.
    const std::int64_t v = it->is_number_unsigned() && it->get<std::uint64_t>() > std::uint64_t(INT64_MAX)
                               ? INT64_MAX
                               : it->get<std::int64_t>();
    // Compared as 64 bits before narrowing, so 3000000000 is refused and not wrapped to a negative
    // number. An unsigned value capped above fails here too.
    if (v < lowest || v > std::numeric_limits<std::int32_t>::max()) return fail(key, "is out of range");
    out = static_cast<std::int32_t>(v);
    return true;
  }
  bool number(const char* key, double& out) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_number() || !std::isfinite(it->get<double>()))
      return fail(key, "is missing or not a number");
    out = it->get<double>();
    return true;
  }
  // Returns false so that a check can set why and leave in one statement. The chains in the
  // callers stop at the first failure, so why names the first bad field.
  bool fail(const char* key, const char* what) {
    why = std::string("\"") + key + "\" " + what;
    return false;
  }
};

constexpr std::int64_t INT32_LOWEST = std::numeric_limits<std::int32_t>::min();

}  // namespace

Campain::Campain()
    : id(NO_CAMPAIGN_ID), interval(-1), maxVisualization(-1), updateDateToShow(-1) {}

// A record from fromAnswer has 0 showings, so copying one starts the count again, while the time
// of the last showing stays.
void Campain::copy(const Campain& o) {
  interval = o.interval;
  crossPromotionEnum = o.crossPromotionEnum;
  crossPromotionValue = o.crossPromotionValue;
  imageURL = o.imageURL;
  maxVisualization = o.maxVisualization;
  lastUpdate = o.lastUpdate;
  currentVisualization = o.currentVisualization;
}

bool Campain::isOpenableLink(const std::string& url) {
  // cleanText lets a blank (0x20) through, so it is searched for separately.
  if (!cleanText(url) || url.find(' ') != std::string::npos) return false;
  return startsWith(url, "https://") || startsWith(url, "http://") || startsWith(url, "market://");
}

bool Campain::isPictureAddress(const std::string& url) {
  return isOpenableLink(url) && !startsWith(url, "market://");
}

// out is written at the very end, so NoCampaign and Malformed leave the caller's record as it was.
Campain::Answer Campain::fromAnswer(const std::string& body, double nowMs, Campain& out, std::string& why) {
  if (body.find_first_not_of(" \t\r\n") == std::string::npos) return Answer::NoCampaign;
  if (body.size() > MAX_BODY) {
    why = "the answer is larger than a campaign can be";
    return Answer::Malformed;
  }
  // The false turns exceptions off: broken JSON gives a discarded value, which the next line
  // tests.
  const Json j = Json::parse(body, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    why = "the answer is not a JSON object";
    return Answer::Malformed;
  }
  Campain c;
  Reader r{j, why};
  if (!r.text("campaignId", c.id) || !r.text("crossPromotionTypeEnum", c.crossPromotionEnum) ||
      !r.int32("displayInterval", c.interval, 0) || !r.text("crossPromotionValue", c.crossPromotionValue) ||
      !r.text("imageURL", c.imageURL) || !r.int32("maxVisualization", c.maxVisualization, INT32_LOWEST) ||
      !r.int32("lastUpdate", c.lastUpdate, INT32_LOWEST))
    return Answer::Malformed;
  // This id marks the empty campaign, so a record that carried it would count as none later on.
  if (c.id.empty() || c.id == NO_CAMPAIGN_ID) {
    why = "\"campaignId\" names no campaign";
    return Answer::Malformed;
  }
  if (!isOpenableLink(c.crossPromotionValue)) {
    why = "\"crossPromotionValue\" is not a web or store address";
    return Answer::Malformed;
  }
  if (!isPictureAddress(c.imageURL)) {
    why = "\"imageURL\" is not a web address";
    return Answer::Malformed;
  }
  c.currentVisualization = 0;
  // Receipt starts the waiting time: with an interval of 2 the campaign is first due two days from
  // now, with 0 at once.
  c.updateDateToShow = nowMs;
  out = c;
  return Answer::Campaign;
}

// The keys must match those fromStored reads. They differ from the server's: the id is "id" here
// and "campaignId" there, and the showings and showing time exist in this form alone.
nlohmann::json Campain::toStored() const {
  return {{"id", id},
          {"crossPromotionEnum", crossPromotionEnum},
          {"interval", interval},
          {"crossPromotionValue", crossPromotionValue},
          {"imageURL", imageURL},
          {"maxVisualization", maxVisualization},
          {"currentVisualization", currentVisualization},
          {"lastUpdate", lastUpdate},
          {"updateDateToShow", updateDateToShow}};
}

// The empty campaign is stored as well, so it has to read back: interval may be -1 here, where
// fromAnswer wants at least 0, and its addresses may be empty.
std::optional<Campain> Campain::fromStored(const nlohmann::json& value, std::string* whyOut) {
  std::string why;
  if (!value.is_object()) {
    if (whyOut) *whyOut = "the kept campaign is not an object";
    return std::nullopt;
  }
  Campain c;
  Reader r{value, why};
  const bool ok = r.text("id", c.id) && r.text("crossPromotionEnum", c.crossPromotionEnum) &&
                  r.int32("interval", c.interval, -1) && r.text("crossPromotionValue", c.crossPromotionValue) &&
                  r.text("imageURL", c.imageURL) && r.int32("maxVisualization", c.maxVisualization, INT32_LOWEST) &&
                  r.int32("currentVisualization", c.currentVisualization, 0) &&
                  r.int32("lastUpdate", c.lastUpdate, INT32_LOWEST) && r.number("updateDateToShow", c.updateDateToShow);
  // The empty campaign keeps empty addresses; any other must hold openable ones.
  if (ok && !c.isEmpty() && (!isOpenableLink(c.crossPromotionValue) || !isPictureAddress(c.imageURL)))
    why = "the kept campaign's addresses are not web or store addresses";
  // Reader sets why on a bad field and the test above sets it on a bad address, so both kinds of
  // fault end here.
  if (!ok || !why.empty()) {
    if (whyOut) *whyOut = why;
    return std::nullopt;
  }
  return c;
}

// updateDateToShow is compared exactly: two otherwise equal records received a millisecond apart
// are unequal.
bool Campain::operator==(const Campain& o) const {
  return id == o.id && crossPromotionEnum == o.crossPromotionEnum && interval == o.interval &&
         crossPromotionValue == o.crossPromotionValue && imageURL == o.imageURL &&
         maxVisualization == o.maxVisualization && currentVisualization == o.currentVisualization &&
         lastUpdate == o.lastUpdate && updateDateToShow == o.updateDateToShow;
}

}  // namespace spider::social
