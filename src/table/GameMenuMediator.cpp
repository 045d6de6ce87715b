// SPDX-License-Identifier: MIT
// The in-game menu's controller.
#include "table/GameMenuMediator.h"

#include "base/Trace.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Quad.h"
#include "engine/Touch.h"
#include "game/GameState.h"
#include "game/Turn.h"
#include "persistence/SaveGameManager.h"
#include "shell/Events.h"
#include "shell/Navigator.h"
#include "shell/SingletonContainer.h"
#include "shell/SpiderScreens.h"
#include "table/GameMenuDealStrip.h"
#include "table/GameMenuView.h"
#include "table/HintController.h"
#include "table/HintController.h"

namespace spider::table {

// Connects the menu's view with navigation, saving and the event bus. The container reports views
// coming and going: onViewAdded() maps the buttons and the stage and bus events with the view as
// their key, and onViewRemoved() drops them all by that key. Undo, redo and hint are not carried
// out here but sent over the bus. Between views _view is null, and the handlers that touch the
// view return early then. The base class is initialised before _s, so it reads the bus before
// services is moved from.
GameMenuMediator::GameMenuMediator(GameMenuServices services, shell::SingletonContainer* container)
    : shell::BaseMediator(services.engine.bus(), nullptr), _s(std::move(services)), _container(container) {
  if (_container) {
    _container->onViewAdded<GameMenuView>(this, [this](GameMenuView& v) { onViewAdded(v); });
    _container->onViewRemoved<GameMenuView>(this, [this](GameMenuView& v) { onViewRemoved(v); });
  }
}

GameMenuMediator::~GameMenuMediator() {
  if (_container) _container->forget(this);
}

void GameMenuMediator::onViewAdded(GameMenuView& view) {
  trace("game menu mediator: view added");
  // This covers a new view arriving before the old one was reported gone, and also relayout(),
  // which passes the same view again: its old mappings go before the new ones are made, so nothing
  // is mapped twice.
  if (_view) onViewRemoved(*_view);
  _view = &view;
  mapButton(view.btnOpenMenu(), [this] { onMenuButton(); }, &view);
  mapListener(
      view.clickableBkg(), engine::events::TOUCH,
      [this](engine::Event& e) {
        auto& t = static_cast<engine::TouchEvent&>(e);
        // Only the lifted finger closes the bar; the start and the moves of the touch are ignored.
        if (t.touch().phase == engine::TouchPhase::Ended) closeBar();
      },
      &view);
  mapButton(view.btnNewGame(), [this] { onNewGame(); }, &view);
  mapButton(view.btnUndo(), [this] { onUndo(); }, &view);
  mapButton(view.dealStrip()->btnRedo(), [this] { onRedo(); }, &view);
  mapButton(view.dealStrip()->btnRestart(), [this] { onRestart(); }, &view);
  mapButton(view.btnHint(), [this] { onHint(); }, &view);
  mapButton(view.btnHome(), [this] { _s.navigator.openPopup(shell::PopupManager::QUIT_GAME); }, &view);
  mapButton(view.btnHelp(), [this] { _s.navigator.openMenu(shell::MenuManager::HELP); }, &view);
  mapButton(view.btnPreferences(), [this] { _s.navigator.openMenu(shell::MenuManager::PREFERENCES); }, &view);
  mapListener(&_s.engine.stage(), engine::events::KEY_DOWN, [this](engine::Event& e) { onKey(e); }, &view);
  mapListener(&_s.engine.stage(), engine::events::RESIZE, [this](engine::Event&) { relayout(); }, &view);
  mapListener(&_s.engine.bus(), shell::LayoutEvent::LAYOUT_CHANGED, [this](engine::Event&) { relayout(); }, &view);
}

void GameMenuMediator::relayout() {
  // False from the view means that its buttons are the same objects as before, so the mappings
  // still hold.
  if (!_view || !_view->relayout()) return;
  // Built again at a new scale: the new buttons answer, and an open bar shows as before.
  GameMenuView& view = *_view;
  // The reference is taken first because _view turns null for a moment inside this call.
  onViewAdded(view);
  // A closed bar needs no refresh, since onMenuButton() sets these states when it opens.
  if (!view.isOpened()) return;
  view.btnUndo()->setAlpha(_s.gameState.getLastUndoData() ? UNDO_ENABLED_ALPHA : UNDO_DISABLED_ALPHA);
  showDealStrip();
}

void GameMenuMediator::onViewRemoved(GameMenuView& view) {
  // A late notice about a view that was already replaced must not unmap the current one.
  if (&view != _view) return;
  trace("game menu mediator: view removed");
  unmapAll(&view);
  _view = nullptr;
}

void GameMenuMediator::save() {
  if (_s.saveGameNow)
    _s.saveGameNow();
  else
    _s.saveGame.saveGameState(_s.gameState);
}

void GameMenuMediator::onMenuButton() {
  if (!_view) return;
  // Runs before the branch, so the game is saved on the press that closes the bar as well as on
  // the one that opens it.
  save();
  if (_view->isOpened()) return closeBar();
  _view->open();
  // The view's open() does not switch the catcher on, so it is done here and undone in closeBar().
  _view->clickableBkg()->setTouchable(true);
  _view->btnUndo()->setAlpha(_s.gameState.getLastUndoData() ? UNDO_ENABLED_ALPHA : UNDO_DISABLED_ALPHA);
  showDealStrip();
}

void GameMenuMediator::showDealStrip() {
  if (_view) _view->dealStrip()->show(_s.gameState.dealNumber(), game::canRedo(_s.gameState));
}

void GameMenuMediator::onRedo() {
  if (!_view) return;
  if (game::canRedo(_s.gameState)) _s.engine.bus().dispatch(shell::GameEvent::REDO_LAST_MOVE);
  // The state is read again after the dispatch. The table ignores the event unless its phase is
  // Idle, so a redo may still be waiting.
  showDealStrip();
}

void GameMenuMediator::onRestart() {
  // A game restored from before deal numbers has none to deal again.
  if (_s.gameState.dealNumber()) _s.navigator.openPopup(shell::PopupManager::RESTART_DEAL);
}

void GameMenuMediator::closeBar() {
  if (!_view) return;
  _view->close();
  // The catcher spans the stage; left touchable, it would take taps meant for the table.
  _view->clickableBkg()->setTouchable(false);
}

void GameMenuMediator::onNewGame() {
  _s.gameState.showNewGameBanner = true;
  _s.navigator.openPopup(shell::PopupManager::newGamePopupOf(_s.gameState.type()));
}

void GameMenuMediator::onUndo() {
  if (!_view) return;
  if (_s.gameState.getLastUndoData() == nullptr) {
    _view->btnUndo()->setAlpha(UNDO_DISABLED_ALPHA);
    return;
  }
  _view->btnUndo()->setAlpha(UNDO_ENABLED_ALPHA);
  shell::GameEvent event(shell::GameEvent::UNDO_LAST_MOVE);
  _s.engine.bus().dispatchEvent(event);
}

void GameMenuMediator::onHint() {
  // The bar would hide the top of the table, where the hint shows.
  closeBar();
  shell::GameEvent event(HintController::SHOW_HINT);
  _s.engine.bus().dispatchEvent(event);
}

void GameMenuMediator::onKey(engine::Event& event) {
  if (!_view || static_cast<engine::KeyboardEvent&>(event).key() != engine::Key::Back) return;
  // The key never leaves the app from the play screen.
  event.stopImmediatePropagation();
  // One press deals with one layer: popups first, then a menu, then the open bar, and only with
  // none of them the quit question. A callback that is not set counts as nothing on the screen.
  if (_s.isThereAPopupOnScreen && _s.isThereAPopupOnScreen()) return _s.navigator.closeAllPopups();
  if (_s.isThereAMenuOnScreen && _s.isThereAMenuOnScreen()) return _s.navigator.closeMenu();
  if (_view->isOpened()) return closeBar();
  _s.navigator.openPopup(shell::PopupManager::QUIT_GAME);
}

}  // namespace spider::table
