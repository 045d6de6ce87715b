// SPDX-License-Identifier: MIT
// Moving a run from one column to another, and its undo.
#pragma once

#include <vector>

#include "game/Card.h"

namespace spider::game {

class Column;
class GameState;
struct UndoData;

class MoveCardsRule {
 public:
  // Moves the card and everything above it from the origin to the target column when the
  // card starts a selectable run and the target is empty or its top is one higher (any
  // suit). Turns the origin's new top card up, counts the move, scores, records and
  // saves. Returns the moved cards bottom first; empty when refused (nothing changes).
  static std::vector<Card*> execute(GameState& gameState, Card* card, Column* originColumn,
                                    Column* targetColumn);
  // Puts the record's cards back from the target onto the origin column, turns the
  // uncovered card down again, counts the undo and charges the penalty. Returns the cards
  // returned, bottom first; empty and nothing changed when the record does not fit the
  // table (columns not of this table, too few cards on the target, ...).
  static std::vector<Card*> undo(const UndoData& undoData, GameState& gameState);
};

}  // namespace spider::game
