// SPDX-License-Identifier: MIT
// Wraps the device's rating-prompt service: creates the prompt from a configuration,
// tells it about the launch, forwards the other calls, and hands the three answers to
// the listener given at init, held weakly. One per run; a repeated init replaces the
// prompt. Trace lines start with "[ReviewBoxHelper] ".
#pragma once

#include <memory>

#include "native/RatingService.h"
#include "social/ReviewBoxConfig.h"

namespace spider::social {

class ReviewBoxHelper {
 public:
  // service may be null (no rating service on the device).
  explicit ReviewBoxHelper(native::RatingService* service) : _service(service) {}

  void init(const ReviewBoxConfig& config, std::weak_ptr<IReviewBoxCallback> listener = {});
  // Counts the launch (the service shows the prompt when its conditions are met), unless
  // the player rated this version.
  void onLaunch();
  void incrementEvent();
  void showDialog();
  void showDialog(const ReviewBoxConfig& config);
  void resetConditions();
  void useTestMode();

  bool hasPrompt() const { return _prompt != nullptr; }
  const ReviewBoxConfig& config() const { return _config; }
  native::RatingPrompt* prompt() const { return _prompt.get(); }

  static native::RatingPromptSettings settingsOf(const ReviewBoxConfig& config);

 private:
  void answered(native::RatingAnswer answer);

  native::RatingService* _service;
  ReviewBoxConfig _config;
  std::unique_ptr<native::RatingPrompt> _prompt;
  std::weak_ptr<IReviewBoxCallback> _listener;
};

}  // namespace spider::social
