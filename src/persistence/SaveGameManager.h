// SPDX-License-Identifier: MIT
// Writes, reads and clears the game in progress in its store.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/GameRecord.h"
#include "game/GameSaver.h"
#include "persistence/LocalStorage.h"

namespace spider::game {
class GameState;
}

namespace spider::persistence {

// The saver the rules call after every change. The store holds the table in `data`
// (without the undo history), each undo record in a row of its own ("undo.0" oldest
// first) and, between moves, the time played in `clock`. A save writes the table and
// only the undo rows that changed, in one small transaction, so what a move writes does
// not grow with the game's length; it may be called at any moment without touching the
// other stores. Records of the older form (the whole history inside `data`) still read,
// and the first save rewrites them in this form.
class SaveGameManager : public game::GameSaver {
 public:
  static constexpr const char* STORE_NAME = "com.tarvenko.spider.savedgame";
  static constexpr const char* DATA_KEY = "data";
  static constexpr const char* CLOCK_KEY = "clock";
  static constexpr const char* UNDO_KEY_PREFIX = "undo.";

  explicit SaveGameManager(LocalStorage& storage) : _storage(storage) {}

  // Stores the JSON text of the game state, committed at once.
  void saveGameState(const game::GameState& savedGame) override;
  // The parsed stored record (the parts a restore reads), or nothing when there is none or it is not a saved game
  // (not JSON, not an object, a type outside 1 to 3, piles that are not lists; traced).
  std::optional<Value> savedGameStateObject() const;
  // The stored record decoded for GameState::copyFrom, or nothing as above.
  std::optional<game::GameRecord> savedGameRecord() const;
  // Reads the saved game into the state; false, with the state untouched, when none.
  bool restoreSavedGame(game::GameState& gameState) const;
  // Sets `data` to null and removes the undo rows; afterwards there is no saved game.
  void clearSavedGameState();
  // Keeps the time played of the saved game, a row of a few bytes; the clock calls it
  // every few seconds of play so a killed game loses little of its time. Nothing when no
  // game is saved.
  void saveTime(std::uint32_t seconds);

  // The stored form of a game state (also what the automation `state` command prints).
  static std::string gameStateText(const game::GameState& gameState);

 private:
  // The parsed record and its decoded form, or nothing.
  std::optional<Value> readStored(std::optional<game::GameRecord>* decoded) const;

  static std::string undoKey(std::size_t index);

  LocalStorage& _storage;
  // The undo records the store's rows hold (committed or pending), so a save compares
  // records instead of encoding the whole history; unknown until the first save.
  std::vector<game::UndoRecord> _undoRows;
  bool _undoRowsKnown = false;
};

}  // namespace spider::persistence
