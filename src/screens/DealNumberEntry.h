// SPDX-License-Identifier: MIT
// What the deal number field holds while the player types: digits only, and a number of
// at most 2147483647 when it is taken.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace spider::screens {

class DealNumberEntry {
 public:
  // Why the field refused a key or its number.
  enum class Problem { None, Empty, NotADigit, TooLarge };
  static constexpr std::uint32_t MAX_NUMBER = 2147483647;
  static constexpr std::size_t MAX_DIGITS = 10;

  // Appends a digit; anything else, or a digit that would make the number too large, is
  // refused and changes nothing.
  Problem type(char c);
  // Takes back the last digit (nothing when empty).
  void erase();
  void clear() { _text.clear(); }
  const std::string& text() const { return _text; }

  // The number typed; none, with the problem, when the field is empty.
  std::optional<std::uint32_t> number(Problem& problem) const;

 private:
  std::string _text;
};

}  // namespace spider::screens
