// SPDX-License-Identifier: MIT
// A named store holding plain values and typed objects (MessagePack in a byte buffer).
#pragma once

#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "base/Trace.h"
#include "persistence/StoreDatabase.h"

namespace spider::persistence {

// A typed object is a class with `static constexpr const char* CLASS_NAME` (its fully
// qualified name) and nlohmann to_json / from_json functions.
template <class T, class = void>
struct IsTypedObject : std::false_type {};
template <class T>
struct IsTypedObject<T, std::void_t<decltype(T::CLASS_NAME), decltype(Value(std::declval<const T&>())),
                                    decltype(std::declval<const Value&>().template get<T>())>>
    : std::true_type {};

// Bound to one store. Plain writes stay pending until the next commit (a typed write,
// clear() or the end of this object); a typed write commits at once.
class SharedObjectStore {
 public:
  // Names registered by every store: the plain container kinds.
  static constexpr const char* MAP_TYPE = "map";
  static constexpr const char* ARRAY_TYPE = "array";
  static constexpr const char* TYPED_LIST_TYPE = "typed list";

  SharedObjectStore(StoreDatabase& database, std::string storeName);
  // Commits plain writes still pending, as the platform store does when released.
  ~SharedObjectStore();
  SharedObjectStore(const SharedObjectStore&) = delete;
  SharedObjectStore& operator=(const SharedObjectStore&) = delete;

  void registerTypes(const std::vector<std::string>& typesToRegister);
  bool isRegistered(const std::string& typeName) const { return _registered.count(typeName) > 0; }

  // The entry unchanged; nothing when missing or null.
  std::optional<Value> readObject(const std::string& name) const;
  // One typed object from the start of the entry's byte buffer; nothing when the entry is
  // missing, not a byte buffer, or holds another class or an unreadable object (traced).
  template <class T, class = std::enable_if_t<IsTypedObject<T>::value>>
  std::optional<T> readObject(const std::string& name) {
    registerTypes({T::CLASS_NAME});
    std::optional<Value> object = readTypedValue(name, T::CLASS_NAME);
    if (!object) return std::nullopt;
    try {
      return object->template get<T>();
    } catch (const Value::exception& e) {
      traceUnreadable(name, e.what());
      return std::nullopt;
    }
  }

  // Stores a plain value unchanged, without a commit.
  void writeObject(const std::string& name, const Value& value);
  // Serialises a typed object into a new byte buffer under the name and commits.
  template <class T, class = std::enable_if_t<IsTypedObject<T>::value>>
  bool writeObject(const std::string& name, const T& object) {
    registerTypes({T::CLASS_NAME});
    return writeTypedValue(name, T::CLASS_NAME, Value(object));
  }

  // Removes every entry and commits.
  bool clear();

  // The byte buffer a typed object is stored as (tests, fuzzing).
  static std::vector<std::uint8_t> encodeTyped(const std::string& className, const Value& object);
  // The object of a buffer of that class; nothing when it is not one.
  static std::optional<Value> decodeTyped(const std::vector<std::uint8_t>& bytes, const std::string& className,
                                          std::string* why = nullptr);

 private:
  std::optional<Value> readTypedValue(const std::string& name, const std::string& className) const;
  bool writeTypedValue(const std::string& name, const std::string& className, const Value& object);
  void traceUnreadable(const std::string& name, const std::string& why) const;

  StoreDatabase& _database;
  std::string _storeName;
  std::set<std::string> _registered;
};

}  // namespace spider::persistence
