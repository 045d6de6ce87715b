// SPDX-License-Identifier: MIT
// Writes, reads and clears the game in progress in its store.
#pragma once

#include <optional>
#include <string>

#include "game/GameRecord.h"
#include "game/GameSaver.h"
#include "persistence/LocalStorage.h"

namespace spider::game {
class GameState;
}

namespace spider::persistence {

// The saver the rules call after every change. Each save rewrites the one `data` entry
// in a single small transaction, so it may be called at any moment (after an undo, at
// deactivation with the clock's time) without touching the other stores.
class SaveGameManager : public game::GameSaver {
 public:
  static constexpr const char* STORE_NAME = "com.tarvenko.spider.savedgame";
  static constexpr const char* DATA_KEY = "data";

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
  // Sets `data` to null; afterwards there is no saved game.
  void clearSavedGameState();

  // The stored form of a game state (also what the automation `state` command prints).
  static std::string gameStateText(const game::GameState& gameState);

 private:
  // The parsed record and its decoded form, or nothing.
  std::optional<Value> readStored(std::optional<game::GameRecord>* decoded) const;

  LocalStorage& _storage;
};

}  // namespace spider::persistence
