// SPDX-License-Identifier: MIT
// Per-difficulty best score, best time, fewest moves, wins and games started.
#include "persistence/StatisticsManager.h"

#include <limits>

#include "base/Trace.h"
#include "game/GameState.h"
#include "persistence/RecordFields.h"

namespace spider::persistence {

StatisticsManager::StatisticsManager(LocalStorage& storage) : _storage(storage) {
  std::string text, why;
  if (!storedRecordText(_storage.getDataObject(STORE_NAME), text, why)) {
    if (!why.empty()) trace("statistics: " + why + "; starting from zero");
    return;
  }
  Value object;
  if (!parseRecord(text, object, why)) {
    trace("statistics: the stored record is not valid JSON (" + why + "); starting from zero");
    return;
  }
  if (!object.is_object()) {
    trace("statistics: the stored record is not an object; starting from zero");
    return;
  }
  populateFromObject(object);
}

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
}

void StatisticsManager::populateFromObject(const Value& object) {
  forEachField(*this, [&](const char* key, std::int32_t& field) {
    std::int64_t number = 0;
    // A negative count or time would never be beaten and would stick forever.
    if (readInteger(object, key, 0, std::numeric_limits<std::int32_t>::max(), number) == FieldRead::INVALID) {
      trace(std::string("statistics: ") + key + " is not a count (" + object.at(key).dump() + "); using 0");
    }
    field = static_cast<std::int32_t>(number);
  });
}

Value StatisticsManager::toJson() const {
  Value object = Value::object();
  forEachField(*this, [&](const char* key, std::int32_t field) { object[key] = field; });
  return object;
}

bool StatisticsManager::fieldsOf(game::GameType gameType, TypeFields& out) {
  switch (gameType) {
    case game::GameType::Easy:
      out = {&bestScoreEasy, &bestTimeEasy, &bestMovesEasy, &numVictoriesEasy, &totalGamesEasy};
      return true;
    case game::GameType::Normal:
      out = {&bestScoreNormal, &bestTimeNormal, &bestMovesNormal, &numVictoriesNormal, &totalGamesNormal};
      return true;
    case game::GameType::Hard:
      out = {&bestScoreHard, &bestTimeHard, &bestMovesHard, &numVictoriesHard, &totalGamesHard};
      return true;
    default:
      return false;
  }
}

namespace {
// Counts stop at the largest value instead of wrapping negative.
void addOne(std::int32_t& count) {
  if (count < std::numeric_limits<std::int32_t>::max()) ++count;
}
std::int32_t clampToInt(std::uint32_t value) {
  return value > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())
             ? std::numeric_limits<std::int32_t>::max()
             : static_cast<std::int32_t>(value);
}
}  // namespace

void StatisticsManager::incrementGameStarted(const game::GameState& gameState) {
  incrementGameStarted(gameState.type());
}

void StatisticsManager::incrementGameStarted(game::GameType gameType) {
  TypeFields fields{};
  if (!fieldsOf(gameType, fields)) return;
  addOne(*fields.totalGames);
  save();
}

void StatisticsManager::processEndOfGame(const game::GameState& gameState) {
  processEndOfGame(gameState.type(), gameState.score(), gameState.time(), gameState.moves());
}

void StatisticsManager::processEndOfGame(game::GameType gameType, std::int32_t score, std::uint32_t time,
                                         std::uint32_t moves) {
  TypeFields fields{};
  if (!fieldsOf(gameType, fields)) return;
  addOne(*fields.numVictories);
  if (score > *fields.bestScore) *fields.bestScore = score;
  const std::int32_t playTime = clampToInt(time);
  if (playTime < *fields.bestTime || *fields.bestTime == 0) *fields.bestTime = playTime;
  const std::int32_t moveCount = clampToInt(moves);
  if (moveCount < *fields.bestMoves || *fields.bestMoves == 0) *fields.bestMoves = moveCount;
  save();
}

void StatisticsManager::clear() {
  forEachField(*this, [](const char*, std::int32_t& field) { field = 0; });
  save();
}

bool StatisticsManager::save() {
  return _storage.saveObject(STORE_NAME, Value{{"data", toJson().dump()}});
}

}  // namespace spider::persistence
