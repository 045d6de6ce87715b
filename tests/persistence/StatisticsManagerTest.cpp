// SPDX-License-Identifier: MIT
// Per-difficulty statistics: the record of wins, the started counts and bad records.
#include "persistence/StatisticsManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestDir.h"
#include "base/Trace.h"

namespace spider::persistence {
namespace {

// Drives the per-difficulty statistics through starts, wins, clears and reloads, and reads the
// results from the manager's public figures. Records are written by the manager as JSON text under
// the data key, or placed there by this helper when a test needs an old or broken one. A manager
// loads its record when constructed, so a second manager on the same storage shows what was really
// saved. Starting a game marks it as under way, and a start that finds one still marked counts it
// as a loss.
void storeText(StoreDatabase& db, const Value& data) {
  LocalStorage(db).saveObject(StatisticsManager::STORE_NAME, {{"data", data}});
}

TEST(StatisticsManagerTest, WinsReplaceOnlyWhatTheyBeat) {
  StoreDatabase db;
  LocalStorage storage(db);
  StatisticsManager stats(storage);
  // The figures are score, time and moves in that order; a higher score is better, but a lower
  // time and fewer moves are.
  stats.processEndOfGame(game::GameType::Easy, 900, 300, 120);
  EXPECT_EQ(stats.bestScoreEasy, 900);
  EXPECT_EQ(stats.bestTimeEasy, 300);
  EXPECT_EQ(stats.bestMovesEasy, 120);
  EXPECT_EQ(stats.numVictoriesEasy, 1);

  stats.processEndOfGame(game::GameType::Easy, 1000, 400, 130);  // better score, worse time and moves
  EXPECT_EQ(stats.bestScoreEasy, 1000);
  EXPECT_EQ(stats.bestTimeEasy, 300);
  EXPECT_EQ(stats.bestMovesEasy, 120);

  stats.processEndOfGame(game::GameType::Easy, 1000, 300, 119);  // equal time and score stay, fewer moves win
  EXPECT_EQ(stats.bestTimeEasy, 300);
  EXPECT_EQ(stats.bestMovesEasy, 119);
  EXPECT_EQ(stats.numVictoriesEasy, 3);

  // A win at one difficulty must leave the others alone, so Normal still has none.
  stats.processEndOfGame(game::GameType::Hard, 50, 1000, 500);
  EXPECT_EQ(stats.numVictoriesHard, 1);
  EXPECT_EQ(stats.bestTimeHard, 1000);
  EXPECT_EQ(stats.numVictoriesNormal, 0);

  const Value before = stats.toJson();
  // Types 4 and 0 lie just outside the valid 1 to 3. Both calls must change nothing, even with
  // figures that would beat every best.
  stats.processEndOfGame(static_cast<game::GameType>(4), 99999, 1, 1);
  stats.incrementGameStarted(static_cast<game::GameType>(0));
  EXPECT_EQ(stats.toJson(), before);

  // Every win was saved.
  StatisticsManager reloaded(storage);
  EXPECT_EQ(reloaded.toJson(), before);
}

TEST(StatisticsManagerTest, StartedGamesAreSavedAtOnce) {
  testing::TestDir dir;
  {
    StoreDatabase db(dir.path());
    LocalStorage storage(db);
    StatisticsManager stats(storage);
    for (int i = 0; i < 3; ++i) stats.incrementGameStarted(game::GameType::Normal);
    stats.incrementGameStarted(game::GameType::Hard);
  }  // closed without a win
  StoreDatabase db(dir.path());
  LocalStorage storage(db);
  StatisticsManager stats(storage);
  EXPECT_EQ(stats.totalGamesNormal, 3);
  EXPECT_EQ(stats.totalGamesHard, 1);
  EXPECT_EQ(stats.totalGamesEasy, 0);
}

TEST(StatisticsManagerTest, ClearZeroesAndSaves) {
  StoreDatabase db;
  LocalStorage storage(db);
  StatisticsManager stats(storage);
  stats.processEndOfGame(game::GameType::Normal, 10, 20, 30);
  stats.clear();
  EXPECT_EQ(stats.numVictoriesNormal, 0);
  // A fresh manager proves that the zeros were stored and are not just in memory.
  StatisticsManager reloaded(storage);
  const Value record = reloaded.toJson();
  for (const auto& [key, value] : record.items()) EXPECT_EQ(value, 0) << key;
}

TEST(StatisticsManagerTest, RecordKeepsTheFifteenKeysAndAddsTheStreaksBeside) {
  StoreDatabase db;
  LocalStorage storage(db);
  StatisticsManager stats(storage);
  stats.incrementGameStarted(game::GameType::Easy);
  // Reads the stored text itself and not toJson, so the test pins what is on record.
  const Value stored = Value::parse(storage.getDataObject(StatisticsManager::STORE_NAME).at("data").get<std::string>());
  std::vector<std::string> keys;
  for (const auto& item : stored.items()) keys.push_back(item.key());
  // The list is in alphabetical order because the JSON object keeps its keys sorted, and the
  // comparison depends on that order.
  const std::vector<std::string> expected = {
      "bestMovesEasy",          "bestMovesHard",          "bestMovesNormal",         "bestScoreEasy",
      "bestScoreHard",          "bestScoreNormal",        "bestTimeEasy",            "bestTimeHard",
      "bestTimeNormal",         "currentLossStreakEasy",  "currentLossStreakHard",   "currentLossStreakNormal",
      "currentWinStreakEasy",   "currentWinStreakHard",   "currentWinStreakNormal",  "gameInProgress",
      "longestLossStreakEasy",  "longestLossStreakHard",  "longestLossStreakNormal", "longestWinStreakEasy",
      "longestWinStreakHard",   "longestWinStreakNormal", "numVictoriesEasy",        "numVictoriesHard",
      "numVictoriesNormal",     "totalGamesEasy",         "totalGamesHard",          "totalGamesNormal"};
  EXPECT_EQ(keys, expected);
  EXPECT_EQ(stored.at("totalGamesEasy"), 1);
  // The mark is the type number of the game under way, so Easy gives 1, Hard gives 3, and 0 means
  // no game.
  EXPECT_EQ(stored.at("gameInProgress"), 1);

  // A record of the fifteen figures alone, as older versions wrote it, reads unchanged.
  const Value old = R"({"bestScoreEasy": 900, "bestTimeEasy": 300, "bestMovesEasy": 120, "numVictoriesEasy": 2,
                        "totalGamesEasy": 5, "totalGamesHard": 1})"_json;
  storeText(db, old.dump());
  TraceCapture log;
  StatisticsManager older(storage);
  // Keys missing from an older record are normal and must not be traced as faults.
  EXPECT_EQ(log.text(), "");
  for (const auto& [key, value] : old.items()) EXPECT_EQ(older.toJson().at(key), value) << key;
  EXPECT_EQ(older.currentWinStreakEasy, 0);
  EXPECT_EQ(older.gameInProgress, 0);
  // The rate is in percent: 2 wins of 5 games give 40. Hard has one game and no win, which is 0,
  // while Normal has no games at all and so has no rate.
  EXPECT_EQ(older.winRate(game::GameType::Easy), 40);
  EXPECT_EQ(older.winRate(game::GameType::Hard), 0);
  EXPECT_EQ(older.winRate(game::GameType::Normal), std::nullopt);
}

