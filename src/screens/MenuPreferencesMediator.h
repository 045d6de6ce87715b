// SPDX-License-Identifier: MIT
// Answers the preferences menu: every change is stored at once and told to the play
// screen through the bus; a new difficulty asks first.
#pragma once

#include <cstdint>
#include <memory>

#include "screens/MenuPreferencesView.h"
#include "screens/ScreenMediator.h"
#include "screens/SolverSwitches.h"

namespace spider::screens {

class MenuPreferencesMediator : public ScreenMediator<MenuPreferencesView> {
 public:
  using ScreenMediator::ScreenMediator;

  static MenuPreferencesView::Labels labels(const ScreenContext& context);

 private:
  void onViewAdded(MenuPreferencesView& view) override;
  void onViewRemoved(MenuPreferencesView& view) override;
  void toggleSound(MenuPreferencesView& view);
  void chooseDifficulty(game::GameType gameType);
  void chooseSpeed(MenuPreferencesView& view, persistence::Speed speed);
  void chooseDeck(MenuPreferencesView& view, std::int32_t deck);
  void chooseTable(MenuPreferencesView& view, std::int32_t table);

  std::unique_ptr<SolverSwitches> _switches;  // while the view is shown
};

}  // namespace spider::screens
