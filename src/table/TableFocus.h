// SPDX-License-Identifier: MIT
// Where the keyboard's focus lies on the table: on a face-up card of a column (the run
// from it upwards is what a tap there picks up), on an empty column, or on the stock.
// The arrows move it; after each change of the table it stays on a place that exists.
#pragma once

#include <cstdint>
#include <optional>

namespace spider::game {
class GameState;
}

namespace spider::table {

class TableFocus {
 public:
  enum class Place { Column, Stock };
  struct Spot {
    Place place = Place::Column;
    std::uint32_t column = 0;          // Column: 0 to 9
    std::optional<std::uint32_t> row;  // Column: the card, 0 = bottom; none for an empty column
    bool operator==(const Spot& o) const { return place == o.place && column == o.column && row == o.row; }
    bool operator!=(const Spot& o) const { return !(*this == o); }
  };

  explicit TableFocus(const game::GameState& state) : _state(state) {}

  const Spot& spot() const { return _spot; }

  // Left and right go from column to column (the stock lies right of the last one); a
  // column is entered at the first card of the longest run that can be picked up. Up and
  // down go over the face-up cards of the column; down from its top card (or from an
  // empty column) goes to the stock, up from the stock back to the column it came from.
  void left();
  void right();
  void up();
  void down();
  // After the table changed: the same column (or the stock), on a card it still has.
  void follow();
  // The first column again, as a new table starts.
  void reset();

 private:
  void enter(std::uint32_t column);
  std::optional<std::uint32_t> entryRow(std::uint32_t column) const;
  std::uint32_t firstFaceUp(std::uint32_t column) const;

  const game::GameState& _state;
  Spot _spot;
  std::uint32_t _lastColumn = 0;  // the column the stock was reached from
};

}  // namespace spider::table
