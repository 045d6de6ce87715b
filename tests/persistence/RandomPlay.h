// SPDX-License-Identifier: MIT
// Seeded random legal play through the rules, for round trips of real tables.
#pragma once

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "game/CompleteSequenceToFoundationRule.h"
#include "game/DrawCardsRule.h"
#include "game/GameState.h"
#include "game/MoveCardsRule.h"
#include "game/UndoRule.h"

namespace spider::persistence::testing {

// One random step: mostly moves, some deals and undos; completed runs go to the
// foundations as the table controller sends them.
inline void randomStep(game::GameState& state, std::mt19937& rng) {
  using namespace spider::game;
  const unsigned roll = rng() % 20;
  if (roll == 0) {
    UndoRule::undoLastMove(state);
    return;
  }
  if (roll == 1 && !state.stockCards().empty()) {
    if (DrawCardsRule::execute(state)) {
      for (int c = 9; c >= 0; --c) CompleteSequenceToFoundationRule::execute(state, state.columns()[c]);
    }
    return;
  }
  std::vector<std::pair<Card*, std::pair<Column*, Column*>>> moves;
  for (Column* origin : state.columns()) {
    for (Card* card : origin->cards()) {
      if (!origin->isOrderedBelowCard(card)) continue;
      for (Column* target : state.columns()) {
        if (target == origin) continue;
        const Card* top = target->getTopCard();
        if (top == nullptr || top->value() == card->value() + 1) moves.push_back({card, {origin, target}});
      }
    }
  }
  if (moves.empty()) {
    if (DrawCardsRule::execute(state)) {
      for (int c = 9; c >= 0; --c) CompleteSequenceToFoundationRule::execute(state, state.columns()[c]);
    }
    return;
  }
  const auto& [card, piles] = moves[rng() % moves.size()];
  if (!MoveCardsRule::execute(state, card, piles.first, piles.second).empty()) {
    CompleteSequenceToFoundationRule::execute(state, piles.second);
  }
}

}  // namespace spider::persistence::testing
