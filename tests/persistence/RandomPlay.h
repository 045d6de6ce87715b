// SPDX-License-Identifier: MIT
// Seeded random legal play through the rules, for round trips of real tables.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "game/GameState.h"
#include "game/Turn.h"

namespace spider::persistence::testing {

// One random step through the turn: mostly moves, some deals and undos.
inline void randomStep(game::GameState& state, std::mt19937& rng) {
  using namespace spider::game;
  const unsigned roll = rng() % 20;
  if (roll == 0) {
    play(state, Move::undo());
    return;
  }
  const std::vector<Move> moves = legalMoves(state);
  // The deal is listed last, when the stock can deal.
  const bool canDeal = !moves.empty() && moves.back().kind == MoveKind::Deal;
  const std::size_t runMoves = moves.size() - (canDeal ? 1 : 0);
  if ((roll == 1 && canDeal) || runMoves == 0) {
    if (canDeal) play(state, Move::deal());
    return;
  }
  play(state, moves[rng() % runMoves]);
}

}  // namespace spider::persistence::testing
