// SPDX-License-Identifier: MIT
// Checked reads of typed fields from a parsed JSON record.
#pragma once

#include <cstdint>
#include <string>

#include "persistence/StoreDatabase.h"

namespace spider::persistence {

enum class FieldRead { FOUND, MISSING, INVALID };

// An integer in [min, max]. A JSON number with a fraction is truncated toward zero, as
// the record's integer fields always were; text, booleans, null and numbers out of range
// are INVALID. `out` is left alone unless FOUND.
FieldRead readInteger(const Value& object, const char* key, std::int64_t min, std::int64_t max,
                      std::int64_t& out);
// A JSON boolean; anything else is INVALID.
FieldRead readBoolean(const Value& object, const char* key, bool& out);

// Parses a record's text; nothing (and `why` set) when it is not JSON.
bool parseRecord(const std::string& text, Value& out, std::string& why);

// The stored `data` text of a record store: nothing when missing or null, and a note in
// `why` when it is neither null nor text.
bool storedRecordText(const Value& dataObject, std::string& text, std::string& why);

}  // namespace spider::persistence
