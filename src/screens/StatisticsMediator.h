// SPDX-License-Identifier: MIT
// Fills and answers the statistics screen: home, clear (through its confirmation), the
// records and streaks pages and the back key; the banner is hidden while it shows.
#pragma once

#include "screens/ScreenMediator.h"
#include "screens/StatisticsView.h"

namespace spider::persistence {
class StatisticsManager;
}

namespace spider::screens {

class StatisticsMediator : public ScreenMediator<StatisticsView> {
 public:
  using ScreenMediator::ScreenMediator;

  // The texts of one difficulty (0 easy, 1 normal, 2 hard) as the screen shows them.
  static StatisticsView::Row rowOf(const persistence::StatisticsManager& statistics, int index);
  // The localised words of the screen.
  static StatisticsView::Labels labels(const ScreenContext& context);
  static StatisticsStreaks::Labels streakLabels(const ScreenContext& context);

 private:
  void onViewAdded(StatisticsView& view) override;
  void onViewRemoved(StatisticsView& view) override;
  void fill(StatisticsView& view);
};

}  // namespace spider::screens
