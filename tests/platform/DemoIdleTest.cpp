// SPDX-License-Identifier: MIT
// The demo table on the real art: an idle table draws no frames; an animated one does,
// and stops drawing when its animation is over.
#include <gtest/gtest.h>

#include "app/Demo.h"
#include "platform/HeadlessBackend.h"
#include "platform/Loop.h"

namespace spider::platform {
namespace {

TEST(DemoTable, IdleTableDrawsNoFramesOverIdleSeconds) {
  HeadlessBackend backend(1280, 800);
  engine::Engine engine(backend);
  app::DemoTable demo(engine, SPIDER_ASSETS);
  EXPECT_EQ(demo.cardCount(), 104);
  EXPECT_TRUE(demo.assets().hasTexture("card_spades_k"));
  runHeadless(engine, backend, 0.1);
  const auto drawn = engine.framesDrawn();
  EXPECT_GE(drawn, 1u);
  EXPECT_GE(engine.lastDrawCalls(), 104);
  runHeadless(engine, backend, 10);  // 600 idle frames
  EXPECT_EQ(engine.framesDrawn(), drawn);

  demo.startAnimation();
  runHeadless(engine, backend, 2);
  const auto animated = engine.framesDrawn() - drawn;
  EXPECT_GE(animated, 50u);   // two moves of 0.5 s in those 2 s...
  EXPECT_LT(animated, 120u);  // ...and nothing drawn between them
  engine.juggler().purge();  // stop the moves; the table is idle again
  runHeadless(engine, backend, 0.1);
  const auto settled = engine.framesDrawn();
  runHeadless(engine, backend, 5);
  EXPECT_EQ(engine.framesDrawn(), settled);
}

}  // namespace
}  // namespace spider::platform
