// SPDX-License-Identifier: MIT
// The player's short notice: shown over the screens, replaced by the next, gone after its
// time, and no frame drawn once it is gone.
#include "shell/Notice.h"

#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "engine/TextField.h"

namespace spider::shell {
namespace {

engine::DisplayObject* shownNotice(engine::Engine& engine) {
  engine::Stage& stage = engine.stage();
  for (int i = 0; i < stage.numChildren(); ++i)
    if (stage.childAt(i)->name() == Notice::NAME) return stage.childAt(i);
  return nullptr;
}

TEST(Notice, ShowsOverTheScreensThenFadesAway) {
  testing::ShellFixture f;
  ScreenNavigationEvent toScreen(ScreenNavigationEvent::NAVIGATE_TO_SCREENS, f.screens<testing::Screen>(), false);
  f.navigation->onNavigate(toScreen);
  Notice notice(f.engine);
  notice.show("Text copied", 2);
  engine::DisplayObject* band = shownNotice(f.engine);
  ASSERT_NE(band, nullptr);
  EXPECT_TRUE(notice.isShown());
  EXPECT_EQ(notice.text(), "Text copied");
  // Above the screens, inside the stage, not in the way of touches.
  EXPECT_EQ(f.engine.stage().childAt(f.engine.stage().numChildren() - 1), band);
  EXPECT_FALSE(band->touchable());
  const engine::Rect r = band->getBounds(&f.engine.stage());
  EXPECT_GE(r.x, 0);
  EXPECT_LE(r.x + r.width, 960);
  EXPECT_NEAR(r.x + r.width / 2, 480, 1);
  EXPECT_LE(r.y + r.height, 640);

  // A second notice replaces the first and gets its own time.
  f.advance(1.5);
  notice.show("Saving works again", 2);
  EXPECT_EQ(notice.text(), "Saving works again");
  int bands = 0;
  for (int i = 0; i < f.engine.stage().numChildren(); ++i)
    bands += f.engine.stage().childAt(i)->name() == Notice::NAME ? 1 : 0;
  EXPECT_EQ(bands, 1);
  f.advance(1.9);
  EXPECT_TRUE(notice.isShown());
  f.advance(0.2 + Notice::FADE_SECONDS + 0.1);
  EXPECT_FALSE(notice.isShown());
  EXPECT_EQ(shownNotice(f.engine), nullptr);

  // Nothing left to draw once it is gone.
  f.advance(0.5);
  const auto frames = f.engine.framesDrawn();
  f.advance(3);
  EXPECT_EQ(f.engine.framesDrawn(), frames);
}

TEST(Notice, ALongTextStaysOnTheStage) {
  testing::ShellFixture f(800, 480);
  Notice notice(f.engine);
  notice.show(std::string(300, 'W'));
  const engine::Rect r = shownNotice(f.engine)->getBounds(&f.engine.stage());
  EXPECT_GE(r.x, 0);
  EXPECT_LE(r.x + r.width, 800);
  notice.hide();
  EXPECT_EQ(shownNotice(f.engine), nullptr);
}

// Where the band goes among buttons, on a 1000x500 stage, for a 200x40 band: its lowest
// place is 0.12 of the height up (y 400), and it climbs only as far as the buttons ask.
TEST(Notice, BandGoesAboveTheButtonsItWouldCover) {
  struct Case {
    const char* name;
    std::vector<engine::Rect> buttons;
    double y;
  };
  const double gap = Notice::BUTTON_GAP * 500;
  const Case cases[] = {
      {"no buttons", {}, 400},
      {"buttons beside it", {{0, 380, 300, 80}, {700, 380, 300, 80}}, 400},
      {"a button under it", {{350, 420, 300, 60}}, 420 - gap - 40},
      {"two rows of buttons", {{350, 420, 300, 60}, {300, 340, 400, 70}}, 340 - gap - 40},
      {"a row with a gap above", {{350, 420, 300, 60}, {300, 100, 400, 70}}, 420 - gap - 40},
      {"no free place: the lowest", {{0, 0, 1000, 500}}, 400},
      {"an empty button counts for nothing", {{400, 400, 0, 0}}, 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const engine::Rect r = Notice::placeBand(200, 40, 1000, 500, c.buttons);
    EXPECT_DOUBLE_EQ(r.x, 400);
    EXPECT_DOUBLE_EQ(r.y, c.y);
    EXPECT_DOUBLE_EQ(r.width, 200);
    EXPECT_DOUBLE_EQ(r.height, 40);
  }
}

}  // namespace
}  // namespace spider::shell
