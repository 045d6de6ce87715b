// SPDX-License-Identifier: MIT
// The play screen's controller: touches to rule requests, views following the model,
// completed runs, clock, header, undo, saving points and the end of the game.
#include "table/GameTableMediator.h"

#include <algorithm>

#include "base/Trace.h"
#include "cards/CardGroupView.h"
#include "cards/CardView.h"
#include "engine/Engine.h"
#include "engine/Quad.h"
#include "engine/TextField.h"
#include "engine/Touch.h"
#include "game/CompleteSequenceToFoundationRule.h"
#include "game/DrawCardsRule.h"
#include "game/GameState.h"
#include "game/MoveCardsRule.h"
#include "game/ScoreManager.h"
#include "game/UndoRule.h"
#include "native/AdPlacement.h"
#include "persistence/SaveGameManager.h"
#include "persistence/StatisticsManager.h"
#include "persistence/UserPreferences.h"
#include "shell/Events.h"
#include "shell/SingletonContainer.h"
#include "table/DragCardController.h"
#include "table/GameTableView.h"
#include "table/SoundEffectsController.h"

namespace spider::table {

using cards::CardGroupView;
using cards::CardView;
using game::Card;

namespace {
enum PileKind { STOCK = 0, COLUMN = 1, FOUNDATION = 2 };

// The face a view shows or is turning to.
bool aimsFaceUp(const CardView& view) {
  if (view.isAnimating() && view.targetFacing() != cards::CARD_FACE_SAME)
    return view.targetFacing() == cards::CARD_FACE_UP;
  return view.isFrontShown();
}

std::string clockText(std::uint32_t seconds) {
  const std::uint32_t h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
  auto two = [](std::uint32_t v) { return (v < 10 ? "0" : "") + std::to_string(v); };
  return h > 0 ? std::to_string(h) + ":" + two(m) + ":" + two(s) : std::to_string(m) + ":" + two(s);
}
}  // namespace

GameTableMediator::GameTableMediator(GameTableServices services, shell::SingletonContainer* container)
    : shell::BaseMediator(services.engine.bus(), &services.sound), _s(std::move(services)), _container(container) {
  if (_container) {
    _container->onViewAdded<GameTableView>(this, [this](GameTableView& v) { onViewAdded(v); });
    _container->onViewRemoved<GameTableView>(this, [this](GameTableView& v) { onViewRemoved(v); });
  }
  engine::EventBus& bus = _s.engine.bus();
  bus.addEventListener(shell::GameEvent::UNDO_LAST_MOVE, [this](engine::Event&) { undo(); }, this);
  bus.addEventListener(shell::GameEvent::CHANGE_TABLE_BACKGROUND, [this](engine::Event&) { changeTableBackground(); },
                       this);
  bus.addEventListener(shell::GameEvent::CHANGE_SPEED, [this](engine::Event&) { changeSpeed(); }, this);
  bus.addEventListener(shell::GameEvent::CHANGE_DECK_BACKGROUND, [this](engine::Event&) { changeDeckBackground(); },
                       this);
  _s.engine.app().addEventListener(engine::events::DEACTIVATE, [this](engine::Event&) { onDeactivate(); }, this);
}

GameTableMediator::~GameTableMediator() {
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
  if (_s.reportScreen) _s.reportScreen(SCREEN_NAME);
  _view = &view;
  _highlighted.clear();
  _pending.clear();
  _clockStopped = false;
  _paused = false;
  _s.sound.startMusic();

  view.updateAnimationDuration(_s.preferences.speedId);
  view.updateTableBackground(_s.preferences.tableBackgroundId);
  buildTable();

  view.onTouchStock = [this] { onTouchStock(); };
  view.onTouchColumn = [this](std::uint32_t c) { onTouchColumn(c); };
  view.onTouchCard = [this](CardView* c) { onTouchCard(c); };
  mapListener(&view, engine::events::TOUCH, [this](engine::Event& e) { onTouch(e); }, &view);
  mapListener(&_s.engine.stage(), engine::events::KEY_DOWN, [this](engine::Event& e) { onKey(e); }, &view);
  mapListener(&_s.engine.stage(), engine::events::RESIZE, [this](engine::Event&) { onResize(); }, &view);

  _phase = Phase::Idle;
  startClock();
  updateHeader();
  view.updateCardsDeck(_s.preferences.deckId);
  disarm();
  view.setShouldShowAdBanner(true);
  _s.drag.setupDragSettings(view.cardViews(), view.columns(), [this](std::uint32_t c) { onTouchColumn(c); });
  setupBannerOverlay();

  // A game saved just as it was won still ends properly.
  if (_s.gameState.isGameFinished()) {
    stopClock();
    _clockStopped = true;
    _phase = Phase::EndingGame;
    _endTimer = _s.engine.juggler().delayedCall(view.animationDuration(), [this] { endOfGame(); });
  }
}

void GameTableMediator::onViewRemoved(GameTableView& view) {
  if (&view != _view) return;
  trace("game table view mediator: view removed");
  _s.drag.clearDragSettings();
  unmapAll(&view);
  cancelTimers();
  stopClock();
  _s.sound.stopMusic();
  view.onTouchStock = nullptr;
  view.onTouchColumn = nullptr;
  view.onTouchCard = nullptr;
  _view = nullptr;
  _targetCard = nullptr;
  _highlighted.clear();
  _pending.clear();
  _phase = Phase::Hidden;
}

void GameTableMediator::buildTable(bool animated) {
  GameTableView& view = *_view;
  const double duration = view.animationDuration();
  if (!animated) view.setAnimationDuration(0);
  CardModelViewManager& views = view.cardViews();
  views.init(_s.gameState.deckOfCards());
  // Every view starts on the stock, so the opening deal flies out of it.
  view.addCardsToStock(views.getCardViewsOfModels(_s.gameState.deckOfCards()));
  view.addCardGroupViews();
  view.animateStock(false);
  view.updateRemainingStockDeals(_s.gameState.remaingStockDeals());
  syncViews(true);
  view.animateStock(false);
  view.setAnimationDuration(duration);
  if (animated) _s.sound.playCardMove();
}

void GameTableMediator::setupBannerOverlay() {
  GameTableView& view = *_view;
  LayoutSize size = TableLayout::phoneBannerSize(_s.dotsPerInch);
  if (_s.isTablet && _s.adSize) size = _s.adSize();
  view.createBannerOverlay(size);
  if (_s.ads) _s.ads->setRemoveViewsVisibility(true);
  if (_s.defineRemoveViews) _s.defineRemoveViews(view.overlay());
  // Tablets always make room; a phone too when its stock would lie under the banner.
  if (_s.isTablet || view.stockOverlapsOverlay()) view.adjustOverlayPosition();
  if (_s.setAdPosition) _s.setAdPosition(0, 0, BANNER_POSITION);
}

void GameTableMediator::onResize() {
  if (!_view) return;
  GameTableView& view = *_view;
  trace("game table view mediator: table laid out again for " +
        std::to_string(static_cast<int>(_s.engine.stage().stageWidth())) + "x" +
        std::to_string(static_cast<int>(_s.engine.stage().stageHeight())));
  _s.drag.clearDragSettings();
  if (_phase == Phase::Dragging || _phase == Phase::AfterDrop) _phase = Phase::Idle;
  engine::Juggler& j = _s.engine.juggler();
  j.remove(_inputTimer);
  _inputTimer = 0;
  const bool runsWaiting = !_pending.empty();
  j.remove(_pendingTimer);
  _pendingTimer = 0;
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
  updateTime();
  updateHeader();
  _s.drag.setupDragSettings(view.cardViews(), view.columns(), [this](std::uint32_t c) { onTouchColumn(c); });
  setupBannerOverlay();
  view.setTouchable(_phase != Phase::EndingGame);
  if (runsWaiting) sendPendingRunsHome();
}

// --- clock and header -------------------------------------------------------------------

void GameTableMediator::startClock() {
  if (_clockId != 0 || _clockStopped || _paused || !_view) return;
  updateTime();
  _clockId = _s.engine.juggler().repeatCall(CLOCK_TICK, [this] {
    _s.gameState.setTime(_s.gameState.time() + 1);
    updateTime();
  });
}

void GameTableMediator::stopClock() {
  _s.engine.juggler().remove(_clockId);
  _clockId = 0;
}

void GameTableMediator::updateTime() {
  if (_view) _view->timeTextView()->setText(clockText(_s.gameState.time()));
}

void GameTableMediator::updateHeader() {
  if (!_view) return;
  auto word = [this](const char* key) { return _s.text ? _s.text(key) : std::string(key); };
  _view->pointsTextView()->setText(std::to_string(_s.gameState.score()) + " " + word("points"));
  _view->movesTextView()->setText(std::to_string(_s.gameState.moves()) + " " + word("moves"));
}

void GameTableMediator::pauseGame() {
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
  if (_phase == Phase::Hidden || _phase == Phase::EndingGame) return;
  _s.saveGame.saveGameState(_s.gameState);
}

void GameTableMediator::onDeactivate() {
  if (!_view) return;
  // A drag cannot finish while the app is away; its cards go home first.
  if (_s.drag.isDragModeOn()) _s.drag.abortDrag();
  if (_phase == Phase::Dragging) _phase = Phase::Idle;
  saveNow();
}

// --- touches ----------------------------------------------------------------------------

bool GameTableMediator::acceptsTouches() const {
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
      _s.drag.registerPoint(p, DragCardController::TOUCH_POINT_TYPE_BEGAN);
      break;
    case engine::TouchPhase::Moved:
      _s.drag.registerPoint(p, DragCardController::TOUCH_POINT_TYPE_MOVED);
      if (_s.drag.checkIfIsDragMovement()) {
        unhighlightAll();
        _targetCard = _s.drag.startDrag();
        if (_s.drag.isDragModeOn()) {
          _phase = Phase::Dragging;
          const int column = _s.drag.getCardViewIndex();
          if (column >= 0) _view->liftToTop(_view->columns()[static_cast<std::size_t>(column)]);
        }
      }
      if (_s.drag.isDragModeOn()) _s.drag.tweenTo(p);
      break;
    case engine::TouchPhase::Ended:
      if (_s.showAdEvent) _s.showAdEvent();
      if (_s.drag.isDragModeOn()) {
        _phase = Phase::AfterDrop;
        _s.drag.handle(p);
        if (_phase == Phase::AfterDrop) {
          _s.engine.juggler().remove(_inputTimer);
          _inputTimer = _s.engine.juggler().delayedCall(INPUT_PAUSE_AFTER_DROP, [this] {
            _inputTimer = 0;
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

void GameTableMediator::onKey(engine::Event& event) {
  // The back key mid-drag sends the run home; the in-game menu answers the key itself.
  if (static_cast<engine::KeyboardEvent&>(event).key() != engine::Key::Back) return;
  if (_s.drag.isDragModeOn()) {
    _s.drag.abortDrag();
    if (_phase == Phase::Dragging) _phase = Phase::Idle;
  }
}

void GameTableMediator::onTouchCard(CardView* cardView) {
  if (!_view || cardView == nullptr) return;
  Card* card = _view->cardViews().modelOfView(cardView);
  if (card == nullptr) return;
  if (_targetCard && card != _targetCard) {
    const game::Column* armed = _s.gameState.getColumnOfCard(_targetCard);
    const game::Column* tapped = _s.gameState.getColumnOfCard(card);
    if (armed && armed->isOrderedBelowCard(_targetCard) && tapped &&
        moveSelectedCardToColumn(tapped->position()))
      return;
  }
  if (card == _targetCard) {
    unhighlightAll();
    disarm();
    return;
  }
  const std::vector<Card*> run = _s.gameState.getAllSelectableCardsBasedOnSingleCard(card);
  if (run.empty()) return;
  unhighlightAll();
  _targetCard = card;
  highlight(run);
}

void GameTableMediator::onTouchColumn(std::uint32_t column) {
  if (_targetCard) moveSelectedCardToColumn(column);
}

bool GameTableMediator::moveSelectedCardToColumn(std::uint32_t targetColumn) {
  if (!_view || !_targetCard || targetColumn >= _s.gameState.columns().size()) return false;
  game::Column* origin = _s.gameState.getColumnOfCard(_targetCard);
  game::Column* target = _s.gameState.columns()[targetColumn];
  std::vector<Card*> moved;
  if (origin) moved = game::MoveCardsRule::execute(_s.gameState, _targetCard, origin, target);
  if (moved.empty()) {
    if (_s.drag.isDragModeOn()) _s.drag.cancelDrag();
    return false;
  }
  unhighlightAll();
  disarm();
  checkCompleteSequenceToFoundation(targetColumn);
  syncViews();
  updateHeader();
  _s.sound.playCardMove();
  return true;
}

void GameTableMediator::onTouchStock() {
  if (!_view || _s.gameState.stockCards().empty()) return;
  unhighlightAll();
  disarm();
  if (!game::DrawCardsRule::execute(_s.gameState)) return;
  for (std::size_t c = _s.gameState.columns().size(); c-- > 0;) checkCompleteSequenceToFoundation(c);
  syncViews(true);
  _view->updateRemainingStockDeals(_s.gameState.remaingStockDeals());
  updateHeader();
  _s.sound.playCardMove();
}

// --- completed runs and the end ---------------------------------------------------------

void GameTableMediator::checkCompleteSequenceToFoundation(std::size_t column) {
  game::Column* c = _s.gameState.columns()[column];
  std::vector<Card*> run = game::CompleteSequenceToFoundationRule::execute(_s.gameState, c);
  if (run.empty()) return;
  PendingRun pending;
  pending.cards = run;
  pending.column = column;
  for (std::size_t f = 0; f < _s.gameState.foundations().size(); ++f)
    if (_s.gameState.foundations()[f]->indexOf(run.front()) >= 0) pending.foundation = f;
  _pending.push_back(std::move(pending));
  _phase = Phase::PendingRun;
  _view->setTouchable(false);
  if (_s.drag.isDragModeOn()) _s.drag.abortDrag();
  if (_pendingTimer == 0)
    _pendingTimer = _s.engine.juggler().delayedCall(_view->animationDuration(),
                                                    [this] { sendPendingRunsHome(); });
}

void GameTableMediator::sendPendingRunsHome() {
  _pendingTimer = 0;
  if (!_view) return;
  _view->setTouchable(true);
  _pending.clear();
  _phase = Phase::Idle;
  syncViews();
  _s.sound.playCardToFoundation();
  if (_s.gameState.isGameFinished()) {
    stopClock();
    _clockStopped = true;
    _phase = Phase::EndingGame;
    _view->setTouchable(false);
    _endTimer = _s.engine.juggler().delayedCall(_view->animationDuration(), [this] { endOfGame(); });
  }
}

void GameTableMediator::endOfGame() {
  _endTimer = 0;
  trace("game table view mediator: game won");
  _s.saveGame.clearSavedGameState();
  game::ScoreManager::processEndOfGame(_s.gameState);
  _s.statistics.processEndOfGame(_s.gameState);
  stopClock();
  if (_s.showEndOfGame) _s.showEndOfGame();
}

// --- undo and preferences ---------------------------------------------------------------

void GameTableMediator::undo() {
  if (!_view || _s.gameState.undoHistory().empty()) return;
  if (_s.drag.isDragModeOn()) _s.drag.abortDrag();
  // A run waiting to fly home is part of the step being taken back.
  cancelTimers();
  _pending.clear();
  _view->setTouchable(true);
  _phase = Phase::Idle;
  unhighlightAll();
  disarm();
  const game::UndoResult result = game::UndoRule::undoLastMove(_s.gameState);
  if (_clockStopped && !_s.gameState.isGameFinished()) {
    _clockStopped = false;
    startClock();
  }
  syncViews();
  _view->updateRemainingStockDeals(_s.gameState.remaingStockDeals());
  updateHeader();
  if (result.undone) _s.sound.playCardMove();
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
  _pendingTimer = _endTimer = _inputTimer = 0;
}

// --- views follow the model -------------------------------------------------------------

std::vector<Card*> GameTableMediator::wantedCards(int kind, std::size_t index) const {
  const game::GameState& gs = _s.gameState;
  std::vector<Card*> want;
  if (kind == STOCK) return gs.stockCards();
  if (kind == COLUMN) {
    want = gs.columns()[index]->cards();
    for (const PendingRun& p : _pending)
      if (p.column == index) want.insert(want.end(), p.cards.begin(), p.cards.end());
    return want;
  }
  want = gs.foundations()[index]->cards();
  for (const PendingRun& p : _pending)
    for (Card* c : p.cards) want.erase(std::remove(want.begin(), want.end(), c), want.end());
  return want;
}

bool GameTableMediator::viewsMatchModel() const {
  if (!_view) return false;
  CardModelViewManager& views = _view->cardViews();
  auto matches = [&](const CardGroupView* group, const std::vector<Card*>& want) {
    if (group->cardCount() != want.size()) return false;
    for (std::size_t i = 0; i < want.size(); ++i)
      if (group->getCard(i) != views.viewOfModel(want[i]) || group->getCard(i) == nullptr) return false;
    return true;
  };
  if (!matches(_view->stock(), wantedCards(STOCK, 0))) return false;
  for (std::size_t i = 0; i < _view->columns().size(); ++i)
    if (!matches(_view->columns()[i], wantedCards(COLUMN, i))) return false;
  for (std::size_t i = 0; i < _view->foundations().size(); ++i)
    if (!matches(_view->foundations()[i], wantedCards(FOUNDATION, i))) return false;
  return true;
}

void GameTableMediator::syncViews(bool dealStagger) {
  GameTableView& view = *_view;
  CardModelViewManager& views = view.cardViews();
  struct Pile {
    int kind;
    std::size_t index;
    CardGroupView* group;
    std::vector<Card*> want;
    std::size_t keep = 0;  // cards already in place at the bottom
    bool changed = false;
  };
  std::vector<Pile> piles;
  piles.push_back({STOCK, 0, view.stock(), wantedCards(STOCK, 0)});
  for (std::size_t i = 0; i < view.columns().size(); ++i)
    piles.push_back({COLUMN, i, view.columns()[i], wantedCards(COLUMN, i)});
  for (std::size_t i = 0; i < view.foundations().size(); ++i)
    piles.push_back({FOUNDATION, i, view.foundations()[i], wantedCards(FOUNDATION, i)});

  // Take out every view above the first one out of place, keeping its place on screen.
  std::vector<std::unique_ptr<CardView>> loose;
  for (Pile& pile : piles) {
    const std::size_t count = pile.group->cardCount();
    while (pile.keep < count && pile.keep < pile.want.size() &&
           pile.group->getCard(pile.keep) == views.viewOfModel(pile.want[pile.keep]))
      ++pile.keep;
    pile.changed = pile.keep != count || pile.keep != pile.want.size();
    for (std::size_t i = count; i-- > pile.keep;) loose.push_back(pile.group->removeAt(static_cast<int>(i)));
    for (std::size_t i = 0; i < pile.keep && !pile.changed; ++i) {
      const CardView* v = pile.group->getCard(i);
      const bool up = pile.kind == FOUNDATION || (pile.kind == COLUMN && pile.want[i]->isFaceUp());
      if (aimsFaceUp(*v) != up) pile.changed = true;
    }
  }
  // Put them where the model has their cards.
  for (Pile& pile : piles) {
    for (std::size_t i = pile.keep; i < pile.want.size(); ++i) {
      CardView* v = views.viewOfModel(pile.want[i]);
      if (v == nullptr) continue;
      auto found = std::find_if(loose.begin(), loose.end(), [v](const auto& l) { return l.get() == v; });
      std::unique_ptr<CardView> owned;
      if (found != loose.end()) {
        owned = std::move(*found);
        loose.erase(found);
      } else {
        owned = views.takeView(v);  // a view not placed yet
      }
      if (owned) pile.group->insert(std::move(owned));
    }
  }
  if (!loose.empty()) trace("game table view mediator: " + std::to_string(loose.size()) + " card views match no pile");
  loose.clear();

  const double stagger = dealStagger ? DEAL_STAGGER * view.animationDuration() : 0;
  for (const Pile& pile : piles) {
    if (!pile.changed) continue;
    if (pile.kind == STOCK) view.animateStock(true);
    if (pile.kind == COLUMN) view.animateColumn(pile.index, stagger * static_cast<double>(pile.index));
    if (pile.kind == FOUNDATION) view.animateFoundation(pile.index);
  }
}

}  // namespace spider::table
