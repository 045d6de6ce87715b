// SPDX-License-Identifier: MIT
// The player's settings: sound, animation speed, card back, table colour, first start.
#include "persistence/UserPreferences.h"

#include <string>

#include "base/Trace.h"
#include "persistence/RecordFields.h"
#include "persistence/ValueLimits.h"

namespace spider::persistence {
namespace {

// Assigns field on each of the three outcomes, so a value left from an earlier load cannot survive
// a new one. Only a key holding a non-boolean takes defaultValue; an absent key gives false even
// where defaultValue is true, so a record without isSoundEnabled turns the sound off.
void readFlag(const Value& object, const char* key, bool defaultValue, bool& field) {
  bool value = false;
  switch (readBoolean(object, key, value)) {
    case FieldRead::FOUND:
      field = value;
      break;
    case FieldRead::MISSING:
      field = false;
      break;
    case FieldRead::INVALID:
      trace(std::string("preferences: ") + key + " is not a boolean (" + describe(object.at(key)) + "); using " +
            (defaultValue ? "true" : "false"));
      field = defaultValue;
      break;
  }
}

// Choices count from 1 up to and including last. With last 4 and defaultValue 1, a stored 3 is
// kept, while a stored 0 or 7 is traced and becomes 1.
void readId(const Value& object, const char* key, std::int32_t last, std::int32_t defaultValue,
            std::int32_t& field) {
  std::int64_t value = 0;
  const FieldRead read = readInteger(object, key, 1, last, value);
  if (read == FieldRead::FOUND) {
    // The narrowing loses nothing, because the accepted range ends at last, itself a 32-bit
    // number.
    field = static_cast<std::int32_t>(value);
    return;
  }
  // An id of 0 would pick an image or a period that does not exist.
  const std::string was = read == FieldRead::MISSING ? std::string("missing") : describe(object.at(key));
  trace(std::string("preferences: ") + key + " is not a choice from 1 to " + std::to_string(last) + " (" + was +
        "); using " + std::to_string(defaultValue));
  field = defaultValue;
}

// The speed by its stored number.
void readSpeed(const Value& object, Speed& field) {
  // readId writes a plain integer, so the enum goes through a local copy. The cast back relies on
  // the numbers from 1 to Speed::Fast each naming a speed; a new speed has to keep that run
  // unbroken.
  std::int32_t number = static_cast<std::int32_t>(field);
  readId(object, "speedId", static_cast<std::int32_t>(Speed::Fast), static_cast<std::int32_t>(Speed::Normal), number);
  field = static_cast<Speed>(number);
}

}  // namespace

// The member initializers in the header have already set the defaults when this body runs, so each
// early return leaves a usable object.
UserPreferences::UserPreferences(LocalStorage& storage) : _storage(storage) {
  std::string text, why;
  if (!storedRecordText(_storage.getDataObject(STORE_NAME), text, why)) {
    // An empty why means there is simply nothing to load, as on a first start, and that is not
    // traced.
    if (!why.empty()) trace("preferences: " + why + "; using the defaults");
    return;
  }
  Value object;
  if (!parseRecord(text, object, why)) {
    trace("preferences: the stored record is not valid JSON (" + why + "); using the defaults");
    return;
  }
  // Text such as "[1]" or "5" parses as valid JSON, so the kind is checked before fields are
  // looked up by key.
  if (!object.is_object()) {
    trace("preferences: the stored record is not an object; using the defaults");
    return;
  }
  populateFromObject(object);
}

void UserPreferences::populateFromObject(const Value& object) {
  readFlag(object, "isSoundEnabled", true, isSoundEnabled);
  readId(object, "deckId", DECK_PURPLE, DECK_RED, deckId);
  readId(object, "tableBackgroundId", TABLE_PINK, TABLE_GREEN, tableBackgroundId);
  readSpeed(object, speedId);
  readFlag(object, "firstMatchStart", true, firstMatchStart);
  readFlag(object, "showWinnable", false, showWinnable);
  readFlag(object, "winnableDealsOnly", false, winnableDealsOnly);
}

// The keys must stay the same as those populateFromObject reads: a flag renamed on one side only
// would load as false, and an id would fall back to its default.
Value UserPreferences::toJson() const {
  return Value{{"isSoundEnabled", isSoundEnabled},
               {"speedId", static_cast<std::int32_t>(speedId)},
               {"deckId", deckId},
               {"tableBackgroundId", tableBackgroundId},
               {"firstMatchStart", firstMatchStart},
               {"showWinnable", showWinnable},
               {"winnableDealsOnly", winnableDealsOnly}};
}

// The record is stored as JSON text inside a "data" string, not as a nested object, which is why
// the constructor has a parsing step of its own after fetching it.
bool UserPreferences::save() { return _storage.saveObject(STORE_NAME, Value{{"data", toJson().dump()}}); }

}  // namespace spider::persistence
