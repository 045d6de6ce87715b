// SPDX-License-Identifier: MIT
// The keyboard focus over the columns, their cards and the stock.
#include "table/TableFocus.h"

#include "game/GameState.h"
#include "game/Turn.h"

namespace spider::table {

namespace {
// Moves the focus by reading the live game state, keeping only the spot and the column to return
// to from the stock. Entering a column picks the row afresh, while up and down step it in place. A
// change to the cards can leave that row invalid, so follow must run afterwards.
constexpr std::uint32_t LAST_COLUMN = game::GameState::NUMBER_OF_COLUMNS - 1;
}

std::uint32_t TableFocus::firstFaceUp(std::uint32_t column) const {
  const auto& cards = _state.columns()[column]->cards();
  for (std::uint32_t r = 0; r < cards.size(); ++r)
    if (cards[r]->isFaceUp()) return r;
  // A column of face-down cards only (a damaged restore): its top card still takes the focus.
  return cards.empty() ? 0 : static_cast<std::uint32_t>(cards.size() - 1);
}

std::optional<std::uint32_t> TableFocus::entryRow(std::uint32_t column) const {
  const auto size = static_cast<std::uint32_t>(_state.columns()[column]->size());
  if (size == 0) return std::nullopt;
  // Starts at the top card, kept even if it cannot be picked up, and goes down until canPickUp
  // first refuses: with 6 cards and a run from row 3, the result is 3.
  std::uint32_t row = size - 1;
  while (row > 0 && game::canPickUp(_state, column, row - 1)) --row;
  return row;
}

void TableFocus::enter(std::uint32_t column) {
  _spot = {Place::Column, column, entryRow(column)};
  _lastColumn = column;
}

void TableFocus::left() {
  if (_spot.place == Place::Stock) return enter(LAST_COLUMN);
  if (_spot.column > 0) enter(_spot.column - 1);
}

void TableFocus::right() {
  if (_spot.place == Place::Stock) return;
  if (_spot.column < LAST_COLUMN) return enter(_spot.column + 1);
  // Saved first, because the next line resets the column to 0 and up needs the old one.
  _lastColumn = _spot.column;
  _spot = {Place::Stock, 0, std::nullopt};
}

void TableFocus::up() {
  if (_spot.place == Place::Stock) return enter(_lastColumn);
  if (_spot.row && *_spot.row > firstFaceUp(_spot.column)) --*_spot.row;
}

void TableFocus::down() {
  if (_spot.place == Place::Stock) return;
  const auto size = static_cast<std::uint32_t>(_state.columns()[_spot.column]->size());
  if (_spot.row && *_spot.row + 1 < size) {
    ++*_spot.row;
    return;
  }
  _lastColumn = _spot.column;
  _spot = {Place::Stock, 0, std::nullopt};
}

void TableFocus::follow() {
  if (_spot.place == Place::Stock) return;
  const auto size = static_cast<std::uint32_t>(_state.columns()[_spot.column]->size());
  // A row that is still valid is kept, so the focus does not jump. A column that was empty gets
  // its row here once it holds cards.
  if (!_spot.row || *_spot.row >= size || *_spot.row < firstFaceUp(_spot.column)) enter(_spot.column);
}

void TableFocus::reset() { enter(0); }

}  // namespace spider::table
