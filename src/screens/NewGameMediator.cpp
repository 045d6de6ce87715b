// SPDX-License-Identifier: MIT
// New game screen answers.
#include "screens/NewGameMediator.h"

namespace spider::screens {

void NewGameMediator::onViewAdded(NewGameView& view) {
  trace("new game view mediator: view added");
  mapButton(view.btnEasy(), [this] { start(game::GameType::Easy); }, &view);
  mapButton(view.btnNormal(), [this] { start(game::GameType::Normal); }, &view);
  mapButton(view.btnHard(), [this] { start(game::GameType::Hard); }, &view);
  mapButton(view.btnHome(), [this] { _actions.toMainMenu(); }, &view);
  watchBackKey(view, [this] { _actions.toMainMenu(); });
  _actions.placeBanner();
  view.setShouldShowAdBanner(true);
}

void NewGameMediator::start(game::GameType gameType) {
  _actions.beginNewGame(gameType);
  _actions.matchStartAd();
  _actions.toGame();
  _actions.difficultyChosen(gameType);
}

}  // namespace spider::screens
