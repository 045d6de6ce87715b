// SPDX-License-Identifier: MIT
// Puts the play screen into the app: holds the sound and drag controllers, the won-game
// record and the table and in-game menu mediators in the container, and gives navigation the builder of the
// game screens.
#pragma once

#include "ads/AdMobController.h"
#include "game/GameState.h"
#include "native/AdPlacement.h"
#include "persistence/LocalStorage.h"
#include "persistence/SaveGameManager.h"
#include "persistence/StatisticsManager.h"
#include "persistence/UserPreferences.h"
#include "shell/Notice.h"
#include "shell/ShellContext.h"

namespace spider::table {

// What the play screen needs from the rest of the app. One per run, filled by the wiring.
struct TableContext : shell::ShellContext {
  TableContext(const shell::ShellContext& shell, game::GameState& gameState, persistence::StoreDatabase& database,
               persistence::SaveGameManager& saveGame, persistence::StatisticsManager& statistics,
               persistence::UserPreferences& preferences, native::AdPlacement& ads)
      : shell::ShellContext(shell),
        gameState(gameState),
        database(database),
        saveGame(saveGame),
        statistics(statistics),
        preferences(preferences),
        ads(ads) {}

  game::GameState& gameState;
  persistence::StoreDatabase& database;
  persistence::SaveGameManager& saveGame;
  persistence::StatisticsManager& statistics;
  persistence::UserPreferences& preferences;
  native::AdPlacement& ads;
  // The banner's corner and the touches towards the in-game full-screen ad; none: left out.
  ads::AdMobController* adMob = nullptr;
  // The device: tablets ask the ad layer for the banner size, phones compute it from dpi.
  bool isTablet = false;
  double dotsPerInch = 160;
  // Where the pool of winnable deals is kept; no pool when null.
  persistence::LocalStorage* storage = nullptr;
  // The app's one notice to the player, so that a hint's message replaces any other one;
  // null: the hint's messages go to the log.
  shell::Notice* notice = nullptr;
};

// Call once, after the models exist and before the screens (they take the sound player
// held here). The context must outlive the container's instances.
void wireTable(TableContext& context);

}  // namespace spider::table
