// SPDX-License-Identifier: MIT
// Counting a win once and owing its end screen.
#include "table/WonGameRecord.h"

#include <cstddef>

#include "base/Trace.h"
#include "game/GameState.h"
#include "game/ScoreManager.h"
#include "persistence/SaveGameManager.h"
#include "persistence/StatisticsManager.h"

namespace spider::table {

using persistence::Value;

namespace {
constexpr const char* STORE = persistence::StatisticsManager::STORE_NAME;
constexpr std::size_t CARDS = 104;

bool finished(const game::GameRecord& record) {
  std::size_t home = 0;
  for (const game::PileRecord& pile : record.foundations) home += pile.cards.size();
  return home == CARDS;
}
}  // namespace

WonGameRecord::WonGameRecord(persistence::StoreDatabase& database, persistence::SaveGameManager& saveGame,
                             persistence::StatisticsManager& statistics)
    : _database(database), _saveGame(saveGame), _statistics(statistics) {}

Value WonGameRecord::noteOf(const game::GameState& state) const {
  // What the saved finished table holds of itself: enough to tell it from any other won
  // game, as the note lives only until that table's screen is shown.
  Value note{{"type", static_cast<int>(state.type())},
             {"score", state.score()},
             {"time", state.time()},
             {"moves", state.moves()}};
  if (state.dealNumber()) note["deal"] = *state.dealNumber();
  return note;
}

bool WonGameRecord::isCounted(const game::GameState& state) {
  const auto& entries = _database.entries(STORE);
  const auto it = entries.find(KEY);
  return it != entries.end() && it->second == noteOf(state);
}

void WonGameRecord::count(game::GameState& state) {
  if (!state.isGameFinished() || isCounted(state)) return;
  Value note = noteOf(state);
  const std::int32_t score = state.score();
  game::ScoreManager::processEndOfGame(state);
  const std::int32_t final = state.score();
  state.setScore(score);
  trace("won game: counted at the winning move");
  // Pending until the statistics commit below, which writes both in one transaction.
  _database.set(STORE, KEY, std::move(note));
  _statistics.processEndOfGame(state.type(), final, state.time(), state.moves());
  if (_database.hasPendingChanges(STORE)) _database.commit(STORE);
}

void WonGameRecord::show(game::GameState& state) {
  count(state);
  game::ScoreManager::processEndOfGame(state);
  // The table first: a note left alone reads as shown.
  _saveGame.clearSavedGameState();
  dropNote();
}

void WonGameRecord::dropNote() {
  const auto& entries = _database.entries(STORE);
  const auto it = entries.find(KEY);
  if (it == entries.end() || it->second.is_null()) return;
  _database.set(STORE, KEY, nullptr);
  _database.commit(STORE);
}

bool WonGameRecord::restoreOwed(game::GameState& state) {
  const std::optional<game::GameRecord> record = _saveGame.savedGameRecord();
  if (!record || !finished(*record)) {
    dropNote();
    return false;
  }
  state.copyFrom(*record);
  if (!state.isGameFinished()) {
    // Foundations full of cards that are not the deck's: not a win to count.
    dropNote();
    return false;
  }
  if (isCounted(state)) {
    trace("won game: counted before the program ended; its end screen shows now");
  } else {
    trace("won game: the program ended before the win was counted; counted now");
    count(state);
  }
  return true;
}

}  // namespace spider::table
