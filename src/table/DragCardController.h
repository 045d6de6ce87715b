// SPDX-License-Identifier: MIT
// Turns a touch into a drag of a run of cards, makes the run follow the finger and hands
// the drop to the table controller, which asks the move rule.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "cards/CardGeometry.h"
#include "engine/Juggler.h"

namespace spider::engine {
class EventBus;
}
namespace spider::game {
class Card;
class GameState;
}  // namespace spider::game
namespace spider::cards {
class CardGroupView;
class CardView;
}  // namespace spider::cards

namespace spider::table {

class CardModelViewManager;

// Idle -> (first move over a draggable run) held: the run follows the finger -> (moved more
// than 40 units) drag on -> (touch ended) drop handled -> idle. A touch that ends while the
// run is only held is a tap: the run settles back.
class DragCardController {
 public:
  static constexpr int TOUCH_POINT_TYPE_BEGAN = 0;
  static constexpr int TOUCH_POINT_TYPE_MOVED = 1;
  static constexpr int START_POSITION_COLUMN = 0;
  static constexpr double ANIMATION_DURATION = 0.5;  // return of a cancelled drag, touch pause
  static constexpr double MIN_PIXELS_TO_CONSIDER_DRAG_MOVEMENT = 40;
  static constexpr double DRAG_COMPLETE_DELAY = ANIMATION_DURATION + 0.5;
  // A held run that turns out to be a tap settles back this fast.
  static constexpr double SETTLE_DURATION = 0.15;

  using TouchColumnCallback = std::function<void(std::uint32_t column)>;

  DragCardController(const game::GameState& gameState, engine::Juggler& juggler,
                     engine::EventBus& bus);
  ~DragCardController();
  DragCardController(const DragCardController&) = delete;
  DragCardController& operator=(const DragCardController&) = delete;

  // Given each time the play screen is shown.
  void setupDragSettings(const CardModelViewManager& cards,
                         std::vector<cards::CardGroupView*> columns,
                         TouchColumnCallback touchColumnsCallback);
  // Stores the begin point (type 0) or the latest moved point (type 1), stage coordinates.
  void registerPoint(cards::Point touchPoint, int touchPointType);
  // True when no drag is on and the moved point lies more than 40 units from the begin
  // point along x or along y.
  bool checkIfIsDragMovement() const;
  // Turns the touch into a drag of the run under the begin point (held already, or picked
  // up now); the touched card, or null when nothing there can be dragged.
  game::Card* startDrag();
  bool isDragModeOn() const { return _dragMode; }
  int getCardViewIndex() const { return _columnIndex; }
  int getStartPosition() const { return _startPosition; }
  // Makes the dragged views follow a touch point. Before the touch is a drag, the run under
  // the begin point is held and follows too, from the first moved pixel. The run keeps the
  // fan it had in its column.
  void tweenTo(cards::Point touch);
  // Whether a run is held or dragged (its views follow the touch).
  bool isHolding() const { return !_draggedViews.empty(); }
  // Finishes the drag at the end point: the drop callback for the column under it, or the
  // views go back.
  void handle(cards::Point endTouchPoint);
  // Sends the dragged views back to where they were over ANIMATION_DURATION.
  void cancelDrag();
  // Ends a drag or a hold that will get no drop (back key, app sent to the background): the
  // views go back and the controller is idle again, without drag events.
  void abortDrag();
  // Forgets the play screen's columns and map when the screen leaves.
  void clearDragSettings();

  const std::vector<cards::CardView*>& draggedViews() const { return _draggedViews; }
  const std::vector<game::Card*>& draggedCards() const { return _draggedCards; }

 private:
  // The last column whose area holds the point, else the nearer column of a gap between
  // columns; -1 when there is none. The dragged cards
  // stretch their column's area only to the right and down (the area keeps its top-left
  // corner), where a later column or no column at all is the right answer anyway.
  int hitTestColumn(cards::Point stagePoint) const;
  // Holds the draggable run under the begin point; the card under it (draggable or not),
  // or null.
  game::Card* hold();
  // Whether the held views are still the top of their column, in the model and on screen.
  bool heldRunIsCurrent() const;
  void sendBack(double duration);
  void reset();

  const game::GameState& _gameState;
  engine::Juggler& _juggler;
  engine::EventBus& _bus;
  const CardModelViewManager* _cards = nullptr;
  std::vector<cards::CardGroupView*> _columns;
  TouchColumnCallback _onTouchColumn;

  bool _hasBegin = false;
  bool _hasMoved = false;
  cards::Point _begin;
  cards::Point _moved;
  game::Card* _touchedCard = nullptr;
  std::vector<game::Card*> _draggedCards;
  std::vector<cards::CardView*> _draggedViews;
  // Where the finger holds the touched card, from its centre, in column coordinates.
  cards::Point _grab;
  double _offsetX = -1;
  double _offsetY = -1;
  int _columnIndex = -1;
  int _startPosition = START_POSITION_COLUMN;
  bool _dragMode = false;
  std::vector<cards::Point> _rememberedPositions;
  engine::AnimationId _completeCall = 0;
};

}  // namespace spider::table
