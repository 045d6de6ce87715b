// SPDX-License-Identifier: MIT
// Desktop stand-in for the rating-prompt service: counts honestly in memory for this run;
// it has no rating dialog, so a due prompt is logged and no answer ever comes.
#pragma once

#include <functional>

#include "native/RatingService.h"

namespace spider::native {

class DesktopRatingPrompt : public RatingPrompt {
 public:
  DesktopRatingPrompt(RatingPromptSettings settings, std::function<double()> nowDays);
  void registerLaunch() override;
  void incrementEvent() override { ++_events; }
  void showNow(const RatingPromptSettings& texts) override;
  void resetConditions() override;
  void useTestMode() override { _testMode = true; }
  bool hasRatedCurrentVersion() const override { return false; }
  bool conditionsMet() const override;
  void setAnswerListener(std::function<void(RatingAnswer)> listener) override {
    _listener = std::move(listener);
  }

  int launches() const { return _launches; }
  int timesDue() const { return _timesDue; }

 private:
  RatingPromptSettings _settings;
  std::function<double()> _nowDays;
  std::function<void(RatingAnswer)> _listener;
  double _firstDay;
  int _launches = 0;
  int _events = 0;
  int _timesDue = 0;
  bool _testMode = false;
};

class DesktopRatingService : public RatingService {
 public:
  // nowDays gives the wall clock in days.
  explicit DesktopRatingService(std::function<double()> nowDays);
  bool isSupported() const override { return true; }
  std::unique_ptr<RatingPrompt> create(const RatingPromptSettings& settings) override;

 private:
  std::function<double()> _nowDays;
};

}  // namespace spider::native
