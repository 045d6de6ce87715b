// SPDX-License-Identifier: MIT
// The play screen's controller: touches to turns, completed runs, selection, header, undo,
// saving points and the end of the game.
#include "table/GameTableMediator.h"

#include <algorithm>

#include "base/Trace.h"
#include "cards/CardGroupView.h"
#include "cards/CardView.h"
#include "engine/Engine.h"
#include "engine/Quad.h"
#include "engine/TextField.h"
#include "engine/Touch.h"
#include "game/GameState.h"
#include "game/Turn.h"
#include "locale/Plural.h"
#include "persistence/SaveGameManager.h"
#include "persistence/StatisticsManager.h"
#include "persistence/UserPreferences.h"
#include "shell/Events.h"
#include "shell/SingletonContainer.h"
#include "table/DragCardController.h"
#include "table/GameTableView.h"
#include "table/SoundEffectsController.h"
#include "table/WonGameRecord.h"

namespace spider::table {

using cards::CardGroupView;
using cards::CardView;
using game::Card;

// Turns touches, keys and bus events into calls of game::play and then lets the views follow the
// game state. The state changes at once; completed runs are noted in _pending, so that syncViews()
// can keep them in their columns until a timer sends them home. _phase decides what is accepted
// meanwhile: touches count only in Idle and Dragging, and nothing is saved in Hidden or
// EndingGame. A win is counted at the winning move, but the end of the game is shown only after
// the last flight. The timers capture this object, so they are cancelled before it or its view
// goes.
GameTableMediator::GameTableMediator(GameTableServices services, shell::SingletonContainer* container)
    : shell::BaseMediator(services.engine.bus(), &services.sound),
      _s(std::move(services)),
      _sync(_s.gameState),
      _banner(_s.banner),
      _clock(_s.engine.juggler(), _s.gameState,
             [this](const std::string& text) {
               // The clock belongs to the mediator, not to a view, so there may be no view to
               // write to.
               if (_view) _view->timeTextView()->setText(text);
               // A few bytes every ten seconds of play, so a kill loses little of the time.
               if (_clock.isRunning() && _s.gameState.time() % 10 == 0) _s.saveGame.saveTime(_s.gameState.time());
             }),
      _keyboard(_s.gameState, _s.engine.bus(), {_s.tableCovered, _s.askForNewGame}),
      _container(container) {
  if (_container) {
    _container->onViewAdded<GameTableView>(this, [this](GameTableView& v) { onViewAdded(v); });
    _container->onViewRemoved<GameTableView>(this, [this](GameTableView& v) { onViewRemoved(v); });
  }
  // These listeners last as long as the mediator, not the view, so their handlers check _view
  // themselves.
  engine::EventBus& bus = _s.engine.bus();
  bus.addEventListener(shell::GameEvent::UNDO_LAST_MOVE, [this](engine::Event&) { undo(); }, this);
  bus.addEventListener(shell::GameEvent::REDO_LAST_MOVE, [this](engine::Event&) { redo(); }, this);
  bus.addEventListener(shell::GameEvent::CHANGE_TABLE_BACKGROUND, [this](engine::Event&) { changeTableBackground(); },
                       this);
  bus.addEventListener(shell::GameEvent::CHANGE_SPEED, [this](engine::Event&) { changeSpeed(); }, this);
  bus.addEventListener(shell::GameEvent::CHANGE_DECK_BACKGROUND, [this](engine::Event&) { changeDeckBackground(); },
                       this);
  _s.engine.app().addEventListener(engine::events::DEACTIVATE, [this](engine::Event&) { onDeactivate(); }, this);
}

GameTableMediator::~GameTableMediator() {
  // The delayed calls hold a pointer to this object and would otherwise fire after it is gone.
  cancelTimers();
  stopClock();
  if (_container) _container->forget(this);
  _s.engine.bus().removeEventListeners(this);
  _s.engine.app().removeEventListeners(this);
}

// --- view lifecycle ---------------------------------------------------------------------

void GameTableMediator::onViewAdded(GameTableView& view) {
  trace("game table view mediator: view added");
  if (_view) onViewRemoved(*_view);
  _view = &view;
  _keyboard.attach(view);
  _highlighted.clear();
  _pending.clear();
  _lastDeal.clear();
  // Left over from a won game, this flag would keep startClock() from running the clock for the
  // new view.
  _clockStopped = false;
  _paused = false;
  _s.sound.startMusic();

  // Comes before buildTable(), which reads the animation duration for the opening deal.
  view.updateAnimationDuration(_s.preferences.speedId);
  view.updateTableBackground(_s.preferences.tableBackgroundId);
  buildTable();

  // These three are plain callbacks on the view, which unmapAll() does not cover; onViewRemoved()
  // empties them by hand.
  view.onTouchStock = [this] { onTouchStock(); };
  view.onTouchColumn = [this](std::uint32_t c) { onTouchColumn(c); };
  view.onTouchCard = [this](CardView* c) { onTouchCard(c); };
  mapListener(&view, engine::events::TOUCH, [this](engine::Event& e) { onTouch(e); }, &view);
  mapListener(&_s.engine.stage(), engine::events::KEY_DOWN, [this](engine::Event& e) { onKey(e); }, &view);
  mapListener(&_s.engine.stage(), engine::events::RESIZE, [this](engine::Event&) { onResize(); }, &view);
  // Once the resize settles the draw scale follows the stage: the cards take its size.
  mapListener(&_s.engine.bus(), shell::LayoutEvent::LAYOUT_CHANGED, [this](engine::Event&) { onResize(); }, &view);

  _phase = Phase::Idle;
  startClock();
  updateHeader();
  view.updateCardsDeck(_s.preferences.deckId);
  disarm();
  view.setShouldShowAdBanner(true);
  // The drag controller works on the card views and columns, so it is set up after buildTable()
  // has made them.
  _s.drag.setupDragSettings(view.cardViews(), view.columns(), [this](std::uint32_t c) { onTouchColumn(c); });
  _banner.reserveCorner(view);

  // A game saved just as it was won still ends properly.
  if (_s.gameState.isGameFinished()) {
    _s.wonGame.count(_s.gameState);
    stopClock();
    _clockStopped = true;
    // In this phase touches are refused and saveNow() does nothing, so the won game stays as it is
    // until the timer ends it.
    _phase = Phase::EndingGame;
    _endTimer = _s.engine.juggler().delayedCall(view.animationDuration(), [this] { endOfGame(); });
  }
}

void GameTableMediator::onViewRemoved(GameTableView& view) {
  if (&view != _view) return;
  trace("game table view mediator: view removed");
  // The clock ran on since the last save (the menu's, say): a resumed game starts there.
  saveNow();
  // Dropped while the view still exists, since the drag settings refer to its cards and columns.
  _s.drag.clearDragSettings();
  unmapAll(&view);
  cancelTimers();
  stopClock();
  _s.sound.stopMusic();
  view.onTouchStock = nullptr;
  view.onTouchColumn = nullptr;
  view.onTouchCard = nullptr;
  _keyboard.detach();
  _view = nullptr;
  _targetCard = nullptr;
  _highlighted.clear();
  _pending.clear();
  _lastDeal.clear();
  // Set last, because saveNow() above returns without saving once the phase is Hidden.
  _phase = Phase::Hidden;
}

void GameTableMediator::buildTable(bool animated) {
  GameTableView& view = *_view;
  const double duration = view.animationDuration();
  // With a duration of 0 the cards are placed without a flight. The old duration is put back at
  // the end, so only this build is affected.
  if (!animated) view.setAnimationDuration(0);
  CardModelViewManager& views = view.cardViews();
  views.init(_s.gameState.deckOfCards());
  // Every view starts on the stock, so the opening deal flies out of it.
  view.addCardsToStock(views.getCardViewsOfModels(_s.gameState.deckOfCards()));
  view.addCardGroupViews();
  view.animateStock(false);
  view.updateRemainingStockDeals(_s.gameState.remaingStockDeals());
  // Runs in _pending are passed along too, which keeps them in their columns when the table is
  // rebuilt during their wait.
  syncViews(true);
  view.animateStock(false);
  view.setAnimationDuration(duration);
  if (animated) _s.sound.playCardMove();
}

void GameTableMediator::onResize() {
  if (!_view) return;
  GameTableView& view = *_view;
  trace("game table view mediator: table laid out again for " +
        std::to_string(static_cast<int>(_s.engine.stage().stageWidth())) + "x" +
        std::to_string(static_cast<int>(_s.engine.stage().stageHeight())));
  // Must come before the rebuild, while the views that the drag refers to are still there.
  _s.drag.clearDragSettings();
  // PendingRun and EndingGame are kept. The end timer is not removed either, so a won game still
  // ends after a resize.
  if (_phase == Phase::Dragging || _phase == Phase::AfterDrop) _phase = Phase::Idle;
  engine::Juggler& j = _s.engine.juggler();
  j.remove(_inputTimer);
  _inputTimer = 0;
  // Noted before the timer is removed. _pending itself stays filled for buildTable(), and the runs
  // are sent home at the end of this method instead of by the timer.
  const bool runsWaiting = !_pending.empty();
  j.remove(_pendingTimer);
  _pendingTimer = 0;
  // Cleared without unselecting, since the highlighted views are about to be replaced by the
  // rebuild.
  _highlighted.clear();
  disarm();
  view.rebuild();
  view.updateAnimationDuration(_s.preferences.speedId);
  view.updateTableBackground(_s.preferences.tableBackgroundId);
  // The pending runs stay in their columns until they are sent home below.
  buildTable(false);
  view.updateCardsDeck(_s.preferences.deckId);
  view.onTouchStock = [this] { onTouchStock(); };
  view.onTouchColumn = [this](std::uint32_t c) { onTouchColumn(c); };
  view.onTouchCard = [this](CardView* c) { onTouchCard(c); };
  // The rebuilt view has new text fields, so the time and the counts have to be written again.
  _clock.showTime();
  updateHeader();
  _s.drag.setupDragSettings(view.cardViews(), view.columns(), [this](std::uint32_t c) { onTouchColumn(c); });
  _banner.reserveCorner(view);
  // For waiting runs this already allows touches, and sendPendingRunsHome() resets the phase to
  // match in the same call.
  view.setTouchable(_phase != Phase::EndingGame);
  if (runsWaiting) sendPendingRunsHome();
}

// --- clock and header -------------------------------------------------------------------

void GameTableMediator::startClock() {
  // A finished game, a pause and a missing view each keep the clock still, so callers need not
  // check for them.
  if (_clockStopped || _paused || !_view) return;
  _clock.start();
}

void GameTableMediator::stopClock() { _clock.stop(); }

void GameTableMediator::updateHeader() {
  if (!_view) return;
  // "1 move", "2 moves": the bundles' words for one and for the other counts.
  auto counted = [this](const char* key, std::int64_t n) {
    const std::string wordKey = locale::countedKey(key, _view->context().language(), n);
    // Without a lookup function the key itself is printed after the number.
    return std::to_string(n) + " " + (_s.text ? _s.text(wordKey) : wordKey);
  };
  _view->pointsTextView()->setText(counted("points", _s.gameState.score()));
  _view->movesTextView()->setText(counted("moves", _s.gameState.moves()));
}

void GameTableMediator::pauseGame() {
  // Repeated pauses count as one, so a single resumeGame() ends them.
  if (_paused) return;
  stopClock();
  _paused = true;
  _s.sound.stopMusic();
}

void GameTableMediator::resumeGame() {
  if (!_paused) return;
  _paused = false;
  startClock();
  _s.sound.startMusic();
}

void GameTableMediator::saveNow() {
  // A win whose last run still waits is in PendingRun and does get saved; onViewAdded() then
  // finishes such a game when it is opened again.
  if (_phase == Phase::Hidden || _phase == Phase::EndingGame) return;
  _s.saveGame.saveGameState(_s.gameState);
}

void GameTableMediator::onDeactivate() {
  if (!_view) return;
  // A drag cannot finish while the app is away; its cards go home first.
  _s.drag.abortDrag();
  // Otherwise the phase would stay at Dragging with no drag left, and keys and redo would be
  // refused.
  if (_phase == Phase::Dragging) _phase = Phase::Idle;
  saveNow();
}

// --- touches ----------------------------------------------------------------------------

bool GameTableMediator::acceptsTouches() const {
  // Dragging has to be accepted too, because the moves and the release of the drag come through
  // the same handler.
  return _view && (_phase == Phase::Idle || _phase == Phase::Dragging);
}

void GameTableMediator::onTouch(engine::Event& event) {
  auto& touchEvent = static_cast<engine::TouchEvent&>(event);
  const engine::Touch& touch = touchEvent.touch();
  if (!acceptsTouches()) {
    // A touch that began before the pause may still be held; forget its points.
    if (touch.phase == engine::TouchPhase::Ended && _s.showAdEvent) _s.showAdEvent();
    return;
  }
  const cards::Point p{touch.globalX, touch.globalY};
  switch (touch.phase) {
    case engine::TouchPhase::Began:
      _keyboard.hide();
      _s.drag.registerPoint(p, DragCardController::TOUCH_POINT_TYPE_BEGAN);
      break;
    case engine::TouchPhase::Moved: {
      // Remembered before the calls below, which may start the hold. The column is then lifted
      // only on the move where holding begins, not on each later one.
      const bool held = _s.drag.isHolding();
      _s.drag.registerPoint(p, DragCardController::TOUCH_POINT_TYPE_MOVED);
      if (_s.drag.checkIfIsDragMovement()) {
        unhighlightAll();
        // The dragged card becomes the armed one, so a drop can use the same move code as a tap on
        // a column.
        _targetCard = _s.drag.startDrag();
        if (_s.drag.isDragModeOn()) _phase = Phase::Dragging;
      }
      // The run under the finger follows it from the first pixel, above the other piles.
      _s.drag.tweenTo(p);
      // A negative index means that no column is held; it must be ruled out before the cast to an
      // unsigned type.
      const int column = _s.drag.getCardViewIndex();
      if (!held && _s.drag.isHolding() && column >= 0)
        _view->liftToTop(_view->columns()[static_cast<std::size_t>(column)]);
      break;
    }
    case engine::TouchPhase::Ended:
      if (_s.showAdEvent) _s.showAdEvent();
      if (_s.drag.isDragModeOn()) {
        // Set before handle(), which can call back into moveSelectedCardToColumn(). If that
        // completes a run, the phase becomes PendingRun; setting AfterDrop afterwards would
        // overwrite it. The check below then starts the short pause only if the phase is
        // unchanged.
        _phase = Phase::AfterDrop;
        _s.drag.handle(p);
        // A refused drop leaves its run armed: the highlight says so.
        if (_targetCard && _highlighted.empty())
          highlight(_s.gameState.getAllSelectableCardsBasedOnSingleCard(_targetCard));
        if (_phase == Phase::AfterDrop) {
          // A timer left from an earlier drop would end this pause too soon.
          _s.engine.juggler().remove(_inputTimer);
          _inputTimer = _s.engine.juggler().delayedCall(INPUT_PAUSE_AFTER_DROP, [this] {
            _inputTimer = 0;
            // The phase may have moved on during the pause, for example through an undo or a
            // completed run, and must then be left alone.
            if (_phase == Phase::AfterDrop) _phase = Phase::Idle;
          });
        }
      } else {
        _s.drag.handle(p);  // forgets the points of a touch that never became a drag
        _view->handleTouch(p);
      }
      break;
  }
}

TableKeyboard::Gate GameTableMediator::keyGate() const {
  TableKeyboard::Gate gate;
  gate.taps = _view && _view->touchable() && _phase == Phase::Idle;
  // Undo is let through in two more phases than taps, since undo() itself cancels a waiting run
  // and the pause after a drop.
  gate.undo = gate.taps || _phase == Phase::PendingRun || _phase == Phase::AfterDrop;
  return gate;
}

void GameTableMediator::onKey(engine::Event& event) {
  const engine::KeyPress& press = static_cast<engine::KeyboardEvent&>(event).press();
  if (press.key != engine::Key::Back) {
    _keyboard.onKey(press, keyGate());
    return;
  }
  // The back key mid-drag (or mid-press) sends the run home; the in-game menu answers the
  // key itself.
  _s.drag.abortDrag();
  if (_phase == Phase::Dragging) _phase = Phase::Idle;
}

void GameTableMediator::onTouchCard(CardView* cardView) {
  if (!_view || cardView == nullptr) return;
  Card* card = _view->cardViews().modelOfView(cardView);
  if (card == nullptr) return;
  // With a card armed, tapping another one first tries to move the armed run to the tapped card's
  // column. If that is refused, the tapped card is handled as a new selection below.
  if (_targetCard && card != _targetCard) {
    const game::Column* armed = _s.gameState.getColumnOfCard(_targetCard);
    const game::Column* tapped = _s.gameState.getColumnOfCard(card);
    if (armed && armed->isOrderedBelowCard(_targetCard) && tapped &&
        moveSelectedCardToColumn(tapped->position()))
      return;
  }
  // A second tap on the armed card takes the selection back.
  if (card == _targetCard) {
    unhighlightAll();
    disarm();
    return;
  }
  const std::vector<Card*> run = _s.gameState.getAllSelectableCardsBasedOnSingleCard(card);
  // Returns before the old highlight is removed, so tapping a card that cannot be selected keeps
  // the current selection.
  if (run.empty()) return;
  unhighlightAll();
  _targetCard = card;
  highlight(run);
}

void GameTableMediator::onTouchColumn(std::uint32_t column) {
  if (_targetCard) moveSelectedCardToColumn(column);
}

bool GameTableMediator::moveSelectedCardToColumn(std::uint32_t targetColumn) {
  if (!_view || !_targetCard) return false;
  const game::Column* origin = _s.gameState.getColumnOfCard(_targetCard);
  game::TurnResult turn;
  // Without an origin column the turn stays empty and is treated below like a refused move.
  if (origin) {
    const auto row = static_cast<std::uint32_t>(origin->indexOf(_targetCard));
    turn = game::play(_s.gameState, game::Move::run(origin->position(), row, targetColumn));
  }
  if (!turn) {
    // The dragged cards go back, but _targetCard stays set, so the run can still be sent elsewhere
    // by a tap.
    if (_s.drag.isDragModeOn()) _s.drag.cancelDrag();
    return false;
  }
  unhighlightAll();
  disarm();
  // Only the deal's own flight holds the stock back, not these cards' next move.
  _lastDeal.clear();
  // Has to run before syncViews(), which gets _pending. The other way round, a completed run would
  // leave for its foundation at once, without being seen whole in its column.
  holdCompletedRuns(turn);
  countWinOf(turn);
  syncViews();
  updateHeader();
  _s.sound.playCardMove();
  return true;
}

bool GameTableMediator::dealStillFlying() const {
  // Only the cards of the last deal are looked at, so other moving cards do not hold the stock
  // back. An empty list gives false.
  for (CardView* v : _view->cardViews().getCardViewsOfModels(_lastDeal))
    if (v && v->isAnimating()) return true;
  return false;
}

void GameTableMediator::onTouchStock() {
  if (!_view || _s.gameState.stockCards().empty()) return;
  // A second tap of an impatient finger would deal the next ten over the flying ones.
  if (dealStillFlying()) return trace("game table view mediator: stock tapped while a deal flies; ignored");
  unhighlightAll();
  disarm();
  const game::TurnResult turn = game::play(_s.gameState, game::Move::deal());
  if (!turn) return;
  // Remembered so that dealStillFlying() can refuse the next tap until these cards have landed.
  _lastDeal = turn.moved;
  holdCompletedRuns(turn);
  countWinOf(turn);
  syncViews(true);
  _view->updateRemainingStockDeals(_s.gameState.remaingStockDeals());
  updateHeader();
  _s.sound.playCardMove();
}

// --- completed runs and the end ---------------------------------------------------------

void GameTableMediator::holdCompletedRuns(const game::TurnResult& turn) {
  if (turn.completedRuns.empty()) return;
  for (const game::TakenRun& run : turn.completedRuns) _pending.push_back({run.cards, run.foundation, run.column});
  _phase = Phase::PendingRun;
  _view->setTouchable(false);
  // The new phase refuses touches, so a drag still in progress would never get its release.
  if (_s.drag.isDragModeOn()) _s.drag.abortDrag();
  // Runs completed while others wait join the timer that is already running, and all go home
  // together.
  if (_pendingTimer == 0)
    _pendingTimer = _s.engine.juggler().delayedCall(_view->animationDuration(), [this] { sendPendingRunsHome(); });
}

void GameTableMediator::sendPendingRunsHome() {
  _pendingTimer = 0;
  if (!_view) return;
  _view->setTouchable(true);
  // This is what releases the runs: the next syncViews() no longer holds them and moves them to
  // where the game state has them.
  _pending.clear();
  _phase = Phase::Idle;
  syncViews();
  _s.sound.playCardToFoundation();
  if (_s.gameState.isGameFinished()) {
    stopClock();
    _clockStopped = true;
    _phase = Phase::EndingGame;
    // Touches were allowed again a few lines above; after a win they go off for good, while the
    // last run flies for one animation duration.
    _view->setTouchable(false);
    _endTimer = _s.engine.juggler().delayedCall(_view->animationDuration(), [this] { endOfGame(); });
  }
}

void GameTableMediator::countWinOf(const game::TurnResult& turn) {
  if (!turn || !_s.gameState.isGameFinished()) return;
  // Counted now, not when the screens change: the program may end in between.
  stopClock();
  _clockStopped = true;
  _s.wonGame.count(_s.gameState);
}

void GameTableMediator::endOfGame() {
  _endTimer = 0;
  trace("game table view mediator: game won");
  // The win was already handed to count(), by countWinOf() or, for a reopened game, by
  // onViewAdded().
  _s.wonGame.show(_s.gameState);
  stopClock();
  if (_s.showEndOfGame) _s.showEndOfGame();
}

// --- undo and preferences ---------------------------------------------------------------

void GameTableMediator::undo() {
  if (!_view || !game::canUndo(_s.gameState)) return;
  // The win is counted at the winning move; taking it back would let it count twice.
  if (_s.gameState.isGameFinished()) return trace("game table view mediator: undo after the win ignored");
  if (_s.drag.isDragModeOn()) _s.drag.abortDrag();
  // A run waiting to fly home is part of the step being taken back.
  cancelTimers();
  _pending.clear();
  // A waiting run had switched touches off, and the timer that would switch them on again has just
  // been cancelled.
  _view->setTouchable(true);
  _phase = Phase::Idle;
  unhighlightAll();
  disarm();
  const game::TurnResult turn = game::play(_s.gameState, game::Move::undo());
  // After an undo the stock can be tapped at once, even if cards of the deal are still moving.
  _lastDeal.clear();
  // Runs even if the undo gave no turn, because clearing _pending may have left cards to be moved.
  syncViews();
  _view->updateRemainingStockDeals(_s.gameState.remaingStockDeals());
  updateHeader();
  if (turn) _s.sound.playCardMove();
}

void GameTableMediator::redo() {
  // Played like a move: only while the table waits for the player.
  if (!_view || _phase != Phase::Idle || !game::canRedo(_s.gameState)) return;
  unhighlightAll();
  disarm();
  const game::TurnResult turn = game::play(_s.gameState, game::Move::redo());
  if (!turn) return;
  // Only a redone deal holds the stock back; for another move the list is emptied.
  _lastDeal = turn.kind == game::MoveKind::Deal ? turn.moved : std::vector<Card*>{};
  holdCompletedRuns(turn);
  countWinOf(turn);
  // A redone deal flies out staggered like a fresh one, other moves do not.
  syncViews(turn.kind == game::MoveKind::Deal);
  _view->updateRemainingStockDeals(_s.gameState.remaingStockDeals());
  updateHeader();
  _s.sound.playCardMove();
}

void GameTableMediator::changeTableBackground() {
  if (_view) _view->updateTableBackground(_s.preferences.tableBackgroundId);
}

void GameTableMediator::changeSpeed() {
  if (_view) _view->updateAnimationDuration(_s.preferences.speedId);
}

void GameTableMediator::changeDeckBackground() {
  if (_view) _view->updateCardsDeck(_s.preferences.deckId);
}

// --- selection --------------------------------------------------------------------------

void GameTableMediator::unhighlightAll() {
  for (CardView* v : _highlighted)
    if (_view) _view->unselectCard(v);
  _highlighted.clear();
}

void GameTableMediator::highlight(const std::vector<Card*>& run) {
  for (CardView* v : _view->cardViews().getCardViewsOfModels(run)) {
    // The lookup can yield null for a card, and such entries are skipped so that _highlighted
    // holds only real views.
    if (!v) continue;
    _view->selectCard(v);
    _highlighted.push_back(v);
  }
}

void GameTableMediator::disarm() { _targetCard = nullptr; }

void GameTableMediator::cancelTimers() {
  engine::Juggler& j = _s.engine.juggler();
  j.remove(_pendingTimer);
  j.remove(_endTimer);
  j.remove(_inputTimer);
  // Zero stands for no timer. holdCompletedRuns() starts one only when _pendingTimer is 0, so a
  // stale id would leave later runs waiting with touches off.
  _pendingTimer = _endTimer = _inputTimer = 0;
}

void GameTableMediator::syncViews(bool dealStagger) {
  _sync.sync(*_view, _pending, dealStagger);
  // Follows the sync, so that the keyboard's part is updated for the new layout of the cards.
  _keyboard.follow();
}

}  // namespace spider::table
