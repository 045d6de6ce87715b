// SPDX-License-Identifier: MIT
// The bus and display-object events: removal by owner, removal during dispatch,
// bubbling, stage arrival notices, touches and buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Event.h"
#include "engine/Quad.h"
#include "engine/Stage.h"

namespace spider::engine {
namespace {

// Carries a number alongside the type name. Handlers receive a plain Event& and cast it down
// unchecked, so a type whose handler makes that cast must be dispatched with a GameEvent object
// and not by name alone.
class GameEvent : public Event {
 public:
  GameEvent(std::string type, int value) : Event(std::move(type)), value(value) {}
  int value;
};

TEST(Bus, HandlersRemovedByOwnerStopHearingEvents) {
  EventBus bus;
  // Only the addresses of these two serve, as owner keys; their values are not read.
  int mediatorA = 0, mediatorB = 0;
  std::vector<std::string> heard;
  bus.addEventListener("game_undo_last_move", [&](Event& e) { heard.push_back("a:" + e.type()); }, &mediatorA);
  bus.addEventListener("open_popup", [&](Event& e) { heard.push_back("a:" + e.type()); }, &mediatorA);
  bus.addEventListener("game_undo_last_move", [&](Event& e) {
    heard.push_back("b:" + std::to_string(static_cast<GameEvent&>(e).value));
  }, &mediatorB);
  GameEvent undo("game_undo_last_move", 7);
  bus.dispatchEvent(undo);
  // One call drops both of A's handlers, although they sit under different event types, and leaves
  // B's handler on the shared type. The second undo therefore adds just "b:7", and the popup event
  // adds nothing.
  bus.removeEventListeners(&mediatorA);
  bus.dispatchEvent(undo);
  bus.dispatch("open_popup");
  EXPECT_EQ(heard, (std::vector<std::string>{"a:game_undo_last_move", "b:7", "b:7"}));
  EXPECT_FALSE(bus.hasEventListener("open_popup"));
  EXPECT_EQ(bus.listenerCount(), 1u);
}

TEST(Bus, RemovalDuringDispatchTakesEffectAtOnce) {
  EventBus bus;
  int owner = 0, calls = 0, later = 0;
  // Registered without an owner, so the removal it makes does not touch itself and it runs again
  // in the second dispatch.
  bus.addEventListener("x", [&](Event&) {
    ++calls;
    // The owned handler comes later in the same dispatch and has not run yet. If the bus walked a
    // list copied beforehand without checking for removals, that handler would still be called.
    bus.removeEventListeners(&owner);
    bus.addEventListener("x", [&](Event&) { ++later; });  // waits for the next event
  });
  bus.addEventListener("x", [&](Event&) { ADD_FAILURE() << "removed handler ran"; }, &owner);
  bus.dispatch("x");
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(later, 0);
  // The first handler runs again here and adds another listener, which waits in its turn. Just the
  // one added in the first round runs, so later is 1 and not 2.
  bus.dispatch("x");
  EXPECT_EQ(later, 1);
}

TEST(Bus, APrependedHandlerHearsFirstAndMayStopTheRest) {
  EventBus bus;
  std::vector<std::string> heard;
  bool stop = true;
  bus.addEventListener("keyDown", [&](Event&) { heard.push_back("screen"); });
  bus.prependEventListener("keyDown", [&](Event& e) {
    heard.push_back("dialog");
    if (stop) e.stopImmediatePropagation();
  });
  // With stop set, the dialog ends the round before the screen hears it. The second round lets
  // both run, which gives dialog, dialog, screen.
  bus.dispatch("keyDown");
  stop = false;
  bus.dispatch("keyDown");
  EXPECT_EQ(heard, (std::vector<std::string>{"dialog", "dialog", "screen"}));
}

TEST(Events, BubbleUpTheTreeUntilStopped) {
  Stage stage(960, 640);
  auto* outer = stage.add(std::make_unique<Sprite>());
  auto* inner = outer->add(std::make_unique<Sprite>());
  auto* leaf = inner->add(std::make_unique<Quad>(5, 5));
  std::vector<std::string> seen;
  // The first pair spells out its type so that the braced pairs after it can take the same one.
  for (auto [obj, name] : {std::pair<DisplayObject*, const char*>{leaf, "leaf"}, {inner, "inner"}, {outer, "outer"}})
    obj->addEventListener("ping", [&seen, name = std::string(name)](Event& e) {
      seen.push_back(name);
      // Stopping here does not undo the call in progress: inner is logged, outer is not.
      if (name == "inner" && e.bubbles()) e.stopPropagation();
    });
  Event bubbling("ping", true);
  leaf->dispatchEvent(bubbling);
  EXPECT_EQ(seen, (std::vector<std::string>{"leaf", "inner"}));
  seen.clear();
  leaf->dispatchEventWith("ping", false);
  EXPECT_EQ(seen, (std::vector<std::string>{"leaf"}));
}

TEST(Stage, AnnouncesEveryObjectArrivingAndLeaving) {
  Stage stage(960, 640);
  std::vector<std::string> log;
  int owner = 0;
  // The first callback hears arrivals, the second departures.
  stage.addStageObserver(&owner, [&](DisplayObject& o) { log.push_back("+" + o.name()); },
                         [&](DisplayObject& o) { log.push_back("-" + o.name()); });
  auto view = std::make_unique<Sprite>();
  view->setName("view");
  view->add(std::make_unique<Quad>(1, 1))->setName("child");
  int addedToStage = 0;
  view->addEventListener(events::ADDED_TO_STAGE, [&](Event&) { ++addedToStage; });
  auto* detached = std::make_unique<Sprite>().release();
  std::unique_ptr<DisplayObject> holder(detached);
  static_cast<Sprite*>(detached)->add(std::move(view));  // not on the stage: no notice
  EXPECT_TRUE(log.empty());
  DisplayObject* v = stage.addChild(std::move(holder));
  // Named after it arrived, so its arrival was logged as a bare "+" while its departure reads
  // "-holder".
  v->setName("holder");
  EXPECT_EQ(log, (std::vector<std::string>{"+", "+view", "+child"}));
  EXPECT_EQ(addedToStage, 1);
  log.clear();
  stage.removeChild(v);  // destroyed: children leave first
  // The reverse of the arrival order. The callback reads each object's name, so an object must
  // still be whole when its leaving is announced.
  EXPECT_EQ(log, (std::vector<std::string>{"-child", "-view", "-holder"}));
  stage.removeStageObservers(&owner);
  log.clear();
  stage.add(std::make_unique<Quad>(1, 1));
  EXPECT_TRUE(log.empty());
}

TEST(Touch, PhasesGoToTheObjectHitAtTheStartAndBubble) {
  Stage stage(960, 640);
  auto* group = stage.add(std::make_unique<Sprite>());
  // The card lies at the group's origin and so covers 100 to 150 on the stage both ways. A touch
  // at 110,120 is 10,20 inside the group.
  group->setPosition(100, 100);
  auto* card = group->add(std::make_unique<Quad>(50, 50));
  std::vector<std::string> seen;
  group->addEventListener(events::TOUCH, [&](Event& e) {
    // Asked for the group, although the touch's target is the card: a touch on a descendant has to
    // count.
    const Touch* t = static_cast<TouchEvent&>(e).getTouch(group);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->target, card);
    const Point local = t->location(group);
    seen.push_back(std::to_string(static_cast<int>(t->phase)) + ":" + std::to_string(int(local.x)) + "," +
                   std::to_string(int(local.y)));
  });
  stage.processTouch(1, TouchPhase::Began, 110, 120);
  stage.processTouch(1, TouchPhase::Moved, 400, 400);  // far outside: still the same target
  stage.processTouch(1, TouchPhase::Ended, 401, 402);
  // The point is over the card again, but no Began came before it, so there is no target to send
  // it to.
  stage.processTouch(1, TouchPhase::Moved, 110, 120);  // after the end: ignored
  EXPECT_EQ(seen, (std::vector<std::string>{"0:10,20", "1:300,300", "2:301,302"}));
}

TEST(Touch, ATargetRemovedMidTouchGetsNothingMore) {
  Stage stage(960, 640);
  auto* q = stage.add(std::make_unique<Quad>(50, 50));
  int events = 0;
  q->addEventListener(events::TOUCH, [&](Event&) { ++events; });
  stage.processTouch(3, TouchPhase::Began, 10, 10);
  // From here q dangles. The test looks at its own counter alone, and the stage must not reach the
  // quad through the touch it began.
  stage.removeChild(q);  // destroyed
  stage.processTouch(3, TouchPhase::Ended, 10, 10);
  EXPECT_EQ(events, 1);
}

TEST(Button, TriggersOnReleaseUnlessDraggedFarAway) {
  struct Case {
    const char* what;
    double moveX;  // stage x of the move before the release; the button spans 0..100
    bool triggered;
  };
  // 149 and 151 lie on either side of a 50 px margin beyond the button's right edge at 100. A drag
  // of exactly 50 px is not covered.
  const Case cases[] = {
      {"release inside", 50, true},
      {"strays 49 px outside", 149, true},
      {"strays 51 px outside", 151, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Stage stage(960, 640);
    // A texture-less region has no size: give the button a sized child via a quad.
    auto* b = stage.add(std::make_unique<Button>(TextureRegion{}));
    b->add(std::make_unique<Quad>(100, 40));
    int callbacks = 0, bubbled = 0;
    b->setOnTriggered([&] { ++callbacks; });
    // Listening on the stage and not on the button shows that the event bubbles.
    stage.addEventListener(events::TRIGGERED, [&](Event&) { ++bubbled; });
    stage.processTouch(1, TouchPhase::Began, 50, 20);
    EXPECT_TRUE(b->isDown());
    stage.processTouch(1, TouchPhase::Moved, c.moveX, 20);
    stage.processTouch(1, TouchPhase::Ended, c.moveX, 20);
    EXPECT_EQ(callbacks, c.triggered ? 1 : 0);
    EXPECT_EQ(bubbled, c.triggered ? 1 : 0);
    EXPECT_FALSE(b->isDown());
  }
}

TEST(Button, DisabledIgnoresTouchesAndAButtonMayDestroyItselfWhenTriggered) {
  Stage stage(960, 640);
  auto* b = stage.add(std::make_unique<Button>(TextureRegion{}));
  b->add(std::make_unique<Quad>(100, 40));
  int n = 0;
  b->setOnTriggered([&] { ++n; });
  b->setEnabled(false);
  // Disabling also fades the button to half.
  EXPECT_DOUBLE_EQ(b->alpha(), 0.5);
  stage.processTouch(1, TouchPhase::Began, 10, 10);
  stage.processTouch(1, TouchPhase::Ended, 10, 10);
  EXPECT_EQ(n, 0);
  b->setEnabled(true);
  // A popup's close button: its handler removes the whole popup.
  b->addEventListener(events::TRIGGERED, [&](Event&) { b->removeFromParent(); });
  // The listener removes the button while its own release is being handled. Afterwards b dangles,
  // so the checks below use just the stage and n.
  stage.processTouch(2, TouchPhase::Began, 10, 10);
  stage.processTouch(2, TouchPhase::Ended, 10, 10);
  EXPECT_EQ(stage.numChildren(), 0);
  EXPECT_EQ(n, 0);  // the callback of a destroyed button does not run
}

}  // namespace
}  // namespace spider::engine
