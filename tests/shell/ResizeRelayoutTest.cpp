// SPDX-License-Identifier: MIT
// A resized stage, once settled, gets the shown screen, popup and menu built again at the
// new draw scale, with what the player set on them; the play screen is left to itself.
#include <gtest/gtest.h>

#include "shell/Events.h"
#include "shell/ResizeRelayout.h"
#include "shell/SpiderScreens.h"
#include "ShellFixture.h"

namespace spider::shell::testing {
namespace {

// A screen with a page the player turns.
class PagedScreen : public BaseView {
 public:
  using BaseView::BaseView;
  // The rebuilt view is handed the one it replaces. The cast yields null for a view of another
  // type, and then page keeps its starting 0.
  void keepStateOf(const BaseView& before) override {
    if (auto* old = dynamic_cast<const PagedScreen*>(&before)) page = old->page;
  }
  int page = 0;
};

struct RelayoutFixture : ShellFixture {
  RelayoutFixture() : ShellFixture(960, 640) {
    using S = SpiderScreens::Screen;
    // The builders count their calls, so a test can tell a screen that was built again from one
    // that was only laid out again.
    screens.setBuilder(S::MainMenu, [this] {
      ++menuBuilds;
      return this->screens_<PagedScreen>();
    });
    screens.setBuilder(S::Game, [this] {
      ++gameBuilds;
      return this->screens_<Screen>();
    });
    popups.setBuilder(PopupManager::QUIT_GAME, [this](std::int32_t) { return make<Popup>(); });
    menus.setBuilder(MenuManager::HELP, [this] { return make<HelpMenu>(); });
    relayout = std::make_unique<ResizeRelayout>(engine, views, *navigation, screens, popups, menus);
    // The flag is read inside the event, because it is down again by the time a test could look.
    // This shows that listeners are called while the relayout is still in progress.
    engine.bus().addEventListener(LayoutEvent::LAYOUT_CHANGED, [this](engine::Event&) {
      ++layoutEvents;
      relayingOutSeen = views.isRelayingOut();
    });
  }
  template <class T>
  ViewList screens_() {
    return ShellFixture::screens<T>();
  }
  // Gives null when the front view is not a PagedScreen, as with the Game builder. The pointer is
  // borrowed and goes stale once a relayout replaces the screen.
  PagedScreen* shown() const { return dynamic_cast<PagedScreen*>(navigation->currentViews().front()); }

  SpiderScreens screens;
  PopupManager popups;
  MenuManager menus;
  // Declared after the three managers it is built with, so it is destroyed before them.
  std::unique_ptr<ResizeRelayout> relayout;
  int menuBuilds = 0, gameBuilds = 0, layoutEvents = 0;
  bool relayingOutSeen = false;
};

TEST(ResizeRelayoutTest, ASettledResizeBuildsTheScreenAndPopupAgainWithTheirState) {
  RelayoutFixture f;
  f.navigation->navigateToView(f.screens.mainMenuScreens(), false);
  f.shown()->page = 2;
  ASSERT_TRUE(f.navigation->openPopup(f.popups.createPopupView(PopupManager::QUIT_GAME)));
  f.advance(0.5);
  // Both old pointers are kept for their addresses alone; after the rebuild they are compared and
  // not followed.
  PagedScreen* before = f.shown();
  BasePopupView* popupBefore = f.navigation->currentPopup();
  EXPECT_NEAR(f.views.drawScale(), 1, 1e-9);

  // A window edge dragged: nothing is built while the size keeps changing.
  for (int w : {1000, 1100, 1200, 1300, 1440}) {
    // Each size comes 0.1 s after the last, too soon to settle. The final one, 1440x960, is 1.5
    // times the starting 960x640 on both sides, which gives the draw scale expected below.
    f.engine.onResize(w, w * 2 / 3, 1);
    f.advance(0.1);
  }
  EXPECT_EQ(f.menuBuilds, 1);
  EXPECT_EQ(f.layoutEvents, 0);
  f.advance(ResizeRelayout::SETTLE_TIME);

  EXPECT_EQ(f.menuBuilds, 2);
  EXPECT_EQ(f.layoutEvents, 1);
  EXPECT_TRUE(f.relayingOutSeen);
  EXPECT_FALSE(f.views.isRelayingOut());
  EXPECT_NEAR(f.views.drawScale(), 1.5, 1e-9) << "the scale follows the stage";
  ASSERT_EQ(f.navigation->currentViews().size(), 1u);
  EXPECT_NE(f.shown(), before);
  EXPECT_EQ(f.shown()->page, 2) << "the turned page stays";
  EXPECT_EQ(f.shown()->x(), 0);
  BasePopupView* popup = f.navigation->currentPopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_NE(popup, popupBefore);
  EXPECT_EQ(popup->builderKey(), PopupManager::QUIT_GAME);
  // The overlay has the new stage's width, so the popup was really built for this size and not
  // just moved across.
  EXPECT_EQ(popup->overlay()->width(), 1440);
  EXPECT_EQ(popup->popupContainer()->y(), 100) << "shown at its place, not sliding";
  EXPECT_LT(f.root->childIndex(f.shown()), f.root->childIndex(popup)) << "the popup stays over the screen";
  EXPECT_EQ(f.root->numChildren(), 2);

  // Back and forth before it settles: the size it is laid out for, nothing built.
  f.engine.onResize(1000, 700, 1);
  // 0.1 s is short of the settling time. The size then returns to the one already laid out, so
  // even a full second builds nothing and menuBuilds stays 2.
  f.advance(0.1);
  f.engine.onResize(1440, 960, 1);
  f.advance(1);
  EXPECT_EQ(f.menuBuilds, 2);
}

TEST(ResizeRelayoutTest, ThePlayScreenAndAMenuOverItAreLeftToLayThemselvesOut) {
  RelayoutFixture f;
  f.navigation->navigateToView(f.screens.gameScreens(), false);
  ASSERT_TRUE(f.navigation->openMenu(f.menus.createMenuView(MenuManager::HELP)));
  f.advance(0.5);
  // Unlike the menu's pointer, this one must still be the front view after the resize.
  engine::DisplayObject* table = f.navigation->currentViews().front();
  BaseMenuView* menuBefore = f.navigation->currentMenu();
  f.engine.onResize(640, 400, 1);
  f.advance(1);
  EXPECT_EQ(f.gameBuilds, 1) << "the play screen keeps its views";
  EXPECT_EQ(f.navigation->currentViews().front(), table);
  EXPECT_EQ(f.layoutEvents, 1) << "and is told to lay itself out";
  BaseMenuView* menu = f.navigation->currentMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_NE(menu, menuBefore);
  EXPECT_EQ(menu->overlay()->width(), 640);
  // The menu's background takes 0.9 of the new stage width: 576 of 640.
  EXPECT_NEAR(menu->menuBackground()->width(), 0.9 * 640, 1);
  EXPECT_NEAR(f.views.drawScale(), ViewContext::drawScaleFor(640, 400), 1e-9);
}

}  // namespace
}  // namespace spider::shell::testing
