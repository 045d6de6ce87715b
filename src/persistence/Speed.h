// SPDX-License-Identifier: MIT
// The animation speed the player chose. The preferences record stores it as its number.
#pragma once

#include <cstdint>

namespace spider::persistence {

enum class Speed : std::int32_t { Slow = 1, Normal = 2, Fast = 3 };

}  // namespace spider::persistence
