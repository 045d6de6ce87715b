// SPDX-License-Identifier: MIT
// Drag thresholds, which runs can be picked up, following the finger and the drop.
#include "table/DragCardController.h"

#include "TableTestSupport.h"
#include "base/Trace.h"
#include "game/Card.h"
#include "game/Turn.h"
#include "table/DragEvent.h"

namespace spider::table {
namespace {

using cards::Point;
using game::Suit;
using game::Value;

// A touch is replayed by hand against the controller: register a begin and a moved point, ask
// whether that is a drag, pick up the run, let it follow the finger and release it. On a release
// over a column the controller calls the fixture's drop handler, which plays the move on the game
// state and then either moves the views or cancels the drag. The fixture logs drops and bus
// events, so tests can tell a refused drop from one that never reached a column. Time passes only
// through runFor, so the positions checked in flight are exact.
constexpr int BEGAN = DragCardController::TOUCH_POINT_TYPE_BEGAN;
constexpr int MOVED = DragCardController::TOUCH_POINT_TYPE_MOVED;

class DragCardControllerTest : public testing::TableFixture {
 protected:
  DragCardControllerTest() : drag(gameState, engine.juggler(), engine.bus()) {
    engine.bus().addEventListener(DragEvent::DRAG_MOVEMENT_BEGIN, [this](engine::Event&) { events.push_back("begin"); });
    engine.bus().addEventListener(DragEvent::DRAG_MOVEMENT_COMPLETE, [this](engine::Event&) { events.push_back("complete"); });
    // The table controller's part of a drop: play the move, move the views or send them back.
    drag.setupDragSettings(cards, columns, [this](std::uint32_t target) {
      // The target is logged before the move is tried, so drops also holds the refused ones.
      drops.push_back(static_cast<int>(target));
      game::Card* card = drag.draggedCards().front();
      // The origin and row must be read before play, which takes the run out of this column when
      // the move is legal.
      game::Column* origin = gameState.getColumnOfCard(card);
      const auto row = static_cast<std::uint32_t>(origin->indexOf(card));
      const game::TurnResult turn = game::play(gameState, game::Move::run(origin->position(), row, target));
      if (!turn) {
        drag.cancelDrag();
        return;
      }
      // The model has changed by now and the views catch up. takeView pulls each one from the
      // group that holds it, and turn.moved keeps them in run order. Both columns then need a new
      // layout, since one grew and the other shrank.
      for (cards::CardView* view : cards.getCardViewsOfModels(turn.moved))
        columns[target]->insert(cards.takeView(view));
      layOut(static_cast<std::size_t>(origin->position()), 0.5);
      layOut(target, 0.5);
    });
  }

  // 3 face down, then a broken run: 9H under 8S, 7S, 6S (a run of three of one suit).
  void dealRunColumn() {
    // Rows 0 to 6 match run[0] to run[6]. The nine in row 3 is one higher than the eight but of
    // another suit, so the longest run that can be picked up starts at row 4.
    run = place(2, {{Value::KING, Suit::CLUBS, false},
                    {Value::QUEEN, Suit::CLUBS, false},
                    {Value::JACK, Suit::CLUBS, false},
                    {Value::NINE, Suit::HEARTS, true},
                    {Value::EIGHT, Suit::SPADES, true},
                    {Value::SEVEN, Suit::SPADES, true},
                    {Value::SIX, Suit::SPADES, true}});
  }

  // Begin on a point, move by (dx, dy), and try to pick the run up as the controller does.
  game::Card* pickUp(Point begin, double dx, double dy) {
    // Null can mean two things: the move was too short, or startDrag found no run under the begin
    // point. Tests that expect a refusal move more than 40 units to rule out the first.
    drag.registerPoint(begin, BEGAN);
    drag.registerPoint({begin.x + dx, begin.y + dy}, MOVED);
    if (!drag.checkIfIsDragMovement()) return nullptr;
    return drag.startDrag();
  }

  std::vector<Point> stagePlaces(const std::vector<cards::CardView*>& views) const {
    std::vector<Point> out;
    for (auto* v : views) out.push_back(stageCentre(v));
    return out;
  }

