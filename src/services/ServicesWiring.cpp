// SPDX-License-Identifier: MIT
// The services' single instances and the routes of the events the screen-view listener
// answers.
#include "services/ServicesWiring.h"

#include <stdexcept>

#include "base/Trace.h"
#include "services/OSVersion.h"
#include "services/PushWooshController.h"
#include "services/ScreenViewReporter.h"

namespace spider::services {

void wireServices(ServicesContext& c) {
  shell::SingletonContainer& box = c.container;
  box.provide(c.analytics, "AnalyticsController");
  box.provide(c.appTracker, "AppTrackerController");
  box.hold(std::make_unique<PushWooshController>(c.push), "PushWooshController");
  try {
    box.hold(std::make_unique<OSVersion>(c.osVersion, c.manufacturer), "OSVersion");
  } catch (const std::logic_error& e) {
    // A second run in one process (tests) keeps the first one's; this run goes without.
    trace(std::string("[OSVersion] ") + e.what());
  }

  auto* screens = &box.hold(std::make_unique<ScreenViewReporter>(c.analytics), "ScreenViewReporter");
  box.handle(screens, shell::ScreensShownEvent::SCREENS_SHOWN, [screens](engine::Event& e) {
    if (auto* shown = dynamic_cast<shell::ScreensShownEvent*>(&e)) return screens->onScreensShown(*shown);
    trace("screen views: screens_shown without its views ignored");
  });
  box.handle(screens, shell::GameEvent::DIFFICULTY_CHOSEN, [screens](engine::Event& e) {
    if (auto* game = dynamic_cast<shell::GameEvent*>(&e)) return screens->onDifficultyChosen(*game);
    trace("screen views: game_difficulty_chosen without its game type ignored");
  });
}

}  // namespace spider::services
