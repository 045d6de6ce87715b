// SPDX-License-Identifier: MIT
// One card's animation: moves, flips, interruption, completion, hit box and tint.
#include "cards/CardView.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "cards/CardAnimationConfig.h"
#include "CardTestSupport.h"

namespace spider::cards {
namespace {

using testing::FRAME;
using testing::makeCard;
using testing::runFor;

// Fixture for the card tests: a face-down card with both images, driven by a juggler that moves
// only when a test advances it, so every position and completion count is tied to a known number
// of frames. The juggler is declared before the card because makeCard takes it while the members
// are being initialised, and it is also destroyed after the card.
class CardViewTest : public ::testing::Test {
 protected:
  engine::Juggler juggler;
  std::unique_ptr<CardView> card = makeCard(juggler);
  int completions = 0;
  // Binds to the card held at the time of the call, so a test that replaces the card has to call
  // this again or its completions go uncounted.
  void countCompletions() { card->setOnAnimationDoneDelegate([this] { ++completions; }); }
};

// The pivot is half the 88 by 114 test image, giving 44 and 57. One child means that just the
// visible face is attached, although a front image has been set.
TEST_F(CardViewTest, StartsFaceDownAtTheOriginCentredOnItsImage) {
  EXPECT_TRUE(card->isBackShown());
  EXPECT_FALSE(card->isFrontShown());
  EXPECT_EQ(card->numChildren(), 1);
  EXPECT_DOUBLE_EQ(card->pivotX(), 44);
  EXPECT_DOUBLE_EQ(card->pivotY(), 57);
  EXPECT_DOUBLE_EQ(card->cardWidth(), 88);
  EXPECT_DOUBLE_EQ(card->cardHeight(), 114);
  EXPECT_EQ(card->parentCardGroupView(), nullptr);
}

// Changes applied at once report at once; animated ones only when both parts have ended.
TEST_F(CardViewTest, CompletionIsReportedOnceWhenMoveAndFlipAreDone) {
  struct Case {
    const char* name;
    bool startFaceUp;
    CardAnimationParams params;
    int atOnce;          // completions right after animate()
    double runSeconds;   // then the clock runs this long
    int afterRun;        // completions after that
    bool frontShown;     // face at the end
  };
  // The timed rows run 0.1 s past their end, six frames, so rounding in the summed frame times
  // cannot decide the result. The last row has no target point: the card still turns, but no
  // completion is reported.
  const Case cases[] = {
      {"up while up, no time", true, {0, Point{10, 20}, 0, CARD_FACE_UP, 0}, 1, 1, 1, true},
      {"up from down, no time", false, {0, Point{10, 20}, 0, CARD_FACE_UP, 0}, 1, 1, 1, true},
      {"same face, no time", false, {0, Point{10, 20}, 0, CARD_FACE_SAME, 0}, 1, 1, 1, false},
      {"move over 1 s", false, {1, Point{10, 20}, 0, CARD_FACE_SAME, 0}, 0, 1.1, 1, false},
      {"flip over 1 s", false, {1, Point{10, 20}, 0, CARD_FACE_UP, 0}, 0, 1.1, 1, true},
      {"down over 1 s", true, {1, Point{10, 20}, 0, CARD_FACE_DOWN, 0}, 0, 1.1, 1, false},
      {"delay only", false, {0, Point{10, 20}, 0, CARD_FACE_UP, 0.5}, 0, 0.6, 1, true},
      {"no point", false, {0, std::nullopt, 0, CARD_FACE_UP, 0}, 0, 1, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    card = makeCard(juggler);
    // Turns the card up without time and before the delegate is set, so this preparation adds
    // nothing to the count.
    if (c.startFaceUp) card->animate({0, Point{0, 0}, 0, CARD_FACE_UP, 0});
    completions = 0;
    countCompletions();
    card->animate(c.params);
    EXPECT_EQ(completions, c.atOnce);
    runFor(juggler, c.runSeconds);
    EXPECT_EQ(completions, c.afterRun);
    EXPECT_EQ(card->isFrontShown(), c.frontShown);
    EXPECT_EQ(card->numChildren(), 1) << "one image drawn at a time";
    // The row without a point gives no target to compare the position with.
    if (c.params.point()) {
      EXPECT_DOUBLE_EQ(card->x(), 10);
      EXPECT_DOUBLE_EQ(card->y(), 20);
    }
    runFor(juggler, 1);
    EXPECT_EQ(completions, c.afterRun) << "never a second time";
  }
}

TEST_F(CardViewTest, MoveEasesOutAndRotatesInRadians) {
  card->setPosition(100, 100);
  // The rotation is passed in degrees and read back in radians, so 90 becomes half of pi.
  card->animate({1, Point{200, 300}, 90, CARD_FACE_SAME, 0});
  runFor(juggler, 0.5);
  // Quadratic ease-out: three quarters of the way at half time.
  EXPECT_NEAR(card->x(), 175, 1e-6);
  // From 100 towards 300, three quarters of the way is 100 + 0.75 * 200 = 250.
  EXPECT_NEAR(card->y(), 250, 1e-6);
  runFor(juggler, 0.5);
  EXPECT_DOUBLE_EQ(card->x(), 200);
  EXPECT_NEAR(card->rotation(), 3.14159265358979 / 2, 1e-9);
  EXPECT_FALSE(card->isAnimating());
}

// The delay comes on top of the duration: 30 frames of waiting, then 30 frames of moving, one
// second in all.
TEST_F(CardViewTest, DelayHoldsTheCardThenStartsFromWhereItIs) {
  card->setPosition(50, 50);
  card->animate({0.5, Point{150, 50}, 0, CARD_FACE_SAME, 0.5});
  runFor(juggler, 0.5);
  EXPECT_DOUBLE_EQ(card->x(), 50);
  runFor(juggler, 0.5);
  EXPECT_DOUBLE_EQ(card->x(), 150);
}

TEST_F(CardViewTest, FlipNarrowsToTheEdgeSwapsAndWidensAgain) {
  // A rest scale other than 1 shows that the flip starts from and returns to the card's own scale.
  card->setRestScale(2);
  card->animate({1, Point{0, 0}, 0, CARD_FACE_UP, 0});
  runFor(juggler, 0.25);
  // Quadratic ease-in over the first half: a quarter of the way at its midpoint.
  EXPECT_NEAR(card->scaleX(), 2 - (2 - 0.1) * 0.25, 1e-6);
  EXPECT_TRUE(card->isBackShown());
  EXPECT_DOUBLE_EQ(card->scaleY(), 2);
  // One frame beyond the half, so the swap has happened even if the summed time falls a hair short
  // of 0.5 s. The width has then barely grown from its 0.1 minimum.
  runFor(juggler, 0.25 + FRAME);
  EXPECT_TRUE(card->isFrontShown()) << "swapped at the edge";
  EXPECT_LT(card->scaleX(), 0.5);
  runFor(juggler, 0.5);
  EXPECT_DOUBLE_EQ(card->scaleX(), 2);
  // The reported width includes the scale: 88 * 2 = 176.
  EXPECT_DOUBLE_EQ(card->cardWidth(), 176);
}

// The stops at 0.25 s and 0.75 s fall on either side of the image swap, so settling is checked
// both when the front has yet to appear and when it is already widening.
TEST_F(CardViewTest, InterruptedFlipSettlesOnTheFaceItAimedAt) {
  struct Case {
    double stopAfter;   // seconds into a 1 s flip
    bool byNewAnimation;
  } cases[] = {{0.25, false}, {0.75, false}, {0.25, true}, {0.75, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.stopAfter << (c.byNewAnimation ? " new" : " stop"));
    card = makeCard(juggler);
    card->setRestScale(1.5);
    card->setPosition(0, 0);
    countCompletions();
    completions = 0;
    card->animate({1, Point{100, 0}, 0, CARD_FACE_UP, 0});
    runFor(juggler, c.stopAfter);
    const double xBefore = card->x();
    if (c.byNewAnimation) {
      // CARD_FACE_SAME must refer to the face the interrupted flip was heading for. If it kept the
      // face visible at 0.25 s, the card would stay face down.
      card->animate({1, Point{0, 0}, 0, CARD_FACE_SAME, 0});
    } else {
      card->stopAnimation();
    }
    EXPECT_TRUE(card->isFrontShown());
    EXPECT_EQ(card->numChildren(), 1);
    EXPECT_DOUBLE_EQ(card->scaleX(), 1.5);
    EXPECT_DOUBLE_EQ(card->scaleY(), 1.5);
    EXPECT_DOUBLE_EQ(card->x(), xBefore) << "no jump";
    // Long enough for the one-second replacement to end, and for a stopped animation to show
    // itself if it were still running.
    runFor(juggler, 2);
    // A stopped animation never reports; one that is replaced hands its callback on.
    EXPECT_EQ(completions, c.byNewAnimation ? 1 : 0);
    EXPECT_TRUE(card->isFrontShown());
    EXPECT_DOUBLE_EQ(card->x(), c.byNewAnimation ? 0 : xBefore);
  }
}

TEST_F(CardViewTest, EveryFrameOfAMoveIsCloseToTheLast) {
  card->setPosition(0, 0);
  // The move takes 18 of the 30 frames checked, and the rest confirm that the card stays at 400.
  // The largest step allowed is 2 * 400 / 0.3 / 60, about 44.4.
  card->animate({0.3, Point{400, 0}, 0, CARD_FACE_UP, 0});
  double last = card->x();
  for (int i = 0; i < 30; ++i) {
    juggler.advanceTime(FRAME);
    EXPECT_GE(card->x(), last);
    // Ease-out is steepest at the start: 2 * distance / duration per second.
    EXPECT_LE(card->x() - last, 2 * 400 / 0.3 * FRAME + 1e-9);
    last = card->x();
  }
  EXPECT_DOUBLE_EQ(last, 400);
}

// The missing image has to be detected before anything is applied, since even an immediate move
// must leave the card at 5.
TEST_F(CardViewTest, FaceUpWithoutFrontImageFailsAndChangesNothing) {
  card = makeCard(juggler, false);
  card->setPosition(5, 5);
  try {
    card->animate({0, Point{50, 50}, 0, CARD_FACE_UP, 0});
    FAIL() << "no error";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "CardView is turning face up without a front image.");
  }
  EXPECT_DOUBLE_EQ(card->x(), 5);
  EXPECT_TRUE(card->isBackShown());
  card->animate({0, Point{50, 50}, 0, CARD_FACE_DOWN, 0});  // fine without a front
  EXPECT_DOUBLE_EQ(card->x(), 50);
}

TEST_F(CardViewTest, BoundingBoxFollowsThePositionAndIncludesItsEdges) {
  card->setPosition(100, 200);
  const Rect box = card->boundingBox();
  EXPECT_DOUBLE_EQ(box.x, 56);
  EXPECT_DOUBLE_EQ(box.y, 143);
  EXPECT_DOUBLE_EQ(box.width, 88);
  EXPECT_DOUBLE_EQ(box.height, 114);
  // With the pivot at 100, 200 the box spans 56 to 144 across and 143 to 257 down. Both corners
  // count as inside, and a tenth beyond an edge is outside.
  struct Case {
    Point p;
    bool inside;
  } cases[] = {{{56, 143}, true}, {{144, 257}, true}, {{100, 200}, true},
               {{55.9, 200}, false}, {{144.1, 200}, false}, {{100, 257.1}, false}};
  for (const Case& c : cases) EXPECT_EQ(card->containsPoint(c.p), c.inside) << c.p.x << "," << c.p.y;
}

TEST_F(CardViewTest, SelectionTintsBothImages) {
  card->select();
  EXPECT_EQ(card->backImage()->color(), 0xF2D554u);
  EXPECT_EQ(card->frontImage()->color(), 0xF2D554u);
  // Replaces the image while the card is selected, so the tint has to be applied to the newcomer
  // as well.
  card->setFrontImage(testing::makeImage("other front"));
  EXPECT_EQ(card->frontImage()->color(), 0xF2D554u) << "a new face keeps the selection";
  card->unselect();
  EXPECT_EQ(card->backImage()->color(), 0xFFFFFFu);
  EXPECT_EQ(card->frontImage()->color(), 0xFFFFFFu);
}

TEST(CardAnimationParamsTest, SpeedFactorAppliesToTheConstructorOnly) {
  CardAnimationConfig::animationSpeedModifier = 2;
  CardAnimationParams p(0.5, Point{1, 2}, 10, CARD_FACE_DOWN, 0.25);
  // The modifier is static and would leak into other tests. Restoring it before the checks also
  // shows that the scaled values were stored at construction: 0.5 * 2 = 1 and 0.25 * 2 = 0.5, with
  // the rotation left alone.
  CardAnimationConfig::animationSpeedModifier = 1;
  EXPECT_DOUBLE_EQ(p.duration(), 1);
  EXPECT_DOUBLE_EQ(p.delay(), 0.5);
  EXPECT_DOUBLE_EQ(p.rotation(), 10);
  EXPECT_EQ(p.facing(), CARD_FACE_DOWN);
  p.setDuration(0.5);
  p.setDelay(0.25);
  EXPECT_DOUBLE_EQ(p.duration(), 0.5);
  EXPECT_DOUBLE_EQ(p.delay(), 0.25);
}

}  // namespace
}  // namespace spider::cards
