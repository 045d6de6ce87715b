// SPDX-License-Identifier: MIT
// The pointer over a button without a button held: the button glows, the one it left
// stops, nothing glows once the pointer leaves the window or the button is disabled.
#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/Hover.h"
#include "engine/Quad.h"
#include "engine/Stage.h"

namespace spider::engine {
namespace {

struct TwoButtons {
  TwoButtons() {
    for (double x : {0.0, 200.0}) {
      Button* b = stage.add(std::make_unique<Button>(TextureRegion{}));
      b->add(std::make_unique<Quad>(100, 40));
      b->setX(x);
      buttons.push_back(b);
    }
  }
  bool glows(std::size_t i) const { return buttons[i]->findByName(HoverGlow::NAME)->visible(); }
  Stage stage{960, 640};
  std::vector<Button*> buttons;
};

TEST(Hover, TheButtonUnderThePointerGlowsAndTheOneItLeftStops) {
  TwoButtons t;
  EXPECT_FALSE(t.glows(0));
  t.stage.processHover(50, 20);
  EXPECT_TRUE(t.glows(0));
  EXPECT_FALSE(t.glows(1));
  t.stage.processHover(60, 25);  // still over it
  EXPECT_TRUE(t.glows(0));
  t.stage.processHover(250, 20);
  EXPECT_FALSE(t.glows(0));
  EXPECT_TRUE(t.glows(1));
  t.stage.processHover(150, 20);  // between them
  EXPECT_FALSE(t.glows(0));
  EXPECT_FALSE(t.glows(1));
  t.stage.processHover(250, 20);
  t.stage.processHover(-1, -1);  // out of the window
  EXPECT_FALSE(t.glows(1));
  EXPECT_TRUE(t.stage.needsRedraw());
}

TEST(Hover, ADisabledButtonAndAGoneOneDoNotGlow) {
  TwoButtons t;
  t.buttons[0]->setEnabled(false);
  t.stage.processHover(50, 20);
  EXPECT_FALSE(t.glows(0));
  t.stage.processHover(250, 20);
  t.stage.removeChild(t.buttons[1]);  // the screen went while the pointer rested on it
  t.stage.processHover(260, 20);
  t.stage.processHover(50, 20);
  EXPECT_FALSE(t.glows(0));
}

}  // namespace
}  // namespace spider::engine
