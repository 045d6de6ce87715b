// SPDX-License-Identifier: MIT
// Card groups: ownership moves, hit tests, areas and the group animation with its callback.
#include "cards/CardGroupView.h"

#include <gtest/gtest.h>

#include "cards/CardView.h"
#include "cards/OffsetAnimationType.h"
#include "CardTestSupport.h"
#include "engine/Backend.h"
#include "engine/Container.h"
#include "engine/DisplayObject.h"

namespace spider::cards {
namespace {

using testing::makeCard;
using testing::runFor;

class CardGroupViewTest : public ::testing::Test {
 protected:
  engine::Juggler juggler;
  engine::Sprite table;  // stands for the table view at the stage origin
  CardGroupView* column = nullptr;
  CardGroupView* other = nullptr;

  void SetUp() override {
    column = table.add(std::make_unique<CardGroupView>(88, 467));
    column->setPosition(100, 50);
    other = table.add(std::make_unique<CardGroupView>(88, 467));
    other->setPosition(400, 300);
  }

  // Puts n cards into a group at the given positions (group coordinates).
  std::vector<CardView*> fill(CardGroupView& group, std::size_t n, double step = 20) {
    std::vector<CardView*> out;
    for (std::size_t i = 0; i < n; ++i) {
      CardView* c = group.insert(makeCard(juggler));
      c->setPosition(44, 57 + static_cast<double>(i) * step);
      out.push_back(c);
    }
    return out;
  }
};

// Counts the images a frame would draw.
class CountingRenderer : public engine::Renderer {
 public:
  std::unique_ptr<engine::NativeTexture> createTexture(const engine::Bitmap&) override { return nullptr; }
  bool updateTexture(engine::NativeTexture&, const engine::Bitmap&) override { return false; }
  void beginFrame(engine::Color) override {}
  void draw(const engine::DrawQuad&) override {}
  void endFrame() override {}
  bool readFrame(engine::Bitmap&) override { return false; }
};

int drawnImages(engine::DisplayObject& root) {
  CountingRenderer renderer;
  engine::RenderContext ctx{renderer};
  root.render(ctx, engine::Matrix{}, 1);
  return ctx.drawCalls;
}

TEST_F(CardGroupViewTest, CardsHiddenOnTheSameSpotAreNotDrawn) {
  std::vector<CardView*> cards = fill(*other, 13, 0);  // a full foundation: one spot
  EXPECT_EQ(drawnImages(*other), 1);
  cards[5]->setPosition(44, 60);  // one card off the spot shows, and the one under it too
  EXPECT_EQ(drawnImages(*other), 3);
  cards[5]->setPosition(44, 57);
  cards[12]->setRestScale(1);
  cards[12]->setScaleX(0.5);  // the top card mid-flip hides nothing
  EXPECT_EQ(drawnImages(*other), 2);
  cards[12]->setScaleX(1);
  cards[12]->setAlpha(0.5);
  EXPECT_EQ(drawnImages(*other), 2);
  fill(*column, 4, 8);  // a fan: every card shows
  EXPECT_EQ(drawnImages(*column), 4);
}

TEST_F(CardGroupViewTest, EmptyGroupCallsBackAtOnceWithItsData) {
  int calls = 0;
  std::any seen;
  const double duration = column->animate(
      OffsetAnimationType(1), [&](const std::any& d) { ++calls, seen = d; }, std::any(7));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(std::any_cast<int>(seen), 7);
  EXPECT_DOUBLE_EQ(duration, 0);
}

TEST_F(CardGroupViewTest, CallbackRunsOnceAfterTheLastCardFinishes) {
  struct Case {
    double duration;
    int atOnce;
  } cases[] = {{0, 1}, {0.5, 0}};
  for (const Case& c : cases) {
    column->removeAll();
    fill(*column, 4);
    int calls = 0;
    const double duration =
        column->animate(OffsetAnimationType(c.duration, 0, 0, 0, 0.1), [&](const std::any&) { ++calls; });
    EXPECT_DOUBLE_EQ(duration, c.duration);
    EXPECT_EQ(calls, c.atOnce);
    runFor(juggler, c.duration + 0.1);
    EXPECT_EQ(calls, 1);
    runFor(juggler, 1);
    EXPECT_EQ(calls, 1);
  }
}

TEST_F(CardGroupViewTest, ARestartedGroupAnimationReportsOnlyForItself) {
  fill(*column, 3);
  int first = 0, second = 0;
  column->animate(OffsetAnimationType(1), [&](const std::any&) { ++first; });
  runFor(juggler, 0.5);
  column->animate(OffsetAnimationType(1, 0, 0.1), [&](const std::any&) { ++second; });
  runFor(juggler, 0.5);
  EXPECT_EQ(first + second, 0);
  runFor(juggler, 0.6);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(CardGroupViewTest, ACardTakenOutMidAnimationNoLongerCounts) {
  std::vector<CardView*> cards = fill(*column, 3);
  int calls = 0;
  column->animate(OffsetAnimationType(1), [&](const std::any&) { ++calls; });
  cards[0]->animate({0, Point{0, 0}});  // finishes on its own first
  std::unique_ptr<CardView> taken = column->remove(cards[2]);
  other->insert(std::move(taken));
  runFor(juggler, 1.1);
  EXPECT_EQ(calls, 1);
}

TEST_F(CardGroupViewTest, OffsetLayoutFansFromTheOrigin) {
  fill(*column, 3);
  const auto params = column->getAnimationParams(OffsetAnimationType(2, 0.1, -0.002, 0, 0.5, 0.1, CARD_FACE_DOWN, 5));
  ASSERT_EQ(params.size(), 3u);
  const double xs[] = {44, 44 - 0.176, 44 - 0.352};
  const double ys[] = {57 + 11.4, 57 + 11.4 + 57, 57 + 11.4 + 114};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(params[i].point()->x, xs[i], 1e-9);
    EXPECT_NEAR(params[i].point()->y, ys[i], 1e-9);
    EXPECT_DOUBLE_EQ(params[i].duration(), 2);
    EXPECT_DOUBLE_EQ(params[i].delay(), 0.1);
    EXPECT_DOUBLE_EQ(params[i].rotation(), 5);
    EXPECT_EQ(params[i].facing(), CARD_FACE_DOWN);
  }
  column->removeAll();
  fill(*column, 2);
  column->animate(OffsetAnimationType(0));
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_DOUBLE_EQ(column->getCard(i)->x(), 44) << "all on one spot";
    EXPECT_DOUBLE_EQ(column->getCard(i)->boundingBox().x, 0) << "top-left at the origin";
  }
}

TEST_F(CardGroupViewTest, DurationIsTheLongestEntryThatBelongsToACard) {
  fill(*column, 2);
  const std::vector<CardAnimationParams> params = {{0.3, Point{}}, {0.7, Point{}}, {5, Point{}}};
  EXPECT_DOUBLE_EQ(column->getAnimationsDuration(params), 0.7);
  EXPECT_DOUBLE_EQ(column->getAnimationsDuration({{0.3, Point{}}}), 0.3);
  EXPECT_DOUBLE_EQ(column->getAnimationsDuration({}), 0);
}

TEST_F(CardGroupViewTest, UpperCardWinsWhereCardsOverlap) {
  std::vector<CardView*> cards = fill(*column, 2, 30);  // centres at 57 and 87 in the group
  struct Case {
    Point stage;
    int expected;  // card index, -1 for none
  } cases[] = {{{144, 50 + 10}, 0},      // only the lower card's top strip
               {{144, 50 + 60}, 1},      // inside both
               {{144, 50 + 87 + 57}, 1}, // bottom edge of the upper card
               {{144, 50 + 145}, -1},    // below both
               {{99, 50 + 60}, -1}};     // left of both
  for (const Case& c : cases) {
    CardView* hit = column->getTouchedCardView(c.stage);
    EXPECT_EQ(hit, c.expected < 0 ? nullptr : cards[static_cast<std::size_t>(c.expected)])
        << c.stage.x << "," << c.stage.y;
  }
}

TEST_F(CardGroupViewTest, CardViewsBelowAreTheTouchedCardAndThoseAboveIt) {
  std::vector<CardView*> cards = fill(*column, 5, 30);
  // Card 2 spans 60..174 in the group, card 3 starts at 90: y 75 is on card 2 alone.
  const auto below = column->getCardViewsBelow({144, 50 + 75});
  ASSERT_EQ(below.size(), 3u);
  EXPECT_EQ(below[0], cards[2]);
  EXPECT_EQ(below[1], cards[3]);
  EXPECT_EQ(below[2], cards[4]);
  EXPECT_TRUE(column->getCardViewsBelow({0, 0}).empty());
}

TEST_F(CardGroupViewTest, VisiblePointOfACardHitsThatCard) {
  std::vector<CardView*> cards = fill(*column, 4, 8);  // a tight stack, 8 apart
  cards[3]->setPosition(44, 57 + 100);                 // the top card further down
  for (std::size_t i = 0; i < cards.size(); ++i) {
    const auto p = column->visiblePointOfCard(i);
    ASSERT_TRUE(p.has_value()) << i;
    EXPECT_EQ(column->getTouchedCardView(*p), cards[i]) << i;
  }
  EXPECT_DOUBLE_EQ(column->visiblePointOfCard(0)->y, 50 + 4);  // middle of the 8-unit strip
  EXPECT_FALSE(column->visiblePointOfCard(4).has_value());
  cards[0]->setPosition(44, 57 + 16);  // moved under card 2, which now covers its top
  EXPECT_FALSE(column->visiblePointOfCard(0).has_value()) << "covered from its top";
}

TEST_F(CardGroupViewTest, MovingACardBetweenGroupsKeepsItsPlaceOnScreen) {
  CardView* card = fill(*column, 1)[0];
  card->setPosition(10, 20);  // stage (110, 70)
  CardView* moved = other->insert(column->remove(card));
  EXPECT_EQ(moved, card);
  EXPECT_EQ(card->parentCardGroupView(), other);
  EXPECT_EQ(column->cardCount(), 0u);
  const Point stage = card->localToGlobal({card->pivotX(), card->pivotY()});
  EXPECT_DOUBLE_EQ(stage.x, 110);
  EXPECT_DOUBLE_EQ(stage.y, 70);
  EXPECT_DOUBLE_EQ(card->x(), 10 + 100 - 400);
  // A card never placed starts from the stage's top-left corner.
  CardView* fresh = other->insert(makeCard(juggler));
  EXPECT_DOUBLE_EQ(fresh->x(), -400);
  EXPECT_DOUBLE_EQ(fresh->y(), -300);
}

TEST_F(CardGroupViewTest, RemovingMidMoveStopsTheCardWhereItIs) {
  CardView* card = fill(*column, 1)[0];
  card->setPosition(0, 0);
  column->animate(OffsetAnimationType(1, 0, 0, 2));  // heading for x = 44 + 176
  runFor(juggler, 0.5);
  const Point before = card->localToGlobal({card->pivotX(), card->pivotY()});
  other->insert(column->remove(card));
  runFor(juggler, 0.5);
  const Point after = card->localToGlobal({card->pivotX(), card->pivotY()});
  EXPECT_DOUBLE_EQ(after.x, before.x);
  EXPECT_DOUBLE_EQ(after.y, before.y);
}

TEST_F(CardGroupViewTest, AreaIsAtLeastTheMaxSizeAndIncludesItsEdges) {
  fill(*column, 3);
  const Rect area = column->getArea();
  EXPECT_DOUBLE_EQ(area.x, 100);
  EXPECT_DOUBLE_EQ(area.y, 50);
  EXPECT_DOUBLE_EQ(area.width, 88);
  EXPECT_DOUBLE_EQ(area.height, 467);
  struct Case {
    Point p;
    bool inside;
  } cases[] = {{{100, 50}, true},   {{188, 517}, true},  {{188, 300}, true},
               {{144, 517}, true},  {{188.01, 300}, false}, {{144, 517.01}, false},
               {{99.99, 300}, false}, {{144, 49.99}, false}};
  for (const Case& c : cases)
    EXPECT_EQ(CardGroupView::containsPoint(*column, c.p), c.inside) << c.p.x << "," << c.p.y;
}

TEST_F(CardGroupViewTest, AreaGrowsWithCardsOutsideTheMaxSizeButKeepsItsCorner) {
  std::vector<CardView*> cards = fill(*column, 2);
  cards[1]->setPosition(300, 600);  // following a finger far away
  const Rect grown = column->getArea();
  EXPECT_DOUBLE_EQ(grown.x, 100);
  EXPECT_DOUBLE_EQ(grown.width, 300 + 44);
  EXPECT_DOUBLE_EQ(grown.height, 600 + 57);
  cards[1]->setPosition(-300, 57);  // to the left: wider, but still from the group's x
  EXPECT_DOUBLE_EQ(column->getArea().x, 100);
  EXPECT_DOUBLE_EQ(column->getArea().width, 300 + 44 + 88);  // card left edge to outline right edge
}

TEST_F(CardGroupViewTest, RemovalsOfMissingCardsChangeNothing) {
  std::vector<CardView*> cards = fill(*column, 2);
  EXPECT_EQ(column->removeAt(5), nullptr);
  EXPECT_EQ(column->removeAt(-1), nullptr);
  CardView* elsewhere = other->insert(makeCard(juggler));
  EXPECT_EQ(column->remove(elsewhere), nullptr);
  EXPECT_EQ(column->cardCount(), 2u);
  EXPECT_EQ(elsewhere->parentCardGroupView(), other);
  EXPECT_EQ(column->getCardIndex(elsewhere), -1);
  std::unique_ptr<CardView> last = column->removeLast();
  EXPECT_EQ(last.get(), cards[1]);
  EXPECT_EQ(last->parentCardGroupView(), nullptr);
}

TEST_F(CardGroupViewTest, StackOrderOperations) {
  std::vector<CardView*> cards = fill(*column, 3);
  column->bringToFront(cards[0]);
  EXPECT_EQ(column->getCard(2), cards[0]);
  column->sendToBack(cards[2]);
  EXPECT_EQ(column->getCard(0), cards[2]);
  CardView* atOne = column->insert(makeCard(juggler), 1);
  EXPECT_EQ(column->getCardIndex(atOne), 1);
  EXPECT_EQ(column->executeOnCards([&](CardView& c) { return &c == cards[1]; }), 2);
  EXPECT_EQ(column->executeOnCards([](CardView&) { return false; }), -1);
}

TEST_F(CardGroupViewTest, AGroupDestroyedBeforeItsFormerCardFinishesIsNotCalled) {
  CardView* card = fill(*column, 1)[0];
  int calls = 0;
  column->animate(OffsetAnimationType(1), [&](const std::any&) { ++calls; });
  std::unique_ptr<CardView> kept = column->remove(card);
  kept->animate({1, Point{1, 1}});
  table.removeChild(column);  // destroys the group
  runFor(juggler, 1.1);
  EXPECT_EQ(calls, 1) << "the group's own animation ended when its last card left";
}

}  // namespace
}  // namespace spider::cards