  DragCardController drag;
  std::vector<cards::CardView*> run;
  std::vector<int> drops;
  std::vector<std::string> events;
};

// Each axis is judged alone and the limit itself does not count: (40, 40) is about 56.6 units long
// and still no drag, while (40.5, 0) is one.
TEST_F(DragCardControllerTest, MoreThanFortyUnitsAlongAnAxisIsADrag) {
  struct Case {
    double dx, dy;
    bool drag;
  } cases[] = {{40, 40, false}, {-40, -40, false}, {41, 0, true},  {0, 41, true},
               {-41, 0, true},  {0, -41, true},    {30, 40, false}, {40.5, 0, true}};
  for (const Case& c : cases) {
    drag.registerPoint({300, 300}, BEGAN);
    drag.registerPoint({300 + c.dx, 300 + c.dy}, MOVED);
    EXPECT_EQ(drag.checkIfIsDragMovement(), c.drag) << c.dx << "," << c.dy;
  }
}

TEST_F(DragCardControllerTest, NoDragWithoutBothPointsOrWhileOneIsOn) {
  EXPECT_FALSE(drag.checkIfIsDragMovement());
  drag.registerPoint({10, 10}, MOVED);
  EXPECT_FALSE(drag.checkIfIsDragMovement()) << "no begin point";
  dealRunColumn();
  ASSERT_NE(pickUp(onCard(run[6]), 60, 0), nullptr);
  drag.registerPoint({500, 500}, MOVED);
  EXPECT_FALSE(drag.checkIfIsDragMovement()) << "already dragging";
}

TEST_F(DragCardControllerTest, UnknownPointTypeIsTraced) {
  TraceCapture capture;
  drag.registerPoint({1, 1}, 7);
  EXPECT_TRUE(capture.contains("ERROR! TRIED TO REGISTER AN UNKNOW TOUCH POINT TYPE!"));
  EXPECT_FALSE(drag.checkIfIsDragMovement());
}

TEST_F(DragCardControllerTest, OnlyAnOrderedRunCanBePickedUp) {
  dealRunColumn();
  struct Case {
    const char* name;
    std::size_t card;  // index in the column; 99 for the empty space below the cards
    std::size_t dragged;
  } cases[] = {{"face-down card", 1, 0},  {"card under a broken run", 3, 0},
               {"start of a run", 4, 3},  {"middle of a run", 5, 2},
               {"top card", 6, 1},        {"column space below the cards", 99, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto before = stagePlaces(run);
    // Index 99 stands for a point inside column 2 but below its last card, 5 units above the
    // bottom row.
    const Point begin = c.card == 99 ? Point{layout.columnX(2) + 40, layout.bottomRowY() - 5} : onCard(run[c.card]);
    game::Card* picked = pickUp(begin, 0, 60);
    EXPECT_EQ(drag.isDragModeOn(), c.dragged > 0);
    if (c.dragged == 0) {
      EXPECT_EQ(picked, nullptr);
      // With no drag on, following the finger must leave every card where it was.
      drag.tweenTo({begin.x, begin.y + 60});
      const auto after = stagePlaces(run);
      for (std::size_t i = 0; i < run.size(); ++i) {
        EXPECT_DOUBLE_EQ(after[i].x, before[i].x);
        EXPECT_DOUBLE_EQ(after[i].y, before[i].y);
      }
      // Each further move tries again.
      drag.registerPoint({begin.x, begin.y + 80}, MOVED);
      // A refused pick-up keeps the begin point, so the next move, now 80 units away, still counts
      // as a drag.
      EXPECT_TRUE(drag.checkIfIsDragMovement());
    } else {
      EXPECT_EQ(picked, cards.modelOfView(run[c.card]));
      ASSERT_EQ(drag.draggedViews().size(), c.dragged);
      EXPECT_EQ(drag.draggedViews().front(), run[c.card]);
      EXPECT_EQ(drag.draggedViews().back(), run[6]);
      EXPECT_EQ(drag.getCardViewIndex(), 2);
      EXPECT_EQ(drag.getStartPosition(), DragCardController::START_POSITION_COLUMN);
      drag.handle({5, 5});  // off the table: back they go
      // The way back takes half a second. Waiting a little longer lets the next case start with
      // settled cards.
      runFor(0.6);
    }
  }
}

TEST_F(DragCardControllerTest, TouchOutsideEveryColumnIsNoDrag) {
  dealRunColumn();
  // All three touches move 50 units, past the threshold, so null comes from the begin point lying
  // outside the columns.
  EXPECT_EQ(pickUp({layout.columnX(2) + 10, 10}, 0, 50), nullptr) << "header";
  EXPECT_EQ(pickUp({layout.columnX(2) - 2, layout.columnsTop() + 50}, 0, 50), nullptr) << "gap";
  EXPECT_EQ(pickUp({layout.stockX() + 5, layout.stockY() + 5}, 0, -50), nullptr) << "bottom row";
}

TEST_F(DragCardControllerTest, TheRunFollowsTheFingerWhereItWasTaken) {
  dealRunColumn();
  const Point begin = onCard(run[4], 0.2, -0.3);
  // The grip is the finger's offset from the centre of the run's first card, measured before the
  // pick-up. It has to stay constant along the whole path, so the card never snaps its centre to
  // the finger.
  const Point heldAt{begin.x - stageCentre(run[4]).x, begin.y - stageCentre(run[4]).y};
  ASSERT_NE(pickUp(begin, 0, 45), nullptr);
  const Point path[] = {{begin.x, begin.y + 45}, {600, 300}, {610, 303}, {100, 500}};
  for (const Point& finger : path) {
    drag.tweenTo(finger);
    const Point first = stageCentre(run[4]);
    EXPECT_NEAR(first.x, finger.x - heldAt.x, 1e-9);
    EXPECT_NEAR(first.y, finger.y - heldAt.y, 1e-9);
    for (std::size_t i = 5; i < run.size(); ++i) {
      EXPECT_NEAR(stageCentre(run[i]).x, first.x, 1e-9);
      // The dragged cards keep the column's spacing of 57, half of the 114 card height.
      EXPECT_NEAR(stageCentre(run[i]).y - stageCentre(run[i - 1]).y, 57, 1e-9);
    }
  }
  // Row 3 has its centre half a card plus three face-down steps below the column top: 57 + 3 *
  // 7.98 = 80.94.
  EXPECT_NEAR(stageCentre(run[3]).y, layout.columnsTop() + 57 + 3 * 7.98, 1e-9) << "the rest stays";
}

TEST_F(DragCardControllerTest, DropOffTheTableOrOnItsOwnColumnReturnsTheRunInHalfASecond) {
  struct Case {
    const char* name;
    bool ownColumn;
  } cases[] = {{"off every column", false}, {"on its own column", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both cases share one fixture, so the groups, the model columns and the logs are emptied and
    // the views made anew before the same cards are dealt again.
    for (auto* g : columns) g->removeAll();
    for (game::Column* col : gameState.columns()) col->setCards({});
    used.clear();
    drops.clear();
    events.clear();
    cards.init(gameState.deckOfCards());
    dealRunColumn();
    const auto home = stagePlaces(run);
    ASSERT_NE(pickUp(onCard(run[5]), 50, 50), nullptr);
    drag.tweenTo({400, 400});
    drag.tweenTo({430, 420});
    const Point drop = c.ownColumn ? Point{layout.columnX(2) + 10, layout.columnsTop() + 300} : Point{400, 10};
    drag.tweenTo(drop);
    drag.handle(drop);
    EXPECT_FALSE(drag.isDragModeOn());
    // A drop on its own column does reach the handler, where play refuses it and cancelDrag sends
    // the run home. Off the columns the handler is not called at all.
    EXPECT_EQ(drops, c.ownColumn ? std::vector<int>{2} : std::vector<int>{});
    EXPECT_EQ(events, std::vector<std::string>{"begin"});
    runFor(0.25);
    EXPECT_GT(std::abs(stageCentre(run[5]).y - home[5].y), 1) << "still on its way";
    runFor(0.25);
    const auto back = stagePlaces(run);
    for (std::size_t i = 0; i < run.size(); ++i) {
      EXPECT_NEAR(back[i].x, home[i].x, 1e-9);
      EXPECT_NEAR(back[i].y, home[i].y, 1e-9);
    }
    EXPECT_EQ(gameState.columns()[2]->cards().size(), 7u);
    runFor(0.5);
    // The complete event may come later than the cards' arrival, hence the extra half second
    // before this check. Exactly one of each event is expected.
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "complete"}));
  }
}

TEST_F(DragCardControllerTest, DropOnAColumnToTheLeftWithATopOneHigherMovesTheRun) {
  dealRunColumn();
  auto target = place(0, {{Value::NINE, Suit::DIAMONDS, true}});  // any suit one higher
  place(4, {{Value::TWO, Suit::HEARTS, true}});
  ASSERT_NE(pickUp(onCard(run[4]), -50, 0), nullptr);
  // Drop over column 0, where the dragged cards now hang from the finger.
  const Point drop{layout.columnX(0) + 30, layout.columnsTop() + 120};
  drag.tweenTo({drop.x - 10, drop.y});
  drag.tweenTo(drop);
  drag.handle(drop);
  EXPECT_EQ(drops, std::vector<int>{0});
  // The nine plus the run of three makes 4 cards here, and 7 - 3 = 4 stay behind in column 2.
  ASSERT_EQ(gameState.columns()[0]->cards().size(), 4u);
  EXPECT_EQ(columns[0]->cardCount(), 4u);
  EXPECT_EQ(columns[2]->cardCount(), 4u);
  runFor(0.5);
  // Laid out under the nine of diamonds; the uncovered nine of hearts stays face up.
  EXPECT_NEAR(stageCentre(run[4]).x, stageCentre(target[0]).x, 1e-9);
  EXPECT_NEAR(stageCentre(run[4]).y - stageCentre(target[0]).y, 57, 1e-9);
  EXPECT_TRUE(run[3]->isFrontShown());
}

TEST_F(DragCardControllerTest, ARunCaughtMidFlightReturnsToItsPlaceNotToWhereItWasCaught) {
  dealRunColumn();
  const auto home = stagePlaces(run);
  // Home was recorded before this shift. The one-second layout is only 0.2 seconds along when the
  // card is caught, so its drawn place and its home differ, and the last checks can tell which one
  // it returns to.
  for (auto* v : run) v->setPosition(v->x() + 30, v->y() + 100);  // as if flying in
  layOut(2, 1);
  runFor(0.2);
  // The touch lands on the card where it is drawn now.
  ASSERT_NE(pickUp(onCard(run[6]), 0, 50), nullptr);
  drag.tweenTo({300, 300});
  drag.handle({300, 10});
  runFor(0.55);
  EXPECT_NEAR(stageCentre(run[6]).x, home[6].x, 1e-9);
  EXPECT_NEAR(stageCentre(run[6]).y, home[6].y, 1e-9);
}

TEST_F(DragCardControllerTest, AnAbortedDragReturnsTheRunWithoutADrop) {
  dealRunColumn();
  const auto home = stagePlaces(run);
  ASSERT_NE(pickUp(onCard(run[6]), 0, 50), nullptr);
  drag.tweenTo({500, 300});
  drag.abortDrag();
  EXPECT_FALSE(drag.isDragModeOn());
  drag.handle({500, 300});  // a late end of the touch drops nothing
  runFor(1.1);
  EXPECT_TRUE(drops.empty());
  // Not even a begin event was sent, although the run was picked up and moved. Listeners therefore
  // cannot take that event as a sign of the pick-up itself.
  EXPECT_TRUE(events.empty());
  EXPECT_NEAR(stageCentre(run[6]).y, home[6].y, 1e-9);
}

TEST_F(DragCardControllerTest, AfterTheScreenLeftTouchesFindNoColumns) {
  dealRunColumn();
  // The settings must go before the views: the controller was given the column groups, and the
  // next line destroys them. After that a touch, a release and a cancel all have to do nothing.
  drag.clearDragSettings();
  table->removeChildren();  // the screen and its views are gone
  EXPECT_EQ(pickUp({100, 100}, 0, 60), nullptr);
  drag.handle({100, 100});
  drag.cancelDrag();
  EXPECT_TRUE(drops.empty());
}

}  // namespace
}  // namespace spider::table
