// SPDX-License-Identifier: MIT
// Sending a completed King-to-Ace run from the top of a column to a foundation, and its undo.
#pragma once

#include <cstdint>
#include <vector>

#include "game/Card.h"

namespace spider::game {

class Column;
class GameState;
struct CompletedRun;
struct UndoData;

class CompleteSequenceToFoundationRule {
 public:
  static constexpr std::uint32_t NUM_CARDS_IN_COMPLETE_SEQUENCE = 13;

  // When the column ends in a face-up King-to-Ace run of one suit, sends it to the first
  // empty foundation, turns the uncovered card up, scores and saves. The newest undo record
  // (the move or deal that completed the run) takes the run: its first run converts it
  // to type 3, later runs of the same deal go to its furtherRuns. Returns the thirteen
  // cards King first; empty when there is no such run or no free foundation.
  static std::vector<Card*> execute(GameState& gameState, Column* targetColumn);
  // Takes back the first run of a type-3 record: the foundation's cards return to the
  // column, the uncovered card turns down, the points are taken off. Returns the cards
  // put back; empty and nothing changed when the record does not fit the table.
  static std::vector<Card*> undo(const UndoData& undoData, GameState& gameState);
  // The same for one run of furtherRuns.
  static std::vector<Card*> undoRun(const CompletedRun& run, GameState& gameState);
};

}  // namespace spider::game
