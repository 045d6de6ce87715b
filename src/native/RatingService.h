// SPDX-License-Identifier: MIT
// The device's rating-prompt service: it counts launches, events and days, decides when
// to ask the player for a rating, and reports the answer.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace spider::native {

struct RatingPromptSettings {
  std::string storeId, title, message, rateLabel, laterLabel, neverLabel;
  int minLaunches = 0, minEvents = 0, minDays = 0, coolDownDays = 0;
};

enum class RatingAnswer { Rate, Later, Never };

class RatingPrompt {
 public:
  virtual ~RatingPrompt() = default;
  // Counts a launch; the service shows the prompt when its conditions are met.
  virtual void registerLaunch() = 0;
  virtual void incrementEvent() = 0;
  virtual void showNow(const RatingPromptSettings& texts) = 0;
  virtual void resetConditions() = 0;
  virtual void useTestMode() = 0;
  virtual bool hasRatedCurrentVersion() const = 0;
  virtual bool conditionsMet() const = 0;
  virtual void setAnswerListener(std::function<void(RatingAnswer)> listener) = 0;
};

class RatingService {
 public:
  virtual ~RatingService() = default;
  virtual bool isSupported() const = 0;
  // None when the prompt could not be created.
  virtual std::unique_ptr<RatingPrompt> create(const RatingPromptSettings& settings) = 0;
};

}  // namespace spider::native
