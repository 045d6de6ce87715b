// SPDX-License-Identifier: MIT
// A won game is counted at its winning move, whatever ends the program after it, and its
// end-of-game screen is owed until it has been shown, at the next start if need be.
#pragma once

#include <cstdint>

#include "persistence/StoreDatabase.h"

namespace spider::game {
class GameState;
}
namespace spider::persistence {
class SaveGameManager;
class StatisticsManager;
}  // namespace spider::persistence

namespace spider::table {

// The winning move saves the finished table (the turn's save); count() then adds the win
// to the statistics together with a note of the table it counted, in one commit of the
// statistics store. The finished saved game stays until its end screen is shown, so:
// finished table and no matching note: not counted yet; finished table and its note:
// counted, screen owed; a note alone: shown (the saved game went first), drop it.
class WonGameRecord {
 public:
  // The note's key in the statistics store, beside the record's "data".
  static constexpr const char* KEY = "wonGame";

  WonGameRecord(persistence::StoreDatabase& database, persistence::SaveGameManager& saveGame,
                persistence::StatisticsManager& statistics);

  // Counts the win of a finished table with its end-of-game bonus (the score of the
  // state is left as it is). A table already counted is not counted again.
  void count(game::GameState& finished);
  bool isCounted(const game::GameState& finished);
  // The end screen shows the win now: the bonus goes on the score, then the saved game
  // and the note go.
  void show(game::GameState& finished);
  // At start: restores a won game whose end screen was never shown into the state,
  // counting it first when it was not counted; false when there is none. A note whose
  // table is gone is dropped.
  bool restoreOwed(game::GameState& state);

 private:
  persistence::Value noteOf(const game::GameState& finished) const;
  void dropNote();

  persistence::StoreDatabase& _database;
  persistence::SaveGameManager& _saveGame;
  persistence::StatisticsManager& _statistics;
};

}  // namespace spider::table
