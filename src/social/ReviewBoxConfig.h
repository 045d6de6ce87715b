// SPDX-License-Identifier: MIT
// The settings of the rating prompt, and the optional listener of the player's answers.
#pragma once

#include <cstdint>
#include <string>

namespace spider::social {

// Carries the prompt's texts, store id and thresholds as plain values, which ReviewBoxHelper
// copies one by one into the service's own settings. The setters check nothing, so an empty text
// or a negative number is passed on as given. The listener interface is the way back: it hears
// first whether the prompt could be created, and later which answer the player gave.
class ReviewBoxConfig {
 public:
  const std::string& iosAppId() const { return _iosAppId; }
  void setIosAppId(std::string v) { _iosAppId = std::move(v); }
  const std::string& title() const { return _title; }
  void setTitle(std::string v) { _title = std::move(v); }
  const std::string& message() const { return _message; }
  void setMessage(std::string v) { _message = std::move(v); }
  const std::string& rateNowLabel() const { return _rateNowLabel; }
  void setRateNowLabel(std::string v) { _rateNowLabel = std::move(v); }
  const std::string& declineLabel() const { return _declineLabel; }
  void setDeclineLabel(std::string v) { _declineLabel = std::move(v); }
  const std::string& neverAgainLabel() const { return _neverAgainLabel; }
  void setNeverAgainLabel(std::string v) { _neverAgainLabel = std::move(v); }
  std::int32_t minLaunchAppToShowBox() const { return _minLaunchAppToShowBox; }
  void setMinLaunchAppToShowBox(std::int32_t v) { _minLaunchAppToShowBox = v; }
  std::int32_t minEventsCountToShowBox() const { return _minEventsCountToShowBox; }
  void setMinEventsCountToShowBox(std::int32_t v) { _minEventsCountToShowBox = v; }
  std::int32_t minDaysToShowBox() const { return _minDaysToShowBox; }
  void setMinDaysToShowBox(std::int32_t v) { _minDaysToShowBox = v; }
  std::int32_t coolDownInDaysToShowBox() const { return _coolDownInDaysToShowBox; }
  void setCoolDownInDaysToShowBox(std::int32_t v) { _coolDownInDaysToShowBox = v; }

 private:
  std::string _iosAppId, _title, _message, _rateNowLabel, _declineLabel, _neverAgainLabel;
  std::int32_t _minLaunchAppToShowBox = 0;
  std::int32_t _minEventsCountToShowBox = 0;
  std::int32_t _minDaysToShowBox = 0;
  std::int32_t _coolDownInDaysToShowBox = 0;
};

// The helper keeps only a weak pointer, so the implementer has to be owned by a shared_ptr
// elsewhere; once that is gone, answers are dropped.
class IReviewBoxCallback {
 public:
  virtual ~IReviewBoxCallback() = default;
  // False when there is no service, when it is unsupported, or when it created no prompt.
  virtual void onReviewBoxInitialized(bool success) = 0;
  virtual void onDidRate() = 0;
  // The "later" answer, not the final refusal.
  virtual void onDeclinedToRate() = 0;
  virtual void onWillNeverRate() = 0;
};

}  // namespace spider::social
