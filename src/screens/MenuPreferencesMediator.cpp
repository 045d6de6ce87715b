// SPDX-License-Identifier: MIT
// Preferences menu answers.
#include "screens/MenuPreferencesMediator.h"

#include "game/GameState.h"
#include "persistence/SaveGameManager.h"
#include "persistence/UserPreferences.h"
#include "shell/Events.h"

namespace spider::screens {

// Fills the preferences menu from the stored preferences and the game state, then answers its
// buttons. Speed, deck and table follow one path: move the marker, store the value, save, then
// dispatch an event, so a listener that reads the preferences finds the new value. Difficulty is
// the exception, as it changes nothing here and only opens a new-game popup. labels() is static,
// so the words can be gathered without a mediator.
MenuPreferencesView::Labels MenuPreferencesMediator::labels(const ScreenContext& c) {
  MenuPreferencesView::Labels l;
  l.title = c.getString("options");
  l.difficulty = c.getString("difficult");
  l.speed = c.getString("speed");
  l.decks = c.getString("decks");
  l.tables = c.getString("tables");
  l.difficulties = {c.getString("easy_upper"), c.getString("normal_upper"), c.getString("hard_upper")};
  l.speeds = {c.getString("slow_speed"), c.getString("normal_speed"), c.getString("fast_speed")};
  return l;
}

void MenuPreferencesMediator::onViewAdded(MenuPreferencesView& view) {
  trace("preferences menu mediator: view added");
  // A game under way is saved on opening, before any button here can lead to a new one.
  if (_actions.gameInProgress()) _c.saveGame.saveGameState(_c.gameState);
  const persistence::UserPreferences& prefs = _c.preferences;
  // The view starts with its own defaults (sound on, easy, normal speed, deck 1, table 1); these
  // calls replace them with the real state.
  view.enableSound(prefs.isSoundEnabled);
  view.selectDifficult(_c.gameState.type());
  view.selectDeck(prefs.deckId);
  view.selectSpeed(prefs.speedId);
  view.selectTableBackground(prefs.tableBackgroundId);

  MenuPreferencesView* v = &view;
  // One handler serves both buttons: it flips the stored setting, whichever of the two is showing.
  mapSilent(view.btnSoundOn(), [this, v] { toggleSound(*v); }, view);
  mapSilent(view.btnSoundOff(), [this, v] { toggleSound(*v); }, view);
  for (std::int32_t i = 0; i < 3; ++i) {
    // Silent: the current type plays nothing; another plays the click before asking.
    mapSilent(view.row(0)[i], [this, i] { chooseDifficulty(MenuPreferencesView::DIFFICULTIES[std::size_t(i)]); }, view);
    mapButton(view.row(1)[i], [this, v, i] { chooseSpeed(*v, MenuPreferencesView::SPEEDS[std::size_t(i)]); }, v);
  }
  for (std::int32_t i = 0; i < 4; ++i) {
    // Deck and table ids start at 1 and buttons at 0, so the first button stores id 1 and the last
    // id 4.
    mapButton(view.row(2)[i], [this, v, i] { chooseDeck(*v, i + 1); }, v);
    mapButton(view.row(3)[i], [this, v, i] { chooseTable(*v, i + 1); }, v);
  }
  _switches = std::make_unique<SolverSwitches>(view, SolverSwitches::rows(_c), _c.getString("pref_on"),
                                               _c.getString("pref_off"));
  _switches->show(prefs);
  // The index ties each button to its switch: toggle(i) must mean the same entry as buttons()[i].
  for (std::size_t i = 0; i < _switches->buttons().size(); ++i)
    mapButton(_switches->buttons()[i], [this, i] { _switches->toggle(i, _c.preferences); }, v);
  _actions.setAdVisibility(false);
}

// The switches were built on this view, so they go when it does; the banner hidden on opening
// comes back.
void MenuPreferencesMediator::onViewRemoved(MenuPreferencesView&) {
  _switches.reset();
  _actions.setAdVisibility(true);
}

void MenuPreferencesMediator::toggleSound(MenuPreferencesView& view) {
  persistence::UserPreferences& prefs = _c.preferences;
  bool on = !prefs.isSoundEnabled;
  view.enableSound(on);
  prefs.isSoundEnabled = on;
  prefs.save();
  _c.sound.setSoundEnabled(on);
  if (on) {
    _c.sound.startMusic();
  } else {
    _c.sound.stopMusic();
  }
}

// The marker isn't moved, so it stays on the current game's type while the popup asks. The current
// type returns before the click, so pressing it does nothing at all.
void MenuPreferencesMediator::chooseDifficulty(game::GameType gameType) {
  if (gameType == _c.gameState.type()) return;
  _c.sound.playClick();
  _c.navigator.openPopup(shell::PopupManager::newGamePopupOf(gameType));
}

void MenuPreferencesMediator::chooseSpeed(MenuPreferencesView& view, persistence::Speed speed) {
  view.selectSpeed(speed);
  _c.preferences.speedId = speed;
  _c.preferences.save();
  _c.engine.bus().dispatch(shell::GameEvent::CHANGE_SPEED);
}

void MenuPreferencesMediator::chooseDeck(MenuPreferencesView& view, std::int32_t deck) {
  view.selectDeck(deck);
  _c.preferences.deckId = deck;
  _c.preferences.save();
  _c.engine.bus().dispatch(shell::GameEvent::CHANGE_DECK_BACKGROUND);
}

void MenuPreferencesMediator::chooseTable(MenuPreferencesView& view, std::int32_t table) {
  view.selectTableBackground(table);
  _c.preferences.tableBackgroundId = table;
  _c.preferences.save();
  _c.engine.bus().dispatch(shell::GameEvent::CHANGE_TABLE_BACKGROUND);
}

}  // namespace spider::screens
