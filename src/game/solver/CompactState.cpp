// SPDX-License-Identifier: MIT
// The compact table: conversion from the game state, move generation and application.
#include "game/solver/CompactState.h"

#include <cstring>

#include "game/GameState.h"

namespace spider::game::solver {
namespace {

// The size test comes first, so cards[0] exists by the time it is read. Index 0 must hold value 13
// and index 12 value 1, all in the first card's suit.
bool isCompleteRun(const std::vector<Card*>& cards) {
  if (cards.size() != RUN) return false;
  for (std::uint32_t i = 0; i < RUN; ++i) {
    if (cards[i]->value() != RUN - i || cards[i]->suit() != cards[0]->suit()) return false;
  }
  return true;
}

// Within these ranges the rank fits cardByte's low four bits, and no valid card encodes to 0, the
// value that fills unused bytes of _cards.
bool isCardByteValid(const Card* card) {
  return card->value() >= 1 && card->value() <= 13 && card->suit() >= 1 && card->suit() <= 4;
}

}  // namespace

std::optional<CompactState> CompactState::from(const GameState& state, Stock& stock) {
  if (!state.hasEveryCardOnce() || state.columns().size() != COLUMNS) return std::nullopt;
  const auto& stockCards = state.stockCards();
  if (stockCards.size() % COLUMNS != 0 || stockCards.size() > stock.cards.size()) return std::nullopt;
  CompactState s;
  // The caller's stock is overwritten from here on, so a later refusal can leave it partly filled.
  // Use it only when a state is returned.
  stock = Stock{};
  for (const Card* card : stockCards) {
    if (!isCardByteValid(card)) return std::nullopt;
    stock.cards[stock.size++] = cardByte(card->value(), card->suit());
  }
  s._stockLeft = stock.size;
  std::uint32_t at = 0;
  for (std::uint32_t c = 0; c < COLUMNS; ++c) {
    const auto& cards = state.columns()[c]->cards();
    std::uint32_t down = 0;
    while (down < cards.size() && !cards[down]->isFaceUp()) ++down;
    // Faces down only at the bottom, and never on top: the rules turn every uncovered card.
    if (!cards.empty() && down == cards.size()) return std::nullopt;
    for (std::size_t i = 0; i < cards.size(); ++i) {
      // Rows from down upwards must all be face up, because _down stores a single count and could
      // not express a face-down card above a face-up one.
      if (!isCardByteValid(cards[i]) || (i >= down && !cards[i]->isFaceUp())) return std::nullopt;
      s._cards[at++] = cardByte(cards[i]->value(), cards[i]->suit());
    }
    s._length[c] = static_cast<std::uint8_t>(cards.size());
    s._down[c] = static_cast<std::uint8_t>(down);
  }
  // Only the number of completed runs is kept, so tables that differ just in which foundation
  // holds which run become the same state.
  for (const Foundation* f : state.foundations()) {
    if (f->empty()) continue;
    if (!isCompleteRun(f->cards())) return std::nullopt;
    ++s._foundations;
  }
  return s;
}

// Column offsets are not stored but summed from _length, so a result is stale once an earlier
// column's length changes. start(COLUMNS) is the number of cards in all columns.
std::uint32_t CompactState::start(std::uint32_t column) const {
  std::uint32_t at = 0;
  for (std::uint32_t c = 0; c < column; ++c) at += _length[c];
  return at;
}

std::uint32_t CompactState::runBase(std::uint32_t column) const {
  const std::uint32_t len = _length[column];
  if (len == 0) return 0;
  const CardByte* cards = &_cards[start(column)];
  // Adding 1 to a card byte gives the next rank of the same suit, so one comparison checks both. A
  // King plus 1 has rank 14, which matches no card. The walk stops at _down, so face-down cards
  // never join the run.
  std::uint32_t base = len - 1;
  while (base > _down[column] && cards[base - 1] == cards[base] + 1) --base;
  return base;
}

std::size_t CompactState::moves(const Pruning& pruning, std::vector<CompactMove>& out) const {
  out.clear();
  std::array<std::uint32_t, COLUMNS> base{};
  std::array<CardByte, COLUMNS> top{};
  std::uint32_t firstEmpty = COLUMNS;
  std::uint32_t at = 0;
  for (std::uint32_t c = 0; c < COLUMNS; ++c) {
    if (_length[c] == 0) {
      if (firstEmpty == COLUMNS) firstEmpty = c;
    } else {
      top[c] = _cards[at + _length[c] - 1];
    }
    base[c] = runBase(c);
    at += _length[c];
  }
  at = 0;
  for (std::uint32_t from = 0; from < COLUMNS; ++from) {
    const std::uint32_t len = _length[from];
    for (std::uint32_t row = base[from]; row < len; ++row) {
      const CardByte card = _cards[at + row];
      const bool split = row > base[from];
      for (std::uint32_t to = 0; to < COLUMNS; ++to) {
        if (to == from) continue;
        if (_length[to] == 0) {
          if (pruning.splitRuns && split) continue;
          if (pruning.emptyColumns) {
            // Row 0 means the whole column moves, since a run never reaches into face-down cards.
            if (row == 0 ? _stockLeft == 0 : to != firstEmpty) continue;
          }
        } else {
          if (rankOf(top[to]) != rankOf(card) + 1) continue;
          if (pruning.splitRuns && split) {
            // Example: a column of 9 cards with its run base at row 4 has a run of 5. Moving from
            // row 6 takes 3 cards; a target run of 2 gives 5 and is dropped, a target run of 3
            // gives 6 and is kept.
            const std::uint32_t joined = _length[to] - base[to] + (len - row);
            if (suitOf(top[to]) != suitOf(card) || joined <= len - base[from]) continue;
          }
        }
        out.push_back({static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(row),
                       static_cast<std::uint8_t>(to), false});
      }
    }
    at += len;
  }
  if (_stockLeft >= COLUMNS) out.push_back({0, 0, 0, true});
  return out.size();
}

// Facing lives only in the _down count, so turning a card up changes no card byte. An empty column
// is left alone, which keeps the count from wrapping below 0.
void CompactState::flipTop(std::uint32_t column) {
  if (_length[column] > 0 && _down[column] == _length[column]) --_down[column];
}

void CompactState::takeCompletedRun(std::uint32_t column) {
  const std::uint32_t len = _length[column];
  // All 13 cards must be face up; a shorter column returns before the subtraction can wrap.
  if (len < RUN || len - RUN < _down[column]) return;
  const std::uint32_t first = start(column) + len - RUN;
  for (std::uint32_t i = 0; i < RUN; ++i) {
    if (_cards[first + i] != cardByte(RUN - i, suitOf(_cards[first]))) return;
  }
  const std::uint32_t total = start(COLUMNS);
  std::memmove(&_cards[first], &_cards[first + RUN], total - first - RUN);
  // The vacated tail is cleared because hash() and operator== read the whole array; leftover bytes
  // would make equal tables look different.
  std::memset(&_cards[total - RUN], 0, RUN);
  _length[column] = static_cast<std::uint8_t>(len - RUN);
  ++_foundations;
  flipTop(column);
}

void CompactState::apply(const CompactMove& move, const Stock& stock) {
  std::uint32_t total = start(COLUMNS);
  if (move.deal) {
    // Each column's new top goes in at the end of that column, last column first so that
    // the insertion points of the earlier columns stay where they are.
    for (std::uint32_t c = COLUMNS; c-- > 0;) {
      const std::uint32_t end = start(c) + _length[c];
      std::memmove(&_cards[end + 1], &_cards[end], total - end);
      // With 50 cards left, column 0 gets cards[49] and column 9 gets cards[40]. _stockLeft must
      // therefore stay unchanged until the loop ends.
      _cards[end] = stock.cards[_stockLeft - 1 - c];
      ++_length[c];
      ++total;
    }
    _stockLeft = static_cast<std::uint8_t>(_stockLeft - COLUMNS);
    for (std::uint32_t c = COLUMNS; c-- > 0;) takeCompletedRun(c);
    return;
  }
  const std::uint32_t count = _length[move.from] - move.row;
  std::array<CardByte, CARDS> run;
  const std::uint32_t first = start(move.from) + move.row;
  std::memcpy(run.data(), &_cards[first], count);
  std::memmove(&_cards[first], &_cards[first + count], total - first - count);
  total -= count;
  // The length must shrink before start(move.to) is computed: if the target lies to the right, its
  // cards have just moved down by count. Reinserting the same number of cards overwrites every
  // stale byte at the end.
  _length[move.from] = move.row;
  const std::uint32_t end = start(move.to) + _length[move.to];
  std::memmove(&_cards[end + count], &_cards[end], total - end);
  std::memcpy(&_cards[end], run.data(), count);
  _length[move.to] = static_cast<std::uint8_t>(_length[move.to] + count);
  flipTop(move.from);
  takeCompletedRun(move.to);
}

std::uint64_t CompactState::hash() const {
  // The state is 126 bytes: 15 words of 8, then a 6-byte tail copied into a zeroed word. Padding
  // could hold arbitrary values and give equal states different hashes.
  static_assert(sizeof(CompactState) == 2 * COLUMNS + 2 + CARDS, "no padding in the hashed bytes");
  const auto* bytes = reinterpret_cast<const unsigned char*>(this);
  std::uint64_t h = 0x243F6A8885A308D3ull;
  std::size_t i = 0;
  for (; i + 8 <= sizeof(CompactState); i += 8) {
    std::uint64_t w;
    std::memcpy(&w, bytes + i, 8);
    h = (h ^ w) * 0x9E3779B97F4A7C15ull;
    h ^= h >> 29;
  }
  std::uint64_t tail = 0;
  std::memcpy(&tail, bytes + i, sizeof(CompactState) - i);
  h = (h ^ tail) * 0xBF58476D1CE4E5B9ull;
  return h ^ (h >> 31);
}

bool CompactState::operator==(const CompactState& o) const {
  return std::memcmp(this, &o, sizeof(CompactState)) == 0;
}

}  // namespace spider::game::solver
