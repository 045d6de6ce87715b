// SPDX-License-Identifier: MIT
// The player's notice on the screens with bottom buttons: its band covers none of the
// buttons a player could press, on the smallest stage and a large one.
#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "engine/Button.h"
#include "shell/CompositeButton.h"
#include "shell/Notice.h"

namespace spider::screens {
namespace {

using testing::ScreensFixture;

// Every button reachable by a touch: visible and touchable up to the stage.
void pressable(engine::Container& in, std::vector<std::pair<std::string, engine::Rect>>& out) {
  for (int i = 0; i < in.numChildren(); ++i) {
    engine::DisplayObject* child = in.childAt(i);
    if (!child->visible() || !child->touchable()) continue;
    if (dynamic_cast<engine::Button*>(child) || dynamic_cast<shell::CompositeButton*>(child)) {
      out.emplace_back(child->name(), child->getBounds(nullptr));
      continue;
    }
    if (auto* c = dynamic_cast<engine::Container*>(child)) pressable(*c, out);
  }
}

bool cross(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

// The band's dark back: its first child.
engine::Rect bandBounds(engine::Engine& engine) {
  engine::Stage& stage = engine.stage();
  for (int i = 0; i < stage.numChildren(); ++i)
    if (stage.childAt(i)->name() == shell::Notice::NAME)
      return static_cast<engine::Container*>(stage.childAt(i))->childAt(0)->getBounds(nullptr);
  ADD_FAILURE() << "no notice on the stage";
  return {};
}

TEST(NoticePlace, CoversNoButtonOfTheEndScreenOrTheMainMenu) {
  struct Case {
    const char* name;
    shell::ViewList (shell::SpiderScreens::*screen)() const;
    const char* mustSee;  // a bottom button the screen shows
  };
  const Case cases[] = {{"end of game", &shell::SpiderScreens::endGameScreens, "btnShare"},
                        {"main menu", &shell::SpiderScreens::mainMenuScreens, "btnInvite"}};
  for (const Case& c : cases) {
    for (const auto& [width, height] : {std::pair{800, 480}, std::pair{1920, 1080}}) {
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(width) + "x" + std::to_string(height));
      ScreensFixture f("fr", true, width, height);
      f.state.newGame(game::GameType::Easy);
      f.show((f.screens.*c.screen)());
      f.settle();
      ASSERT_NE(f.find(c.mustSee), nullptr);
      f.notice.show("Impossible de partager : aucun presse-papiers sur cet appareil");
      const engine::Rect band = bandBounds(f.engine);
      EXPECT_GE(band.y, 0);
      EXPECT_LE(band.bottom(), height);
      std::vector<std::pair<std::string, engine::Rect>> buttons;
      pressable(f.engine.stage(), buttons);
      EXPECT_FALSE(buttons.empty());
      for (const auto& [name, bounds] : buttons)
        EXPECT_FALSE(cross(band, bounds)) << "the notice covers " << name << " at " << bounds.toString();
      f.notice.hide();
    }
  }
}

// A screen that comes while the notice shows: the band moves off its buttons.
TEST(NoticePlace, FollowsTheScreenThatComesWhileItShows) {
  ScreensFixture f("en", true, 800, 480);
  f.show(f.screens.mainMenuScreens());
  f.settle();
  f.notice.show("Could not share", 5);
  const engine::Rect before = bandBounds(f.engine);
  f.state.newGame(game::GameType::Easy);
  f.show(f.screens.endGameScreens());
  f.settle();
  ASSERT_TRUE(f.notice.isShown());
  const engine::Rect after = bandBounds(f.engine);
  EXPECT_LT(after.y, before.y) << "moved up above the end screen's buttons";
  std::vector<std::pair<std::string, engine::Rect>> buttons;
  pressable(f.engine.stage(), buttons);
  for (const auto& [name, bounds] : buttons) EXPECT_FALSE(cross(after, bounds)) << name;
}

}  // namespace
}  // namespace spider::screens
