// SPDX-License-Identifier: MIT
// How promising a table looks to the solver (it sees every card): completed runs first,
// then uncovered cards, empty columns and cards lying in order on each other.
#pragma once

#include <cstdint>

#include "game/solver/CompactState.h"

namespace spider::game::solver {

// Higher is better; only differences mean anything.
std::int32_t evaluate(const CompactState& state);

}  // namespace spider::game::solver
