// SPDX-License-Identifier: MIT
// The SQLite store file: values survive a reopen, bad directories and files fall back.
#include "persistence/StoreDatabase.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TestDir.h"
#include "base/Trace.h"

namespace spider::persistence {
namespace {

using testing::readFile;
using testing::TestDir;
using testing::writeFile;

// The first database is closed by the end of the inner block, so everything the second one returns
// has to come from the file and not from memory.
TEST(StoreDatabaseTest, EveryKindOfValueSurvivesAReopen) {
  // The values sit on edges of the format: 4294967296 is 2^32, one more than 32 bits can hold,
  // 3.25 has an exact binary form and so can be compared for equality, and the byte list contains
  // a zero that would cut off anything handled as a C string.
  const std::vector<std::pair<std::string, Value>> values = {
      {"text", "com.tarvenko \u00e9 \"quoted\""},
      {"integer", -42},
      {"large", 4294967296LL},
      {"double", 3.25},
      {"boolean", true},
      {"nothing", nullptr},
      {"list", Value::array({1, "two", nullptr})},
      {"object", Value{{"a", 1}, {"b", Value::array()}}},
      {"bytes", Value::binary({0, 1, 2, 255})},
  };
  TestDir dir;
  {
    StoreDatabase db(dir.path());
    ASSERT_TRUE(db.isPersistent());
    for (const auto& [key, value] : values) db.set("store", key, value);
    ASSERT_TRUE(db.commit("store"));
  }
  StoreDatabase db(dir.path());
  const auto& entries = db.entries("store");
  // Equal sizes rule out extra entries, and the loop then rules out missing or altered ones. The
  // count check in it is an ASSERT because at() throws for a missing key.
  ASSERT_EQ(entries.size(), values.size());
  for (const auto& [key, value] : values) {
    ASSERT_EQ(entries.count(key), 1u) << key;
    EXPECT_EQ(entries.at(key), value) << key;
  }
  EXPECT_TRUE(db.entries("other").empty());
}

TEST(StoreDatabaseTest, OnlyCommittedChangesReachTheFile) {
  TestDir dir;
  {
    StoreDatabase db(dir.path());
    db.set("a", "kept", 1);
    ASSERT_TRUE(db.commit("a"));
    db.set("a", "kept", 1);
    EXPECT_FALSE(db.hasPendingChanges("a"));  // the same value again is no change
    // Neither this change nor the one to store "b" is committed before the block ends. Closing the
    // database must drop them, or the reopened file would show "pending" in both stores.
    db.set("a", "pending", 2);
    db.set("b", "pending", 3);
    EXPECT_TRUE(db.hasPendingChanges("a"));
    EXPECT_EQ(db.entries("a").size(), 2u);  // the run sees its own change
  }
  StoreDatabase db(dir.path());
  EXPECT_EQ(db.entries("a"), (std::map<std::string, Value>{{"kept", 1}}));
  EXPECT_TRUE(db.entries("b").empty());
}

TEST(StoreDatabaseTest, RemoveAllDeletesOnlyThatStore) {
  TestDir dir;
  {
    StoreDatabase db(dir.path());
    db.set("a", "x", 1);
    db.set("a", "y", 2);
    db.set("b", "x", 3);
    ASSERT_TRUE(db.commit("a") && db.commit("b"));
    // The removal and the new "z" go into one commit, so the delete has to be applied before the
    // insert. The other way round, "z" would be wiped along with "x" and "y".
    db.removeAll("a");
    db.set("a", "z", 4);
    ASSERT_TRUE(db.commit("a"));
    EXPECT_FALSE(db.hasPendingChanges("a"));
  }
  StoreDatabase db(dir.path());
  EXPECT_EQ(db.entries("a"), (std::map<std::string, Value>{{"z", 4}}));
  EXPECT_EQ(db.entries("b"), (std::map<std::string, Value>{{"x", 3}}));
}

// Directories that cannot hold the file: the run goes on in memory and says so.
TEST(StoreDatabaseTest, UnusableDataDirectoryFallsBackToMemory) {
  TestDir dir;
  writeFile(dir / "plainfile", "x");
  // A directory takes the name the store file would have, so the data directory itself is usable
  // and only opening the file fails.
  std::filesystem::create_directories(dir / "dirfile" / StoreDatabase::FILE_NAME);
  const std::vector<std::filesystem::path> cases = {
      dir / "plainfile",                 // the data directory is a file
      dir / "plainfile" / "below",       // and cannot be created under one
      dir / "dirfile",                   // stores.sqlite is a directory
  };
  for (const auto& dataDir : cases) {
    // The capture has to exist before the database, because the message checked below is logged
    // while the store is being opened.
    TraceCapture log;
    StoreDatabase db(dataDir);
    EXPECT_FALSE(db.isPersistent()) << dataDir;
    EXPECT_TRUE(log.contains("kept in memory")) << log.text();
    db.set("s", "k", "v");
    // Commit reports success in memory-only mode too, so a caller can't use its result to tell
    // whether anything reached a disk; isPersistent answers that.
    EXPECT_TRUE(db.commit("s"));
    EXPECT_EQ(db.entries("s").at("k"), "v");
  }
  EXPECT_EQ(readFile(dir / "plainfile"), "x");
}

std::string validDatabaseBytes(const TestDir& dir) {
  const auto scratch = dir / "scratch";
  {
    // 200 values of 300 bytes make at least 60,000 bytes, enough to spread over many pages. The
    // block closes the database before the file is read, since readFile sees just the main file
    // and not a log beside it.
    StoreDatabase db(scratch);
    for (int i = 0; i < 200; ++i) db.set("s", "key" + std::to_string(i), std::string(300, 'a' + i % 26));
    db.commit("s");
  }
  return readFile(scratch / StoreDatabase::FILE_NAME);
}

// The result is a sound SQLite file whose "entries" table has the wrong columns, so the damage
// shows in the table layout and not in the file format.
std::string foreignDatabaseBytes(const TestDir& dir) {
  const auto file = dir / "foreign.sqlite";
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_exec(db, "CREATE TABLE entries (something_else INTEGER)", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return readFile(file);
}

TEST(StoreDatabaseTest, DamagedFileIsMovedAsideNotDeleted) {
  TestDir dir;
  const std::string valid = validDatabaseBytes(dir);
  ASSERT_GT(valid.size(), 8192u);
  std::string scrambled = valid;
  // The first 4096 bytes stay intact, so the file still starts with a valid SQLite header. After
  // that every seventh byte changes, since XOR with a nonzero mask never gives back the same byte.
  for (std::size_t i = 4096; i < scrambled.size(); i += 7) scrambled[i] = static_cast<char>(scrambled[i] ^ 0x5a);
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"not a database", "this is plain text, not a database at all, long enough to matter......"},
      {"truncated", valid.substr(0, valid.size() / 2)},
      {"scrambled pages", scrambled},
      {"foreign table", foreignDatabaseBytes(dir)},
  };
  for (const auto& [name, bytes] : cases) {
    // Each case gets its own directory, so a file moved aside in one case can't be taken for that
    // of the next.
    TestDir data;
    writeFile(data / StoreDatabase::FILE_NAME, bytes);
    TraceCapture log;
    StoreDatabase db(data.path());
    EXPECT_TRUE(db.isPersistent()) << name;
    ASSERT_FALSE(db.movedAsideFile().empty()) << name << "\n" << log.text();
    // With the comparison inside EXPECT_TRUE, a failure prints the case name and not two whole
    // binary files.
    EXPECT_TRUE(readFile(db.movedAsideFile()) == bytes) << name << ": the moved file differs";
    EXPECT_NE(db.movedAsideFile().filename().string().find("stores.sqlite.corrupt-"), std::string::npos);
    EXPECT_TRUE(log.contains("moved the damaged file to")) << log.text();
    EXPECT_TRUE(db.entries("s").empty());
    db.set("s", "k", 1);
    EXPECT_TRUE(db.commit("s")) << name;
  }
}

// SQLite treats a file of zero length as a database with nothing in it yet, so this must not count
// as damage and nothing may be moved aside.
TEST(StoreDatabaseTest, AnEmptyFileIsANewDatabase) {
  TestDir dir;
  writeFile(dir / StoreDatabase::FILE_NAME, "");
  StoreDatabase db(dir.path());
  EXPECT_TRUE(db.isPersistent());
  EXPECT_TRUE(db.movedAsideFile().empty());
}

TEST(StoreDatabaseTest, UnreadableEntryIsSkippedAndTheRestRead) {
  TestDir dir;
  {
    StoreDatabase db(dir.path());
    db.set("s", "good", "kept");
    ASSERT_TRUE(db.commit("s"));
  }
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open((dir / StoreDatabase::FILE_NAME).c_str(), &raw), SQLITE_OK);
  // The row is planted through SQLite directly because set would encode its value properly.
  // MessagePack assigns no meaning to a leading 0xc1, so decoding fails at the first byte.
  ASSERT_EQ(sqlite3_exec(raw, "INSERT INTO entries VALUES ('s', 'bad', x'c1ff')", nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(raw);
  {
    TraceCapture log;
    StoreDatabase db(dir.path());
    EXPECT_EQ(db.entries("s"), (std::map<std::string, Value>{{"good", "kept"}}));
    EXPECT_TRUE(log.contains("\"bad\" of \"s\" is unreadable")) << log.text();
    // Clearing the store also removes the row it could not read.
    db.removeAll("s");
    // "bad" never appeared in entries, so deleting key by key from what was read would leave one
    // row behind. The delete has to go by store name.
    ASSERT_TRUE(db.commit("s"));
  }
  sqlite3_open((dir / StoreDatabase::FILE_NAME).c_str(), &raw);
  sqlite3_stmt* count = nullptr;
  sqlite3_prepare_v2(raw, "SELECT COUNT(*) FROM entries", -1, &count, nullptr);
  ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(count, 0), 0);
  sqlite3_finalize(count);
  sqlite3_close(raw);
}

// Store names and keys are bound, never spliced into the query.
TEST(StoreDatabaseTest, QuotesInNamesAreData) {
  TestDir dir;
  // The same string serves as store name, key and value, so a splice in any of the three places
  // would break the statement or drop the table.
  const std::string name = "x'); DROP TABLE entries; --";
  {
    StoreDatabase db(dir.path());
    db.set(name, name, name);
    ASSERT_TRUE(db.commit(name));
  }
  StoreDatabase db(dir.path());
  EXPECT_EQ(db.entries(name).at(name), name);
}

}  // namespace
}  // namespace spider::persistence

namespace spider::persistence {
namespace {

// Root writes anyway, so this runs only as an ordinary user.
TEST(StoreDatabaseTest, ReadOnlyFileIsReadIntoMemory) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  testing::TestDir dir;
  {
    StoreDatabase db(dir.path());
    db.set("s", "k", "stored");
    ASSERT_TRUE(db.commit("s"));
  }
  std::filesystem::permissions(dir / StoreDatabase::FILE_NAME, std::filesystem::perms::owner_read);
  // Read and execute without write lets the file be found and opened, but nothing can be created
  // beside it, such as a log.
  std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  TraceCapture log;
  {
    StoreDatabase db(dir.path());
    EXPECT_FALSE(db.isPersistent());
    EXPECT_EQ(db.entries("s").at("k"), "stored");
    EXPECT_TRUE(log.contains("kept in memory")) << log.text();
  }
  // Nothing inside a directory can be deleted without write permission on it, so this is restored
  // before the test directory goes out of scope.
  std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
}

}  // namespace
}  // namespace spider::persistence
