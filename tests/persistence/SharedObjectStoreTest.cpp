// SPDX-License-Identifier: MIT
// Plain and typed entries of a shared object store, and typed buffers that do not fit.
#include "persistence/SharedObjectStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestDir.h"

namespace spider::persistence {
namespace {

// Exercises a named object store that keeps plain JSON values and typed objects side by side. A
// type with a CLASS_NAME and JSON conversions is written as a byte buffer that carries its class,
// and commits at once; a plain value stays pending until the store is released or cleared. A typed
// read gives nothing unless the entry is a buffer of that class with fitting fields. Several tests
// reopen the directory to see what really reached disk.
struct Sample {
  static constexpr const char* CLASS_NAME = "mobile.test.Sample";
  std::string name;
  int count = 0;
  std::vector<std::string> tags;
  bool operator==(const Sample& o) const { return name == o.name && count == o.count && tags == o.tags; }
};
void to_json(Value& j, const Sample& s) { j = Value{{"name", s.name}, {"count", s.count}, {"tags", s.tags}}; }
void from_json(const Value& j, Sample& s) {
  j.at("name").get_to(s.name);
  j.at("count").get_to(s.count);
  j.at("tags").get_to(s.tags);
}

struct Other {
  static constexpr const char* CLASS_NAME = "mobile.test.Other";
  int x = 0;
};
void to_json(Value& j, const Other& o) { j = Value{{"x", o.x}}; }
void from_json(const Value& j, Other& o) { j.at("x").get_to(o.x); }

// Having a CLASS_NAME is what sorts a type into the typed path; plain values such as int and
// string must stay out of it.
static_assert(IsTypedObject<Sample>::value);
static_assert(!IsTypedObject<int>::value && !IsTypedObject<std::string>::value);

TEST(SharedObjectStoreTest, NeverWrittenGivesNothing) {
  StoreDatabase db;
  SharedObjectStore store(db, "s");
  EXPECT_FALSE(store.readObject("missing"));
  EXPECT_FALSE(store.readObject<Sample>("missing"));
  // The store's own map and list types are registered from the start, before anything is written.
  EXPECT_TRUE(store.isRegistered(SharedObjectStore::MAP_TYPE));
  EXPECT_TRUE(store.isRegistered(SharedObjectStore::TYPED_LIST_TYPE));
}

TEST(SharedObjectStoreTest, TypedObjectComesBackEqualAfterARestart) {
  testing::TestDir dir;
  const Sample sample{"banner", 7, {"a", "b"}};
  {
    StoreDatabase db(dir.path());
    SharedObjectStore store(db, "vozadUdIOStore");
    ASSERT_TRUE(store.writeObject("smartAdObjectName", sample));
    EXPECT_FALSE(db.hasPendingChanges("vozadUdIOStore"));  // a typed write commits
    EXPECT_TRUE(store.isRegistered(Sample::CLASS_NAME));
  }
  StoreDatabase db(dir.path());
  SharedObjectStore store(db, "vozadUdIOStore");
  EXPECT_EQ(store.readObject<Sample>("smartAdObjectName"), sample);
  // Without a class the entry comes back as it is stored: a byte buffer.
  ASSERT_TRUE(store.readObject("smartAdObjectName"));
  EXPECT_TRUE(store.readObject("smartAdObjectName")->is_binary());
}

TEST(SharedObjectStoreTest, PlainWritesWaitForACommit) {
  testing::TestDir dir;
  {
    StoreDatabase db(dir.path());
    {
      // The store has a scope inside the database's, so the database is still open to be asked
      // about pending changes after the store is gone.
      SharedObjectStore store(db, "s");
      store.writeObject("campain", Value{{"active", true}});
      EXPECT_TRUE(db.hasPendingChanges("s"));
      EXPECT_EQ(store.readObject("campain"), (Value{{"active", true}}));
      // Another store object on the same name sees the pending value.
      SharedObjectStore again(db, "s");
      EXPECT_EQ(again.readObject("campain"), (Value{{"active", true}}));
    }
    // Releasing the store commits what it wrote.
    EXPECT_FALSE(db.hasPendingChanges("s"));
  }
  StoreDatabase db(dir.path());
  EXPECT_EQ(SharedObjectStore(db, "s").readObject("campain"), (Value{{"active", true}}));
}

TEST(SharedObjectStoreTest, TypedReadOfSomethingElseGivesNothing) {
  StoreDatabase db;
  SharedObjectStore store(db, "s");
  // MessagePack never assigns the byte 0xc1, so a reader that went on past the object would fail
  // on it.
  std::vector<std::uint8_t> trailing = SharedObjectStore::encodeTyped(Sample::CLASS_NAME,
                                                                       Value(Sample{"x", 1, {}}));
  trailing.push_back(0xc1);  // a byte after the object is not read
  const std::vector<std::pair<const char*, Value>> cases = {
      {"text", "not a buffer"},
      {"object", Value{{"name", "x"}, {"count", 1}, {"tags", Value::array()}}},
      {"garbage buffer", Value::binary({0xc1, 0x00, 0x17})},
      {"empty buffer", Value::binary({})},
      {"other class", Value::binary(SharedObjectStore::encodeTyped(Other::CLASS_NAME, Value(Other{3})))},
      {"wrong fields", Value::binary(SharedObjectStore::encodeTyped(Sample::CLASS_NAME, Value{{"name", 5}}))},
      {"no class", Value::binary(Value::to_msgpack(Value{{"object", 1}}))},
  };
  for (const auto& [name, value] : cases) {
    store.writeObject(name, value);
    EXPECT_FALSE(store.readObject<Sample>(name)) << name;
    // A failed typed read must leave the entry alone, so the plain read still gives exactly what
    // was written.
    EXPECT_EQ(store.readObject(name), value) << name;
  }
  store.writeObject("trailing", Value::binary(trailing));
  EXPECT_EQ(store.readObject<Sample>("trailing"), (Sample{"x", 1, {}}));
  // The same entry reads well as Other, which shows that Sample was refused for its class and not
  // for a broken buffer.
  EXPECT_EQ(store.readObject<Other>("other class")->x, 3);
}

TEST(SharedObjectStoreTest, ClearRemovesEverythingAndCommits) {
  testing::TestDir dir;
  {
    StoreDatabase db(dir.path());
    SharedObjectStore store(db, "s");
    store.writeObject("a", 1);
    ASSERT_TRUE(store.writeObject("b", Other{2}));
    ASSERT_TRUE(store.clear());
    EXPECT_FALSE(store.readObject("a"));
    // A second store in the same database shows that clearing is limited to one name. Its plain
    // write is committed when it goes out of scope at the end of this block.
    SharedObjectStore neighbour(db, "t");
    neighbour.writeObject("kept", true);
  }
  StoreDatabase db(dir.path());
  EXPECT_TRUE(db.entries("s").empty());
  EXPECT_EQ(db.entries("t").at("kept"), true);
}

}  // namespace
}  // namespace spider::persistence
