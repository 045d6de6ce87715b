// SPDX-License-Identifier: MIT
// Answers of the four confirmations.
#include "screens/PopupMediators.h"

#include "game/GameState.h"
#include "shell/Events.h"

namespace spider::screens {

// Each handler plays the warning sound when its popup arrives and maps the two answers, tied to
// the view so that they end with it. Answers that leave the screen go through the shared actions,
// and plain refusals close the popup through the navigator. Agreeing to clear the statistics is
// only announced on the bus.
void PopupLoadOrNewGameMediator::onViewAdded(PopupLoadOrNewGameView& view) {
  trace("load or new game popup mediator: view added");
  warn();
  // Neither button closes the popup: the navigation that follows removes it.
  mapButton(
      view.btnContinue(),
      [this] {
        _actions.matchStartAd();
        _actions.toGame();
      },
      &view);
  mapButton(view.btnNewGame(), [this] { _actions.toNewGame(); }, &view);
  enterPresses(view, view.btnContinue());
}

void PopupClearStatisticsMediator::onViewAdded(PopupClearStatisticsView& view) {
  trace("clear statistics popup mediator: view added");
  warn();
  PopupClearStatisticsView* v = &view;
  mapButton(
      view.btnYes(),
      [this, v] {
        _c.navigator.closePopup(v);
        _c.engine.bus().dispatch(shell::GameEvent::STATS_CLEARED);
      },
      &view);
  // Enter is not mapped for this question, unlike the other three, so clearing takes a press of
  // the button itself.
  mapButton(view.btnNo(), [this, v] { _c.navigator.closePopup(v); }, &view);
}

void PopupNewGameMediator::onViewAdded(PopupNewGameView& view) {
  trace("new game popup mediator: view added");
  warn();
  PopupNewGameView* v = &view;
  // Copied out so that the Yes handler holds the difficulty by value and reads nothing from the
  // view.
  game::GameType type = view.difficultType();
  mapButton(
      view.btnYes(),
      [this, type] {
        _actions.beginNewGame(type);
        // One-shot flag: cleared before the ad is requested, so later new games skip the ad until
        // something sets it again.
        if (_c.gameState.showNewGameBanner) {
          _c.gameState.showNewGameBanner = false;
          _actions.showFullscreenBanner(ScreenActions::MATCH_START);
        }
        _actions.toGame(false);
      },
      &view);
  mapSilent(view.btnNo(), [this, v] { _c.navigator.closePopup(v); }, view);
  enterPresses(view, view.btnYes());
}

void PopupQuitGameMediator::onViewAdded(PopupQuitGameView& view) {
  trace("quit game popup mediator: view added");
  warn();
  PopupQuitGameView* v = &view;
  mapButton(view.btnYes(), [this] { _actions.toMainMenu(); }, &view);
  mapButton(view.btnNo(), [this, v] { _c.navigator.closePopup(v); }, &view);
  enterPresses(view, view.btnYes());
}

}  // namespace spider::screens
