// SPDX-License-Identifier: MIT
// New game screen answers.
#include "screens/NewGameMediator.h"

namespace spider::screens {

void NewGameMediator::onViewAdded(NewGameView& view) {
  trace("new game view mediator: view added");
  _actions.screenView("NewGameView");
  mapButton(view.btnEasy(), [this] { start(1); }, &view);
  mapButton(view.btnNormal(), [this] { start(2); }, &view);
  mapButton(view.btnHard(), [this] { start(3); }, &view);
  mapButton(view.btnHome(), [this] { _actions.toMainMenu(); }, &view);
  watchBackKey(view, [this] { _actions.toMainMenu(); });
  _actions.placeBanner();
  view.setShouldShowAdBanner(true);
}

void NewGameMediator::start(std::int32_t gameType) {
  static const char* MODES[] = {"Easy Mode", "Normal Mode", "Hard Mode"};
  _actions.beginNewGame(gameType);
  _actions.matchStartAd();
  _actions.toGame();
  _actions.screenView(MODES[gameType - 1]);
}

}  // namespace spider::screens
