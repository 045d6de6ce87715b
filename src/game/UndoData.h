// SPDX-License-Identifier: MIT
// One step of the undo history: a move or a deal, possibly with the runs it completed.
#pragma once

#include <cstdint>
#include <vector>

namespace spider::game {

class Column;
class Foundation;

// The kind of an undo record. The numbers are the stored form; a stored number that names
// no kind is kept as it is, and no undo accepts it.
enum class UndoKind : std::int32_t { NONE = 0, MOVE_CARDS = 1, DRAW_CARDS = 2, SEQUENCE_TO_FOUNDATION = 3 };

// A completed run beyond the first one taken back by the same undo step.
struct CompletedRun {
  Foundation* foundation = nullptr;    // the foundation that received the run
  Column* targetColumn = nullptr;      // the column the run left
  std::int32_t sequenceInitialPosition = 0;  // index of the run's King in that column
  bool isCardBeforeSequenceFlipped = false;  // the card under the run was turned face up
};

// The single-run fields keep the stored record form. A move or deal that completes a run
// becomes type SEQUENCE_TO_FOUNDATION with its own type kept in originType, so one undo
// step takes back both. A deal can complete runs in several columns: the first completed
// run fills foundation / targetColumn / sequenceInitialPosition /
// isCardBeforeSequenceFlipped, and every later one is appended to furtherRuns (oldest
// first). Undo takes back furtherRuns newest first, then the first run, then the move or
// deal. furtherRuns is empty in every record that completed at most one run, which is
// the only form older stored games hold.
//
// Columns and foundations are the live piles of the GameState, referred to by identity;
// a stored record refers to them by position (column 0..9, foundation 0..7).
struct UndoData {
  static constexpr UndoKind MOVE_CARDS = UndoKind::MOVE_CARDS;
  static constexpr UndoKind DRAW_CARDS = UndoKind::DRAW_CARDS;
  static constexpr UndoKind SEQUENCE_TO_FOUNDATION = UndoKind::SEQUENCE_TO_FOUNDATION;

  UndoKind type = UndoKind::NONE;
  UndoKind originType = UndoKind::NONE;  // type 3: the type before the completed run converted it
  Foundation* foundation = nullptr;  // type 3: the foundation of the first completed run
  Column* originColumn = nullptr;    // move: the column the run left
  Column* targetColumn = nullptr;    // move: the column the run went to; type 3: the
                                     // column the first completed run left
  std::uint32_t numberOfCards = 0;   // move: number of cards moved
  bool isLastCardFlipped = false;    // move: the origin column's new top was turned up
  bool isCardBeforeSequenceFlipped = false;  // type 3: card under the first run turned up
  std::int32_t sequenceInitialPosition = 0;  // type 3: index of the first run's King
  std::vector<CompletedRun> furtherRuns;     // second and later runs of the same step
};

}  // namespace spider::game
