// SPDX-License-Identifier: MIT
// The answers of "Restart this deal".
#include "screens/RestartDealPopup.h"

#include "game/GameState.h"

namespace spider::screens {

// Yes replays the deal number of the game in play, and No closes the popup without the click
// sound.
void PopupRestartDealMediator::onViewAdded(PopupRestartDealView& view) {
  trace("restart deal popup mediator: view added");
  warn();
  PopupRestartDealView* v = &view;
  mapButton(
      view.btnYes(),
      [this, v] {
        // Read at the press, not when the popup opens; a game without a number only closes the
        // popup.
        const auto deal = _c.gameState.dealNumber();
        if (!deal) {
          trace("restart deal popup mediator: the game has no deal number to deal again");
          _c.navigator.closePopup(v);
          return;
        }
        // Passing the number skips the winnable-deal search in beginNewGame.
        _actions.beginNewGame(_c.gameState.type(), *deal);
        _actions.toGame(false);
      },
      &view);
  mapSilent(view.btnNo(), [this, v] { _c.navigator.closePopup(v); }, view);
  enterPresses(view, view.btnYes());
}

}  // namespace spider::screens
