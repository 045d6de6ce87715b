// SPDX-License-Identifier: MIT
// How the table answers a mouse or a finger: a pressed run follows from the first pixel
// and settles back after a tap, a dragged run keeps its column's fan, a refused drop shows
// the run it leaves armed, and a tap or drop in the gap between columns goes to the
// nearer one.
#include <gtest/gtest.h>

#include "PlayScreenTestSupport.h"

namespace spider::table {
namespace {

using engine::TouchPhase;
using testing::Card;
using testing::PlayScreen;
constexpr std::uint32_t S = 2;  // spades
constexpr Card down(std::uint32_t v) { return {v, S, false}; }
constexpr Card up(std::uint32_t v) { return {v, S, true}; }

// col 0: a face-down 5 under the run 9 8; col 1: 7; col 2 empty; col 3: 10 under 4 (broken);
// shown and at rest.
struct SmallTable : PlayScreen {
  SmallTable() {
    arrange({{down(5), up(9), up(8)}, {up(7)}, {}, {up(10), up(4)}});
    show();
    run(2);
  }
};

cards::Point stageCentre(const PlayScreen& p, std::size_t column, std::size_t row) {
  const cards::CardView* v = p.viewOf(column, row);
  return p.tableView->columns()[column]->localToGlobal({v->x(), v->y()});
}

bool highlighted(const cards::CardView* v) { return v->backImage()->color() == cards::CardView::SELECTION_COLOR; }

TEST(TouchFeel, APressedRunFollowsFromTheFirstPixelAndSettlesBackAfterATap) {
  SmallTable p;
  const cards::Point nine = stageCentre(p, 0, 1), eight = stageCentre(p, 0, 2), five = stageCentre(p, 0, 0);
  const cards::Point begin = p.onCard(0, 1);
  ++p.touchId;
  p.touch(TouchPhase::Began, begin);
  for (const cards::Point d : {cards::Point{1, 0}, cards::Point{3, 5}, cards::Point{-20, 30}}) {
    p.touch(TouchPhase::Moved, {begin.x + d.x, begin.y + d.y});
    EXPECT_NEAR(stageCentre(p, 0, 1).x, nine.x + d.x, 1e-9);
    EXPECT_NEAR(stageCentre(p, 0, 1).y, nine.y + d.y, 1e-9);
    EXPECT_NEAR(stageCentre(p, 0, 2).y, eight.y + d.y, 1e-9);
    EXPECT_NEAR(stageCentre(p, 0, 0).y, five.y, 1e-9) << "the face-down card stays";
    EXPECT_EQ(p.table->phase(), GameTableMediator::Phase::Idle) << "not a drag within 40 units";
  }
  // Ended within 40 units: a tap, which arms the run; the cards settle back.
  p.touch(TouchPhase::Moved, {begin.x + 2, begin.y + 1});
  p.touch(TouchPhase::Ended, {begin.x + 2, begin.y + 1});
  EXPECT_EQ(p.table->targetCard(), p.cardAt(0, 1));
  EXPECT_EQ(p.table->highlighted().size(), 2u);
  p.run(DragCardController::SETTLE_DURATION + 0.05);
  EXPECT_TRUE(p.everyCardAtRest());
  EXPECT_EQ(p.gameState.moves(), 0u);

  // Past 40 units the held run becomes a drag without a jump.
  ++p.touchId;
  p.touch(TouchPhase::Began, begin);
  p.touch(TouchPhase::Moved, {begin.x + 30, begin.y});
  p.touch(TouchPhase::Moved, {begin.x + 45, begin.y});
  EXPECT_EQ(p.table->phase(), GameTableMediator::Phase::Dragging);
  EXPECT_NEAR(stageCentre(p, 0, 1).x, nine.x + 45, 1e-9);
  p.touch(TouchPhase::Ended, {begin.x + 45, begin.y});
  p.run(1.1);
  EXPECT_TRUE(p.everyCardAtRest());
}

TEST(TouchFeel, ACardThatCannotBeDraggedDoesNotFollow) {
  SmallTable p;
  // The 10 under a broken run, and the face-down 5.
  for (const auto& [column, row] : {std::pair<std::size_t, std::size_t>{3, 0}, {0, 0}}) {
    const cards::Point rest = stageCentre(p, column, row);
    const cards::CardView* v = p.viewOf(column, row);
    const cards::Point begin =
        p.tableView->columns()[column]->localToGlobal({v->x(), v->y() - 0.48 * v->cardHeight()});
    ++p.touchId;
    p.touch(TouchPhase::Began, begin);
    p.touch(TouchPhase::Moved, {begin.x + 6, begin.y + 6});
    EXPECT_NEAR(stageCentre(p, column, row).x, rest.x, 1e-9) << column;
    EXPECT_NEAR(stageCentre(p, column, row).y, rest.y, 1e-9) << column;
    p.touch(TouchPhase::Ended, {begin.x + 6, begin.y + 6});
  }
  EXPECT_TRUE(p.everyCardAtRest());
}

TEST(TouchFeel, ADraggedRunKeepsTheFanOfItsColumn) {
  // Five face-down cards under K..2: the face-up run is tighter than half a card.
  std::vector<Card> column{down(1), down(1), down(1), down(1), down(1)};
  for (std::uint32_t v = 13; v >= 2; --v) column.push_back(up(v));
  for (const auto& size : {std::pair{960, 640}, std::pair{1280, 800}, std::pair{800, 480}}) {
    SCOPED_TRACE(std::to_string(size.first) + "x" + std::to_string(size.second));
    PlayScreen p(size.first, size.second);
    p.arrange({column});
    p.show();
    p.run(2);
    const std::size_t from = 8;  // the ten
    const double fan = stageCentre(p, 0, from + 1).y - stageCentre(p, 0, from).y;
    ASSERT_LT(fan, 0.45 * p.viewOf(0, from)->cardHeight()) << "the column is compressed";
    const cards::Point begin = p.onCard(0, from);
    ++p.touchId;
    p.touch(TouchPhase::Began, begin);
    for (int i = 1; i <= 6; ++i) p.touch(TouchPhase::Moved, {begin.x + 40.0 * i, begin.y + 10.0 * i});
    ASSERT_EQ(p.table->phase(), GameTableMediator::Phase::Dragging);
    for (std::size_t row = from + 1; row < column.size(); ++row) {
      EXPECT_NEAR(stageCentre(p, 0, row).y - stageCentre(p, 0, row - 1).y, fan, 1e-6) << row;
      EXPECT_NEAR(stageCentre(p, 0, row).x, stageCentre(p, 0, from).x, 1e-9);
    }
    p.touch(TouchPhase::Ended, {begin.x + 240, begin.y + 60});
    p.run(1.1);
    EXPECT_TRUE(p.everyCardAtRest());
  }
}

TEST(TouchFeel, ARefusedDropShowsTheArmedRunAndTheNextTapMovesIt) {
  struct Case {
    const char* name;
    int dropColumn;  // -1: off every pile
  } cases[] = {{"onto the 7", 1}, {"back onto its own column", 0}, {"off the table", -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SmallTable p;
    const cards::Point to = c.dropColumn < 0 ? cards::Point{p.engine.stage().stageWidth() / 2, 10}
                                             : p.onCard(static_cast<std::size_t>(c.dropColumn), 0);
    p.dragTo(p.onCard(0, 1), to);
    EXPECT_EQ(p.gameState.moves(), 0u);
    EXPECT_EQ(p.table->targetCard(), p.cardAt(0, 1));
    ASSERT_EQ(p.table->highlighted().size(), 2u);
    EXPECT_TRUE(highlighted(p.viewOf(0, 1)));
    EXPECT_TRUE(highlighted(p.viewOf(0, 2)));
    p.run(1.1);
    EXPECT_TRUE(p.everyCardAtRest());
    // What the highlight promises: a tap where the run fits moves it.
    p.tap(p.belowCards(2));
    EXPECT_EQ(p.gameState.columns()[2]->size(), 2u);
    EXPECT_TRUE(p.table->highlighted().empty());
    EXPECT_FALSE(highlighted(p.viewOf(2, 0)));
    p.run(1.1);
    EXPECT_TRUE(p.everyCardAtRest());
  }
}

TEST(TouchFeel, ATapOrADropInTheGapGoesToTheNearerColumn) {
  struct Case {
    const char* name;
    bool drag;
    double fromColumn2;  // gap widths left of column 2's left edge
    std::size_t movedTo;  // 0: refused
  } cases[] = {{"tap nearer the empty column", false, 0.25, 2}, {"tap nearer the 7", false, 0.75, 0},
               {"drop nearer the empty column", true, 0.3, 2}, {"drop nearer the 7", true, 0.7, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SmallTable p;
    const TableLayout& l = p.tableView->layout();
    const cards::Point gap{l.columnX(2) - c.fromColumn2 * l.columnGap(), l.columnsTop() + 0.6 * l.columnMaxHeight()};
    if (c.drag) {
      p.dragTo(p.onCard(0, 1), gap);
    } else {
      p.tap(p.onCard(0, 1));  // arms 9 8
      p.tap(gap);
    }
    EXPECT_EQ(p.gameState.columns()[2]->size(), c.movedTo == 2 ? 2u : 0u);
    EXPECT_EQ(p.gameState.moves(), c.movedTo == 2 ? 1u : 0u);
    p.run(1.1);
    EXPECT_TRUE(p.everyCardAtRest());
  }
  // Nothing armed, or off the columns: nothing happens.
  SmallTable p;
  const TableLayout& l = p.tableView->layout();
  p.tap({l.columnX(2) - 0.3 * l.columnGap(), l.columnsTop() + 100});
  p.tap(p.onCard(0, 1));
  p.tap({l.columnX(2) - 0.3 * l.columnGap(), 5});  // the header
  EXPECT_EQ(p.gameState.moves(), 0u);
  EXPECT_EQ(p.table->targetCard(), p.cardAt(0, 1));
}

}  // namespace
}  // namespace spider::table
