// SPDX-License-Identifier: MIT
// The preferences menu's on/off rows for the solver (the winnable mark, winnable deals
// only), built from one table of rows in a band under the others, each a legend and a
// button that shows ON or OFF and wears the speed row's marker when on.
#pragma once

#include <string>
#include <vector>

#include "persistence/UserPreferences.h"

namespace spider::engine {
class Button;
class Image;
}  // namespace spider::engine

namespace spider::screens {

class MenuPreferencesView;
struct ScreenContext;

class SolverSwitches {
 public:
  static constexpr double BAND_Y = 0.94;  // of the menu's height: under the table row
  static constexpr double ROW_WIDTH = 0.46;      // of the menu's width, one row after the other
  static constexpr double LEGEND_WIDTH = 0.3;    // of the menu's width
  static constexpr double BUTTON_SCALE = 0.62;   // of the speed buttons' size
  static constexpr double LEGEND_SIZE = 19;

  struct Row {
    const char* name;  // the button's name (tapon)
    std::string legend;
    bool persistence::UserPreferences::*field;
  };
  // The rows, with their localised legends.
  static std::vector<Row> rows(const ScreenContext& context);

  SolverSwitches(MenuPreferencesView& view, std::vector<Row> rows, std::string on, std::string off);

  // Captions and markers for the stored values.
  void show(const persistence::UserPreferences& prefs);
  // Flips row i's preference, stores it and shows it.
  void toggle(std::size_t i, persistence::UserPreferences& prefs);
  const std::vector<engine::Button*>& buttons() const { return _buttons; }

 private:
  std::vector<Row> _rows;
  std::string _on, _off;
  std::vector<engine::Button*> _buttons;
  std::vector<engine::Image*> _markers;
};

}  // namespace spider::screens
