// SPDX-License-Identifier: MIT
// The play screen's automation commands: taps and drags at the places the layout gives,
// delivered as real touches, and the game state as its saved-game line.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "cards/CardGeometry.h"

namespace spider::engine {
class Automation;
}
namespace spider::game {
class GameState;
}

namespace spider::table {

class GameTableView;

class TableAutomation {
 public:
  static constexpr int DRAG_STEPS = 12;
  static constexpr int FIRST_TOUCH_ID = 1000;  // apart from the generic commands' ids

  // Stage points of the play screen's places; none when there is no such place.
  static std::optional<cards::Point> cardPoint(const GameTableView& view, std::size_t column, std::size_t row);
  static std::optional<cards::Point> columnPoint(const GameTableView& view, std::size_t column);
  static cards::Point stockPoint(const GameTableView& view);
  // Where a run dropped on the column lands: over its top card, or its empty place.
  static std::optional<cards::Point> dropPoint(const GameTableView& view, std::size_t column);

  // Adds tapcard, tapcolumn, tapstock, dragcard and state. currentView answers the table
  // shown now (null when another screen is up).
  static void registerCommands(engine::Automation& automation, std::function<GameTableView*()> currentView,
                               const game::GameState& gameState);
};

}  // namespace spider::table
