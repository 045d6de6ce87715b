// SPDX-License-Identifier: MIT
// Writes, reads and clears the game in progress in its store.
#include "persistence/SaveGameManager.h"

#include <utility>

#include "base/Trace.h"
#include "game/GameState.h"
#include "persistence/RecordFields.h"
#include "persistence/SavedGameRecord.h"

namespace spider::persistence {
namespace {
// A game with a long history is megabytes of text; the trace shows its start.
constexpr std::size_t TRACED_PREFIX = 200;
}  // namespace

std::string SaveGameManager::gameStateText(const game::GameState& gameState) {
  return SavedGameRecord::toJsonText(gameState.toRecord());
}

void SaveGameManager::saveGameState(const game::GameState& savedGame) {
  _storage.saveEntry(STORE_NAME, DATA_KEY, gameStateText(savedGame));
}

void SaveGameManager::clearSavedGameState() { _storage.saveEntry(STORE_NAME, DATA_KEY, nullptr); }

std::optional<Value> SaveGameManager::readStored(std::optional<game::GameRecord>* decoded) const {
  std::string text, why;
  if (!storedRecordText(_storage.getDataObject(STORE_NAME), text, why)) {
    if (!why.empty()) trace("saved game: " + why + "; no saved game");
    return std::nullopt;
  }
  trace("saved game: " + text.substr(0, TRACED_PREFIX) +
        (text.size() > TRACED_PREFIX ? "... (" + std::to_string(text.size()) + " bytes)" : ""));
  Value object;
  if (!SavedGameRecord::parse(text, object, why)) {
    trace("saved game: the stored record is not valid JSON (" + why + "); no saved game");
    return std::nullopt;
  }
  std::optional<game::GameRecord> record = SavedGameRecord::fromJson(object, why);
  if (!record) {
    trace("saved game: the stored record is not a game (" + why + "); no saved game");
    return std::nullopt;
  }
  if (decoded) *decoded = std::move(record);
  return object;
}

std::optional<Value> SaveGameManager::savedGameStateObject() const { return readStored(nullptr); }

std::optional<game::GameRecord> SaveGameManager::savedGameRecord() const {
  std::optional<game::GameRecord> record;
  readStored(&record);
  return record;
}

bool SaveGameManager::restoreSavedGame(game::GameState& gameState) const {
  std::optional<game::GameRecord> record = savedGameRecord();
  if (!record) return false;
  gameState.copyFrom(*record);
  if (!gameState.hasEveryCardOnce()) {
    // Cards that match nothing or repeat are left out; the game goes on without them.
    trace("saved game: the record does not hold each of the 104 cards once; restored what it holds");
  }
  return true;
}

}  // namespace spider::persistence
