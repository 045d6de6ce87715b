// SPDX-License-Identifier: MIT
// The demo table on the real art: an idle table draws no frames; an animated one does,
// and stops drawing when its animation is over.
#include <gtest/gtest.h>

#include "app/Demo.h"

#include <algorithm>
#include <cstdlib>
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

TEST(DemoTable, PartialRedrawsLeaveTheSameFrameAsAFullOne) {
  HeadlessBackend backend(960, 640);
  engine::Engine engine(backend);
  app::DemoTable demo(engine, SPIDER_ASSETS);
  demo.startAnimation();
  double smallest = 1e18;
  for (int i = 0; i < 150; ++i) {
    runHeadless(engine, backend, 1.0 / 60);
    if (engine.lastRedrawnPixels() > 0) smallest = std::min(smallest, engine.lastRedrawnPixels());
  }
  // Moving a few cards redraws far less than the table.
  EXPECT_LT(smallest, 960.0 * 640 / 3);
  engine::Bitmap partial, whole;
  ASSERT_TRUE(backend.renderer().readFrame(partial));
  engine.renderNow();
  ASSERT_TRUE(backend.renderer().readFrame(whole));
  ASSERT_EQ(partial.rgba.size(), whole.rgba.size());
  // A stale card edge would differ by hundreds of levels; a stretched felt redrawn through
  // a clip may round its sampling a little differently.
  constexpr int CLIP_ROUNDING = 8;
  int worst = 0;
  for (std::size_t i = 0; i < whole.rgba.size(); ++i)
    worst = std::max(worst, std::abs(int(partial.rgba[i]) - int(whole.rgba[i])));
  EXPECT_LE(worst, CLIP_ROUNDING);
}

}  // namespace
}  // namespace spider::platform
