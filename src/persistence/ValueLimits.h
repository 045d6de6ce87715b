// SPDX-License-Identifier: MIT
// Bounds on outside data: nesting depth of stored values, and cut, escaped log forms.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "persistence/StoreDatabase.h"

namespace spider::persistence {

// Deeper than any record of ours (a saved game nests seven levels). The parsers, the
// comparison and the writer of a value all recurse, so a deeper value is refused before
// it is built.
constexpr int MAX_NESTING = 40;

enum class DepthCheck { Fine, TooDeep, Malformed };

// Scans the bytes without building a value.
DepthCheck checkMessagePackDepth(const std::uint8_t* bytes, std::size_t size, int maxDepth = MAX_NESTING);
DepthCheck checkJsonDepth(std::string_view text, int maxDepth = MAX_NESTING);

// The reason a too-deep value is refused, for the log.
std::string tooDeepMessage();

// Outside text for one log line: at most maxBytes of it, control characters and
// backslashes escaped, and the full length noted when cut.
std::string printable(std::string_view text, std::size_t maxBytes = 80);
// A short log form of a value: scalars in JSON (cut), lists and objects by their size.
std::string describe(const Value& value, std::size_t maxBytes = 80);

}  // namespace spider::persistence
