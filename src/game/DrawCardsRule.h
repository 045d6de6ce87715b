// SPDX-License-Identifier: MIT
// Dealing one card from the stock onto each column, and its undo.
#pragma once

#include <vector>

#include "game/Card.h"

namespace spider::game {

class GameState;

class DrawCardsRule {
 public:
  // Deals the stock's last ten cards face up onto columns 0 to 9, counts the move,
  // records and saves. False and nothing changed when the stock holds fewer than ten.
  static bool execute(GameState& gameState);
  // Returns each column's top card face down to the stock, columns 9 to 0; the stock gets
  // back its exact order. Returns those ten cards; empty and nothing changed when a
  // column is empty.
  static std::vector<Card*> undo(GameState& gameState);
};

}  // namespace spider::game
