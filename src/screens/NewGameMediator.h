// SPDX-License-Identifier: MIT
// Answers the new game screen: a deal of the chosen difficulty, or home.
#pragma once

#include <cstdint>

#include "game/Card.h"
#include "screens/NewGameView.h"
#include "screens/ScreenMediator.h"

namespace spider::screens {

class NewGameMediator : public ScreenMediator<NewGameView> {
 public:
  using ScreenMediator::ScreenMediator;

 private:
  void onViewAdded(NewGameView& view) override;
  void start(game::GameType gameType);
};

}  // namespace spider::screens
