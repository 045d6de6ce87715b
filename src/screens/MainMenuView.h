// SPDX-License-Identifier: MIT
// The home screen: logos, play, statistics, invite friends and more games.
#pragma once

#include "engine/Button.h"
#include "shell/BaseView.h"
#include "shell/CompositeButton.h"

namespace spider::screens {

class MainMenuView : public shell::BaseView {
 public:
  static constexpr double BRAND_MARGIN = 0.02;    // of the stage width, both ways
  static constexpr double TITLE_Y = 0.04;         // of the stage height
  static constexpr double PLAY_GAP = 0.02;        // under the title, of the stage height
  static constexpr double ROW_GAP = 0.01;         // under play, of the stage height
  static constexpr double MORE_GAMES_MARGIN = 5;  // px from the top right corner

  explicit MainMenuView(shell::ViewContext& context);

  engine::Image* title() const { return _title; }
  shell::CompositeButton* btnPlay() const { return _btnPlay; }
  engine::Button* btnStats() const { return _btnStats; }
  shell::CompositeButton* btnInvite() const { return _btnInvite; }
  engine::Button* btnMoreGames() const { return _btnMoreGames; }

 private:
  engine::Image* _title;
  shell::CompositeButton* _btnPlay;
  engine::Button* _btnStats;
  shell::CompositeButton* _btnInvite;
  engine::Button* _btnMoreGames;
};

}  // namespace spider::screens
