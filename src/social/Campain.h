// SPDX-License-Identifier: MIT
// The promotion campaign: one record read from the promotion server's answer and kept in
// the store "com.drelvik.crosspromotion" under "campain". One codec for both forms, with
// every field checked: an answer of the wrong shape, a value out of range or a link that
// is not a web or store address gives no campaign at all.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace spider::social {

class Campain {
 public:
  static constexpr const char* STORE_NAME = "com.drelvik.crosspromotion";
  static constexpr const char* STORE_KEY = "campain";
  static constexpr const char* DIRECT_LINK = "DIRECT_LINK";
  static constexpr const char* NO_CAMPAIGN_ID = "-1";

  // The empty campaign: id "-1", no kind, link or picture, interval, most showings and
  // showing time -1, no showings.
  Campain();

  std::string id;
  std::string crossPromotionEnum;
  std::int32_t interval;  // days between two showings
  std::string crossPromotionValue;
  std::string imageURL;
  std::int32_t maxVisualization;
  std::int32_t currentVisualization = 0;
  std::int32_t lastUpdate = 0;
  double updateDateToShow;  // device clock, milliseconds: the last showing (or receipt)

  bool isEmpty() const { return id == NO_CAMPAIGN_ID; }
  bool isDirectLink() const { return crossPromotionEnum == DIRECT_LINK; }

  // Takes interval, kind, link, picture address, most showings, lastUpdate and showings
  // so far from the other one (not the id nor the showing time).
  void copy(const Campain& other);

  // The server's answer body: nothing for a body that is empty or blank (no campaign
  // now), else a campaign (showings 0, shown "now") or, for anything malformed, an error
  // in `why` and nothing.
  enum class Answer { Campaign, NoCampaign, Malformed };
  static Answer fromAnswer(const std::string& body, double nowMs, Campain& out, std::string& why);

  // The stored form and back; a stored value that is not a campaign gives nothing.
  nlohmann::json toStored() const;
  static std::optional<Campain> fromStored(const nlohmann::json& value, std::string* why = nullptr);

  bool operator==(const Campain& o) const;
  bool operator!=(const Campain& o) const { return !(*this == o); }

  // True for an address the promotion may open: http, https or market, no blanks or
  // control characters, at most 2048 bytes.
  static bool isOpenableLink(const std::string& url);
  static bool isPictureAddress(const std::string& url);
};

}  // namespace spider::social
