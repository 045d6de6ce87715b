// SPDX-License-Identifier: MIT
// Shared screen steps: navigation events, game start, ads, quitting.
#include "screens/ScreenActions.h"

#include "base/Trace.h"
#include "game/GameState.h"
#include "persistence/SaveGameManager.h"
#include "persistence/StatisticsManager.h"
#include "persistence/UserPreferences.h"
#include "social/InviteFriendsController.h"
#include "shell/Events.h"

namespace spider::screens {

bool ScreenActions::popupOnScreen() const {
  return _c.navigation.isThereAPopupOnScreen() || _c.navigation.isAnimatingPopup();
}

void ScreenActions::beginNewGame(game::GameType gameType, std::optional<std::uint32_t> dealNumber) {
  // A number the player chose (restart, "play deal number…", --deal) is dealt as it is.
  std::optional<std::uint32_t> number = dealNumber;
  if (!number && !_c.gameState.nextDealNumber() && _c.preferences.winnableDealsOnly) {
    if (_c.hooks.winnableDeal) number = _c.hooks.winnableDeal(gameType);
    // Rather than make the player wait for a proof, deal an unproved one and say so.
    if (!number) showNotice(_c.getString("winnable_deal_unproved"));
  }
  if (number)
    _c.gameState.newGame(gameType, *number);
  else
    _c.gameState.newGame(gameType);
  _c.statistics.incrementGameStarted(_c.gameState);
  // Saved at once: a player who leaves before the first move finds this deal again,
  // not the game it replaced.
  _c.saveGame.saveGameState(_c.gameState);
}

void ScreenActions::matchStartAd() {
  persistence::UserPreferences& prefs = _c.preferences;
  if (!prefs.firstMatchStart) {
    showFullscreenBanner(MATCH_START);
    return;
  }
  prefs.firstMatchStart = false;
  prefs.save();
}

bool ScreenActions::gameInProgress() const {
  const game::GameState& state = _c.gameState;
  return !state.deckOfCards().empty() && state.hasEveryCardOnce() && !state.isGameFinished();
}

void ScreenActions::difficultyChosen(game::GameType gameType) {
  shell::GameEvent event(shell::GameEvent::DIFFICULTY_CHOSEN, false, static_cast<std::int32_t>(gameType));
  _c.engine.bus().dispatchEvent(event);
}

void ScreenActions::showFullscreenBanner(const std::string& placement) {
  if (_c.hooks.showFullscreenBanner) return _c.hooks.showFullscreenBanner(placement);
  trace("screens: no ad controller for the \"" + placement + "\" full-screen ad");
}

double ScreenActions::bannerOffsetX() const {
  constexpr double BANNER_WIDTH = 320, BASE_DPI = 160, RIGHT_MARGIN = 20, TABLET_MARGIN = 5;
  if (!_c.isPhone) return TABLET_MARGIN;
  double x = _c.views.currentStageWidth() - BANNER_WIDTH * _c.dpi / BASE_DPI - RIGHT_MARGIN * _c.views.drawScale() +
             TABLET_MARGIN;
  return x < 0 ? 0 : x;
}

void ScreenActions::placeBanner() {
  if (_c.hooks.setAdPosition) _c.hooks.setAdPosition(bannerOffsetX(), 0, "bottomLeft");
}

void ScreenActions::showNotice(const std::string& text) {
  if (_c.notice) return _c.notice->show(text);
  trace("screens: no notice to show \"" + text + "\"");
}

std::string ScreenActions::inviteLink() const {
  return _c.invite ? _c.invite->getInviteLink(INVITE_ALIAS) : "";
}

void ScreenActions::quitApp() {
  if (gameInProgress()) _c.saveGame.saveGameState(_c.gameState);
  _c.preferences.save();
  trace("main menu: back key with nothing open; leaving the app");
  _c.engine.requestQuit();
}

}  // namespace spider::screens
