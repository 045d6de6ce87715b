// SPDX-License-Identifier: MIT
// The rating prompt's configuration and start.
#include "social/RateBoxController.h"

namespace spider::social {

// Builds the prompt's settings from looked-up texts and fixed thresholds, then hands them to the
// helper before reporting the launch, because the helper ignores a launch while it has no prompt.
std::string RateBoxController::text(const char* key) const {
  // Without a lookup the key itself is shown, so rating_title comes out as !-rating_title-!.
  return _text ? _text(key, {}) : "!-" + std::string(key) + "-!";
}

ReviewBoxConfig RateBoxController::config(const std::string& storeId) const {
  ReviewBoxConfig c;
  if (!storeId.empty()) c.setIosAppId(storeId);
  c.setTitle(text("rating_title"));
  c.setMessage(text("rating_text"));
  c.setRateNowLabel(text("rating_btn_rate"));
  c.setDeclineLabel(text("rating_btn_later"));
  c.setNeverAgainLabel(text("rating_btn_cancel"));
  c.setMinLaunchAppToShowBox(MIN_LAUNCHES);
  c.setMinEventsCountToShowBox(MIN_EVENTS);
  c.setMinDaysToShowBox(MIN_DAYS);
  c.setCoolDownInDaysToShowBox(COOL_DOWN_DAYS);
  return c;
}

void RateBoxController::init(const std::string& storeId) {
  _helper.init(config(storeId));
  _helper.onLaunch();
}

}  // namespace spider::social
