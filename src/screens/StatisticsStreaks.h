// SPDX-License-Identifier: MIT
// The statistics screen's second page: per difficulty the win rate, the winning streak
// (now and the best) and the longest losing streak, in the rows of the first page's
// panels; a button between home and clear turns from one page to the other.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/TextField.h"

namespace spider::persistence {
class StatisticsManager;
}

namespace spider::screens {

class StatisticsView;

class StatisticsStreaks {
 public:
  static constexpr double BUTTON_SCALE = 0.8;  // of the caption button's art

  struct Labels {
    std::string winRate, winStreak, lossStreak;  // the three legends
    std::string streakValue;                     // "#CURRENT# (best #LONGEST#)"
    std::string showStreaks, showRecords;        // the button's two captions
  };
  // One difficulty's figures as the page shows them.
  struct Row {
    std::string winRate, winStreak, lossStreak;
  };

  // Adds the page's texts (hidden) and the button to the view, over its panels.
  StatisticsStreaks(StatisticsView& view, const Labels& labels);

  engine::Button* btnPage() const { return _btnPage; }
  bool shown() const { return _shown; }
  // This page instead of the records, or back.
  void show(bool streaks);
  // index 0 easy, 1 normal, 2 hard.
  void setRow(int index, const Row& row);
  engine::TextField* value(int index, int row) const { return _values[index][row]; }

  static Row rowOf(const persistence::StatisticsManager& statistics, int index, const std::string& streakValue);

 private:
  std::vector<engine::DisplayObject*> _records;  // the first page's legends and values
  std::vector<engine::DisplayObject*> _page;     // this page's
  std::array<std::array<engine::TextField*, 3>, 3> _values{};
  engine::Button* _btnPage = nullptr;
  std::string _showStreaks, _showRecords;
  bool _shown = false;
};

}  // namespace spider::screens
