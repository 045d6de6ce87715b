// SPDX-License-Identifier: MIT
// What the player asks for in one turn: move a run, deal, undo or redo. Kept by the turn
// (src/game/Turn.h) and, for the moves an undo took back, by the game state.
#pragma once

#include <cstdint>

namespace spider::game {

enum class MoveKind : std::uint8_t { MoveRun, Deal, Undo, Redo };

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
  static Move redo() { return {MoveKind::Redo, 0, 0, 0}; }

  bool operator==(const Move& o) const {
    return kind == o.kind && (kind != MoveKind::MoveRun ||
                              (column == o.column && row == o.row && toColumn == o.toColumn));
  }
  bool operator!=(const Move& o) const { return !(*this == o); }
};

}  // namespace spider::game
