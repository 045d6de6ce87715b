// SPDX-License-Identifier: MIT
// The store file under faults: a full disk and space coming back, a read-only directory
// with a saved game in it, a damaged page, the log's index, values nested too deep.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "RandomPlay.h"
#include "SmallDisk.h"
#include "TestDir.h"
#include "base/Trace.h"
#include "game/GameState.h"
#include "persistence/SaveGameManager.h"
#include "persistence/SharedObjectStore.h"
#include "persistence/StatisticsManager.h"
#include "persistence/StoreDatabase.h"
#include "persistence/UserPreferences.h"
#include "persistence/ValueLimits.h"

namespace spider::persistence {
namespace {

using testing::SmallDisk;
using testing::TestDir;

// A game with some history, played through the rules.
void playGame(game::GameState& state, unsigned seed, std::size_t undoRecords) {
  // One seed drives both the game and the choice of moves, so a test that names a seed plays the
  // same game on every run.
  state.setRandomSeed(seed);
  state.newGame(game::GameType::Normal);
  std::mt19937 rng(seed);
  // The cap of 20000 steps ends the loop even if random moves stop adding history, so a caller may
  // get fewer undo records than it asked for.
  for (int step = 0; step < 20000 && state.undoHistory().size() < undoRecords; ++step) testing::randomStep(state, rng);
}

// Gives a form of the game that two states can be compared in: the deck is emptied first, so a
// difference there doesn't count.
game::GameRecord tableOf(const game::GameState& state) {
  game::GameRecord record = state.toRecord();
  record.deckOfCards.clear();
  return record;
}

TEST(StoreFaultsTest, FullDiskKeepsChangesAndSavesThemWhenSpaceComesBack) {
  TestDir dir;
  SmallDisk disk(dir / "disk", 512 * 1024);
  // why() is empty when the mount worked and otherwise holds the reason, which ends up in the skip
  // message.
  if (!disk.why().empty()) GTEST_SKIP() << "cannot mount a small disk here (" << disk.why() << ")";
  const auto data = dir / "disk" / "data";
  std::filesystem::create_directories(data);
  game::GameState state;
  playGame(state, 7, 30);
  // Declared outside the block because the listener holds it by reference while the database
  // lives, and because it is checked after the database has closed.
  std::vector<StoreDatabase::Saving> told;
  {
    StoreDatabase db(data);
    ASSERT_TRUE(db.isPersistent());
    // The listener hears changes of state and not every save: the whole run must yield just
    // Failing and then Working, although the first save already succeeded and many later ones
    // fail.
    db.setSavingListener([&](StoreDatabase::Saving s) { told.push_back(s); });
    LocalStorage storage(db);
    SaveGameManager manager(storage);
    manager.saveGameState(state);
    ASSERT_EQ(db.saving(), StoreDatabase::Saving::Working);

    ASSERT_TRUE(disk.fill()) << "the small disk never filled";
    TraceCapture log;
    std::mt19937 rng(3);
    // Enough moves to need new pages wherever the full disk left room.
    for (int i = 0; i < 200 && db.saving() == StoreDatabase::Saving::Working; ++i) {
      testing::randomStep(state, rng);
      manager.saveGameState(state);
    }
    ASSERT_EQ(db.saving(), StoreDatabase::Saving::Failing) << "saving never failed on a full disk";
    // Saving already fails here, so these twenty moves pile up as pending changes. They also give
    // the log twenty chances to repeat its message, which it must not take.
    for (int i = 0; i < 20; ++i) {
      testing::randomStep(state, rng);
      manager.saveGameState(state);
    }
    EXPECT_TRUE(db.hasPendingChanges(SaveGameManager::STORE_NAME));
    // The first and the last position of the text coincide when it was logged a single time.
    EXPECT_EQ(log.text().find("cannot save"), log.text().rfind("cannot save")) << "said once: " << log.text();
    // The run still sees its own game.
    game::GameState seen;
    ASSERT_TRUE(manager.restoreSavedGame(seen));
    EXPECT_EQ(tableOf(seen), tableOf(state));

    disk.freeSpace();
    // The game hasn't moved since the last failed save, so this save has nothing new of its own.
    // It succeeds only by writing out all that was held back while the disk was full.
    manager.saveGameState(state);
    EXPECT_EQ(db.saving(), StoreDatabase::Saving::Working);
    EXPECT_FALSE(db.hasPendingChanges(SaveGameManager::STORE_NAME));
    EXPECT_TRUE(log.contains("saving works again")) << log.text();
  }
  EXPECT_EQ(told, (std::vector<StoreDatabase::Saving>{StoreDatabase::Saving::Failing, StoreDatabase::Saving::Working}));
  // Reading through a second database proves that the recovered changes are in the file and not
  // just in the memory of the first one.
  StoreDatabase reopened(data);
  LocalStorage storage(reopened);
  SaveGameManager manager(storage);
  game::GameState restored;
  ASSERT_TRUE(manager.restoreSavedGame(restored));
  EXPECT_EQ(tableOf(restored), tableOf(state));
}

// The saved game was written by a run that was killed (its last moves still in the log),
// then the directory became read-only: the game and the statistics are offered, this
// run's changes stay in memory, and the file is left as it was.
TEST(StoreFaultsTest, ReadOnlyDirectoryOffersWhatItHolds) {
  TestDir dir;
  SmallDisk disk(dir / "disk", 4 * 1024 * 1024);
  if (!disk.why().empty()) GTEST_SKIP() << "cannot mount a small disk here (" << disk.why() << ")";
  const auto data = dir / "disk" / "data";
  std::filesystem::create_directories(data);
  game::GameState state;
  playGame(state, 11, 40);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child does the writing and leaves through _exit, which runs no destructors. SQLite
  // therefore never closes the file, and what is still in the log isn't folded back into it.
  if (child == 0) {
    setTraceSink([](std::string_view) {});
    auto* db = new StoreDatabase(data);  // never closed: the process dies with it open
    LocalStorage storage(*db);
    StatisticsManager statistics(storage);
    statistics.processEndOfGame(game::GameType::Hard, 900, 300, 120);
    SaveGameManager(storage).saveGameState(state);
    ::_exit(0);
  }
  int status = 0;
  // The child must be gone before the parent opens the file, as its locks last until it ends.
  // Checking its exit status keeps a failure in the child from showing up later as a missing game.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_TRUE(disk.setReadOnly(true));
  // Taken from the main file alone, so the comparison at the end also shows that reading the log
  // didn't write its contents back into that file.
  const std::string before = testing::readFile(data / StoreDatabase::FILE_NAME);

  TraceCapture log;
  {
    StoreDatabase db(data);
    EXPECT_FALSE(db.isPersistent());
    EXPECT_EQ(db.saving(), StoreDatabase::Saving::MemoryOnly);
    LocalStorage storage(db);
    StatisticsManager statistics(storage);
    // These are the child's figures: one Hard game ended with a score of 900.
    EXPECT_EQ(statistics.numVictoriesHard, 1);
    EXPECT_EQ(statistics.bestScoreHard, 900);
    SaveGameManager manager(storage);
    game::GameState restored;
    ASSERT_TRUE(manager.restoreSavedGame(restored)) << log.text();
    EXPECT_EQ(tableOf(restored), tableOf(state));
    EXPECT_EQ(restored.undoHistory().size(), state.undoHistory().size());
    // This run's moves are kept for the run.
    std::mt19937 rng(5);
    testing::randomStep(restored, rng);
    // The restored game has moved on by one random step, so the next restore must return this copy
    // from memory and not the older one on the disk.
    manager.saveGameState(restored);
    game::GameState again;
    ASSERT_TRUE(manager.restoreSavedGame(again));
    EXPECT_EQ(tableOf(again), tableOf(restored));
  }
  EXPECT_TRUE(log.contains("kept in memory")) << log.text();
  EXPECT_EQ(testing::readFile(data / StoreDatabase::FILE_NAME), before);
  // Made writable again once the database is closed and before the disk and the directory are
  // destroyed at the end of the scope.
  disk.setReadOnly(false);
}

// SQLite normally keeps the index of its write-ahead log in a shared "-shm" file. It can do
// without one when a single connection holds the file exclusively, and the second half of the test
// checks that exclusive hold.
TEST(StoreFaultsTest, NoSharedMemoryIndexIsMapped) {
  TestDir dir;
  StoreDatabase db(dir.path());
  ASSERT_TRUE(db.isPersistent());
  for (int i = 0; i < 20; ++i) {
    db.set("s", "k", i);
    ASSERT_TRUE(db.commit("s"));
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "stores.sqlite-shm"));
  // Linux lists here every file mapped into the process, so an index that was mapped and then
  // deleted from the directory would still be found.
  std::ifstream maps("/proc/self/maps");
  const std::string mapped((std::istreambuf_iterator<char>(maps)), std::istreambuf_iterator<char>());
  EXPECT_EQ(mapped.find("stores.sqlite-shm"), std::string::npos);
  // The file is this connection's alone while it is open.
  sqlite3* other = nullptr;
  // sqlite3_open succeeds even on a locked file because it doesn't read it yet. The lock is met by
  // the first query, which is why the failure is expected there.
  ASSERT_EQ(sqlite3_open((dir / StoreDatabase::FILE_NAME).c_str(), &other), SQLITE_OK);
  EXPECT_NE(sqlite3_exec(other, "SELECT count(*) FROM entries", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
}

TEST(StoreFaultsTest, TheLogStaysSmallOverALongRun) {
  TestDir dir;
  StoreDatabase db(dir.path());
  const std::string big(3000, 'x');
  std::uintmax_t largest = 0;
  for (int i = 0; i < 2000; ++i) {
    // The number at the end makes each value new; setting an equal value is no change and would
    // leave nothing to commit. 2000 values of over 3000 bytes come to more than 6,000,000 bytes,
    // so the log stays below 1 MiB only if its space is reused.
    db.set("s", "k", big + std::to_string(i));
    ASSERT_TRUE(db.commit("s"));
    std::error_code ec;
    // The error_code form doesn't throw when there is no log file. The size it returns then is the
    // largest possible number, so ec has to be checked before the comparison.
    const auto size = std::filesystem::file_size(dir / "stores.sqlite-wal", ec);
    if (!ec && size > largest) largest = size;
  }
  EXPECT_LT(largest, 1024u * 1024u) << "the log grew to " << largest << " bytes";
}

// One bad page of the file loses only the entries on it: the rest are carried into the
// fresh file, and the damaged one is kept aside.
TEST(StoreFaultsTest, DamagedPageLosesOnlyItsOwnEntries) {
  TestDir dir;
  constexpr int PER_STORE = 60;
  // Each value is 900 copies of the store's letter followed by its index. At most four fit in a
  // page of 4096 bytes, so one bad page can take only a few of a store's 60 entries with it.
  auto valueOf = [](char store, int i) { return std::string(900, store) + std::to_string(i); };
  {
    StoreDatabase db(dir.path());
    for (char store : {'A', 'B', 'C'}) {
      for (int i = 0; i < PER_STORE; ++i) db.set(std::string(1, store), "k" + std::to_string(i), valueOf(store, i));
      ASSERT_TRUE(db.commit(std::string(1, store)));
    }
  }
  const auto file = dir / StoreDatabase::FILE_NAME;
  std::string bytes = testing::readFile(file);
  constexpr std::size_t PAGE = 4096;
  // A leaf of store B: holds B's values and none of the others'.
  std::size_t bad = 0;
  // Pages are counted from zero here, and the search starts at the third one, past the header and
  // the schema at the front of the file. That leaves 0 free to mean that no page was found.
  for (std::size_t page = 2; page * PAGE < bytes.size() && bad == 0; ++page) {
    const std::string_view p(bytes.data() + page * PAGE, PAGE);
    // A run of 64 equal letters can only come from a value, never from a key or a store name.
    // Requiring that A and C are absent makes sure the damage hits store B alone.
    if (p.find(std::string(64, 'B')) != std::string::npos && p.find(std::string(64, 'A')) == std::string::npos &&
        p.find(std::string(64, 'C')) == std::string::npos)
      bad = page;
  }
  ASSERT_NE(bad, 0u);
  // The start of a page holds its header and the table of where its cells lie. With these bytes
  // overwritten SQLite can't make out the page, though most of the values are still in it.
  for (std::size_t i = 0; i < 64; ++i) bytes[bad * PAGE + i] = static_cast<char>(0xee);
  testing::writeFile(file, bytes);

  TraceCapture log;
  StoreDatabase db(dir.path());
  EXPECT_TRUE(db.isPersistent());
  EXPECT_FALSE(db.movedAsideFile().empty());
  EXPECT_TRUE(std::filesystem::exists(db.movedAsideFile()));
  for (char store : {'A', 'C'}) {
    const auto& entries = db.entries(std::string(1, store));
    ASSERT_EQ(entries.size(), static_cast<std::size_t>(PER_STORE)) << store;
    for (int i = 0; i < PER_STORE; ++i) EXPECT_EQ(entries.at("k" + std::to_string(i)), valueOf(store, i));
  }
  const auto& b = db.entries("B");
  EXPECT_LT(b.size(), static_cast<std::size_t>(PER_STORE));
  // Fewer than 60 shows that the page really was lost, and more than 30 that the reading went on
  // past it.
  EXPECT_GT(b.size(), static_cast<std::size_t>(PER_STORE) / 2);
  EXPECT_TRUE(log.contains("readable entries of the damaged file over")) << log.text();
}

// A depth of 3 gives [[[]]]: the innermost list is empty and counts as a level.
std::string deepJson(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// A depth of 2 gives the bytes 91 91 c0, a nil inside two lists. The bytes are written directly,
// so no nested Value has to be built.
std::vector<std::uint8_t> deepMessagePack(std::size_t depth) {
  std::vector<std::uint8_t> bytes(depth, 0x91);  // a list of one, again and again
  bytes.push_back(0xc0);
  return bytes;
}

// 100,000 levels in each store: refused with a named message, the rest read, no crash,
// and no log line carries the value whole.
TEST(StoreFaultsTest, DeepNestingIsRefusedInEveryStore) {
  constexpr std::size_t DEEP = 100000;
  TestDir dir;
  {
    // Creates the file with its table and one good row, then closes it, since the raw connection
    // below couldn't write while this one held the file.
    StoreDatabase db(dir.path());
    db.set("raw", "ok", 1);
    ASSERT_TRUE(db.commit("raw"));
  }
  {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open((dir / StoreDatabase::FILE_NAME).c_str(), &raw), SQLITE_OK);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(raw, "INSERT INTO entries VALUES (?1, ?2, ?3)", -1, &insert, nullptr);
    const std::vector<std::uint8_t> deep = deepMessagePack(DEEP);
    // SQLITE_TRANSIENT makes SQLite copy the data, so the temporaries passed in may vanish after
    // the call. The reset readies the one prepared statement for the next row.
    auto put = [&](const std::string& store, const std::string& key, const std::vector<std::uint8_t>& value) {
      sqlite3_bind_text(insert, 1, store.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(insert, 2, key.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_blob(insert, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
      EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE);
      sqlite3_reset(insert);
    };
    put("raw", "deep", deep);
    put(SaveGameManager::STORE_NAME, "undo.0", deep);
    // Wraps JSON text as a single MessagePack string. The row itself is then flat and passes the
    // check on reading, so the nesting has to be caught later, when the text is parsed as JSON.
    auto text = [](const std::string& s) {
      std::vector<std::uint8_t> out;
      Value::to_msgpack(Value(s), out);
      return out;
    };
    put(StatisticsManager::STORE_NAME, "data", text("{\"bestScoreEasy\": " + deepJson(DEEP) + ", \"numVictoriesEasy\": 2}"));
    put(UserPreferences::STORE_NAME, "data", text("{\"deckId\": 3, \"speedId\": " + deepJson(DEEP) + "}"));
    // A typed object whose fields nest too deep.
    std::vector<std::uint8_t> typed = {0x82, 0xa5, 'c', 'l', 'a', 's', 's', 0xa1, 'T', 0xa6, 'o', 'b', 'j', 'e', 'c', 't'};
    typed.insert(typed.end(), deep.begin(), deep.end());
    std::vector<std::uint8_t> buffer = {0xc6, 0, 0, 0, 0};  // bin 32
    // 16 bytes of keys plus 100,001 of nested lists make 100,017, or 0x000186b1, stored with the
    // high byte first as 00 01 86 b1. As a binary value the row is flat from outside, and its
    // depth comes to light only in decodeTyped.
    const auto n = static_cast<std::uint32_t>(typed.size());
    buffer[1] = static_cast<std::uint8_t>(n >> 24), buffer[2] = static_cast<std::uint8_t>(n >> 16);
    buffer[3] = static_cast<std::uint8_t>(n >> 8), buffer[4] = static_cast<std::uint8_t>(n);
    buffer.insert(buffer.end(), typed.begin(), typed.end());
    put("shared", "typed", buffer);
    // The statement goes first because sqlite3_close refuses to close a connection that still has
    // one. The file must be free before the store opens it again.
    sqlite3_finalize(insert);
    sqlite3_close(raw);
  }
  // A saved game whose table text nests deep (its score), beside the deep undo row.
  TraceCapture log;
  StoreDatabase db(dir.path());
  EXPECT_EQ(db.entries("raw"), (std::map<std::string, Value>{{"ok", 1}}));
  LocalStorage storage(db);
  StatisticsManager statistics(storage);
  // The stored text also holds a good numVictoriesEasy of 2, but no field is picked out of a
  // record that was refused.
  EXPECT_EQ(statistics.numVictoriesEasy, 0);  // the record is refused whole
  UserPreferences preferences(storage);
  EXPECT_EQ(preferences.deckId, UserPreferences::DECK_RED);
  std::string why;
  EXPECT_FALSE(SharedObjectStore::decodeTyped(db.entries("shared").at("typed").get_binary(), "T", &why));
  EXPECT_EQ(why, tooDeepMessage());

  // Saved through the storage and not planted in the file, so this text is met when the manager
  // reads the game back and not when the database loads its rows.
  storage.saveEntry(SaveGameManager::STORE_NAME, SaveGameManager::DATA_KEY,
                    "{\"type\": 2, \"score\": " + deepJson(DEEP) + ", \"columns\": [], \"foundations\": []}");
  SaveGameManager manager(storage);
  EXPECT_FALSE(manager.savedGameRecord());
  EXPECT_TRUE(log.contains("nests more than 40 levels")) << log.text().substr(0, 2000);
  EXPECT_TRUE(log.contains("\"deep\" of \"raw\" is refused")) << log.text().substr(0, 2000);
  EXPECT_TRUE(log.contains("statistics: the stored record is not valid JSON (it nests")) << log.text().substr(0, 2000);
  EXPECT_TRUE(log.contains("preferences: the stored record is not valid JSON (it nests")) << log.text().substr(0, 2000);
  // Each planted value is at least 100,000 bytes long, so a single one logged in full would go far
  // past this limit.
  EXPECT_LT(log.text().size(), 4000u) << "a log line carried a value whole";
}

TEST(StoreFaultsTest, LogFormsAreCutAndEscaped) {
  EXPECT_EQ(printable("a\nb\\c\x1b"), "a\\x0ab\\\\c\\x1b");
  EXPECT_EQ(printable(std::string(100, 'x'), 10), std::string(10, 'x') + "... (100 bytes)");
  EXPECT_EQ(describe(Value::parse("[1,2,3]")), "a list of 3");
  // The line break comes out as \x0a, so text from a stored value can't start a line of its own in
  // the log.
  EXPECT_EQ(describe(Value("line\nforged")), "\"line\\x0aforged\"");
  EXPECT_EQ(describe(Value(12)), "12");
  // The limit itself is still allowed and one level more is refused. The MessagePack pair below
  // follows the same rule, with the nil in the innermost list not counted as a level.
  EXPECT_EQ(checkJsonDepth(deepJson(MAX_NESTING)), DepthCheck::Fine);
  EXPECT_EQ(checkJsonDepth(deepJson(MAX_NESTING + 1)), DepthCheck::TooDeep);
  const auto limit = deepMessagePack(MAX_NESTING);
  EXPECT_EQ(checkMessagePackDepth(limit.data(), limit.size()), DepthCheck::Fine);
  const auto over = deepMessagePack(MAX_NESTING + 1);
  EXPECT_EQ(checkMessagePackDepth(over.data(), over.size()), DepthCheck::TooDeep);
}

}  // namespace
}  // namespace spider::persistence
