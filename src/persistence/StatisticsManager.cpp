// SPDX-License-Identifier: MIT
// Per-difficulty best score, best time, fewest moves, wins, games started and streaks.
#include "persistence/StatisticsManager.h"

#include <algorithm>
#include <limits>

#include "base/Trace.h"
#include "game/GameState.h"
#include "persistence/RecordFields.h"
#include "persistence/ValueLimits.h"

namespace spider::persistence {

// Every early return leaves the fields at the zeros set in the class, so a failed load yields a
// usable, empty record. The checks run from the outside in: first the text is taken from the
// stored value, then parsed, then its shape is tested.
StatisticsManager::StatisticsManager(LocalStorage& storage) : _storage(storage) {
  std::string text, why;
  if (!storedRecordText(_storage.getDataObject(STORE_NAME), text, why)) {
    // An empty reason means there is nothing to report, so the start from zero stays silent.
    if (!why.empty()) trace("statistics: " + why + "; starting from zero");
    return;
  }
  Value object;
  if (!parseRecord(text, object, why)) {
    trace("statistics: the stored record is not valid JSON (" + why + "); starting from zero");
    return;
  }
  // Text such as [] or 5 is valid JSON and passes the parse, but it has no keys to look up.
  if (!object.is_object()) {
    trace("statistics: the stored record is not an object; starting from zero");
    return;
  }
  populateFromObject(object);
}

// The one table that ties stored keys to fields: loading, toJson() and clear() all walk it, so a
// field left out here is neither saved, loaded nor reset. Changing a key makes figures stored
// under the old one read as 0. Self is deduced as const for toJson() and as mutable for the other
// two.
template <class Self, class Visit>
void StatisticsManager::forEachField(Self& self, Visit&& visit) {
  visit("bestScoreEasy", self.bestScoreEasy);
  visit("bestScoreNormal", self.bestScoreNormal);
  visit("bestScoreHard", self.bestScoreHard);
  visit("bestTimeEasy", self.bestTimeEasy);
  visit("bestTimeNormal", self.bestTimeNormal);
  visit("bestTimeHard", self.bestTimeHard);
  visit("bestMovesEasy", self.bestMovesEasy);
  visit("bestMovesNormal", self.bestMovesNormal);
  visit("bestMovesHard", self.bestMovesHard);
  visit("numVictoriesEasy", self.numVictoriesEasy);
  visit("numVictoriesNormal", self.numVictoriesNormal);
  visit("numVictoriesHard", self.numVictoriesHard);
  visit("totalGamesEasy", self.totalGamesEasy);
  visit("totalGamesNormal", self.totalGamesNormal);
  visit("totalGamesHard", self.totalGamesHard);
  // Beside the figures above, whose keys stay as they were.
  visit("currentWinStreakEasy", self.currentWinStreakEasy);
  visit("currentWinStreakNormal", self.currentWinStreakNormal);
  visit("currentWinStreakHard", self.currentWinStreakHard);
  visit("longestWinStreakEasy", self.longestWinStreakEasy);
  visit("longestWinStreakNormal", self.longestWinStreakNormal);
  visit("longestWinStreakHard", self.longestWinStreakHard);
  visit("currentLossStreakEasy", self.currentLossStreakEasy);
  visit("currentLossStreakNormal", self.currentLossStreakNormal);
  visit("currentLossStreakHard", self.currentLossStreakHard);
  visit("longestLossStreakEasy", self.longestLossStreakEasy);
  visit("longestLossStreakNormal", self.longestLossStreakNormal);
  visit("longestLossStreakHard", self.longestLossStreakHard);
  visit("gameInProgress", self.gameInProgress);
}

// Overwrites every field, including those whose key is absent, so nothing held before the call
// remains.
void StatisticsManager::populateFromObject(const Value& object) {
  forEachField(*this, [&](const char* key, std::int32_t& field) {
    std::int64_t number = 0;
    // A negative count or time would never be beaten and would stick forever.
    if (readInteger(object, key, 0, std::numeric_limits<std::int32_t>::max(), number) == FieldRead::INVALID) {
      trace(std::string("statistics: ") + key + " is not a count (" + describe(object.at(key)) + "); using 0");
    }
    // The range passed to readInteger ends at the largest 32-bit value, so this cast loses
    // nothing.
    field = static_cast<std::int32_t>(number);
  });
}

Value StatisticsManager::toJson() const {
  Value object = Value::object();
  forEachField(*this, [&](const char* key, std::int32_t field) { object[key] = field; });
  return object;
}

// The pointers lead into this object, so callers change the figures directly through them. The
// initialisers must follow the declaration order of TypeFields: all members have the same type,
// and a swapped pair would still compile.
bool StatisticsManager::fieldsOf(game::GameType gameType, TypeFields& out) {
  switch (gameType) {
    case game::GameType::Easy:
      out = {&bestScoreEasy,        &bestTimeEasy,         &bestMovesEasy,         &numVictoriesEasy,
             &totalGamesEasy,       &currentWinStreakEasy, &longestWinStreakEasy,  &currentLossStreakEasy,
             &longestLossStreakEasy};
      return true;
    case game::GameType::Normal:
      out = {&bestScoreNormal,        &bestTimeNormal,         &bestMovesNormal,        &numVictoriesNormal,
             &totalGamesNormal,       &currentWinStreakNormal, &longestWinStreakNormal, &currentLossStreakNormal,
             &longestLossStreakNormal};
      return true;
    case game::GameType::Hard:
      out = {&bestScoreHard,        &bestTimeHard,         &bestMovesHard,        &numVictoriesHard,
             &totalGamesHard,       &currentWinStreakHard, &longestWinStreakHard, &currentLossStreakHard,
             &longestLossStreakHard};
      return true;
    // Reached for a number that names no type, which gameInProgress may hold after a load; out is
    // left untouched.
    default:
      return false;
  }
}

namespace {
// Counts stop at the largest value instead of wrapping negative.
void addOne(std::int32_t& count) {
  if (count < std::numeric_limits<std::int32_t>::max()) ++count;
}
// A plain cast of 3000000000 would turn negative and then beat every best time; here it becomes
// 2147483647.
std::int32_t clampToInt(std::uint32_t value) {
  return value > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())
             ? std::numeric_limits<std::int32_t>::max()
             : static_cast<std::int32_t>(value);
}
}  // namespace