// Streaks over sequences of games: s start (e easy, h hard), w win of the game under
// way, k the app killed and started again (the game resumed), c clear.
TEST(StatisticsManagerTest, StreakSequences) {
  // An empty pair of braces in the cases leaves all four figures at 0, for a difficulty that was
  // not played.
  struct Figures {
    std::int32_t currentWin, longestWin, currentLoss, longestLoss;
  };
  struct Case {
    const char* name;
    const char* events;
    Figures easy;
    Figures hard;
    std::int32_t inProgress;
  };
  // In "se w se w se se w" two wins make a streak of 2. The fifth start finds the third game
  // unfinished, which is a loss, and the last win then ends that losing streak. This leaves a
  // current win streak of 1, a longest of 2, no current loss and a longest loss of 1. A kill alone
  // costs nothing, as the mark is stored and the game can still be won.
  const std::vector<Case> cases = {
      {"a win", "se w", {1, 1, 0, 0}, {}, 0},
      {"three wins in a row", "se w se w se w", {3, 3, 0, 0}, {}, 0},
      {"a game not won is lost when the next one starts", "se se", {0, 0, 1, 1}, {}, 1},
      {"games abandoned by new games", "se se se se", {0, 0, 3, 3}, {}, 1},
      {"a loss ends a winning streak", "se w se w se se w", {1, 2, 0, 1}, {}, 0},
      {"a win ends a losing streak", "se se se w", {1, 1, 0, 2}, {}, 0},
      {"killed mid-game, resumed and won", "se w se k w", {2, 2, 0, 0}, {}, 0},
      {"killed mid-game, then a new game", "se k se", {0, 0, 1, 1}, {}, 1},
      {"killed twice mid-game, still one game", "se k k w", {1, 1, 0, 0}, {}, 0},
      {"the loss goes to the abandoned game's difficulty", "se sh", {0, 0, 1, 1}, {0, 0, 0, 0}, 3},
      {"each difficulty keeps its own streak", "se w sh sh w se w", {2, 2, 0, 0}, {1, 1, 0, 1}, 0},
      {"clear forgets the game under way too", "se w se c sh", {0, 0, 0, 0}, {0, 0, 0, 0}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TestDir dir;
    auto db = std::make_unique<StoreDatabase>(dir.path());
    auto storage = std::make_unique<LocalStorage>(*db);
    auto stats = std::make_unique<StatisticsManager>(*storage);
    // Remembers the difficulty of the latest start, since a win event does not name one.
    game::GameType type = game::GameType::Easy;
    const std::string events = c.events;
    for (std::size_t i = 0; i < events.size(); ++i) {
      switch (events[i]) {
        case 's':
          // Takes the difficulty letter along with the s, so the loop does not meet it as an event
          // of its own.
          type = events[++i] == 'h' ? game::GameType::Hard : game::GameType::Easy;
          stats->incrementGameStarted(type);
          break;
        case 'w': stats->processEndOfGame(type, 100, 100, 100); break;
        case 'c': stats->clear(); break;
        case 'k':
          // Torn down in the reverse order of building, because the manager uses the storage and
          // the storage uses the database.
          stats.reset();
          storage.reset();
          db.reset();  // the file is locked to one user at a time
          db = std::make_unique<StoreDatabase>(dir.path());
          storage = std::make_unique<LocalStorage>(*db);
          stats = std::make_unique<StatisticsManager>(*storage);
          break;
        // The spaces in the event text end up here and do nothing.
        default: break;
      }
    }
    StatisticsManager reloaded(*storage);  // everything reached the store
    // The live manager and the reloaded one must agree with the case, so a figure that was counted
    // but not saved fails too.
    for (const StatisticsManager* st : {stats.get(), &reloaded}) {
      EXPECT_EQ(st->currentWinStreakEasy, c.easy.currentWin);
      EXPECT_EQ(st->longestWinStreakEasy, c.easy.longestWin);
      EXPECT_EQ(st->currentLossStreakEasy, c.easy.currentLoss);
      EXPECT_EQ(st->longestLossStreakEasy, c.easy.longestLoss);
      EXPECT_EQ(st->currentWinStreakHard, c.hard.currentWin);
      EXPECT_EQ(st->longestWinStreakHard, c.hard.longestWin);
      EXPECT_EQ(st->currentLossStreakHard, c.hard.currentLoss);
      EXPECT_EQ(st->longestLossStreakHard, c.hard.longestLoss);
      EXPECT_EQ(st->gameInProgress, c.inProgress);
      // No sequence plays Normal, so its longest streaks must stay at 0.
      EXPECT_EQ(st->longestWinStreakNormal + st->longestLossStreakNormal, 0);
    }
  }
}

TEST(StatisticsManagerTest, BadRecordsLoadAsZero) {
  struct Case {
    const char* name;
    Value data;
    std::int32_t bestScoreEasy;  // what survives of the record
    std::int32_t bestMovesHard;
    const char* traced;
  };
  // A bad figure is zeroed by itself and its neighbours survive, while a record that cannot be
  // read at all gives only zeros. Both 1e30 and 4294967296, which is 2^32, are too large for a
  // 32-bit count. A fraction is cut rather than refused, so 900.7 loads as 900 without a trace.
  const std::vector<Case> cases = {
      {"missing key", R"({"bestScoreEasy": 900})", 900, 0, ""},
      {"not JSON", "{\"bestScoreEasy\": 9", 0, 0, "not valid JSON"},
      {"not an object", "[900]", 0, 0, "not an object"},
      {"data not text", 42, 0, 0, "not a text"},
      {"text number", R"({"bestScoreEasy": "900", "bestMovesHard": 5})", 0, 5, "bestScoreEasy is not a count"},
      {"negative", R"({"bestScoreEasy": 900, "bestMovesHard": -5})", 900, 0, "bestMovesHard is not a count"},
      {"huge", R"({"bestScoreEasy": 1e30, "bestMovesHard": 4294967296})", 0, 0, "is not a count"},
      {"fraction", R"({"bestScoreEasy": 900.7, "bestMovesHard": 3})", 900, 3, ""},
      {"null", R"({"bestScoreEasy": null, "bestMovesHard": 3})", 0, 3, "bestScoreEasy is not a count"},
  };
  for (const Case& c : cases) {
    StoreDatabase db;
    storeText(db, c.data);
    LocalStorage storage(db);
    // Set up before the manager, because the record is read and its faults are traced during
    // construction.
    TraceCapture log;
    StatisticsManager stats(storage);
    EXPECT_EQ(stats.bestScoreEasy, c.bestScoreEasy) << c.name;
    EXPECT_EQ(stats.bestMovesHard, c.bestMovesHard) << c.name;
    EXPECT_EQ(stats.numVictoriesNormal, 0) << c.name;
    if (*c.traced) {
      EXPECT_TRUE(log.contains(c.traced)) << c.name << ": " << log.text();
    } else {
      // Missing keys and fractions are accepted quietly, so here the log must be completely empty.
      EXPECT_EQ(log.text(), "") << c.name;
    }
  }
}

}  // namespace
}  // namespace spider::persistence
