// SPDX-License-Identifier: MIT
// Card views follow the model: every view goes into the group of its card's pile in the
// model's order, and each group that changed is laid out (animated) again.
#pragma once

#include <cstddef>
#include <vector>

namespace spider::game {
class Card;
class GameState;
}  // namespace spider::game

namespace spider::table {

class GameTableView;

// A completed run the model has already sent to a foundation while its views still wait
// on top of their column for one animation period.
struct PendingRun {
  std::vector<game::Card*> cards;  // King first
  std::size_t foundation = 0;
  std::size_t column = 0;
};

class TableViewSync {
 public:
  // Columns of a deal start one after another, this share of the animation period apart.
  static constexpr double DEAL_STAGGER = 0.04;

  explicit TableViewSync(const game::GameState& state) : _state(state) {}

  // Puts every view into the group of its card's pile in the model's order; the pending
  // runs stay on top of their columns. Lays out each group that changed (or shows a face
  // its card no longer has); with dealStagger a deal's columns start one after another.
  void sync(GameTableView& view, const std::vector<PendingRun>& pending, bool dealStagger = false) const;
  // Whether every view lies in the group of its card's pile, in the model's order (the
  // pending runs counted in their columns).
  bool matches(GameTableView& view, const std::vector<PendingRun>& pending) const;

 private:
  enum class PileKind { Stock, Column, Foundation };

  std::vector<game::Card*> wantedCards(PileKind kind, std::size_t index, const std::vector<PendingRun>& pending) const;

  const game::GameState& _state;
};

}  // namespace spider::table