void StatisticsManager::incrementGameStarted(const game::GameState& gameState) {
  incrementGameStarted(gameState.type());
}

// The longest streak is compared after the increment: with current 4 and longest 4, both become 5.
// The opposite streak drops to 0, but its longest value is kept.
void StatisticsManager::extendStreak(std::int32_t& current, std::int32_t& longest, std::int32_t& otherCurrent) {
  addOne(current);
  if (current > longest) longest = current;
  otherCurrent = 0;
}

// The loss goes to the type of the abandoned game, not the new one. With an Easy game open and a
// Hard one started, Easy's losing streak grows and its winning streak ends, while Hard only gains
// a game.
void StatisticsManager::incrementGameStarted(game::GameType gameType) {
  TypeFields fields{};
  if (!fieldsOf(gameType, fields)) return;
  TypeFields open{};
  // Must run before gameInProgress is overwritten below, as that is the only record of the open
  // game.
  if (gameInProgress != 0 && fieldsOf(static_cast<game::GameType>(gameInProgress), open))
    extendStreak(*open.currentLossStreak, *open.longestLossStreak, *open.currentWinStreak);
  addOne(*fields.totalGames);
  gameInProgress = static_cast<std::int32_t>(gameType);
  save();
}

std::optional<std::int32_t> StatisticsManager::winRate(game::GameType gameType) const {
  std::int32_t wins = 0, games = 0;
  switch (gameType) {
    case game::GameType::Easy: wins = numVictoriesEasy, games = totalGamesEasy; break;
    case game::GameType::Normal: wins = numVictoriesNormal, games = totalGamesNormal; break;
    case game::GameType::Hard: wins = numVictoriesHard, games = totalGamesHard; break;
    default: return std::nullopt;
  }
  // Also keeps the division below from dividing by zero.
  if (games <= 0) return std::nullopt;
  // More wins than games (a record edited by hand, or older than its counts) reads as all.
  return static_cast<std::int32_t>(std::min<std::int64_t>(static_cast<std::int64_t>(wins) * 100 / games, 100));
}

void StatisticsManager::processEndOfGame(const game::GameState& gameState) {
  processEndOfGame(gameState.type(), gameState.score(), gameState.time(), gameState.moves());
}

void StatisticsManager::processEndOfGame(game::GameType gameType, std::int32_t score, std::uint32_t time,
                                         std::uint32_t moves) {
  TypeFields fields{};
  if (!fieldsOf(gameType, fields)) return;
  addOne(*fields.numVictories);
  // The best score starts at 0, so a negative score is never recorded.
  if (score > *fields.bestScore) *fields.bestScore = score;
  const std::int32_t playTime = clampToInt(time);
  // Lower is better here, and 0 stands for no record yet. From 0, a time of 300 is taken, then 250
  // replaces it and 400 does not; moves follow the same rule.
  if (playTime < *fields.bestTime || *fields.bestTime == 0) *fields.bestTime = playTime;
  const std::int32_t moveCount = clampToInt(moves);
  if (moveCount < *fields.bestMoves || *fields.bestMoves == 0) *fields.bestMoves = moveCount;
  extendStreak(*fields.currentWinStreak, *fields.longestWinStreak, *fields.currentLossStreak);
  // Closes the game before saving, so the next start does not count this win as a loss.
  gameInProgress = 0;
  save();
}

void StatisticsManager::clear() {
  // This also forgets the game in progress, so the next start adds no loss for it.
  forEachField(*this, [](const char*, std::int32_t& field) { field = 0; });
  save();
}

bool StatisticsManager::save() {
  // The record is stored as JSON text inside an object under "data", not as nested fields; the
  // constructor undoes both layers.
  return _storage.saveObject(STORE_NAME, Value{{"data", toJson().dump()}});
}

}  // namespace spider::persistence
