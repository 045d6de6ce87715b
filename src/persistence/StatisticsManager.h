// SPDX-License-Identifier: MIT
// Per-difficulty best score, best time, fewest moves, wins and games started.
#pragma once

#include <cstdint>
#include <string>

#include "persistence/LocalStorage.h"

#include "game/Card.h"

namespace spider::game {
class GameState;
}

namespace spider::persistence {

class StatisticsManager {
 public:
  static constexpr const char* STORE_NAME = "com.tarvenko.spider.statistics";

  // Loads the stored record; a missing key, or a record that cannot be read, gives 0.
  explicit StatisticsManager(LocalStorage& storage);

  // Counts a new deal of the game's type and saves at once, so the count survives an
  // app that closes before the next win.
  void incrementGameStarted(const game::GameState& gameState);
  void incrementGameStarted(game::GameType gameType);
  // Records a won game (after the end-of-game bonus) and saves.
  void processEndOfGame(const game::GameState& gameState);
  void processEndOfGame(game::GameType gameType, std::int32_t score, std::uint32_t time, std::uint32_t moves);
  // All fields to 0, then save.
  void clear();
  // Writes the record and commits; false when the commit failed (traced).
  bool save();

  // The record's JSON form: exactly the fifteen keys.
  Value toJson() const;
  // Fields from a parsed record: missing keys give 0, a value that is not a
  // non-negative 32-bit integer gives 0 and is traced.
  void populateFromObject(const Value& object);

  std::int32_t bestScoreEasy = 0, bestScoreNormal = 0, bestScoreHard = 0;
  std::int32_t bestTimeEasy = 0, bestTimeNormal = 0, bestTimeHard = 0;
  std::int32_t bestMovesEasy = 0, bestMovesNormal = 0, bestMovesHard = 0;
  std::int32_t numVictoriesEasy = 0, numVictoriesNormal = 0, numVictoriesHard = 0;
  std::int32_t totalGamesEasy = 0, totalGamesNormal = 0, totalGamesHard = 0;

 private:
  struct TypeFields {
    std::int32_t* bestScore;
    std::int32_t* bestTime;
    std::int32_t* bestMoves;
    std::int32_t* numVictories;
    std::int32_t* totalGames;
  };
  // The fields of a game type; false for a number that names none.
  bool fieldsOf(game::GameType gameType, TypeFields& out);
  template <class Self, class Visit>
  static void forEachField(Self& self, Visit&& visit);

  LocalStorage& _storage;
};

}  // namespace spider::persistence
