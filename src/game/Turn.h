// SPDX-License-Identifier: MIT
// A player's turn: one request (move a run, deal, undo), the rule it asks for, the completed
// runs that follow it in the order the rules give, and one save. Everything that plays the
// game (the table, the automation, tests, hints, the solver) goes through play().
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/Card.h"
#include "game/UndoRule.h"

namespace spider::game {

class GameState;

enum class MoveKind : std::uint8_t { MoveRun, Deal, Undo };

// What the player asks for. Piles are named by position so that a move can be kept,
// compared and replayed on another copy of the table.
struct Move {
  MoveKind kind = MoveKind::Deal;
  std::uint32_t column = 0;    // MoveRun: the column the run leaves
  std::uint32_t row = 0;       // MoveRun: index of the run's first card, 0 = bottom card
  std::uint32_t toColumn = 0;  // MoveRun: the column it goes to

  static Move run(std::uint32_t column, std::uint32_t row, std::uint32_t toColumn) {
    return {MoveKind::MoveRun, column, row, toColumn};
  }
  static Move deal() { return {MoveKind::Deal, 0, 0, 0}; }
  static Move undo() { return {MoveKind::Undo, 0, 0, 0}; }

  bool operator==(const Move& o) const {
    return kind == o.kind && (kind != MoveKind::MoveRun ||
                              (column == o.column && row == o.row && toColumn == o.toColumn));
  }
  bool operator!=(const Move& o) const { return !(*this == o); }
};

// "move 3 5 7", "deal" or "undo": the automation's terms (dragcard COL ROW TOCOL, tapstock).
std::string toString(const Move& move);

// A completed run the turn sent to a foundation.
struct TakenRun {
  std::uint32_t column = 0;      // the column it left
  std::uint32_t foundation = 0;  // the foundation it went to
  std::vector<Card*> cards;      // King first
};

// What a turn changed, for the table to animate; the model has already changed.
struct TurnResult {
  bool played = false;  // false: refused, nothing changed and nothing was saved
  MoveKind kind = MoveKind::Deal;
  std::vector<Card*> moved;             // MoveRun: the run, bottom first; Deal: columns 0 to 9
  std::vector<TakenRun> completedRuns;  // in the order they were taken
  UndoResult undone;                    // Undo: what went back

  explicit operator bool() const { return played; }
};

// Applies the move with its rule, then takes every run it completed (a moved run: its
// target column; a deal: columns 9 down to 0), then saves once. A refused move changes
// nothing and saves nothing.
TurnResult play(GameState& state, const Move& move);

// Every run move and deal the rules accept on this table: run moves by column, row and
// target, the deal last. Undo is not listed (it is a step back, not a move of the game);
// it can be played whenever canUndo says so.
std::vector<Move> legalMoves(const GameState& state);

// Whether the card at this row of this column starts a run the player may pick up.
bool canPickUp(const GameState& state, std::uint32_t column, std::uint32_t row);

// Whether the history holds a step to take back.
bool canUndo(const GameState& state);

}  // namespace spider::game
