// SPDX-License-Identifier: MIT
// A hint from what the player sees, for when the solver has no answer (yet): the legal
// move that looks best on the face-up cards, else the deal, else nothing. Moves that
// change nothing (a whole column into an empty one) never count as a move left.
#pragma once

#include <optional>

#include "game/Turn.h"

namespace spider::game {
class GameState;
}

namespace spider::game::solver {

// The move to suggest, or nothing when no move or deal is left.
std::optional<Move> visibleHint(const GameState& state);

}  // namespace spider::game::solver
