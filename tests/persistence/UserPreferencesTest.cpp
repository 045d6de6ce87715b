// SPDX-License-Identifier: MIT
// The player's settings: defaults, the stored record, and records that do not fit.
#include "persistence/UserPreferences.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestDir.h"
#include "base/Trace.h"

namespace spider::persistence {
namespace {

// Checks how UserPreferences loads and saves its record, a JSON text kept under the key data in
// LocalStorage. A test stores a record, or none, builds the preferences from the storage and
// compares the five first fields with an Expected. Where a reload is tested, a second object is
// built after save(), so its values have passed through the storage.
struct Expected {
  bool sound;
  std::int32_t speed, deck, table;
  bool first;
};

void expectFields(const UserPreferences& p, const Expected& e, const std::string& name) {
  EXPECT_EQ(p.isSoundEnabled, e.sound) << name;
  EXPECT_EQ(static_cast<std::int32_t>(p.speedId), e.speed) << name;
  EXPECT_EQ(p.deckId, e.deck) << name;
  EXPECT_EQ(p.tableBackgroundId, e.table) << name;
  EXPECT_EQ(p.firstMatchStart, e.first) << name;
}

TEST(UserPreferencesTest, DefaultsWithoutARecord) {
  StoreDatabase db;
  LocalStorage storage(db);
  expectFields(UserPreferences(storage), {true, 2, 1, 1, true}, "defaults");
}

TEST(UserPreferencesTest, SavedChangeKeepsTheOtherFields) {
  // Declared outside the inner block so that it outlives both databases. The first one is
  // destroyed at the end of that block, so the second can know the saved deck only from the
  // directory.
  testing::TestDir dir;
  {
    StoreDatabase db(dir.path());
    LocalStorage storage(db);
    storage.saveObject(UserPreferences::STORE_NAME,
                       {{"data", R"({"isSoundEnabled":false,"speedId":3,"deckId":4,"tableBackgroundId":2,)"
                                 R"("firstMatchStart":false})"}});
    UserPreferences prefs(storage);
    expectFields(prefs, {false, 3, 4, 2, false}, "loaded");
    prefs.deckId = UserPreferences::DECK_BLUE;
    ASSERT_TRUE(prefs.save());
  }
  StoreDatabase db(dir.path());
  LocalStorage storage(db);
  UserPreferences prefs(storage);
  // Only the deck differs from the loaded record: 4 became 2, the value of DECK_BLUE, while speed
  // 3 and table 2 came through the save.
  expectFields(prefs, {false, 3, 2, 2, false}, "reloaded");
  const Value stored = Value::parse(storage.getDataObject(UserPreferences::STORE_NAME).at("data").get<std::string>());
  EXPECT_EQ(stored, prefs.toJson());
  // The record started with five keys; save() writes the two solver switches as well.
  EXPECT_EQ(stored.size(), 7u);
}

// The solver's two switches sit beside the five first keys: off in a record written
// before them, kept through a save, and the other keys are untouched.
TEST(UserPreferencesTest, TheSolverSwitches) {
  StoreDatabase db;
  LocalStorage storage(db);
  storage.saveObject(UserPreferences::STORE_NAME,
                     {{"data", R"({"isSoundEnabled":false,"speedId":3,"deckId":4,"tableBackgroundId":2,)"
                               R"("firstMatchStart":false})"}});
  UserPreferences before(storage);
  EXPECT_FALSE(before.showWinnable);
  EXPECT_FALSE(before.winnableDealsOnly);
  // One switch is turned on and the other left off, so a save that swapped them would show below.
  before.winnableDealsOnly = true;
  ASSERT_TRUE(before.save());
  UserPreferences after(storage);
  expectFields(after, {false, 3, 4, 2, false}, "reloaded");
  EXPECT_FALSE(after.showWinnable);
  EXPECT_TRUE(after.winnableDealsOnly);
  const Value stored = Value::parse(storage.getDataObject(UserPreferences::STORE_NAME).at("data").get<std::string>());
  EXPECT_EQ(stored.at("winnableDealsOnly"), true);
  EXPECT_EQ(stored.at("speedId"), 3);
}

TEST(UserPreferencesTest, BadRecords) {
  struct Case {
    const char* name;
    Value data;
    Expected expected;
    const char* traced;
  };
  // Fields fall back one by one: in the last row deckId 2 is kept among four unusable values. A
  // boolean of the wrong type takes its default, so the text "false" loads as true, unlike a
  // missing one.
  const std::vector<Case> cases = {
      // A missing boolean reads as false; a missing id keeps its default, since no image
      // or period exists for 0.
      {"missing keys", R"({"speedId": 3})", {false, 3, 1, 1, false}, "deckId is not a choice"},
      {"not JSON", "{speedId: 3}", {true, 2, 1, 1, true}, "not valid JSON"},
      {"not an object", "\"text\"", {true, 2, 1, 1, true}, "not an object"},
      {"data is a list", Value::array({1}), {true, 2, 1, 1, true}, "not a text"},
      {"id out of range",
       R"({"isSoundEnabled":true,"speedId":0,"deckId":5,"tableBackgroundId":-1,"firstMatchStart":true})",
       {true, 2, 1, 1, true},
       "speedId is not a choice from 1 to 3 (0)"},
      {"wrong types",
       R"({"isSoundEnabled":"false","speedId":"3","deckId":2,"tableBackgroundId":1e99,"firstMatchStart":1})",
       {true, 2, 2, 1, true},
       "isSoundEnabled is not a boolean"},
  };
  for (const Case& c : cases) {
    StoreDatabase db;
    LocalStorage storage(db);
    storage.saveObject(UserPreferences::STORE_NAME, {{"data", c.data}});
    // The capture starts before the preferences are built, because loading is what writes the
    // trace.
    TraceCapture log;
    UserPreferences prefs(storage);
    expectFields(prefs, c.expected, c.name);
    EXPECT_TRUE(log.contains(c.traced)) << c.name << ": " << log.text();
  }
}

}  // namespace
}  // namespace spider::persistence
