// SPDX-License-Identifier: MIT
// Easing end values, tween timing, and the order of delayed and repeating calls on the
// virtual clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Easing.h"
#include "engine/Juggler.h"
#include "engine/Quad.h"

namespace spider::engine {
namespace {

const Transition ALL[] = {
    Transition::Linear,        Transition::EaseIn,         Transition::EaseOut,         Transition::EaseInOut,
    Transition::EaseOutIn,     Transition::EaseInBack,     Transition::EaseOutBack,     Transition::EaseInOutBack,
    Transition::EaseInElastic, Transition::EaseOutElastic, Transition::EaseInOutElastic, Transition::EaseInBounce,
    Transition::EaseOutBounce,
};

TEST(Easing, EveryCurveStartsAtZeroEndsAtOneAndHasAName) {
  for (Transition t : ALL) {
    SCOPED_TRACE(transitionName(t));
    EXPECT_DOUBLE_EQ(ease(t, 0), 0);
    EXPECT_DOUBLE_EQ(ease(t, 1), 1);
    EXPECT_DOUBLE_EQ(ease(t, -0.5), 0);
    EXPECT_DOUBLE_EQ(ease(t, 1.5), 1);
    EXPECT_EQ(transitionByName(transitionName(t)), t);
  }
  EXPECT_FALSE(transitionByName("wobble").has_value());
}

TEST(Easing, CurvesHaveTheirShape) {
  EXPECT_DOUBLE_EQ(ease(Transition::Linear, 0.25), 0.25);
  EXPECT_DOUBLE_EQ(ease(Transition::EaseIn, 0.5), 0.25);  // quadratic
  EXPECT_DOUBLE_EQ(ease(Transition::EaseOut, 0.5), 0.75);
  EXPECT_DOUBLE_EQ(ease(Transition::EaseInOut, 0.5), 0.5);
  EXPECT_LT(ease(Transition::EaseInBack, 0.2), 0);     // pulls back first
  EXPECT_GT(ease(Transition::EaseOutBack, 0.8), 1);    // overshoots
  EXPECT_GT(ease(Transition::EaseOutElastic, 0.2), 1);  // springs past the end
  EXPECT_NEAR(ease(Transition::EaseOutBounce, 1 / 2.75), 1, 1e-9);  // first bounce lands
}

TEST(Tween, ReachesExactEndValuesAtItsDurationAndReportsOnce) {
  Juggler j;
  Quad q(10, 10);
  q.setPosition(0, 100);
  int completed = 0;
  auto t = j.tween(&q, 1.0, Transition::EaseOut);
  t->moveTo(200, 0).fadeTo(0.5).onComplete([&] { ++completed; });
  j.advanceTime(0.5);
  EXPECT_DOUBLE_EQ(q.x(), 150);  // ease-out: 0.75 of the way at half time
  EXPECT_DOUBLE_EQ(q.y(), 25);
  EXPECT_EQ(completed, 0);
  j.advanceTime(0.49);
  EXPECT_EQ(completed, 0);
  j.advanceTime(0.5);  // overshooting the end still lands exactly on it
  EXPECT_DOUBLE_EQ(q.x(), 200);
  EXPECT_DOUBLE_EQ(q.y(), 0);
  EXPECT_DOUBLE_EQ(q.alpha(), 0.5);
  EXPECT_EQ(completed, 1);
  j.advanceTime(1);
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(j.isEmpty());
}

TEST(Tween, DelayStartValuesAndCancel) {
  Juggler j;
  Quad q(10, 10);
  auto t = j.tween(&q, 1.0);
  t->animate(Property::X, 100).setDelay(0.5);
  q.setX(50);  // start values are read when the tween starts, after its delay
  j.advanceTime(0.5);
  EXPECT_DOUBLE_EQ(q.x(), 50);
  j.advanceTime(0.5);
  EXPECT_DOUBLE_EQ(q.x(), 75);
  j.removeTweens(&q);
  j.advanceTime(1);
  EXPECT_DOUBLE_EQ(q.x(), 75);
  EXPECT_FALSE(j.containsTweens(&q));
}

TEST(Tween, ZeroDurationLandsOnTheFirstAdvance) {
  Juggler j;
  Quad q(10, 10);
  bool done = false;
  j.tween(&q, 0)->animate(Property::ScaleX, 3).onComplete([&] { done = true; });
  j.advanceTime(0);
  EXPECT_DOUBLE_EQ(q.scaleX(), 3);
  EXPECT_TRUE(done);
}

TEST(Tween, StopsWhenItsObjectIsDestroyed) {
  Juggler j;
  bool done = false;
  {
    auto q = std::make_unique<Quad>(10, 10);
    j.tween(q.get(), 1)->animate(Property::X, 5).onComplete([&] { done = true; });
    j.advanceTime(0.1);
  }
  j.advanceTime(2);  // would write into freed memory if it went on
  EXPECT_FALSE(done);
  EXPECT_TRUE(j.isEmpty());
}

TEST(Tween, AnimatesAnyNumber) {
  Juggler j;
  double volume = 1;
  auto t = std::make_shared<Tween>(static_cast<const void*>(&volume), 2.0);
  t->animate([&] { return volume; }, [&](double v) { volume = v; }, 0);
  j.add(t);
  j.advanceTime(1);
  EXPECT_DOUBLE_EQ(volume, 0.5);
  j.removeTweens(&volume);
  j.advanceTime(1);
  EXPECT_DOUBLE_EQ(volume, 0.5);
}

TEST(Clock, DelayedAndRepeatingCallsRunInTimeOrder) {
  Juggler j;
  std::vector<std::string> log;
  const auto at = [&](const char* what) { return [&log, &j, what] { log.push_back(what + std::string("@") + std::to_string(j.elapsedTime()).substr(0, 4)); }; };
  j.delayedCall(0.25, at("d.25"));
  j.repeatCall(0.1, at("r"), 3);
  j.delayedCall(0.05, at("d.05"));
  j.delayedCall(0.1, at("tie"));  // due with the first repeat; made later, so runs after it
  // One big step: every call still runs at its own time, in order.
  j.advanceTime(1.0);
  const std::vector<std::string> expected = {"d.05@0.05", "r@0.10", "tie@0.10", "r@0.20", "d.25@0.25", "r@0.30"};
  EXPECT_EQ(log, expected);
  EXPECT_TRUE(j.isEmpty());
}

TEST(Clock, CancelledCallsDoNotRunAndARepeatCanStopItself) {
  Juggler j;
  int a = 0, b = 0;
  const AnimationId first = j.delayedCall(0.5, [&] { ++a; });
  AnimationId repeat = 0;
  repeat = j.repeatCall(0.1, [&] {
    if (++b == 4) j.remove(repeat);
  });
  j.remove(first);
  for (int i = 0; i < 60; ++i) j.advanceTime(1.0 / 60);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 4);
  EXPECT_FALSE(j.contains(first));
  EXPECT_FALSE(j.contains(repeat));
  j.remove(12345);  // unknown ids are harmless
}

TEST(Clock, NextDueTellsHowLongTheLoopMaySleep) {
  Juggler j;
  EXPECT_GT(j.nextDueIn(), 1e6);
  j.delayedCall(2, [] {});
  EXPECT_DOUBLE_EQ(j.nextDueIn(), 2);
  j.advanceTime(0.5);
  EXPECT_DOUBLE_EQ(j.nextDueIn(), 1.5);
  Quad q(1, 1);
  j.tween(&q, 1)->animate(Property::X, 1);
  EXPECT_DOUBLE_EQ(j.nextDueIn(), 0);
}

}  // namespace
}  // namespace spider::engine
