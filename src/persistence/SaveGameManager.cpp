// SPDX-License-Identifier: MIT
// Writes, reads and clears the game in progress in its store.
#include "persistence/SaveGameManager.h"

#include <cstdint>
#include <map>
#include <utility>

#include "base/Trace.h"
#include "game/GameState.h"
#include "persistence/RecordFields.h"
#include "persistence/SavedGameRecord.h"
#include "persistence/ValueLimits.h"

namespace spider::persistence {
namespace {
// A game with a long history is megabytes of text; the trace shows its start.
constexpr std::size_t TRACED_PREFIX = 200;
// More undo records than any game can make: every move and deal leaves at most one.
constexpr std::int64_t MAX_UNDO_ROWS = 1 << 20;

// Puts the undo rows and the time of the rows beside `data` into the parsed table, so the
// record reads as one object of the older form. A missing row is a null record, which
// the decoding reports as an unreadable history.
void gatherRows(const std::map<std::string, Value>& entries, Value& object) {
  std::int64_t count = 0;
  const FieldRead rows = readInteger(object, SavedGameRecord::UNDO_IN_ROWS, 0, MAX_UNDO_ROWS, count);
  if (rows != FieldRead::MISSING) {
    Value history = Value::array();
    if (rows == FieldRead::INVALID) {
      history = nullptr;  // not a list: the history is dropped, the table stands
    } else {
      for (std::int64_t i = 0; i < count; ++i) {
        auto row = entries.find(SaveGameManager::UNDO_KEY_PREFIX + std::to_string(i));
        history.push_back(row == entries.end() ? Value(nullptr) : row->second);
      }
    }
    object["undoHistory"] = std::move(history);
    object.erase(SavedGameRecord::UNDO_IN_ROWS);
  }
  auto clock = entries.find(SaveGameManager::CLOCK_KEY);
  std::int64_t seconds = 0;
  if (clock != entries.end() && readInteger(Value{{"clock", clock->second}}, "clock", 0, UINT32_MAX, seconds) ==
                                    FieldRead::FOUND) {
    object["time"] = seconds;
  }
}
}  // namespace

std::string SaveGameManager::gameStateText(const game::GameState& gameState) {
  return SavedGameRecord::toJsonText(gameState.toRecord());
}

std::string SaveGameManager::undoKey(std::size_t index) { return UNDO_KEY_PREFIX + std::to_string(index); }

void SaveGameManager::saveGameState(const game::GameState& savedGame) {
  StoreDatabase& db = _storage.database();
  const game::GameRecord record = savedGame.toRecord();
  db.set(STORE_NAME, DATA_KEY, SavedGameRecord::toStoredText(record));
  const std::vector<game::UndoRecord>& history = record.undoHistory;
  for (std::size_t i = 0; i < history.size(); ++i) {
    if (_undoRowsKnown && i < _undoRows.size() && _undoRows[i] == history[i]) continue;
    db.set(STORE_NAME, undoKey(i), SavedGameRecord::undoRow(history[i]));
  }
  const auto& entries = db.entries(STORE_NAME);
  for (std::size_t i = history.size(); entries.count(undoKey(i)) > 0; ++i) db.remove(STORE_NAME, undoKey(i));
  // The table carries the time now.
  db.remove(STORE_NAME, CLOCK_KEY);
  _undoRows = history;
  _undoRowsKnown = true;
  db.commit(STORE_NAME);
}

void SaveGameManager::clearSavedGameState() {
  StoreDatabase& db = _storage.database();
  db.set(STORE_NAME, DATA_KEY, nullptr);
  const auto& entries = db.entries(STORE_NAME);
  for (std::size_t i = 0; entries.count(undoKey(i)) > 0; ++i) db.remove(STORE_NAME, undoKey(i));
  db.remove(STORE_NAME, CLOCK_KEY);
  _undoRows.clear();
  _undoRowsKnown = true;
  db.commit(STORE_NAME);
}

void SaveGameManager::saveTime(std::uint32_t seconds) {
  StoreDatabase& db = _storage.database();
  const auto& entries = db.entries(STORE_NAME);
  auto data = entries.find(DATA_KEY);
  if (data == entries.end() || data->second.is_null()) return;
  db.set(STORE_NAME, CLOCK_KEY, seconds);
  db.commit(STORE_NAME);
}

std::optional<Value> SaveGameManager::readStored(std::optional<game::GameRecord>* decoded) const {
  const auto& entries = _storage.database().entries(STORE_NAME);
  std::string text, why;
  auto data = entries.find(DATA_KEY);
  if (!storedRecordText(data == entries.end() ? Value::object() : Value{{DATA_KEY, data->second}}, text, why)) {
    if (!why.empty()) trace("saved game: " + why + "; no saved game");
    return std::nullopt;
  }
  trace("saved game: " + printable(text, TRACED_PREFIX));
  Value object;
  if (!SavedGameRecord::parse(text, object, why)) {
    trace("saved game: the stored record is not valid JSON (" + why + "); no saved game");
    return std::nullopt;
  }
  if (object.is_object()) {
    gatherRows(entries, object);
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
