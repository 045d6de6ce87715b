// SPDX-License-Identifier: MIT
// The play screen's controller: builds the card views from the game state, turns taps and
// drags into requests to the rules, sends completed runs to the foundations one animation
// period later, runs the clock, the header, undo, saving points and the end of the game.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cards/CardGeometry.h"
#include "engine/Juggler.h"
#include "shell/BaseMediator.h"
#include "table/TableLayout.h"

namespace spider::engine {
class Engine;
class Event;
}  // namespace spider::engine
namespace spider::game {
class Card;
class GameState;
}  // namespace spider::game
namespace spider::persistence {
class SaveGameManager;
class StatisticsManager;
class UserPreferences;
}  // namespace spider::persistence
namespace spider::native {
class AdPlacement;
}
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

// What the play screen needs from around it. Hooks left empty do nothing.
struct GameTableServices {
  GameTableServices(engine::Engine& e, game::GameState& g, persistence::SaveGameManager& save,
                    persistence::StatisticsManager& stats, persistence::UserPreferences& prefs,
                    SoundEffectsController& snd, DragCardController& d)
      : engine(e), gameState(g), saveGame(save), statistics(stats), preferences(prefs), sound(snd), drag(d) {}
  engine::Engine& engine;
  game::GameState& gameState;
  persistence::SaveGameManager& saveGame;
  persistence::StatisticsManager& statistics;
  persistence::UserPreferences& preferences;
  SoundEffectsController& sound;
  DragCardController& drag;
  native::AdPlacement* ads = nullptr;
  // Localised text by key ("points", "moves").
  std::function<std::string(const std::string& key)> text;
  // Analytics screen view.
  std::function<void(const std::string& screen)> reportScreen;
  // The device: tablets ask the ad layer for the banner size, phones compute it from dpi.
  bool isTablet = false;
  double dotsPerInch = 160;
  std::function<LayoutSize()> adSize;
  // Ad placement calls beyond AdPlacement's two.
  std::function<void(engine::DisplayObject* overlay)> defineRemoveViews;
  std::function<void(double h, double v, const std::string& position)> setAdPosition;
  std::function<void()> showAdEvent;
  // Shows the end-of-game screens.
  std::function<void()> showEndOfGame;
};

class GameTableMediator : public shell::BaseMediator {
 public:
  static constexpr double MILLIS_PER_SECOND = 1000;
  static constexpr double CLOCK_TICK = 1;  // seconds per time unit of the game clock
  static constexpr double INPUT_PAUSE_AFTER_DROP = 0.5;
  // Columns of a deal start one after another, this share of the animation period apart.
  static constexpr double DEAL_STAGGER = 0.04;
  static constexpr const char* BANNER_POSITION = "bottomRight";
  static constexpr const char* SCREEN_NAME = "GameTableView";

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
  bool isClockRunning() const { return _clockId != 0; }
  // Whether every view lies in the group of its card's pile, in the model's order (the
  // pending run counted in its column).
  bool viewsMatchModel() const;

 private:
  struct PendingRun {
    std::vector<game::Card*> cards;
    std::size_t foundation = 0;
    std::size_t column = 0;
  };

  // Callbacks of the view.
  void onTouchStock();
  void onTouchColumn(std::uint32_t column);
  void onTouchCard(cards::CardView* cardView);
  void onTouch(engine::Event& event);
  void onKey(engine::Event& event);
  void onDeactivate();
  void onResize();

  bool moveSelectedCardToColumn(std::uint32_t targetColumn);
  void checkCompleteSequenceToFoundation(std::size_t column);
  void sendPendingRunsHome();
  void endOfGame();

  void buildTable(bool animated = true);
  void setupBannerOverlay();
  void startClock();
  void stopClock();
  void updateTime();
  void updateHeader();
  void unhighlightAll();
  void highlight(const std::vector<game::Card*>& run);
  void disarm();
  void cancelTimers();
  bool acceptsTouches() const;

  // Puts every view into the group of its card's pile in the model's order; the pending
  // runs stay on top of their columns. Lays out each group that changed (or shows a face
  // its card no longer has); a deal's columns start one after another.
  void syncViews(bool dealStagger = false);
  std::vector<game::Card*> wantedCards(int kind, std::size_t index) const;

  GameTableServices _s;
  shell::SingletonContainer* _container;
  GameTableView* _view = nullptr;
  Phase _phase = Phase::Hidden;
  bool _paused = false;
  game::Card* _targetCard = nullptr;
  std::vector<cards::CardView*> _highlighted;
  std::vector<PendingRun> _pending;
  engine::AnimationId _pendingTimer = 0;
  engine::AnimationId _endTimer = 0;
  engine::AnimationId _inputTimer = 0;
  engine::AnimationId _clockId = 0;
  bool _clockStopped = false;  // stopped for good: the last run is home
  std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace spider::table
