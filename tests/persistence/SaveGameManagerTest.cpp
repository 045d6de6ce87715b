// SPDX-License-Identifier: MIT
// The saved game: its record form, round trips of real tables, and records that do not fit.
#include "persistence/SaveGameManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "RandomPlay.h"
#include "TestDir.h"
#include "base/Trace.h"
#include "game/GameState.h"
#include "game/MoveCardsRule.h"
#include "game/UndoRule.h"
#include "persistence/SavedGameRecord.h"

namespace spider::persistence {
namespace {

using game::GameRecord;
using game::GameState;

// The table without the deck order (a restore rebuilds the deck in creation order).
GameRecord tableOf(const GameState& state) {
  GameRecord record = state.toRecord();
  record.deckOfCards.clear();
  return record;
}

// Comparing whole key sets makes a test fail on an extra key as well as on a missing one.
std::set<std::string> keysOf(const Value& object) {
  std::set<std::string> keys;
  for (const auto& item : object.items()) keys.insert(item.key());
  return keys;
}

// The members are built in the order declared, so the storage gets a finished database and the
// manager a finished storage, and they are torn down the other way round. Every test has its own
// three, so a game saved in one test cannot be restored in another.
class SaveGameManagerTest : public ::testing::Test {
 protected:
  StoreDatabase db;
  LocalStorage storage{db};
  SaveGameManager manager{storage};

