// SPDX-License-Identifier: MIT
// The one reader of the downloaded ad configuration: a JSON text in, a SmartAdModel out,
// or nothing when any part of the document cannot be read (nothing partial is kept).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ads/SmartAdModel.h"

namespace spider::ads {

class SmartAdModelParser {
 public:
  // The model of the document, or nothing (the reason is traced as "Error: ...").
  static std::optional<SmartAdModel> toSmartAdModel(std::string_view jsonString);
  // The same, giving the reason instead of tracing it (tests, fuzzing).
  static std::optional<SmartAdModel> parse(std::string_view jsonString, std::string& error);
};

}  // namespace spider::ads
