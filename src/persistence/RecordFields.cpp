// SPDX-License-Identifier: MIT
// Checked reads of typed fields from a parsed JSON record.
#include "persistence/RecordFields.h"

#include <cmath>

#include "persistence/ValueLimits.h"

namespace spider::persistence {

// Turns stored text into checked values in steps: storedRecordText() takes the text out of the
// store's object, parseRecord() makes JSON of it, and the read functions fetch single fields. Each
// reports failure by its return value and writes its output only on success, so a caller's preset
// default survives a missing or invalid field.
FieldRead readInteger(const Value& object, const char* key, std::int64_t min, std::int64_t max,
                      std::int64_t& out) {
  auto found = object.find(key);
  if (found == object.end()) return FieldRead::MISSING;
  const Value& value = *found;
  std::int64_t number = 0;
  if (value.is_number_unsigned()) {
    const auto u = value.get<std::uint64_t>();
    // Checked before the cast, which would turn a larger value negative. The unsigned case comes
    // first because is_number_integer() is true for it as well.
    if (u > static_cast<std::uint64_t>(INT64_MAX)) return FieldRead::INVALID;
    number = static_cast<std::int64_t>(u);
  } else if (value.is_number_integer()) {
    number = value.get<std::int64_t>();
  } else if (value.is_number_float()) {
    // Truncated before the range check: with a maximum of 10, 10.9 is read as 10, and 11.0 is
    // INVALID.
    const double d = std::trunc(value.get<double>());
    // The bounds are 32-bit, so a double compare is exact here.
    if (!std::isfinite(d) || d < static_cast<double>(min) || d > static_cast<double>(max)) {
      return FieldRead::INVALID;
    }
    number = static_cast<std::int64_t>(d);
  } else {
    return FieldRead::INVALID;
  }
  if (number < min || number > max) return FieldRead::INVALID;
  out = number;
  return FieldRead::FOUND;
}

FieldRead readBoolean(const Value& object, const char* key, bool& out) {
  auto found = object.find(key);
  if (found == object.end()) return FieldRead::MISSING;
  if (!found->is_boolean()) return FieldRead::INVALID;
  out = found->get<bool>();
  return FieldRead::FOUND;
}

bool parseRecord(const std::string& text, Value& out, std::string& why) {
  // Depth is measured on the raw text, before any value is built from it.
  if (checkJsonDepth(text) == DepthCheck::TooDeep) {
    why = tooDeepMessage();
    return false;
  }
  try {
    // parse() throws on bad text before the assignment, so `out` keeps its old value then.
    out = Value::parse(text);
    return true;
  } catch (const Value::exception& e) {
    why = e.what();
    return false;
  }
}

bool storedRecordText(const Value& dataObject, std::string& text, std::string& why) {
  auto found = dataObject.find("data");
  // Returns false without touching `why`; a caller that starts with an empty `why` can tell no
  // record from a wrong one.
  if (found == dataObject.end() || found->is_null()) return false;
  if (!found->is_string()) {
    why = std::string("the stored data is a ") + found->type_name() + ", not a text";
    return false;
  }
  text = found->get<std::string>();
  return true;
}

}  // namespace spider::persistence