  // Writes the entry without going through the manager, so a test can put any value where the
  // saved text belongs, even one the manager would not write.
  void storeData(const Value& data) { storage.saveObject(SaveGameManager::STORE_NAME, {{"data", data}}); }
};

TEST_F(SaveGameManagerTest, FreshDealComesBackWhole) {
  for (int number : {1, 2, 3}) {
    const auto type = static_cast<game::GameType>(number);
    GameState state;
    state.setRandomSeed(40 + number);
    state.newGame(type);
    state.setTime(77);  // the clock's time is saved whenever the game is
    manager.saveGameState(state);

    GameState restored;
    ASSERT_TRUE(manager.restoreSavedGame(restored));
    EXPECT_EQ(tableOf(restored), tableOf(state)) << number;
    EXPECT_EQ(restored.time(), 77u);
    // A fresh deal leaves 50 cards in the stock, and ten go out at a time, which makes 5 deals.
    EXPECT_EQ(restored.remaingStockDeals(), 5u);
    EXPECT_TRUE(restored.undoHistory().empty());
    EXPECT_TRUE(restored.hasEveryCardOnce());
    // Ids follow creation order from 1, so the card at index 0 has id 1 and the one at index 103
    // has id 104. This is checked here because tableOf leaves the deck out of the comparison
    // above.
    for (std::size_t i = 0; i < restored.deckOfCards().size(); ++i) {
      ASSERT_EQ(restored.deckOfCards()[i]->cardId(), i + 1);
    }
  }
}

// Saves through the rules as they play, then restores and undoes everything on both
// tables: the restored history must take the game back exactly as the original does.
TEST_F(SaveGameManagerTest, PlayedGameRestoresWithItsWholeHistory) {
  for (int number : {1, 2, 3}) {
    const auto type = static_cast<game::GameType>(number);
    std::mt19937 rng(1000 + number);
    GameState state;
    state.setGameSaver(&manager);
    state.setRandomSeed(number);
    state.newGame(type);
    for (int step = 0; step < 250; ++step) testing::randomStep(state, rng);
    // Brings the stored copy level with the last step, whether or not that step saved by itself.
    manager.saveGameState(state);
    // With an empty history the undo loop below would run no rounds and prove nothing.
    ASSERT_FALSE(state.undoHistory().empty());

    GameState restored;
    ASSERT_TRUE(manager.restoreSavedGame(restored));
    ASSERT_EQ(tableOf(restored), tableOf(state)) << number;
    // Both tables go back in lock step and are compared after each undo, so a wrong history record
    // shows at the very undo that uses it and not only at the end.
    while (!state.undoHistory().empty()) {
      ASSERT_TRUE(game::UndoRule::undoLastMove(state).undone);
      ASSERT_TRUE(game::UndoRule::undoLastMove(restored).undone);
      ASSERT_EQ(tableOf(restored), tableOf(state)) << number;
    }
    EXPECT_TRUE(restored.undoHistory().empty());
  }
}

TEST_F(SaveGameManagerTest, UndoAfterRestoreTurnsTheUncoveredCardBack) {
  GameState state;
  state.setGameSaver(&manager);
  game::Card* uncovered = nullptr;
  // Looks for a deal in which some column's top card can go straight onto another's. The search
  // must stop at the first hit, because uncovered points to a card of the current deal and another
  // newGame would replace that table.
  for (std::uint64_t seed = 1; seed < 200 && !uncovered; ++seed) {
    state.setRandomSeed(seed);
    state.newGame(game::GameType::Normal);
    for (game::Column* origin : state.columns()) {
      game::Card* top = origin->getTopCard();
      for (game::Column* target : state.columns()) {
        // The top card must be exactly one below the target's top, such as a 7 onto an 8, and
        // suits are not compared. Once uncovered is set, this test skips the remaining pairs,
        // since neither inner loop breaks; without it a second move would be made with a top card
        // read before the first.
        if (uncovered || target == origin || target->getTopCard()->value() != top->value() + 1) continue;
        ASSERT_FALSE(game::MoveCardsRule::execute(state, top, origin, target).empty());
        // After the move the origin's top is the card that lay beneath the moved one, which the
        // move has just turned up.
        uncovered = origin->getTopCard();
      }
    }
  }
  ASSERT_NE(uncovered, nullptr);
  ASSERT_TRUE(uncovered->isFaceUp());
  ASSERT_EQ(state.score(), 150);

  // Nothing is saved by hand here. The one history record found below shows that the move reached
  // the store through the game saver.
  GameState restored;
  ASSERT_TRUE(manager.restoreSavedGame(restored));
  ASSERT_EQ(restored.undoHistory().size(), 1u);
  ASSERT_TRUE(game::UndoRule::undoLastMove(restored).undone);
  EXPECT_EQ(restored.score(), 0);  // 150 - 100 - 150, clamped at 0
  bool found = false;
  for (const game::Column* c : restored.columns()) {
    for (const game::Card* card : c->cards()) {
      // The restored table has card objects of its own, so the card is found by its id and not by
      // the pointer, which belongs to the first table.
      if (card->cardId() == uncovered->cardId()) {
        found = true;
        EXPECT_FALSE(card->isFaceUp());
      }
    }
  }
  EXPECT_TRUE(found);
}

TEST_F(SaveGameManagerTest, RecordKeepsTheStoredKeyNames) {
  GameState state;
  state.setGameSaver(&manager);
  state.setRandomSeed(3);
  state.newGame(game::GameType::Easy);
  // The table is played until one move or deal is in the history, since the undo record's keys can
  // only be checked on a real entry.
  std::mt19937 rng(5);
  while (state.undoHistory().empty()) testing::randomStep(state, rng);
  const Value record = Value::parse(SaveGameManager::gameStateText(state));

  EXPECT_EQ(keysOf(record),
            (std::set<std::string>{"type", "deal", "score", "time", "moves", "remaingStockDeals", "stockCards",
                                   "columns", "foundations", "undoHistory", "deckOfCards", "inGame",
                                   "showNewGameBanner"}));
  // The seed set before the deal is also the deal number that is written, here 3.
  EXPECT_EQ(record.at("deal"), 3);
  // The flag is written as false even though this game is under way.
  EXPECT_EQ(record.at("inGame"), false);
  EXPECT_EQ(record.at("deckOfCards").size(), 104u);
  EXPECT_EQ(keysOf(record.at("stockCards").at(0)), (std::set<std::string>{"value", "suit", "cardId", "isFaceUp"}));
  ASSERT_EQ(record.at("columns").size(), 10u);
  EXPECT_EQ(keysOf(record.at("columns").at(0)), (std::set<std::string>{"position", "cards", "topCard"}));
  ASSERT_EQ(record.at("foundations").size(), 8u);
  EXPECT_EQ(keysOf(record.at("foundations").at(7)), (std::set<std::string>{"position", "cards"}));
  EXPECT_EQ(record.at("foundations").at(7).at("position"), 7);
  for (const Value& column : record.at("columns")) {
    // The top card is stored a second time beside the pile: it equals the last card, or is null
    // when the column is empty.
    EXPECT_EQ(column.at("topCard"), column.at("cards").empty() ? Value() : column.at("cards").back());
  }
  const Value& undo = record.at("undoHistory").at(0);
  // A move and a deal write the same keys, so this holds whichever came first. The key for further
  // runs is absent because a single step here completed no more than one run.
  EXPECT_EQ(keysOf(undo), (std::set<std::string>{"type", "originType", "numberOfCards", "isLastCardFlipped",
                                                 "isCardBeforeSequenceFlipped", "sequenceInitialPosition",
                                                 "foundation", "originColumn", "targetColumn"}));
  // Nested piles are written whole, as they are now.
  if (undo.at("type") == 1) {
    const Value& origin = undo.at("originColumn");
    // The nested pile's own position is the index into the columns list, and both copies must
    // agree because both are written from the same table.
    EXPECT_EQ(origin, record.at("columns").at(origin.at("position").get<std::size_t>()));
  }
}

// The moves to redo are saved with the game (the undo saves), come back from the store,
// and a list that cannot be read, or no longer fits the table, is dropped while the rest
// of the game stands.
TEST_F(SaveGameManagerTest, MovesToRedoSurviveTheStoreAndBadListsAreDropped) {
  GameState original;
  original.setGameSaver(&manager);
  original.newGame(game::GameType::Normal, 31);
  std::mt19937 rng(4);
  while (original.undoHistory().size() < 6) testing::randomStep(original, rng);
  // Each undo moves one step to the redo list, so three of them give the three entries, 0 to 2,
  // that the cases below bend.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(game::play(original, game::Move::undo()));
  ASSERT_EQ(original.redoMoves().size(), 3u);
  const Value good = Value::parse(SaveGameManager::gameStateText(original));
  ASSERT_EQ(good.at(SavedGameRecord::REDO_MOVES).size(), 3u);

  // Here bend alters a copy of the good record, kept tells whether the redo list should survive,
  // and traced is a piece of the expected trace, where an empty text means the log is not checked.
  struct Case {
    const char* name;
    std::function<void(Value&)> bend;
    bool kept;
    const char* traced;
  };
  // A list can fail at two stages. Type 3, a run without its row, or column 10 when the columns
  // are 0 to 9 fail while the entry is read. A move from column 4 to column 4 reads well but fails
  // when matched with the table. Either way one bad entry costs the whole list, while a missing or
  // null list simply means nothing to redo.
  const std::vector<Case> cases = {
      {"as saved", [](Value&) {}, true, ""},
      {"a record made before redo", [](Value& r) { r.erase(SavedGameRecord::REDO_MOVES); }, false, ""},
      {"null", [](Value& r) { r[SavedGameRecord::REDO_MOVES] = nullptr; }, false, ""},
      {"not a list", [](Value& r) { r[SavedGameRecord::REDO_MOVES] = "deal"; }, false, "unreadable; dropped"},
      {"an entry of no kind", [](Value& r) { r[SavedGameRecord::REDO_MOVES][1] = Value{{"type", 3}}; }, false,
       "unreadable; dropped"},
      {"a run without its row", [](Value& r) { r[SavedGameRecord::REDO_MOVES][0] = Value{{"type", 1}, {"column", 2}, {"toColumn", 3}}; },
       false, "unreadable; dropped"},
      {"a column past the table", [](Value& r) { r[SavedGameRecord::REDO_MOVES][0] = Value{{"type", 1}, {"column", 10}, {"row", 0}, {"toColumn", 3}}; },
       false, "unreadable; dropped"},
      {"a move the table refuses", [](Value& r) { r[SavedGameRecord::REDO_MOVES][2] = Value{{"type", 1}, {"column", 4}, {"row", 0}, {"toColumn", 4}}; },
       false, "do not fit the table; dropped"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case bends a fresh copy, so damage does not carry over to the next one.
    Value record = good;
    c.bend(record);
    storeData(record.dump());
    GameState restored;
    // The capture has to exist before the restore, or the traces that the restore writes would be
    // missed.
    TraceCapture log;
    ASSERT_TRUE(manager.restoreSavedGame(restored));
    // Checked for every case, because dropping the redo list must cost neither the columns nor the
    // undo history.
    EXPECT_EQ(tableOf(restored).columns, tableOf(original).columns);
    EXPECT_EQ(restored.undoHistory().size(), original.undoHistory().size());
    if (*c.traced) {
      EXPECT_TRUE(log.contains(c.traced)) << log.text();
    }
    if (!c.kept) {
      EXPECT_FALSE(game::canRedo(restored));
      continue;
    }
    EXPECT_EQ(restored.redoMoves(), original.redoMoves());
    GameState live;
    // This second table is filled from the record directly and never passes through the store, so
    // it shows what redoing should give. Using a copy leaves the original as it was for the cases
    // that follow.
    live.copyFrom(original.toRecord());
    while (game::canRedo(live)) {
      ASSERT_TRUE(game::play(live, game::Move::redo()));
      ASSERT_TRUE(game::play(restored, game::Move::redo()));
      EXPECT_EQ(tableOf(restored), tableOf(live));
    }
  }
}

// A hand-made record with empty piles, which is enough for tests of the record form because
// decoding does not play the history. Its two undo records differ on purpose: the first is a deal
// that completed three runs, one in its own fields and two in furtherRuns, and the second is a
// plain move without further runs.
GameRecord multiRunRecord() {
  GameRecord record;
  record.type = game::GameType::Easy;
  for (int i = 0; i < 10; ++i) record.columns.push_back({i, {}});
  for (int i = 0; i < 8; ++i) record.foundations.push_back({i, {}});
  game::UndoRecord deal;
  deal.type = game::UndoKind::SEQUENCE_TO_FOUNDATION;
  deal.originType = game::UndoKind::DRAW_CARDS;
  deal.foundation = 0;
  deal.targetColumn = 9;
  deal.sequenceInitialPosition = 4;
  deal.furtherRuns = {{1, 5, 2, true}, {2, 0, 0, false}};
  game::UndoRecord move;
  move.type = game::UndoKind::MOVE_CARDS;
  move.numberOfCards = 3;
  move.originColumn = 2;
  move.targetColumn = 3;
  move.isLastCardFlipped = true;
  record.undoHistory = {deal, move};
  return record;
}

// The hints a game used survive a restart; a game without hints writes no key for them,
// and a bad count reads as none.
TEST(SavedGameRecordTest, HintsUsedIsAnOptionalKey) {
  GameRecord record = multiRunRecord();
  // The record leaves the count at zero, and zero is expressed by leaving the key out.
  EXPECT_FALSE(Value::parse(SavedGameRecord::toJsonText(record)).contains(SavedGameRecord::HINTS_USED));
  record.hintsUsed = 4;
  Value json = Value::parse(SavedGameRecord::toJsonText(record));
  EXPECT_EQ(json.at(SavedGameRecord::HINTS_USED), 4);
  std::string why;
  auto decoded = SavedGameRecord::fromJson(json, why);
  ASSERT_TRUE(decoded) << why;
  EXPECT_EQ(decoded->hintsUsed, 4u);
  // A negative count is not a reason to refuse the record: decoding still succeeds and the game
  // goes on with 0 hints.
  json[SavedGameRecord::HINTS_USED] = -2;
  decoded = SavedGameRecord::fromJson(json, why);
  ASSERT_TRUE(decoded) << why;
  EXPECT_EQ(decoded->hintsUsed, 0u);
  // The count must also pass through a live table in both directions, and a new deal on that table
  // starts again from 0.
  GameState state;
  state.copyFrom(record);
  EXPECT_EQ(state.hintsUsed(), 4u);
  EXPECT_EQ(state.toRecord().hintsUsed, 4u);
  state.newGame(game::GameType::Easy, 1);
  EXPECT_EQ(state.hintsUsed(), 0u);
}

TEST(SavedGameRecordTest, FurtherRunsUseAnExtraKeyOnlyWhenPresent) {
  const GameRecord record = multiRunRecord();
  const Value json = Value::parse(SavedGameRecord::toJsonText(record));
  EXPECT_EQ(json.at("undoHistory").at(0).at(SavedGameRecord::FURTHER_RUNS).size(), 2u);
  // The plain move must not gain an empty list, so records without further runs keep their earlier
  // form.
  EXPECT_FALSE(json.at("undoHistory").at(1).contains(SavedGameRecord::FURTHER_RUNS));
  std::string why;
  auto decoded = SavedGameRecord::fromJson(json, why);
  ASSERT_TRUE(decoded) << why;
  EXPECT_EQ(decoded->undoHistory, record.undoHistory);

  // A record written before the key existed reads with no further runs.
  Value old = json;
  old["undoHistory"][0].erase(SavedGameRecord::FURTHER_RUNS);
  decoded = SavedGameRecord::fromJson(old, why);
  ASSERT_TRUE(decoded);
  EXPECT_TRUE(decoded->undoHistory.at(0).furtherRuns.empty());
  // The first run is held in the record's own fields, so it survives the loss of the extra key.
  EXPECT_EQ(decoded->undoHistory.at(0).foundation, 0);
}

// A stored record bent one way, and what restoring it must give.
struct BadRecord {
  const char* name;
  std::function<void(Value&)> bend;
  bool restores;
  // Part of the trace to expect; an empty text means the log is not checked for this case.
  const char* traced;
  // Left null for records that are refused, because those are checked in the loop by comparing the
  // whole table.
  std::function<void(const GameState&)> check = nullptr;
};

// Returns a reference into the record, so a bend changes or erases fields in place.
Value& firstUndo(Value& record) { return record["undoHistory"][0]; }

TEST_F(SaveGameManagerTest, BadRecords) {
  GameState original;
  original.setGameSaver(&manager);
  original.setRandomSeed(11);
  original.newGame(game::GameType::Normal);
  // The cases bend history entries 0, 1 and 2, so the table is played until at least three exist.
  std::mt19937 rng(9);
  while (original.undoHistory().size() < 3) testing::randomStep(original, rng);
  const Value good = Value::parse(SaveGameManager::gameStateText(original));
  const std::size_t history = original.undoHistory().size();

  // Restoring is refused only when the record is no object, has no type from 1 to 3, or has a pile
  // list that is missing or is not a list. Other damage costs just the part it touches, which is
  // dropped or set to a default. The history is the exception: one bad undo record empties all of
  // it, while the table itself still stands.
  const std::vector<BadRecord> cases = {
      {"not an object", [](Value& r) { r = Value::array({r}); }, false, "not an object"},
      {"type 0", [](Value& r) { r["type"] = 0; }, false, "type is not 1, 2 or 3"},
      {"type 4", [](Value& r) { r["type"] = 4; }, false, "type is not 1, 2 or 3"},
      {"type as text", [](Value& r) { r["type"] = "2"; }, false, "type is not 1, 2 or 3"},
      {"no type", [](Value& r) { r.erase("type"); }, false, "type is not 1, 2 or 3"},
      {"columns not a list", [](Value& r) { r["columns"] = Value::object(); }, false, "columns is not a list"},
      {"no foundations", [](Value& r) { r.erase("foundations"); }, false, "no foundations"},
      {"stock not a list", [](Value& r) { r["stockCards"] = 5; }, false, "stockCards is not a list"},
      {"history not a list", [](Value& r) { r["undoHistory"] = "x"; }, true, "load error: undoHistory is not a list",
       [](const GameState& s) { EXPECT_TRUE(s.undoHistory().empty()); }},
      {"undo without foundation key", [](Value& r) { firstUndo(r).erase("foundation"); }, true, "",
       [&](const GameState& s) {
         ASSERT_EQ(s.undoHistory().size(), history);
         // A missing pile key is not damage. It reads as no pile, and the history keeps its full
         // length.
         EXPECT_EQ(s.undoHistory()[0].foundation, nullptr);
       }},
      {"undo column out of range", [](Value& r) { firstUndo(r)["originColumn"] = Value{{"position", 10}}; }, true,
       "load error: undo record 0: originColumn names no pile",
       [](const GameState& s) { EXPECT_TRUE(s.undoHistory().empty()); }},
      {"undo foundation negative", [](Value& r) { firstUndo(r)["foundation"] = Value{{"position", -1}}; }, true,
       "load error", [](const GameState& s) { EXPECT_TRUE(s.undoHistory().empty()); }},
      {"undo of unknown type", [](Value& r) { r["undoHistory"][1]["type"] = 7; }, true, "load error: undo record 1",
       [](const GameState& s) { EXPECT_TRUE(s.undoHistory().empty()); }},
      {"undo count huge", [](Value& r) { firstUndo(r)["numberOfCards"] = 1e12; }, true, "load error",
       [](const GameState& s) { EXPECT_TRUE(s.undoHistory().empty()); }},
      {"undo not an object", [](Value& r) { r["undoHistory"][2] = 3; }, true, "load error",
       [](const GameState& s) { EXPECT_TRUE(s.undoHistory().empty()); }},
      {"duplicated card", [](Value& r) { r["columns"][1]["cards"].push_back(r["columns"][0]["cards"][0]); }, true, "",
       [&](const GameState& s) {
         // The pushed copy is the one that is dropped, so column 1 has its old size and the table
         // still holds each card once.
         EXPECT_EQ(s.columns()[1]->size(), original.columns()[1]->size());
         EXPECT_TRUE(s.hasEveryCardOnce());
       }},
      {"unknown card", [](Value& r) { r["columns"][0]["cards"][0]["value"] = 14; }, true, "1 card objects are unreadable",
       [](const GameState& s) { EXPECT_FALSE(s.hasEveryCardOnce()); }},
      {"card of no deck of this type", [](Value& r) { r["stockCards"][0]["suit"] = 4; }, true,
       "does not hold each of the 104 cards",
       [&](const GameState& s) { EXPECT_EQ(s.stockCards().size(), original.stockCards().size() - 1); }},
      {"fewer cards", [](Value& r) { r["stockCards"] = Value::array(); }, true, "does not hold each of the 104 cards",
       [](const GameState& s) { EXPECT_TRUE(s.stockCards().empty()); }},
      {"unreadable column", [](Value& r) { r["columns"][3] = Value{{"position", "3"}, {"cards", Value::array()}}; },
       true, "a column object is unreadable", [](const GameState& s) { EXPECT_TRUE(s.columns()[3]->empty()); }},
      {"repeated column position", [](Value& r) { r["columns"][4]["position"] = 2; }, true, "repeats a position",
       [&](const GameState& s) { EXPECT_EQ(s.columns()[2]->size(), original.columns()[2]->size()); }},
      {"huge and negative numbers",
       [](Value& r) {
         r["score"] = 1e30;
         r["time"] = -5;
         // This is 2^32, one more than a 32-bit count can hold, and it is read as 0.
         r["moves"] = 4294967296LL;
         // A game starts with 5 deals, so 9 cannot be true and the number is worked out from the
         // stock cards instead.
         r["remaingStockDeals"] = 9;
       },
       true, "remaingStockDeals is out of range",
       [&](const GameState& s) {
         EXPECT_EQ(s.score(), 0);
         EXPECT_EQ(s.time(), 0u);
         EXPECT_EQ(s.moves(), 0u);
         // Ten stock cards a deal tell how many are left.
         EXPECT_EQ(s.remaingStockDeals(), original.stockCards().size() / 10);
       }},
      {"deal number as text", [](Value& r) { r["deal"] = "11"; }, true, "the deal number is not one",
       [](const GameState& s) { EXPECT_FALSE(s.dealNumber()); }},
      {"deal number negative", [](Value& r) { r["deal"] = -1; }, true, "the deal number is not one",
       [](const GameState& s) { EXPECT_FALSE(s.dealNumber()); }},
      {"deal number past 2^31 - 1", [](Value& r) { r["deal"] = 2147483648LL; }, true, "the deal number is not one",
       [](const GameState& s) { EXPECT_FALSE(s.dealNumber()); }},
      {"deal number null", [](Value& r) { r["deal"] = nullptr; }, true, "",
       [](const GameState& s) { EXPECT_FALSE(s.dealNumber()); }},
      {"record made before deal numbers", [](Value& r) { r.erase("deal"); }, true, "",
       [&](const GameState& s) {
         // Without a deal number the game still restores with its full history; only the number
         // stays unset.
         EXPECT_FALSE(s.dealNumber());
         EXPECT_EQ(s.undoHistory().size(), history);
       }},
      {"empty column with null top", [](Value& r) { r["columns"][5] = Value{{"position", 5}, {"cards", Value::array()}, {"topCard", nullptr}}; },
       true, "", [](const GameState& s) { EXPECT_TRUE(s.columns()[5]->empty()); }},
  };
  // At least one full deal must remain, because one case bends the first stock card and another
  // works out the remaining deals from the number of cards, which should not come to 0.
  ASSERT_GE(good.at("stockCards").size(), 10u);
  for (const BadRecord& c : cases) {
    SCOPED_TRACE(c.name);
    Value record = good;
    c.bend(record);
    storeData(record.dump());
    GameState restored;
    restored.setRandomSeed(1);
    // The target already holds a different game, so a refused restore that touched the table would
    // show in the comparison with before.
    restored.newGame(game::GameType::Hard);
    const GameRecord before = restored.toRecord();
    TraceCapture log;
    EXPECT_EQ(manager.restoreSavedGame(restored), c.restores) << log.text();
    if (*c.traced) {
      EXPECT_TRUE(log.contains(c.traced)) << log.text();
    }
    if (!c.restores) {
      EXPECT_EQ(restored.toRecord(), before);  // untouched
      // A record that cannot be restored must not be offered as a saved game either.
      EXPECT_FALSE(manager.savedGameStateObject());
    }
    if (c.check) c.check(restored);
  }
}

TEST_F(SaveGameManagerTest, StoredTextThatIsNoRecordMeansNoSavedGame) {
  // Each pair holds the stored value and the trace it must cause. The text "null" is valid JSON
  // and fails only because it is no object, while the number 12 is not a text that could be
  // parsed. The last one opens 200000 levels against a limit of 40, so depth has to be bounded
  // rather than followed.
  const std::vector<std::pair<Value, const char*>> cases = {
      {"{\"type\": 2,", "not valid JSON"},
      {"", "not valid JSON"},
      {"null", "not an object"},
      {12, "not a text"},
      {std::string(200000, '[') + std::string(200000, ']'), "nests more than 40 levels"},  // deep, not a crash
  };
  for (const auto& [data, traced] : cases) {
    storeData(data);
    TraceCapture log;
    EXPECT_FALSE(manager.savedGameStateObject()) << traced;
    EXPECT_FALSE(manager.savedGameRecord()) << traced;
    EXPECT_TRUE(log.contains(traced)) << log.text();
  }
}

TEST_F(SaveGameManagerTest, ClearLeavesNoSavedGame) {
  testing::TestDir dir;
  {
    // The inner scope closes this database before the same directory is opened again below, so
    // what is read there comes from disk and not from memory.
    StoreDatabase file(dir.path());
    LocalStorage fileStorage(file);
    SaveGameManager saver(fileStorage);
    GameState state;
    state.newGame(game::GameType::Easy);
    saver.saveGameState(state);
    ASSERT_TRUE(saver.savedGameStateObject());
    saver.clearSavedGameState();
    EXPECT_FALSE(saver.savedGameStateObject());
  }
  StoreDatabase file(dir.path());
  LocalStorage fileStorage(file);
  const Value copy = fileStorage.getDataObject(SaveGameManager::STORE_NAME);
  ASSERT_TRUE(copy.contains("data"));
  // Clearing keeps the entry and sets its data to null, and a restore must take that as no saved
  // game.
  EXPECT_TRUE(copy.at("data").is_null());
  GameState state;
  EXPECT_FALSE(SaveGameManager(fileStorage).restoreSavedGame(state));
}

}  // namespace
}  // namespace spider::persistence
