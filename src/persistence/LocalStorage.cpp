// SPDX-License-Identifier: MIT
// Whole-store reads and merging writes of the game's own records, plus value conversions.
#include "persistence/LocalStorage.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "base/Trace.h"

namespace spider::persistence {
namespace {

// A decimal number with optional sign, fraction and exponent, nothing else.
bool isDecimalText(const std::string& text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
  // Counts digits on both sides of the point together, so "5." and ".5" pass while "." and a lone
  // sign do not.
  std::size_t digits = 0;
  while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
  if (i < n && text[i] == '.') {
    ++i;
    while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t exponent = 0;
    while (i < n && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++exponent;
    // An 'e' needs at least one digit after it: "1e" and "1e+" are refused.
    if (exponent == 0) return false;
  }
  // Anything left over, as in "12px", makes the whole text not a number.
  return i == n;
}

std::string trimmed(const std::string& text) {
  // For text that is all blanks, begin reaches end, the second loop does not run and the result is
  // empty.
  std::size_t begin = 0, end = text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  return text.substr(begin, end - begin);
}

}  // namespace

Value LocalStorage::getDataObject(const std::string& storageName) const {
  Value copy = Value::object();
  for (const auto& [key, value] : _database.entries(storageName)) copy[key] = value;
  return copy;
}

bool LocalStorage::saveObject(const std::string& storageName, const Value& dataObject) const {
  // Checked before the first set, so a wrong value leaves the store as it was.
  if (!dataObject.is_object()) {
    trace("storage: \"" + storageName + "\" not saved: the data is not an object");
    return false;
  }
  // All keys are set first and committed once, together.
  for (const auto& [key, value] : dataObject.items()) _database.set(storageName, key, value);
  return _database.commit(storageName);
}

bool LocalStorage::saveEntry(const std::string& storageName, const std::string& key, Value value) const {
  _database.set(storageName, key, std::move(value));
  return _database.commit(storageName);
}

bool LocalStorage::eraseDataObject(const std::string& storageName) const {
  // The keys are copied first, so the writes below do not change the collection being walked.
  std::vector<std::string> keys;
  for (const auto& entry : _database.entries(storageName)) keys.push_back(entry.first);
  for (const auto& key : keys) _database.set(storageName, key, nullptr);
  return _database.commit(storageName);
}

Value LocalStorage::getPropertie(const Value& dataObject, const std::string& propertie,
                                 const Value& defaultValue) {
  if (dataObject.is_object()) {
    // A key that is present but null returns that null; the default stands in only for a missing
    // key or a value that is not an object.
    auto found = dataObject.find(propertie);
    if (found != dataObject.end()) return *found;
  }
  return defaultValue;
}

// Booleans count as 1 and 0, text is read after trimming, and null, arrays and objects give 0.
double LocalStorage::toNumber(const Value& value) {
  double number = 0;
  if (value.is_number()) {
    number = value.get<double>();
  } else if (value.is_boolean()) {
    number = value.get<bool>() ? 1 : 0;
  } else if (value.is_string()) {
    const std::string text = trimmed(value.get<std::string>());
    // strtod alone would also take hexadecimal, "inf", "nan" and a number followed by other text,
    // so the form is checked first. "1e999" passes the check and becomes infinity, which toInt()
    // turns into 0.
    if (isDecimalText(text)) number = std::strtod(text.c_str(), nullptr);
  }
  return std::isnan(number) ? 0 : number;
}

std::int32_t LocalStorage::toInt(const Value& value) {
  const double number = toNumber(value);
  // fmod of an infinity is NaN, and converting that to an integer is undefined.
  if (!std::isfinite(number)) return 0;
  // Wraps like a 32-bit register: truncate, then keep the low 32 bits.
  const double wrapped = std::fmod(std::trunc(number), 4294967296.0);
  // fmod keeps the sign, so a negative rest is moved up by 2^32 first: -1 becomes 4294967295 and
  // ends as -1 again. 3000000000 ends as -1294967296.
  const auto low = static_cast<std::uint32_t>(static_cast<std::int64_t>(wrapped < 0 ? wrapped + 4294967296.0 : wrapped));
  return static_cast<std::int32_t>(low);
}

// Works on the text form, so the boolean true and the text "TRUE" both count, while the number 1
// gives "1" and is false. Blanks are not trimmed.
bool LocalStorage::toBoolean(const Value& value) {
  std::string text = toString(value);
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text == "true";
}

std::string LocalStorage::toString(const Value& value) {
  switch (value.type()) {
    case Value::value_t::string:
      return value.get<std::string>();
    case Value::value_t::null:
      return "null";
    case Value::value_t::binary:
      return std::string(value.get_binary().begin(), value.get_binary().end());
    case Value::value_t::object:
      return "[object Object]";
    // Elements are joined by commas, with nothing written for a null: [1,null,2] gives "1,,2".
    // Nested arrays flatten, so [[1,2],3] gives "1,2,3".
    case Value::value_t::array: {
      std::string text;
      for (std::size_t i = 0; i < value.size(); ++i) {
        if (i) text += ',';
        if (!value[i].is_null()) text += toString(value[i]);
      }
      return text;
    }
    case Value::value_t::number_float: {
      const double number = value.get<double>();
      // Whole numbers lose their fraction, so 3.0 gives "3" where dump() would give "3.0". The
      // limit keeps the cast well inside long long.
      if (std::isfinite(number) && number == std::trunc(number) && std::fabs(number) < 1e15) {
        return std::to_string(static_cast<long long>(number));
      }
      return value.dump();
    }
    // Booleans and integers, whose JSON form is already the plain text.
    default:
      return value.dump();
  }
}

}  // namespace spider::persistence
