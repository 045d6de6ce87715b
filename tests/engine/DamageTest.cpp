// SPDX-License-Identifier: MIT
// Partial redraws on the headless backend: changes spread over the stage are redrawn as
// separate areas, not as one band that covers what did not change.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/Quad.h"
#include "platform/HeadlessBackend.h"
#include "platform/Loop.h"

namespace spider::engine {
namespace {

TEST(Damage, ChangesFannedOverTheStageAreRedrawnApart) {
  platform::HeadlessBackend backend(1000, 1000);
  Engine engine(backend);
  // Ten small squares on the diagonal, like cards dealt in a fan.
  std::vector<Quad*> squares;
  for (int i = 0; i < 10; ++i) {
    auto* q = engine.stage().add(std::make_unique<Quad>(20, 20));
    q->setX(i * 100);
    q->setY(i * 100);
    squares.push_back(q);
  }
  platform::runHeadless(engine, backend, 0.1);
  for (Quad* q : squares) q->setX(q->x() + 5);
  const auto before = engine.framesDrawn();
  platform::runHeadless(engine, backend, platform::FRAME_SECONDS);
  ASSERT_EQ(engine.framesDrawn(), before + 1);
  // Each square's old and new place with the margin is about 29 x 24 pixels; a band
  // joining them would cover a good part of the 1000 x 1000 stage.
  EXPECT_LT(engine.lastRedrawnPixels(), 10 * 40 * 40);
  EXPECT_GT(engine.lastRedrawnPixels(), 10 * 25 * 20);
}

}  // namespace
}  // namespace spider::engine
