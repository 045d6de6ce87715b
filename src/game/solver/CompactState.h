// SPDX-License-Identifier: MIT
// The solver's own form of a table: a byte a card, the columns back to back, the stock as
// a count into the fixed order it deals in. Its moves and their effect are the rules' (the
// differential tests hold it to legalMoves and play); it only drops moves that cannot help,
// and says which.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "game/Turn.h"

namespace spider::game {
class GameState;
}

namespace spider::game::solver {

// Rank 1..13 in the low four bits, suit 1..4 above them.
using CardByte = std::uint8_t;
constexpr CardByte cardByte(std::uint32_t rank, std::uint32_t suit) {
  return static_cast<CardByte>(rank | (suit << 4));
}
constexpr std::uint32_t rankOf(CardByte c) { return c & 0x0Fu; }
constexpr std::uint32_t suitOf(CardByte c) { return c >> 4; }

constexpr std::uint32_t COLUMNS = 10;
constexpr std::uint32_t CARDS = 104;
constexpr std::uint32_t RUN = 13;
constexpr std::uint32_t FOUNDATIONS = 8;

// Which legal moves the generator leaves out. None of them is needed to find a win that
// exists, except `splitRuns` (see CompactState::moves): a search that claims "not winnable"
// runs with it off.
struct Pruning {
  // A part of a one-suit run is moved only onto a card of its suit, and only when the run
  // it joins is longer than the one it leaves.
  bool splitRuns = false;
  // Of several empty columns only the first takes a run that is not a whole column; a
  // whole column goes to any empty one while the stock lasts (the deal tells columns apart)
  // and to none once it is empty (then it only renames columns).
  bool emptyColumns = false;
};

struct CompactMove {
  std::uint8_t from = 0;
  std::uint8_t row = 0;  // the run's first card, 0 = bottom card
  std::uint8_t to = 0;
  bool deal = false;

  Move toMove() const { return deal ? Move::deal() : Move::run(from, row, to); }
  bool operator==(const CompactMove& o) const {
    return deal == o.deal && (deal || (from == o.from && row == o.row && to == o.to));
  }
};

// The stock in dealing order: it never changes during a game, so a state keeps only how
// many cards are left. stock[n - 1] is dealt to column 0, stock[n - 2] to column 1, ...
struct Stock {
  std::array<CardByte, 50> cards{};
  std::uint8_t size = 0;
};

class CompactState {
 public:
  // The table of a state, or nothing when it breaks what the rules keep true: 104 cards
  // each once, faces down only under faces up, a face-up top, a stock of whole deals (at
  // most five), foundations holding complete runs. `stock` receives the stock's order.
  static std::optional<CompactState> from(const GameState& state, Stock& stock);

  // Every legal move in legalMoves' order (runs by column, row, target; the deal last),
  // less what the pruning leaves out. Returns the count.
  std::size_t moves(const Pruning& pruning, std::vector<CompactMove>& out) const;
  // Plays a move from moves() as play() does: the rule, the flip of the card it uncovers,
  // and the completed runs (a move: its target; a deal: columns 9 down to 0).
  void apply(const CompactMove& move, const Stock& stock);

  bool isWon() const { return _foundations == FOUNDATIONS; }
  std::uint64_t hash() const;
  bool operator==(const CompactState& o) const;

  std::uint32_t length(std::uint32_t column) const { return _length[column]; }
  std::uint32_t faceDown(std::uint32_t column) const { return _down[column]; }
  CardByte card(std::uint32_t column, std::uint32_t row) const { return _cards[start(column) + row]; }
  // The column's cards, bottom first (length(column) of them).
  const CardByte* columnCards(std::uint32_t column) const { return &_cards[start(column)]; }
  std::uint32_t stockLeft() const { return _stockLeft; }
  std::uint32_t foundations() const { return _foundations; }
  // The lowest row of the column's top run of one suit (its length when empty).
  std::uint32_t runBase(std::uint32_t column) const;

 private:
  std::uint32_t start(std::uint32_t column) const;
  void takeCompletedRun(std::uint32_t column);
  void flipTop(std::uint32_t column);

  std::array<std::uint8_t, COLUMNS> _length{};
  std::array<std::uint8_t, COLUMNS> _down{};  // face-down cards at the bottom of each column
  std::uint8_t _stockLeft = 0;
  std::uint8_t _foundations = 0;
  std::array<CardByte, CARDS> _cards{};  // column 0 bottom first, then column 1, ...
};

}  // namespace spider::game::solver
