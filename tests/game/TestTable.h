// SPDX-License-Identifier: MIT
// Test helpers: tables written as short card lists, full-table snapshots, a counting saver.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "game/GameRecord.h"
#include "game/GameSaver.h"
#include "game/GameState.h"

namespace spider::game::test {

// A table written as text. Each pile is a space-separated list of cards, bottom first:
// rank letter and suit letter ("9H", "TS", "KC"), face up; a leading '#' for face down.
// Cards are taken from the deck of the type in creation order, each at most once.
struct TableSetup {
  TableSetup(GameType type_, std::vector<std::string> columns_ = {}, std::string stock_ = "",
            int fullFoundations_ = 0, bool restInStock_ = false)
      : type(type_),
        columns(std::move(columns_)),
        stock(std::move(stock_)),
        fullFoundations(fullFoundations_),
        restInStock(restInStock_) {}
  // The type by its stored number, as the case tables write it.
  TableSetup(int type_, std::vector<std::string> columns_ = {}, std::string stock_ = "", int fullFoundations_ = 0,
             bool restInStock_ = false)
      : TableSetup(static_cast<GameType>(type_), std::move(columns_), std::move(stock_), fullFoundations_,
                   restInStock_) {}

  GameType type = GameState::TYPE_HARD;
  std::vector<std::string> columns;  // up to ten
  std::string stock;                 // face down, bottom first; the last is dealt to column 0
  int fullFoundations = 0;           // King-to-Ace runs already on foundations 0, 1, ...
  bool restInStock = false;          // put every unused card face down under the stock
};

GameRecord makeRecord(const TableSetup& setup);

// King down to 2 of one suit: the Ace completes the run.
inline constexpr const char* KING_TO_TWO = "KS QS JS TS 9S 8S 7S 6S 5S 4S 3S 2S";
inline constexpr const char* KING_TO_TWO_H = "KH QH JH TH 9H 8H 7H 6H 5H 4H 3H 2H";

// The record of a run taken from column 0 at index 1 to foundation 0, in the older stored
// forms that hold no step of their own to take back with it (originType 0 or 3).
inline UndoRecord runOnlyRecord(UndoKind originType) {
  UndoRecord undo;
  undo.type = UndoKind::SEQUENCE_TO_FOUNDATION;
  undo.originType = originType;
  undo.foundation = 0;
  undo.targetColumn = 0;
  undo.sequenceInitialPosition = 1;
  return undo;
}
// Fills the state from the setup, with an empty history.
void load(GameState& state, const TableSetup& setup);

// Everything the rules may change. Cards are kept as identifier * 2 + face up, piles
// (stock, columns 0..9, foundations 0..7) one after another with a 0 after each: within one
// deck an identifier names one card object, so equal snapshots hold the same objects.
struct Snapshot {
  std::vector<std::uint32_t> piles;
  std::int32_t score = 0;
  std::uint32_t moves = 0;
  std::uint32_t deals = 0;
  std::size_t history = 0;

  bool samePiles(const Snapshot& o) const { return piles == o.piles; }
  bool operator==(const Snapshot& o) const {
    return samePiles(o) && score == o.score && moves == o.moves && deals == o.deals &&
           history == o.history;
  }
  std::string describe() const;
};

Snapshot snapshot(const GameState& state);
inline void PrintTo(const Snapshot& s, std::ostream* out) { *out << s.describe(); }

// Counts each card object over stock, columns and foundations, independently of the
// model's own check: true when all 104 deck cards appear exactly once and nothing else.
bool everyCardOnce(const GameState& state);

// Cards of a column in the setup notation ("#5H 9S"), bottom first.
std::string columnText(const GameState& state, std::size_t column);

class CountingSaver : public GameSaver {
 public:
  void saveGameState(const GameState& state) override {
    ++calls;
    lastMoves = state.moves();
  }
  int calls = 0;
  std::uint32_t lastMoves = 0;
};

}  // namespace spider::game::test
