// SPDX-License-Identifier: MIT
// The app's one caller of the rating prompt: configures it (from the second launch on,
// no wait in days or events, one day's cool-down after "later") and tells it about the
// launch. Set up once the ad configuration has been applied.
#pragma once

#include <string>

#include "shell/ShellContext.h"
#include "social/ReviewBoxHelper.h"

namespace spider::social {

class RateBoxController {
 public:
  static constexpr std::int32_t MIN_LAUNCHES = 2;
  static constexpr std::int32_t MIN_EVENTS = 0;
  static constexpr std::int32_t MIN_DAYS = 0;
  static constexpr std::int32_t COOL_DOWN_DAYS = 1;

  RateBoxController(ReviewBoxHelper& helper, shell::TextLookup text) : _helper(helper), _text(std::move(text)) {}

  // The configuration below, the helper's init without a listener, then the launch.
  void init(const std::string& storeId = "");
  ReviewBoxConfig config(const std::string& storeId = "") const;

 private:
  std::string text(const char* key) const;
  ReviewBoxHelper& _helper;
  shell::TextLookup _text;
};

}  // namespace spider::social
