// SPDX-License-Identifier: MIT
// The play screen's controller, a phase machine: turns taps and drags into turns of the
// game, lets completed runs fly to the foundations one animation period later, keeps the
// selection and the header, starts and stops the clock, and ends the game. The views
// follow the model through TableViewSync.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cards/CardGeometry.h"
#include "engine/Juggler.h"
#include "shell/BaseMediator.h"
#include "table/GameClock.h"
#include "table/TableBannerPlacement.h"
#include "table/TableKeyboard.h"
#include "table/TableViewSync.h"

namespace spider::engine {
class Engine;
class Event;
}  // namespace spider::engine
namespace spider::game {
class Card;
class GameState;
struct TurnResult;
}  // namespace spider::game
namespace spider::persistence {
class SaveGameManager;
class StatisticsManager;
class UserPreferences;
}  // namespace spider::persistence
namespace spider::cards {
class CardView;
}
namespace spider::shell {
class SingletonContainer;
}

namespace spider::table {

class DragCardController;
class GameTableView;
class SoundEffectsController;
class WonGameRecord;

// What the play screen needs from around it. Hooks left empty do nothing.
struct GameTableServices {
  GameTableServices(engine::Engine& e, game::GameState& g, persistence::SaveGameManager& save,
                    persistence::StatisticsManager& stats, persistence::UserPreferences& prefs,
                    SoundEffectsController& snd, DragCardController& d, WonGameRecord& won)
      : engine(e),
        gameState(g),
        saveGame(save),
        statistics(stats),
        preferences(prefs),
        sound(snd),
        drag(d),
        wonGame(won) {}
  engine::Engine& engine;
  game::GameState& gameState;
  persistence::SaveGameManager& saveGame;
  persistence::StatisticsManager& statistics;
  persistence::UserPreferences& preferences;
  SoundEffectsController& sound;
  DragCardController& drag;
  // Counts a win at its winning move and clears it when its end screen shows.
  WonGameRecord& wonGame;
  // The banner's corner of the table.
  BannerServices banner;
  // Localised text by key ("points", "moves").
  std::function<std::string(const std::string& key)> text;
  // Every finished touch counts as an ad event.
  std::function<void()> showAdEvent;
  // Shows the end-of-game screens.
  std::function<void()> showEndOfGame;
  // The keyboard: whether something covers the table (a popup, a menu, the open bar), and
  // the new-game question.
  std::function<bool()> tableCovered;
  std::function<void()> askForNewGame;
};

class GameTableMediator : public shell::BaseMediator {
 public:
  static constexpr double INPUT_PAUSE_AFTER_DROP = 0.5;

  // What the controller is doing; one at a time.
  enum class Phase {
    Hidden,       // no table shown
    Idle,         // waiting for the player
    Dragging,     // a run follows the finger
    AfterDrop,    // touches ignored for a moment after a drop
    PendingRun,   // a completed run waits to fly to its foundation; no touches
    EndingGame,   // the last run is home; the end-of-game screens follow
  };

  // Registers for views of class GameTableView with the container (when given) and for
  // the bus events of the game.
  GameTableMediator(GameTableServices services, shell::SingletonContainer* container);
  ~GameTableMediator() override;

  void onViewAdded(GameTableView& view);
  void onViewRemoved(GameTableView& view);

  // Pause and resume the clock and the music.
  void pauseGame();
  void resumeGame();
  bool isPaused() const { return _paused; }

  // The bus events.
  void undo();
  void redo();
  void changeTableBackground();
  void changeSpeed();
  void changeDeckBackground();

  // Saves the game as it is now, the clock's time included.
  void saveNow();

  // Queries for tests and the automation commands.
  GameTableView* view() const { return _view; }
  Phase phase() const { return _phase; }
  game::Card* targetCard() const { return _targetCard; }
  const std::vector<cards::CardView*>& highlighted() const { return _highlighted; }
  bool isClockRunning() const { return _clock.isRunning(); }
  // Whether every view lies in the group of its card's pile, in the model's order (the
  // pending runs counted in their columns).
  bool viewsMatchModel() const { return _view && _sync.matches(*_view, _pending); }
  const TableKeyboard& keyboard() const { return _keyboard; }

 private:
  // Callbacks of the view.
  void onTouchStock();
  void onTouchColumn(std::uint32_t column);
  void onTouchCard(cards::CardView* cardView);
  void onTouch(engine::Event& event);
  void onKey(engine::Event& event);
  void onDeactivate();
  void onResize();

  bool moveSelectedCardToColumn(std::uint32_t targetColumn);
  // Whether a card of the last deal is still on its way to its column.
  bool dealStillFlying() const;
  // Completed runs of a turn wait on their columns for one animation period.
  void holdCompletedRuns(const game::TurnResult& turn);
  void sendPendingRunsHome();
  // After every turn: a finished table is counted at once and the clock stops for good.
  void countWinOf(const game::TurnResult& turn);
  void endOfGame();

  void buildTable(bool animated = true);
  void startClock();
  void stopClock();
  void updateHeader();
  void unhighlightAll();
  void highlight(const std::vector<game::Card*>& run);
  void disarm();
  void cancelTimers();
  bool acceptsTouches() const;
  TableKeyboard::Gate keyGate() const;

  void syncViews(bool dealStagger = false);

  GameTableServices _s;
  TableViewSync _sync;
  TableBannerPlacement _banner;
  GameClock _clock;
  TableKeyboard _keyboard;
  shell::SingletonContainer* _container;
  GameTableView* _view = nullptr;
  Phase _phase = Phase::Hidden;
  bool _paused = false;
  game::Card* _targetCard = nullptr;
  std::vector<cards::CardView*> _highlighted;
  std::vector<PendingRun> _pending;
  std::vector<game::Card*> _lastDeal;  // the cards the last deal sent out
  engine::AnimationId _pendingTimer = 0;
  engine::AnimationId _endTimer = 0;
  engine::AnimationId _inputTimer = 0;
  bool _clockStopped = false;  // stopped for good: the last run is home
  std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace spider::table
