// SPDX-License-Identifier: MIT
// The deal number field's contents.
#include "screens/DealNumberEntry.h"

namespace spider::screens {

// Builds the deal number one digit at a time as text, so a refused key leaves that text as it was
// and number() converts a value that already fits.
DealNumberEntry::Problem DealNumberEntry::type(char c) {
  if (c < '0' || c > '9') return Problem::NotADigit;
  // A leading zero says nothing: "07" is deal 7.
  std::string longer = _text == "0" ? std::string(1, c) : _text + c;
  // At equal length, text order is number order: "2147483647" passes and "2147483648" is refused.
  if (longer.size() > MAX_DIGITS || (longer.size() == MAX_DIGITS && longer > std::to_string(MAX_NUMBER)))
    return Problem::TooLarge;
  _text = std::move(longer);
  return Problem::None;
}

void DealNumberEntry::erase() {
  if (!_text.empty()) _text.pop_back();
}

std::optional<std::uint32_t> DealNumberEntry::number(Problem& problem) const {
  if (_text.empty()) {
    problem = Problem::Empty;
    return std::nullopt;
  }
  problem = Problem::None;
  std::uint64_t value = 0;
  for (char c : _text) value = value * 10 + static_cast<std::uint64_t>(c - '0');
  return static_cast<std::uint32_t>(value);
}

}  // namespace spider::screens
