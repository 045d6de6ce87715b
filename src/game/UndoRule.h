// SPDX-License-Identifier: MIT
// One undo step: takes the newest record and takes back everything it did.
#pragma once

#include <cstdint>
#include <vector>

#include "game/Card.h"
#include "game/UndoData.h"

namespace spider::game {

class Column;
class Foundation;
class GameState;

// A completed run put back from a foundation onto a column.
struct UndoneRun {
  Foundation* foundation = nullptr;
  Column* column = nullptr;
  std::vector<Card*> cards;  // in the column's order from the run's place upwards
};

// What one undo step moved, for the table to animate.
struct UndoResult {
  bool undone = false;
  UndoKind type = UndoKind::NONE;  // the record's type
  std::vector<UndoneRun> runs;  // in the order taken back: newest run first
  // A move taken back: its cards went from targetColumn back to originColumn.
  Column* originColumn = nullptr;
  Column* targetColumn = nullptr;
  std::vector<Card*> movedCards;  // bottom first
  // A deal taken back: these cards went to the stock, columns 9 to 0.
  std::vector<Card*> dealtCards;
  // Cards turned face down again (the card a move or a run had uncovered).
  std::vector<Card*> turnedFaceDown;
};

class UndoRule {
 public:
  // Takes the newest record off the history and undoes it whole: its further runs newest
  // first, its first run, then the move or deal (one undo penalty in all); then saves.
  // When the history is empty, or the record does not fit the table, nothing changes at
  // all (the record stays) and the result says not undone.
  static UndoResult undoLastMove(GameState& gameState);
};

}  // namespace spider::game
