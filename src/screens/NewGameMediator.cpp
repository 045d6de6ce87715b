// SPDX-License-Identifier: MIT
// New game screen answers.
#include "screens/NewGameMediator.h"

#include "game/GameState.h"
#include "shell/Events.h"

namespace spider::screens {

// Connects the new game screen's buttons, back key and number keys, with every difficulty choice
// ending in start(). The deal row is optional, and its line is filled from the game state both now
// and on each DEAL_NUMBER_CHOSEN event, so a number chosen earlier shows at once. Back deals with
// a popup first and goes home only when none is on screen.
void NewGameMediator::onViewAdded(NewGameView& view) {
  trace("new game view mediator: view added");
  mapButton(view.btnEasy(), [this] { start(game::GameType::Easy); }, &view);
  mapButton(view.btnNormal(), [this] { start(game::GameType::Normal); }, &view);
  mapButton(view.btnHard(), [this] { start(game::GameType::Hard); }, &view);
  mapButton(view.btnHome(), [this] { _actions.toMainMenu(); }, &view);
  if (NewGameDealRow* row = view.dealRow()) {
    mapButton(row->btnDealNumber(), [this] { _c.navigator.openPopup(shell::PopupManager::DEAL_NUMBER); }, &view);
    mapBusEvent(shell::GameEvent::DEAL_NUMBER_CHOSEN, [this, row] { row->showChosen(_c.gameState.nextDealNumber()); },
                view);
    row->showChosen(_c.gameState.nextDealNumber());
  }
  watchBackKey(view, [this] {
    // The deal number popup is the one that opens over this screen.
    if (_actions.popupOnScreen()) {
      // The key is used up even when there is nothing to close, so a popup still on screen never
      // lets it leave for the menu.
      if (_c.navigation.isThereAPopupOnScreen()) _c.navigator.closeAllPopups();
      return;
    }
    _actions.toMainMenu();
  });
  // 1, 2 and 3 on a keyboard choose the difficulty.
  watchKeys(view, [this](const engine::KeyPress& press) {
    if (press.ctrl || press.key != engine::Key::Character || press.character < '1' || press.character > '3') return;
    _c.sound.playClick();
    // The digit's value becomes the type directly, '2' giving 2, so the keys depend on the numeric
    // values of GameType.
    start(static_cast<game::GameType>(press.character - '0'));
  });
  _actions.placeBanner();
  view.setShouldShowAdBanner(true);
}

// The game is begun before the screen changes, so the play screen opens on the new deal.
void NewGameMediator::start(game::GameType gameType) {
  _actions.beginNewGame(gameType);
  _actions.matchStartAd();
  _actions.toGame();
  _actions.difficultyChosen(gameType);
}

}  // namespace spider::screens
