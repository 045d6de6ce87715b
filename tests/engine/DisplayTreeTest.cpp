// SPDX-License-Identifier: MIT
// Bounds under transforms, local/global conversion and hit-testing of the display tree.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Container.h"
#include "engine/Quad.h"
#include "engine/Stage.h"

namespace spider::engine {
namespace {

constexpr double PI = 3.14159265358979323846;

// The absolute tolerance of 1e-9 absorbs rounding from the sines and square roots in rotated
// cases. Failures are reported inside this helper, so callers that loop set a trace to tell which
// case failed.
void expectRect(const Rect& r, double x, double y, double w, double h) {
  EXPECT_NEAR(r.x, x, 1e-9);
  EXPECT_NEAR(r.y, y, 1e-9);
  EXPECT_NEAR(r.width, w, 1e-9);
  EXPECT_NEAR(r.height, h, 1e-9);
}

// Expected boxes are in stage coordinates. With the pivot at (50, 25), the left edge is 10 + 5 -
// 50 = -35 and the top is 20 + 5 - 25 = 0. A quarter turn sends (x, y) to (-y, x), so the quad
// spans -50..0 by 0..100 before the parent's offset moves it to (-40, 20).
TEST(Bounds, FollowPositionPivotScaleAndRotation) {
  struct Case {
    const char* what;
    double x, y, pivotX, pivotY, scaleX, scaleY, rotation;
    Rect expected;
  };
  // A 100 x 50 quad inside a parent placed at (10, 20).
  const Case cases[] = {
      {"plain", 5, 5, 0, 0, 1, 1, 0, {15, 25, 100, 50}},
      {"pivot", 5, 5, 50, 25, 1, 1, 0, {-35, 0, 100, 50}},
      {"scale", 0, 0, 0, 0, 2, 0.5, 0, {10, 20, 200, 25}},
      {"negative scale mirrors to the left", 0, 0, 0, 0, -1, 1, 0, {-90, 20, 100, 50}},
      {"quarter turn", 0, 0, 0, 0, 1, 1, PI / 2, {-40, 20, 50, 100}},
      {"quarter turn about the centre", 50, 25, 50, 25, 1, 1, PI / 2, {35, -5, 50, 100}},
      {"eighth turn", 0, 0, 0, 0, 1, 1, PI / 4, {10 - 50 * std::sqrt(0.5), 20, 150 * std::sqrt(0.5), 150 * std::sqrt(0.5)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new stage for each case keeps one transform from leaking into the next.
    Stage stage(960, 640);
    auto* parent = stage.add(std::make_unique<Sprite>());
    parent->setPosition(10, 20);
    auto* q = parent->add(std::make_unique<Quad>(100, 50));
    q->setPosition(c.x, c.y);
    q->setPivotX(c.pivotX);
    q->setPivotY(c.pivotY);
    q->setScaleX(c.scaleX);
    q->setScaleY(c.scaleY);
    q->setRotation(c.rotation);
    expectRect(q->getBounds(nullptr), c.expected.x, c.expected.y, c.expected.width, c.expected.height);
    // In the parent's space the parent's offset is gone.
    expectRect(q->getBounds(parent), c.expected.x - 10, c.expected.y - 20, c.expected.width, c.expected.height);
  }
}

TEST(Bounds, ContainerUnitesChildrenAndConvertsBetweenSiblings) {
  Stage stage(960, 640);
  auto* group = stage.add(std::make_unique<Sprite>());
  group->setPosition(100, 100);
  group->setScale(2);
  group->add(std::make_unique<Quad>(10, 10))->setPosition(-5, 0);
  group->add(std::make_unique<Quad>(10, 10))->setPosition(20, 30);
  // The children span -5..30 by 0..40 in the group. Scale 2 and the offset of 100 turn that into
  // 90..160 by 100..180.
  expectRect(group->getBounds(nullptr), 90, 100, 70, 80);
  expectRect(group->getBounds(group), -5, 0, 35, 40);
  // Width includes the group's own scale: 35 local units become 70.
  EXPECT_DOUBLE_EQ(group->width(), 70);

  auto* other = stage.add(std::make_unique<Sprite>());
  other->setPosition(50, 60);
  // Neither sibling contains the other, so the box goes up to the stage and down again: 90 - 50 =
  // 40 and 100 - 60 = 40.
  expectRect(group->getBounds(other), 40, 40, 70, 80);
  // An empty container has a zero-size box at its origin.
  auto* empty = group->add(std::make_unique<Sprite>());
  empty->setPosition(1, 2);
  // The group's scale applies to the child's position too: 100 + 2 * 1 = 102 and 100 + 2 * 2 =
  // 104.
  expectRect(empty->getBounds(nullptr), 102, 104, 0, 0);
}

TEST(Bounds, LocalAndGlobalRoundTrip) {
  Stage stage(960, 640);
  auto* a = stage.add(std::make_unique<Sprite>());
  a->setPosition(30, 40);
  a->setRotation(0.3);
  a->setScale(1.5);
  auto* b = a->add(std::make_unique<Quad>(10, 10));
  b->setPosition(7, -3);
  b->setPivotX(5);
  // Rotation, scale and pivot are all set, so the way back has to undo each of them.
  const Point g = b->localToGlobal({2, 3});
  const Point back = b->globalToLocal(g);
  EXPECT_NEAR(back.x, 2, 1e-9);
  EXPECT_NEAR(back.y, 3, 1e-9);
  // Width is set through the scale: 30 over the quad's own 10 gives 3, and the parent's 1.5 plays
  // no part.
  b->setWidth(30);
  EXPECT_NEAR(b->scaleX(), 3, 1e-9);
}

TEST(HitTest, TopmostVisibleTouchableObjectWins) {
  Stage stage(960, 640);
  auto* bottom = stage.add(std::make_unique<Quad>(100, 100));
  bottom->setName("bottom");
  auto* top = stage.add(std::make_unique<Quad>(100, 100));
  top->setPosition(50, 50);
  top->setName("top");

  // The squares cover 0..100 and 50..150 on both axes, so (75, 75) lies in both.
  struct Case {
    const char* what;
    Point p;
    bool topVisible, topTouchable;
    const char* expected;  // null = the bare stage
  };
  const Case cases[] = {
      {"overlap goes to the upper object", {75, 75}, true, true, "top"},
      {"edge of the upper object counts", {50, 50}, true, true, "top"},
      {"only the lower object", {10, 10}, true, true, "bottom"},
      {"hidden objects are skipped", {75, 75}, false, true, "bottom"},
      {"untouchable objects are skipped", {75, 75}, true, false, "bottom"},
      {"nothing there", {500, 500}, true, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The stage is shared by the cases, so both flags are set each time.
    top->setVisible(c.topVisible);
    top->setTouchable(c.topTouchable);
    DisplayObject* hit = stage.hitTestStage(c.p);
    if (c.expected) {
      // Stops the test before a null hit is dereferenced below.
      ASSERT_NE(hit, nullptr);
      EXPECT_EQ(hit->name(), c.expected);
    } else {
      EXPECT_EQ(hit, nullptr);
    }
  }
}

TEST(HitTest, FollowsRotationAndTouchGroups) {
  Stage stage(960, 640);
  auto* box = stage.add(std::make_unique<Sprite>());
  box->setPosition(200, 200);
  box->setRotation(PI / 4);
  auto* q = box->add(std::make_unique<Quad>(100, 10));
  // Along the rotated long side, not along the unrotated one.
  EXPECT_EQ(stage.hitTestStage({200 + 50 * std::sqrt(0.5), 200 + 50 * std::sqrt(0.5) + 1}), q);
  // Turned back by 45 degrees, the offset (80, 2) is about (58, -55), outside the quad's 0..10
  // height. Without the rotation it would be a hit.
  EXPECT_EQ(stage.hitTestStage({280, 202}), nullptr);
  // A touch group answers for its children, so the same quad now reports the box.
  box->setTouchGroup(true);
  EXPECT_EQ(stage.hitTestStage({200 + 30 * std::sqrt(0.5), 200 + 30 * std::sqrt(0.5) + 1}), box);
  // Turning touch off on the parent also shuts out the child, whose own flag is unchanged.
  box->setTouchable(false);
  EXPECT_EQ(stage.hitTestStage({200 + 30 * std::sqrt(0.5), 200 + 30 * std::sqrt(0.5) + 1}), nullptr);
}

TEST(DisplayTree, ClassNameIsUnqualified) {
  Quad q(1, 1);
  Sprite s;
  EXPECT_EQ(q.className(), "Quad");
  EXPECT_EQ(s.className(), "Sprite");
}

}  // namespace
}  // namespace spider::engine
