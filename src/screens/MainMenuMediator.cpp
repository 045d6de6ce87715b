// SPDX-License-Identifier: MIT
// Home screen answers.
#include "screens/MainMenuMediator.h"

#include "game/GameState.h"
#include "persistence/SaveGameManager.h"
#include "persistence/UserPreferences.h"
#include "shell/Const.h"
#include "social/Crosspromotion.h"
#include "social/MoreGamesController.h"

namespace spider::screens {

void MainMenuMediator::onViewAdded(MainMenuView& view) {
  trace("main menu view mediator: view added");
  _c.sound.setSoundEnabled(_c.preferences.isSoundEnabled);
  mapButton(view.btnPlay(), [this] { play(); }, &view);
  mapButton(view.btnStats(), [this] { _actions.toStatistics(); }, &view);
  mapButton(view.btnInvite(), [this] { invite(); }, &view);
  mapSilent(view.btnMoreGames(), [this] { moreGames(); }, view);
  watchBackKey(view, [this] { back(); });
  watchKeys(view, [this](const engine::KeyPress& press) {
    if (press.key != engine::Key::Enter && press.key != engine::Key::Space) return;
    _c.sound.playClick();
    play();
  });
  _actions.placeBanner();
  if (_c.invite) _c.invite->init(inviteTexts());
  view.setShouldShowAdBanner(true);
  // The one moment a campaign may show: it interrupts no game. The same menu laid out
  // again for a new window size is no new arrival.
  if (_c.promotion && !_c.views.isRelayingOut()) _c.promotion->mainMenuShown();
}

void MainMenuMediator::onViewRemoved(MainMenuView&) {
  if (_c.promotion && !_c.views.isRelayingOut()) _c.promotion->mainMenuLeft();
}

void MainMenuMediator::play() {
  // A record that restores without every card would be an unplayable table: treat it as
  // no saved game and deal a new one.
  if (_c.saveGame.restoreSavedGame(_c.gameState)) {
    if (_c.gameState.hasEveryCardOnce() && !_c.gameState.isGameFinished()) {
      _c.navigator.openPopup(shell::PopupManager::LOAD_OR_NEW_GAME);
      return;
    }
    trace("main menu: the saved game is incomplete or already won; starting a new one");
  }
  _actions.toNewGame();
}

social::InviteSettings MainMenuMediator::inviteTexts() const {
  const std::string name = shell::Const::DISPLAY_NAME;
  std::string link = _actions.inviteLink();
  std::string withLink = link.empty() ? "" : " " + link;
  social::InviteSettings t;
  t.scale = _c.views.drawScale();
  t.appName = name;
  t.title = _c.getString("share.share_title");
  t.smsTitle = _c.getString("share.sms_title");
  t.othersTitle = _c.getString("share.others_title");
  t.facebookMessage = _c.getString("share.facebook_msg", {name});
  t.smsMessage = _c.getString("share.sms_msg", {name}) + withLink;
  t.subject = _c.getString("share.subject", {name});
  t.genericMessage = _c.getString("share.generic_msg", {name}) + withLink;
  return t;
}

void MainMenuMediator::invite() {
  if (!_c.invite) return trace("main menu: no invitation popup wired");
  _c.invite->showPopup();
}

void MainMenuMediator::moreGames() {
  if (!_c.moreGames) return trace("main menu: no more-games controller wired");
  _c.moreGames->showMoreGames();
}

void MainMenuMediator::back() {
  if (_actions.popupOnScreen()) {
    // Still sliding out: the key must not fall through to leaving the app.
    if (_c.navigation.isThereAPopupOnScreen()) _c.navigator.closeAllPopups();
    return;
  }
  if (_actions.menuOnScreen()) return;
  _actions.quitApp();
}

}  // namespace spider::screens
