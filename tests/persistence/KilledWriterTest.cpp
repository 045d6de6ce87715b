// SPDX-License-Identifier: MIT
// A writer killed at random moments leaves every record either old or new, never half.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <iterator>
#include <random>
#include <string>
#include <thread>

#include "TestDir.h"
#include "persistence/LocalStorage.h"

namespace spider::persistence {
namespace {

constexpr int ROUNDS = 6;
constexpr const char* STORES[] = {"com.tarvenko.spider.savedgame", "com.tarvenko.spider.statistics"};

// A record that checks itself: its number, then a body that only that number produces.
// Large enough to span many database pages.
std::string recordText(long n) {
  std::string text = std::to_string(n) + ":";
  for (int i = 0; i < 6000; ++i) text += static_cast<char>('a' + (n + i) % 26);
  return text;
}

// The number of a whole record; -1 for a half-written or foreign one.
long recordNumber(const Value& data) {
  if (!data.is_string()) return -1;
  const std::string& text = data.get_ref<const std::string&>();
  const auto colon = text.find(':');
  if (colon == std::string::npos) return -1;
  const long n = std::stol(text.substr(0, colon));
  return text == recordText(n) ? n : -1;
}

[[noreturn]] void writeForever(const std::filesystem::path& dir, long start) {
  StoreDatabase db(dir);
  LocalStorage storage(db);
  for (long n = start;; ++n) {
    for (const char* store : STORES) storage.saveObject(store, {{"data", recordText(n)}});
  }
}

TEST(KilledWriterTest, EveryRecordIsOldOrNewWhole) {
  testing::TestDir dir;
  std::mt19937 rng(2024);
  // The newest number each store held at the last check: the writer fills them one after
  // the other, so a kill between the two leaves the second one a number behind, and a kill
  // before the round's first commit leaves both as they were.
  long last[std::size(STORES)] = {};
  long newest = 0;
  for (int round = 0; round < ROUNDS; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) writeForever(dir.path(), newest + 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(30 + rng() % 120));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    StoreDatabase db(dir.path());
    ASSERT_TRUE(db.isPersistent());
    ASSERT_TRUE(db.movedAsideFile().empty());
    LocalStorage storage(db);
    for (std::size_t s = 0; s < std::size(STORES); ++s) {
      const Value copy = storage.getDataObject(STORES[s]);
      if (!copy.contains("data")) {
        EXPECT_EQ(last[s], 0) << "a store lost its record in round " << round;
        continue;
      }
      const long n = recordNumber(copy.at("data"));
      ASSERT_GE(n, last[s]) << STORES[s] << " holds a torn or older record in round " << round;
      last[s] = n;
      newest = std::max(newest, n);
    }
  }
  EXPECT_GT(newest, 0) << "the writer never committed";
}

}  // namespace
}  // namespace spider::persistence
