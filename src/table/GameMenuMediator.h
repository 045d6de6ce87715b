// SPDX-License-Identifier: MIT
// The in-game menu's controller: the menu button, the bar's five buttons and the row of
// restart and redo under it, taps outside the bar, and the back key while the play screen
// is shown. Plays no sounds.
#pragma once

#include <cstdint>
#include <functional>

#include "shell/BaseMediator.h"

namespace spider::engine {
class Engine;
class Event;
}  // namespace spider::engine
namespace spider::game {
class GameState;
}
namespace spider::persistence {
class SaveGameManager;
}
namespace spider::shell {
class Navigator;
class SingletonContainer;
}  // namespace spider::shell

namespace spider::table {

class GameMenuView;

struct GameMenuServices {
  GameMenuServices(engine::Engine& e, game::GameState& g, persistence::SaveGameManager& save, shell::Navigator& n)
      : engine(e), gameState(g), saveGame(save), navigator(n) {}
  engine::Engine& engine;
  game::GameState& gameState;
  persistence::SaveGameManager& saveGame;
  shell::Navigator& navigator;
  // What navigation has on the screen.
  std::function<bool()> isThereAPopupOnScreen;
  std::function<bool()> isThereAMenuOnScreen;
  // Saves the game as the play screen has it (its clock included); saveGame when empty.
  std::function<void()> saveGameNow;
};

class GameMenuMediator : public shell::BaseMediator {
 public:
  static constexpr double UNDO_ENABLED_ALPHA = 1;
  static constexpr double UNDO_DISABLED_ALPHA = 0.4;

  GameMenuMediator(GameMenuServices services, shell::SingletonContainer* container);
  ~GameMenuMediator() override;

  void onViewAdded(GameMenuView& view);
  void onViewRemoved(GameMenuView& view);
  GameMenuView* view() const { return _view; }

  // The new-game confirmation of the current difficulty (the new game button, N).
  void onNewGame();

 private:
  void relayout();
  void onMenuButton();
  void closeBar();
  void onUndo();
  void onRedo();
  void onRestart();
  void showDealStrip();
  void onHint();
  void onKey(engine::Event& event);
  void save();

  GameMenuServices _s;
  shell::SingletonContainer* _container;
  GameMenuView* _view = nullptr;
};

}  // namespace spider::table
