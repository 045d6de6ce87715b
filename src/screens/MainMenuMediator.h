// SPDX-License-Identifier: MIT
// Answers the home screen: play (resume or new), statistics, invite, more games, and the
// back key, which leaves the app when nothing covers the screen.
#pragma once

#include "screens/MainMenuView.h"
#include "screens/ScreenMediator.h"
#include "social/InviteFriendsController.h"

namespace spider::screens {

class MainMenuMediator : public ScreenMediator<MainMenuView> {
 public:
  using ScreenMediator::ScreenMediator;

  // The invitation texts the main menu hands to the invitation popup each time it opens.
  social::InviteSettings inviteTexts() const;

 private:
  void onViewAdded(MainMenuView& view) override;
  void onViewRemoved(MainMenuView& view) override;
  void play();
  void invite();
  void moreGames();
  void back();
};

}  // namespace spider::screens
