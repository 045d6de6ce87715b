// SPDX-License-Identifier: MIT
// The one place screen views come from: it listens to the screens navigation shows and
// to the difficulty chosen on the new game screen, and sends their analytics names
// ("MainMenuView", ..., "Easy Mode"). No screen reports itself.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "services/AnalyticsController.h"
#include "shell/Events.h"

namespace spider::services {

class ScreenViewReporter {
 public:
  explicit ScreenViewReporter(AnalyticsController& analytics) : _analytics(analytics) {}

  // "screens_shown": a view named in the table is reported; other views (the play
  // screen's in-game menu) are not screens of their own.
  void onScreensShown(const shell::ScreensShownEvent& event);
  // "game_difficulty_chosen": "Easy Mode", "Normal Mode" or "Hard Mode".
  void onDifficultyChosen(const shell::GameEvent& event);

  // The analytics name of a view class, none for a view that is not a screen.
  static std::optional<std::string> screenName(const std::string& viewClass);
  static std::optional<std::string> modeName(std::int32_t gameType);

 private:
  AnalyticsController& _analytics;
};

}  // namespace spider::services
