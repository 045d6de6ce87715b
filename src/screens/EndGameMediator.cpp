// SPDX-License-Identifier: MIT
// Won-game screen answers.
#include "screens/EndGameMediator.h"

#include "base/TextTokens.h"
#include "game/GameState.h"
#include "locale/Plural.h"
#include "shell/Const.h"
#include "social/InviteFriendsController.h"

namespace spider::screens {
// Runs the won-game screen: it fills in the result from the game state, connects the buttons and
// the back key, and delays the ad. _adTimer is nonzero while that ad is pending and returns to
// zero when it fires or is cancelled. The delayed call holds this mediator's pointer, so it must
// be removed before the mediator goes.
EndGameMediator::~EndGameMediator() { cancelAd(); }

void EndGameMediator::cancelAd() {
  if (_adTimer) _c.engine.juggler().remove(_adTimer);
  _adTimer = 0;
}

void EndGameMediator::onViewAdded(EndGameView& view) {
  trace("end game view mediator: view added");
  _actions.setAdVisibility(false);
  // Laid out again for a new window size, the screen keeps its pending ad and plays no
  // second win sound.
  const bool arrival = !_c.views.isRelayingOut();
  if (arrival) {
    cancelAd();
    _adTimer = _c.engine.juggler().delayedCall(AD_DELAY, [this] {
      // Cleared first, so a later cancelAd() does not try to remove a call that has already run.
      _adTimer = 0;
      _actions.showFullscreenBanner(ScreenActions::MATCH_END);
    });
  }
  mapButton(view.btnHome(), [this] { _actions.toMainMenu(); }, &view);
  mapButton(view.btnShare(), [this] { share(); }, &view);
  mapButton(view.btnNewGame(), [this] { playAgain(); }, &view);
  watchBackKey(view, [this] {
    _c.sound.playClick();
    _actions.toMainMenu();
  });
  if (arrival && _c.sound.isSoundEnabled()) _c.engine.audio().play(WIN_SOUND);
  const game::GameState& state = _c.gameState;
  // The count goes in twice: as the number shown, and to choose the word form that suits it in the
  // current language.
  view.setResult(state.score(), state.time(), state.moves(),
                 _c.getString(locale::countedKey("moves", _c.views.language(), state.moves())));
  std::string hints = _c.getString("endgame_hints_used");
  hints = fillToken(hints, "#HINTS#", std::to_string(state.hintsUsed()));
  view.setHintsText(hints);
  view.setShareAvailable(_c.invite && _c.invite->canShare());
  const auto deal = state.dealNumber();
  // A game without a deal number passes an empty text, which blanks the line.
  view.showDeal(deal ? fillToken(_c.getString("endgame_deal"), "#NUMBER#", std::to_string(*deal)) : "");
}

void EndGameMediator::onViewRemoved(EndGameView&) {
  // The ad belongs to this screen: leaving within the second drops it.
  if (!_c.views.isRelayingOut()) cancelAd();
}

void EndGameMediator::playAgain() {
  // The new game repeats the type of the one just won, and is begun before the game screen is
  // asked for.
  _actions.beginNewGame(_c.gameState.type());
  _actions.toGame(true, false);
}

std::string EndGameMediator::shareText() const {
  const game::GameState& state = _c.gameState;
  std::string text = _c.getString("share_body");
  text = fillToken(text, "#SCORE#", std::to_string(state.score()));
  text = fillToken(text, "#TIME#", std::to_string(state.time()));
  text = fillToken(text, "#MOVES#", std::to_string(state.moves()));
  return text;
}

void EndGameMediator::share() {
  if (!_c.invite) return trace("end game: no sharing wired");
  // "#URL#" is left for the sharer, which has the link.
  const std::string text = shareText();
  _c.invite->feedShare(APP_ALIAS, APP_NAME, _c.views.language(), text, text, "");
}

}  // namespace spider::screens
