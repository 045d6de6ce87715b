// SPDX-License-Identifier: MIT
// Whole-store copies, merging writes, erasing, and the value conversions.
#include "persistence/LocalStorage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "TestDir.h"

namespace spider::persistence {
namespace {

// A store that was never written reads as an empty object, not as null. Changing and extending the
// copy must not show up in the second read.
TEST(LocalStorageTest, CopyIsDetachedFromTheStore) {
  StoreDatabase db;
  LocalStorage storage(db);
  EXPECT_EQ(storage.getDataObject("never"), Value::object());
  ASSERT_TRUE(storage.saveObject("s", {{"data", "one"}}));
  Value copy = storage.getDataObject("s");
  copy["data"] = "changed";
  copy["extra"] = 1;
  // The parentheses around the expected value are needed: the preprocessor would otherwise split
  // the macro's arguments at the comma inside the braces.
  EXPECT_EQ(storage.getDataObject("s"), (Value{{"data", "one"}}));
}

TEST(LocalStorageTest, SaveMergesKeysAndKeepsNull) {
  testing::TestDir dir;
  {
    // The inner block destroys this database before the same directory is opened again, so the
    // checks below read what was stored and not what the first object held in memory.
    StoreDatabase db(dir.path());
    LocalStorage storage(db);
    ASSERT_TRUE(storage.saveObject("s", {{"data", "one"}, {"other", 5}}));
    // This save names only "data", so "other" keeps its 5. Null is stored as a value and does not
    // remove the key; an array has no keys to merge and is refused.
    ASSERT_TRUE(storage.saveObject("s", {{"data", nullptr}}));
    EXPECT_FALSE(storage.saveObject("s", Value::array({1})));
  }
  StoreDatabase db(dir.path());
  LocalStorage storage(db);
  const Value copy = storage.getDataObject("s");
  EXPECT_EQ(copy, (Value{{"data", nullptr}, {"other", 5}}));
  EXPECT_TRUE(LocalStorage::getPropertie(copy, "data").is_null());
  // The fallback stands in only for a missing key; a key that is present gives its own value.
  EXPECT_EQ(LocalStorage::getPropertie(copy, "missing", "fallback"), "fallback");
  EXPECT_EQ(LocalStorage::getPropertie(copy, "other", "fallback"), 5);
}

TEST(LocalStorageTest, EraseKeepsTheKeysWithNull) {
  testing::TestDir dir;
  {
    StoreDatabase db(dir.path());
    LocalStorage storage(db);
    ASSERT_TRUE(storage.saveObject("s", {{"data", "x"}, {"more", true}}));
    ASSERT_TRUE(storage.eraseDataObject("s"));
  }
  StoreDatabase db(dir.path());
  EXPECT_EQ(LocalStorage(db).getDataObject("s"), (Value{{"data", nullptr}, {"more", nullptr}}));
}

TEST(LocalStorageTest, Conversions) {
  struct Case {
    Value value;
    double number;
    std::int32_t integer;
    bool boolean;
    const char* text;
  };
  // Text counts as a number only as a whole: " 12 " gives 12, but "12x" and "0x1A" give 0.
  // Integers drop the fraction toward zero, then keep the low 32 bits: 4294967297 is 2^32 + 1 and
  // gives 1, while 2147483648 wraps to the smallest int32. Just true and the text "TRUE" convert
  // to true here; the number 7 does not.
  const std::vector<Case> cases = {
      {"TRUE", 0, 0, true, "TRUE"},
      {"yes", 0, 0, false, "yes"},
      {true, 1, 1, true, "true"},
      {false, 0, 0, false, "false"},
      {nullptr, 0, 0, false, "null"},
      {"12x", 0, 0, false, "12x"},
      {" 12 ", 12, 12, false, " 12 "},
      {"-1.5e1", -15, -15, false, "-1.5e1"},
      {"0x1A", 0, 0, false, "0x1A"},
      {"", 0, 0, false, ""},
      {3.9, 3.9, 3, false, "3.9"},
      {-3.9, -3.9, -3, false, "-3.9"},
      {7.0, 7, 7, false, "7"},
      {2147483648.0, 2147483648.0, std::numeric_limits<std::int32_t>::min(), false, "2147483648"},
      {4294967297LL, 4294967297.0, 1, false, "4294967297"},
      {-4294967297LL, -4294967297.0, -1, false, "-4294967297"},
      {Value::array({1, 2}), 0, 0, false, "1,2"},
      {Value{{"a", 1}}, 0, 0, false, "[object Object]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value.dump());
    EXPECT_DOUBLE_EQ(LocalStorage::toNumber(c.value), c.number);
    EXPECT_EQ(LocalStorage::toInt(c.value), c.integer);
    EXPECT_EQ(LocalStorage::toBoolean(c.value), c.boolean);
    EXPECT_EQ(LocalStorage::toString(c.value), c.text);
  }
  EXPECT_EQ(LocalStorage::toInt(1e300), 0);  // beyond every 32-bit pattern: low bits are 0
}

}  // namespace
}  // namespace spider::persistence
