// SPDX-License-Identifier: MIT
// A player's turn: one request (move a run, deal, undo, redo), the rule it asks for, the
// completed runs that follow it in the order the rules give, and one save. Everything that
// plays the game (the table, the automation, tests, hints, the solver) goes through play().
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/Card.h"
#include "game/Move.h"
#include "game/UndoRule.h"

namespace spider::game {

class GameState;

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
  MoveKind kind = MoveKind::Deal;  // a redo: the kind of the move it played again
  bool redone = false;             // the move came off the redo list
  std::vector<Card*> moved;             // MoveRun: the run, bottom first; Deal: columns 0 to 9
  std::vector<TakenRun> completedRuns;  // in the order they were taken
  UndoResult undone;                    // Undo: what went back

  explicit operator bool() const { return played; }
};

// Applies the move with its rule, then takes every run it completed (a moved run: its
// target column; a deal: columns 9 down to 0), then saves once. A refused move changes
// nothing and saves nothing. A move or deal empties the redo list; an undo puts the step
// it took back on it; a redo plays the newest entry again through the same rules, so it
// scores and counts as the move did (the undo's penalty stays paid).

TurnResult play(GameState& state, const Move& move);

// Every run move and deal the rules accept on this table: run moves by column, row and
// target, the deal last. Undo is not listed (it is a step back, not a move of the game);
// it can be played whenever canUndo says so, and redo whenever canRedo does.
std::vector<Move> legalMoves(const GameState& state);

// Whether the card at this row of this column starts a run the player may pick up.
bool canPickUp(const GameState& state, std::uint32_t column, std::uint32_t row);

// Whether the history holds a step to take back.
bool canUndo(const GameState& state);
// Whether an undone step waits to be played again.
bool canRedo(const GameState& state);

}  // namespace spider::game
