// SPDX-License-Identifier: MIT
// Per-difficulty best score, best time, fewest moves, wins and games started, and the
// winning and losing streaks beside them.
#pragma once

#include <cstdint>
#include <optional>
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
  // app that closes before the next win. The game started before it and not won counts
  // as lost now; a game resumed after the app was closed is still the same game.
  void incrementGameStarted(const game::GameState& gameState);
  void incrementGameStarted(game::GameType gameType);
  // Records a won game (after the end-of-game bonus), its winning streak, and saves.
  void processEndOfGame(const game::GameState& gameState);
  void processEndOfGame(game::GameType gameType, std::int32_t score, std::uint32_t time, std::uint32_t moves);
  // All fields to 0, then save.
  void clear();
  // Writes the record and commits; false when the commit failed (traced).
  bool save();

  // The record's JSON form: the fifteen keys of the figures, then the streaks' keys.
  Value toJson() const;
  // Fields from a parsed record: missing keys give 0, a value that is not a
  // non-negative 32-bit integer gives 0 and is traced.
  void populateFromObject(const Value& object);

  std::int32_t bestScoreEasy = 0, bestScoreNormal = 0, bestScoreHard = 0;
  std::int32_t bestTimeEasy = 0, bestTimeNormal = 0, bestTimeHard = 0;
  std::int32_t bestMovesEasy = 0, bestMovesNormal = 0, bestMovesHard = 0;
  std::int32_t numVictoriesEasy = 0, numVictoriesNormal = 0, numVictoriesHard = 0;
  std::int32_t totalGamesEasy = 0, totalGamesNormal = 0, totalGamesHard = 0;
  // Streaks: wins (losses) in a row, now and the longest so far.
  std::int32_t currentWinStreakEasy = 0, currentWinStreakNormal = 0, currentWinStreakHard = 0;
  std::int32_t longestWinStreakEasy = 0, longestWinStreakNormal = 0, longestWinStreakHard = 0;
  std::int32_t currentLossStreakEasy = 0, currentLossStreakNormal = 0, currentLossStreakHard = 0;
  std::int32_t longestLossStreakEasy = 0, longestLossStreakNormal = 0, longestLossStreakHard = 0;
  // The type of the game started and not won yet; 0 for none.
  std::int32_t gameInProgress = 0;

  // Wins out of games started, in percent rounded down; none before the first game.
  std::optional<std::int32_t> winRate(game::GameType gameType) const;

 private:
  struct TypeFields {
    std::int32_t* bestScore;
    std::int32_t* bestTime;
    std::int32_t* bestMoves;
    std::int32_t* numVictories;
    std::int32_t* totalGames;
    std::int32_t* currentWinStreak;
    std::int32_t* longestWinStreak;
    std::int32_t* currentLossStreak;
    std::int32_t* longestLossStreak;
  };
  // A streak of this kind grows by one and the other kind's ends.
  static void extendStreak(std::int32_t& current, std::int32_t& longest, std::int32_t& otherCurrent);
  // The fields of a game type; false for a number that names none.
  bool fieldsOf(game::GameType gameType, TypeFields& out);
  template <class Self, class Visit>
  static void forEachField(Self& self, Visit&& visit);

  LocalStorage& _storage;
};

}  // namespace spider::persistence
