// SPDX-License-Identifier: MIT
// Turns a touch into a drag of a run of cards, makes the run follow the finger and hands
// the drop to the table controller, which asks the move rule.
#include "table/DragCardController.h"

#include <cmath>

#include "base/Trace.h"
#include "cards/CardGroupView.h"
#include "cards/CardView.h"
#include "engine/Event.h"
#include "engine/Tween.h"
#include "game/Column.h"
#include "game/GameState.h"
#include "table/CardModelViewManager.h"
#include "table/ColumnGap.h"
#include "table/DragEvent.h"

namespace spider::table {

using cards::CardGroupView;
using cards::CardView;
using cards::Point;

DragCardController::DragCardController(const game::GameState& gameState,
                                       engine::Juggler& juggler, engine::EventBus& bus)
    : _gameState(gameState), _juggler(juggler), _bus(bus) {}

// The pending completion call captures this, so it must not outlive the controller.
DragCardController::~DragCardController() { _juggler.remove(_completeCall); }

void DragCardController::setupDragSettings(const CardModelViewManager& cards,
                                           std::vector<CardGroupView*> columns,
                                           TouchColumnCallback touchColumnsCallback) {
  // Runs before the new columns arrive, so a run held from the old ones is never matched against
  // them.
  reset();
  _cards = &cards;
  _columns = std::move(columns);
  _onTouchColumn = std::move(touchColumnsCallback);
}

void DragCardController::registerPoint(Point touchPoint, int touchPointType) {
  switch (touchPointType) {
    case TOUCH_POINT_TYPE_BEGAN:
      _begin = touchPoint;
      _hasBegin = true;
      break;
    case TOUCH_POINT_TYPE_MOVED:
      _moved = touchPoint;
      _hasMoved = true;
      break;
    default:
      trace("ERROR! TRIED TO REGISTER AN UNKNOW TOUCH POINT TYPE!");
  }
}

// The axes are tested separately and the limit itself does not count: from (100, 100), a move to
// (141, 100) is a drag, while (140, 100) and (130, 130) are not.
bool DragCardController::checkIfIsDragMovement() const {
  if (_dragMode || !_hasBegin || !_hasMoved) return false;
  return std::abs(_moved.x - _begin.x) > MIN_PIXELS_TO_CONSIDER_DRAG_MOVEMENT ||
         std::abs(_moved.y - _begin.y) > MIN_PIXELS_TO_CONSIDER_DRAG_MOVEMENT;
}

int DragCardController::hitTestColumn(Point stagePoint) const {
  int found = -1;
  for (std::size_t i = 0; i < _columns.size(); ++i) {
    const CardGroupView* column = _columns[i];
    if (column == nullptr) continue;
    const Point p = column->parent() ? column->parent()->globalToLocal(stagePoint) : stagePoint;
    // No break here: where areas overlap, the later column wins.
    if (CardGroupView::containsPoint(*column, p)) found = static_cast<int>(i);
  }
  // The run hanging from the finger stretches its own column's area over the gaps beside
  // it; a drop there still goes to the nearer column.
  if (found < 0 || (_dragMode && found == _columnIndex))
    if (const int near = nearestColumnInGap(_columns, stagePoint); near >= 0) return near;
  return found;
}

// A returned card does not mean that a run is held: a card that cannot be dragged is returned too,
// with the drag fields untouched. Callers tell the two apart with isHolding().
game::Card* DragCardController::hold() {
  if (!_hasBegin || _cards == nullptr) return nullptr;
  const int columnIndex = hitTestColumn(_begin);
  if (columnIndex < 0) return nullptr;
  CardGroupView& column = *_columns[static_cast<std::size_t>(columnIndex)];
  CardView* view = column.getTouchedCardView(_begin);
  if (view == nullptr) return nullptr;
  game::Card* card = _cards->modelOfView(view);
  const game::Column* modelColumn = card ? _gameState.getColumnOfCard(card) : nullptr;
  if (modelColumn == nullptr || !modelColumn->isOrderedBelowCard(card)) return card;

  std::vector<CardView*> views = column.getCardViewsBelow(_begin);
  std::vector<game::Card*> models = _cards->getModelsOfViews(views);
  // The views must show the run the rules see; while they catch up with a change they
  // cannot be dragged.
  const auto& columnCards = modelColumn->cards();
  // The last cards of the model column, as many as there are views: 3 views over 8 cards give
  // cards 5 to 7. The min keeps the start inside the column when the screen shows more cards than
  // the model has.
  const std::vector<game::Card*> run(columnCards.end() - static_cast<std::ptrdiff_t>(
                                         std::min(models.size(), columnCards.size())),
                                     columnCards.end());
  if (models.empty() || models != run || models.front() != card) return card;

  _touchedCard = card;
  _draggedViews = std::move(views);
  _draggedCards = std::move(models);
  _columnIndex = columnIndex;
  _startPosition = START_POSITION_COLUMN;
  // Offset and grab are kept so that later touches need no new conversion. With the touch at stage
  // (230, 120) and local (30, 70), the offset is (200, 50); a card centred at (25, 60) then gives
  // a grab of (5, 10).
  const Point local = column.globalToLocal(_begin);
  _offsetX = _begin.x - local.x;
  _offsetY = _begin.y - local.y;
  _grab = {local.x - view->x(), local.y - view->y()};
  // A card still flying to its place goes back there, not to where the drag caught it.
  _rememberedPositions.clear();
  for (CardView* dragged : _draggedViews) {
    _rememberedPositions.push_back(dragged->restingPosition());
    dragged->stopAnimation();
  }
  return card;
}

// The held pointers were taken at an earlier touch, and the column may have changed since.
// Position on screen, order in the model and the last card must all still agree before the run is
// moved or sent back.
bool DragCardController::heldRunIsCurrent() const {
  if (_draggedViews.empty() || _columnIndex < 0 || static_cast<std::size_t>(_columnIndex) >= _columns.size())
    return false;
  const CardGroupView* column = _columns[static_cast<std::size_t>(_columnIndex)];
  const std::size_t count = column->cardCount();
  if (count < _draggedViews.size()) return false;
  // Compares the end of the column with the run: with 8 cards and 3 held, indices 5, 6 and 7.
  for (std::size_t i = 0; i < _draggedViews.size(); ++i)
    if (column->getCard(count - _draggedViews.size() + i) != _draggedViews[i]) return false;
  const game::Column* modelColumn = _gameState.getColumnOfCard(_touchedCard);
  return modelColumn != nullptr && modelColumn->isOrderedBelowCard(_touchedCard) &&
         modelColumn->cards().back() == _draggedCards.back();
}

game::Card* DragCardController::startDrag() {
  // Something else moved the held cards (an undo, say): pick up afresh.
  if (isHolding() && !heldRunIsCurrent()) abortDrag();
  game::Card* card = isHolding() ? _touchedCard : hold();
  if (card == nullptr && !isHolding()) return nullptr;
  trace("touched card " + (card ? card->toString() : std::string("without a model")));
  // Follows the held run and not the card, since hold() also returns cards that cannot be dragged.
  _dragMode = isHolding();
  return _dragMode ? card : nullptr;
}

void DragCardController::tweenTo(Point touch) {
  if (isHolding() && !heldRunIsCurrent()) {
    abortDrag();
    return;
  }
  if (!_dragMode && !isHolding()) hold();
  // Nothing draggable lay under the begin point. This also guards front() below, as hold() fills
  // views and positions together.
  if (_draggedViews.empty()) return;
  // The finger keeps holding the touched card where it took it; the cards above keep the
  // fan they had in the column.
  const double x = touch.x - _offsetX - _grab.x;
  // Undoes the offset and the grab to get the touched card's new centre. With offset (200, 50) and
  // grab (5, 10), a touch at (260, 150) puts it at (55, 90).
  const double y = touch.y - _offsetY - _grab.y;
  const Point first = _rememberedPositions.front();
  for (std::size_t i = 0; i < _draggedViews.size() && i < _rememberedPositions.size(); ++i) {
    // Each card keeps its distance from the first: with rest positions (25, 60) and (25, 90), a
    // first card at (55, 90) puts the second at (55, 120).
    const Point rest = _rememberedPositions[i];
    _draggedViews[i]->setPosition(x + rest.x - first.x, y + rest.y - first.y);
  }
}

void DragCardController::handle(Point endTouchPoint) {
  if (!_dragMode) {
    // A tap: a held run settles back before the tap is tested.
    if (isHolding() && heldRunIsCurrent()) sendBack(SETTLE_DURATION);
    reset();
    return;
  }
  DragEvent begin(DragEvent::DRAG_MOVEMENT_BEGIN);
  _bus.dispatchEvent(begin);
  // Tested before reset(), because hitTestColumn() treats the run's own column differently while
  // the drag is on.
  const int column = hitTestColumn(endTouchPoint);
  if (column >= 0) {
    trace("moveToColumn! " + std::to_string(column));
    // The callback runs while the run is still stored, so draggedCards() and draggedViews() can be
    // read during the drop.
    if (_onTouchColumn) _onTouchColumn(static_cast<std::uint32_t>(column));
  } else {
    cancelDrag();
  }
  reset();
  // A second drop within the delay of one second replaces the pending call, so the two drops share
  // one complete event, counted from the later one.
  _juggler.remove(_completeCall);
  _completeCall = _juggler.delayedCall(DRAG_COMPLETE_DELAY, [this] {
    _completeCall = 0;
    DragEvent complete(DragEvent::DRAG_MOVEMENT_COMPLETE);
    _bus.dispatchEvent(complete);
  });
}

void DragCardController::cancelDrag() { sendBack(ANIMATION_DURATION); }

// Starts the return and leaves the run stored; callers clear it with reset(). The tweens work on
// the views themselves, so they go on after that.
void DragCardController::sendBack(double duration) {
  if (_columnIndex < 0 || static_cast<std::size_t>(_columnIndex) >= _columns.size()) return;
  const CardGroupView* origin = _columns[static_cast<std::size_t>(_columnIndex)];
  for (std::size_t i = 0; i < _draggedViews.size() && i < _rememberedPositions.size(); ++i) {
    CardView* view = _draggedViews[i];
    if (view->parentCardGroupView() != origin) continue;  // the move took it elsewhere
    const Point back = _rememberedPositions[i];
    // Ends any movement still running, so that it does not pull against the new tween.
    view->stopAnimation();
    _juggler.tween(view, duration, engine::Transition::EaseOut)->moveTo(back.x, back.y);
  }
}

// When idle this only clears the touch points. A held run that is no longer current is let go
// where it is, since its views now belong to another layout.
void DragCardController::abortDrag() {
  if (_dragMode) {
    cancelDrag();
  } else if (isHolding() && heldRunIsCurrent()) {
    sendBack(SETTLE_DURATION);
  }
  reset();
}

void DragCardController::clearDragSettings() {
  // Must come before the columns are cleared: sendBack() finds the run's origin through _columns
  // and _columnIndex.
  abortDrag();
  _cards = nullptr;
  _columns.clear();
  _onTouchColumn = nullptr;
  _columnIndex = -1;
}

// Emptying _draggedViews is what ends a hold, as isHolding() looks at nothing else. _columnIndex
// stays, so getCardViewIndex() still gives the last run's column after a drop.
void DragCardController::reset() {
  _hasBegin = false;
  _hasMoved = false;
  _begin = {};
  _moved = {};
  _touchedCard = nullptr;
  _dragMode = false;
  _draggedCards.clear();
  _draggedViews.clear();
  _rememberedPositions.clear();
  _offsetX = -1;
  _offsetY = -1;
}

}  // namespace spider::table
