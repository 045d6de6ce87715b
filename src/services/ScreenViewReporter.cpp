// SPDX-License-Identifier: MIT
// Screen views from navigation and game events.
#include "services/ScreenViewReporter.h"

#include <any>

#include "base/Trace.h"

namespace spider::services {

std::optional<std::string> ScreenViewReporter::screenName(const std::string& viewClass) {
  static const char* const SCREENS[] = {"MainMenuView", "NewGameView", "GameTableView", "EndGameView",
                                        "StatisticsView"};
  for (const char* screen : SCREENS)
    if (viewClass == screen) return viewClass;
  return std::nullopt;
}

std::optional<std::string> ScreenViewReporter::modeName(std::int32_t gameType) {
  switch (gameType) {
    case 1:
      return "Easy Mode";
    case 2:
      return "Normal Mode";
    case 3:
      return "Hard Mode";
    default:
      return std::nullopt;
  }
}

void ScreenViewReporter::onScreensShown(const shell::ScreensShownEvent& event) {
  for (const std::string& view : event.views())
    if (std::optional<std::string> screen = screenName(view)) _analytics.screenTracker(*screen);
}

void ScreenViewReporter::onDifficultyChosen(const shell::GameEvent& event) {
  const auto* type = std::any_cast<std::int32_t>(&event.data());
  std::optional<std::string> mode = type ? modeName(*type) : std::nullopt;
  if (!mode) {
    trace("screen views: a chosen difficulty without a known game type ignored");
    return;
  }
  _analytics.screenTracker(*mode);
}

}  // namespace spider::services
