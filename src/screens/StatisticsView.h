// SPDX-License-Identifier: MIT
// Per-difficulty best score, best time and wins out of games started, with home and
// clear, and a second page of streaks.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Button.h"
#include "engine/TextField.h"
#include "screens/StatisticsStreaks.h"
#include "shell/BaseView.h"

namespace spider::screens {

class StatisticsView : public shell::BaseView {
 public:
  static constexpr double BUTTONS_BOTTOM = 0.98;  // of the stage height
  static constexpr double ICON_X = 0.02, ICON_Y = 0.42;
  static constexpr double NAME_X = 0.02, NAME_Y = 0.01, NAME_W = 0.3, NAME_H = 0.4;
  static constexpr double LEGEND_X = 0.3, CELL_W = 0.3, CELL_H = 0.35, VALUE_RIGHT_MARGIN = 0.02;
  static constexpr std::array<double, 3> ROW_Y{0.034, 0.32, 0.63};

  // The texts of one difficulty's panel.
  struct Row {
    std::string bestScore, bestTime, victories;
  };
  // The localised words: the three difficulty names and the three legends.
  struct Labels {
    std::array<std::string, 3> names;
    std::string bestScore, bestTime, victories;
  };

  // With streakLabels, the streaks page and the button that turns to it.
  StatisticsView(shell::ViewContext& context, const Labels& labels,
                 const StatisticsStreaks::Labels* streakLabels = nullptr);

  // index 0 easy, 1 normal, 2 hard.
  void setRow(int index, const Row& row);

  engine::Button* btnHome() const { return _btnHome; }
  engine::Button* btnClearStats() const { return _btnClearStats; }
  engine::Image* panel(int index) const { return _panels[index]; }
  engine::TextField* bestScore(int index) const { return _values[index][0]; }
  engine::TextField* bestTime(int index) const { return _values[index][1]; }
  engine::TextField* victories(int index) const { return _values[index][2]; }
  StatisticsStreaks* streaks() const { return _streaks.get(); }
  // The page the player turned to stays.
  void keepStateOf(const shell::BaseView& before) override;

 private:
  void buildPanel(int index, const Labels& labels);

  engine::Button* _btnHome;
  engine::Button* _btnClearStats;
  std::array<engine::Image*, 3> _panels{};
  std::array<std::array<engine::TextField*, 3>, 3> _values{};
  std::unique_ptr<StatisticsStreaks> _streaks;
};

}  // namespace spider::screens
