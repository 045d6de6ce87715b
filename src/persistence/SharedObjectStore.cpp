// SPDX-License-Identifier: MIT
// A named store holding plain values and typed objects (MessagePack in a byte buffer).
#include "persistence/SharedObjectStore.h"

#include <utility>

#include "persistence/ValueLimits.h"

namespace spider::persistence {
namespace {
// A typed buffer is the MessagePack form of {"class": name, "object": fields}.
constexpr const char* CLASS_KEY = "class";
constexpr const char* OBJECT_KEY = "object";
}  // namespace

// Keeps a reference to the database, which must outlive this object because the destructor still
// uses it.
SharedObjectStore::SharedObjectStore(StoreDatabase& database, std::string storeName)
    : _database(database), _storeName(std::move(storeName)) {
  registerTypes({MAP_TYPE, ARRAY_TYPE, TYPED_LIST_TYPE});
}

// Commits what writeObject left pending under this store's name; with nothing pending, the
// database is not asked to write.
SharedObjectStore::~SharedObjectStore() {
  if (_database.hasPendingChanges(_storeName)) _database.commit(_storeName);
}

void SharedObjectStore::registerTypes(const std::vector<std::string>& typesToRegister) {
  _registered.insert(typesToRegister.begin(), typesToRegister.end());
}

// A key set to null counts as missing, so writing null has the same effect for readers as removing
// the entry.
std::optional<Value> SharedObjectStore::readObject(const std::string& name) const {
  const auto& entries = _database.entries(_storeName);
  auto found = entries.find(name);
  if (found == entries.end() || found->second.is_null()) return std::nullopt;
  return found->second;
}

// Only sets the value; it stays pending until a commit of this store, from clear, writeTypedValue
// or the destructor.
void SharedObjectStore::writeObject(const std::string& name, const Value& value) {
  _database.set(_storeName, name, value);
}

// The removal is committed at once, and the result is that of the commit.
bool SharedObjectStore::clear() {
  _database.removeAll(_storeName);
  return _database.commit(_storeName);
}

std::vector<std::uint8_t> SharedObjectStore::encodeTyped(const std::string& className, const Value& object) {
  return Value::to_msgpack(Value{{CLASS_KEY, className}, {OBJECT_KEY, object}});
}

// `why` may be null when the caller needs no reason, and it is left alone on success.
std::optional<Value> SharedObjectStore::decodeTyped(const std::vector<std::uint8_t>& bytes,
                                                    const std::string& className, std::string* why) {
  auto fail = [why](std::string reason) {
    if (why) *why = std::move(reason);
    return std::nullopt;
  };
  // Checked on the raw bytes, before decoding builds nested values from them.
  if (checkMessagePackDepth(bytes.data(), bytes.size()) == DepthCheck::TooDeep) return fail(tooDeepMessage());
  // Reads one object from the buffer's start; bytes after it are not ours to judge.
  Value decoded = Value::from_msgpack(bytes, /*strict=*/false, /*allow_exceptions=*/false);
  // With exceptions off, malformed bytes give a discarded value instead of a throw, so it must be
  // tested before any lookup.
  if (decoded.is_discarded() || !decoded.is_object()) return fail("not a typed object");
  auto type = decoded.find(CLASS_KEY);
  auto object = decoded.find(OBJECT_KEY);
  if (type == decoded.end() || !type->is_string() || object == decoded.end()) {
    return fail("not a typed object");
  }
  if (type->get<std::string>() != className) {
    return fail("holds a " + printable(type->get<std::string>()) + ", not a " + className);
  }
  return *object;
}

// A missing entry or one that is not binary gives nothing without a trace; only a buffer that
// fails to decode is traced.
std::optional<Value> SharedObjectStore::readTypedValue(const std::string& name, const std::string& className) const {
  std::optional<Value> entry = readObject(name);
  if (!entry || !entry->is_binary()) return std::nullopt;
  std::string why;
  std::optional<Value> object = decodeTyped(entry->get_binary(), className, &why);
  if (!object) traceUnreadable(name, why);
  return object;
}

// Unlike writeObject this commits at once, taking along other changes pending in the same store.
bool SharedObjectStore::writeTypedValue(const std::string& name, const std::string& className, const Value& object) {
  _database.set(_storeName, name, Value::binary(encodeTyped(className, object)));
  return _database.commit(_storeName);
}

void SharedObjectStore::traceUnreadable(const std::string& name, const std::string& why) const {
  trace("storage: \"" + printable(name) + "\" of \"" + _storeName + "\" is not readable (" + why + ")");
}

}  // namespace spider::persistence
