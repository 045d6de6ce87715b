// SPDX-License-Identifier: MIT
// Desktop stand-in for the rating-prompt service. It keeps its counts (launches, events,
// the first day, the day of the last "later", rated, never) in a store of the program's,
// so its conditions hold across restarts, asks the player with a prompt the program
// draws, and opens the store page to rate on. Without that page there is nothing to rate
// on, and the service is not supported.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "native/DeviceServices.h"
#include "native/RatingService.h"

namespace spider::native {

// What the program lends the stand-in once its stores and screens exist.
struct DesktopRatingHost {
  // The kept counts as one JSON text ("" when none); saving returns false when it failed.
  std::function<std::string()> loadCounts;
  std::function<bool(const std::string& text)> saveCounts;
  // Shows the prompt with the texts; `answer` runs once with the player's choice.
  std::function<void(const RatingPromptSettings& texts, std::function<void(RatingAnswer)> answer)> showPrompt;
  UrlOpener* urls = nullptr;
  std::string storeUrl;  // the store page to rate on
};

// The counts, as kept between runs.
struct RatingCounts {
  int launches = 0;
  int events = 0;
  double firstDay = -1;  // -1 until the first launch
  double laterDay = -1;  // -1 when "later" was never chosen
  bool rated = false;
  bool never = false;

  std::string toJson() const;
  // False (out unchanged) when the text is not a record of counts.
  static bool fromJson(const std::string& text, RatingCounts& out);
};

class DesktopRatingPrompt : public RatingPrompt {
 public:
  DesktopRatingPrompt(RatingPromptSettings settings, DesktopRatingHost host, std::function<double()> nowDays);
  void registerLaunch() override;
  void incrementEvent() override;
  void showNow(const RatingPromptSettings& texts) override;
  void resetConditions() override;
  void useTestMode() override { _testMode = true; }
  bool hasRatedCurrentVersion() const override { return _counts.rated; }
  bool conditionsMet() const override;
  void setAnswerListener(std::function<void(RatingAnswer)> listener) override { _listener = std::move(listener); }

  const RatingCounts& counts() const { return _counts; }
  bool isAsking() const { return _asking; }

 private:
  double today() const { return _nowDays ? _nowDays() : 0; }
  void save();
  void answered(RatingAnswer answer);

  RatingPromptSettings _settings;
  DesktopRatingHost _host;
  std::function<double()> _nowDays;
  std::function<void(RatingAnswer)> _listener;
  RatingCounts _counts;
  bool _testMode = false;
  bool _asking = false;
  std::shared_ptr<int> _life = std::make_shared<int>(0);
};

class DesktopRatingService : public RatingService {
 public:
  // nowDays gives the wall clock in days.
  explicit DesktopRatingService(std::function<double()> nowDays);
  // Called once the program's stores and screens exist; before, the service is not supported.
  void attach(DesktopRatingHost host) { _host = std::move(host); }
  // Only with a store page to rate on, somewhere to keep the counts and a way to ask.
  bool isSupported() const override;
  std::unique_ptr<RatingPrompt> create(const RatingPromptSettings& settings) override;

 private:
  std::function<double()> _nowDays;
  DesktopRatingHost _host;
};

}  // namespace spider::native
