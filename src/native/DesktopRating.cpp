// SPDX-License-Identifier: MIT
// Desktop stand-in for the rating-prompt service.
#include "native/DesktopRating.h"

#include "base/Trace.h"

namespace spider::native {

DesktopRatingPrompt::DesktopRatingPrompt(RatingPromptSettings settings, std::function<double()> nowDays)
    : _settings(std::move(settings)), _nowDays(std::move(nowDays)), _firstDay(_nowDays ? _nowDays() : 0) {}

void DesktopRatingPrompt::registerLaunch() {
  ++_launches;
  if (!conditionsMet()) {
    trace("rating stand-in: launch " + std::to_string(_launches) + " counted; prompt not due");
    return;
  }
  showNow(_settings);
}

void DesktopRatingPrompt::showNow(const RatingPromptSettings&) {
  ++_timesDue;
  trace("rating stand-in: prompt due; no rating dialog on this machine, no answer given");
}

void DesktopRatingPrompt::resetConditions() {
  _launches = 0;
  _events = 0;
  _firstDay = _nowDays ? _nowDays() : 0;
}

bool DesktopRatingPrompt::conditionsMet() const {
  if (_testMode) return true;
  double days = (_nowDays ? _nowDays() : 0) - _firstDay;
  return _launches >= _settings.minLaunches && _events >= _settings.minEvents &&
         days >= _settings.minDays;
}

DesktopRatingService::DesktopRatingService(std::function<double()> nowDays) : _nowDays(std::move(nowDays)) {}

std::unique_ptr<RatingPrompt> DesktopRatingService::create(const RatingPromptSettings& settings) {
  trace("rating stand-in: prompt created (launch counts kept for this run only)");
  return std::make_unique<DesktopRatingPrompt>(settings, _nowDays);
}

}  // namespace spider::native
