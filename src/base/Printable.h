// SPDX-License-Identifier: MIT
// Outside text made safe to log: control characters escaped, so a settings key, a path
// or a downloaded field cannot start a line of its own in the trace.
#pragma once

#include <string>
#include <string_view>

namespace spider {

// The text with every control character (below 0x20, and 0x7f) written as \n, \r, \t
// or \xNN; everything else, UTF-8 included, as it is.
std::string printable(std::string_view text);
bool hasControlCharacters(std::string_view text);

}  // namespace spider
