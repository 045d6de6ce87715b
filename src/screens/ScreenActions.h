// SPDX-License-Identifier: MIT
// The steps several screens share: moving between screens and popups through the bus,
// starting a game, the ads calls, a notice to the player, and leaving the app.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/Container.h"
#include "game/Card.h"
#include "screens/ScreenContext.h"

namespace spider::screens {

class ScreenActions {
 public:
  static constexpr const char* INVITE_ALIAS = "DARUVIVURARAREZ";
  static constexpr const char* MATCH_START = "match_start";
  static constexpr const char* MATCH_END = "match_end";

  explicit ScreenActions(ScreenContext& context) : _c(context) {}
  ScreenActions(const ScreenActions&) = delete;
  ScreenActions& operator=(const ScreenActions&) = delete;

  ScreenContext& context() const { return _c; }

  // --- the screens' moves (popups and menus open through _c.navigator) ---
  void toMainMenu() { _c.navigator.navigate(_c.screens.mainMenuScreens(), true, false); }
  void toNewGame() { _c.navigator.navigate(_c.screens.newGameScreens()); }
  void toStatistics() { _c.navigator.navigate(_c.screens.statisticsScreens()); }
  void toGame(bool animated = true, bool fromRight = true) {
    _c.navigator.navigate(_c.screens.gameScreens(), animated, fromRight);
  }
  // A popup is open or still sliding out; a menu is open.
  bool popupOnScreen() const;
  bool menuOnScreen() const { return _c.navigation.isThereAMenuOnScreen(); }

  // --- games ---
  // A new deal of the type (of this deal number when given), counted in the statistics
  // and saved.
  void beginNewGame(game::GameType gameType, std::optional<std::uint32_t> dealNumber = std::nullopt);
  // Before entering a game: the "match_start" ad, except on the installation's very first
  // match, which only clears the flag.
  void matchStartAd();
  // True when the state holds a dealt game that is not won (worth saving).
  bool gameInProgress() const;

  // Tells the bus which difficulty the new game screen started (for its screen view).
  void difficultyChosen(game::GameType gameType);

  // --- services ---
  void showFullscreenBanner(const std::string& placement);
  void setAdVisibility(bool visible) { _c.ads.setAdVisibility(visible); }
  // The banner at the bottom left: on phones it sits at the right end of the bottom edge.
  void placeBanner();
  double bannerOffsetX() const;
  // The invitation link of the game ("" without the SHARE_SITE setting).
  std::string inviteLink() const;
  // A short line to the player over everything (the shell's notice).
  void showNotice(const std::string& text);
  // Saves what is unsaved and asks the program to end.
  void quitApp();

 private:
  ScreenContext& _c;
};

}  // namespace spider::screens
