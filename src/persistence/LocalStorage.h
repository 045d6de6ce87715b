// SPDX-License-Identifier: MIT
// Whole-store reads and merging writes of the game's own records, plus value conversions.
#pragma once

#include <cstdint>
#include <string>

#include "persistence/StoreDatabase.h"

namespace spider::persistence {

// The game's records (saved game, statistics, preferences) each keep one JSON text under
// the key "data" of their own store. Holds no state of its own besides the database.
class LocalStorage {
 public:
  explicit LocalStorage(StoreDatabase& database) : _database(database) {}

  // A copy of every entry of the store as a plain object; an empty object for a store
  // never written. Changing the copy does not change the store.
  Value getDataObject(const std::string& storageName) const;
  // Copies every key of the object into the store (other keys stay) and commits.
  // Returns false when the commit failed (traced); a non-object writes nothing.
  bool saveObject(const std::string& storageName, const Value& dataObject) const;
  // saveObject with a single key, without copying the value.
  bool saveEntry(const std::string& storageName, const std::string& key, Value value) const;
  // Sets every existing entry to null (the keys stay) and commits.
  bool eraseDataObject(const std::string& storageName) const;
  // For records kept in more entries than `data` (the saved game's undo rows).
  StoreDatabase& database() const { return _database; }

  // The object's own entry for the key, else the default.
  static Value getPropertie(const Value& dataObject, const std::string& propertie,
                            const Value& defaultValue = nullptr);
  // 0 when the value does not convert to a number.
  static double toNumber(const Value& value);
  // toNumber truncated and wrapped to a 32-bit signed integer.
  static std::int32_t toInt(const Value& value);
  // True exactly when the text form, lower-cased, is "true".
  static bool toBoolean(const Value& value);
  // The value's text form ("null" for null).
  static std::string toString(const Value& value);

 private:
  StoreDatabase& _database;
};

}  // namespace spider::persistence
