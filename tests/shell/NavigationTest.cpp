// SPDX-License-Identifier: MIT
// Navigation sequences on the virtual clock: slides, one popup at a time, menus, the
// banner rule, and the application lifecycle.
#include <gtest/gtest.h>

#include "base/Trace.h"
#include "shell/ShellFixture.h"

namespace spider::shell::testing {
namespace {

// The test framework builds a new object for each test, so the engine, the root and the navigation
// start empty every time. Tests that loop over a table make their own ShellFixture per row for the
// same reason.
class Navigation : public ::testing::Test, public ShellFixture {};

TEST_F(Navigation, FirstScreenWithoutSlideThenSlidesReplaceScreens) {
  navigation->navigateToView(screens<Screen>(), false);
  auto* first = navigation->currentViews().at(0);
  EXPECT_EQ(first->x(), 0);
  EXPECT_TRUE(first->touchable());
  EXPECT_EQ(first->name(), "Screen");

  navigation->navigateToView(screens<OtherScreen>());
  auto* second = navigation->currentViews().at(0);
  // The new screen starts one stage width to the right, and both screens hang on the root until
  // the slide is over.
  EXPECT_EQ(second->x(), 960);
  EXPECT_FALSE(second->touchable()) << "no touches while sliding in";
  EXPECT_FALSE(first->touchable());
  EXPECT_EQ(root->numChildren(), 2);
  // At 0.15 s the slide is about half way, 480 of 960. The tolerance of 20 allows for the clock
  // moving in frames.
  advance(0.15);
  EXPECT_NEAR(second->x(), 480, 20);
  advance(0.2);
  EXPECT_EQ(second->x(), 0);
  EXPECT_TRUE(second->touchable());
  // The old screen is destroyed at this point, so `first` must not be used from here on.
  EXPECT_EQ(root->numChildren(), 1) << "the old screen is disposed after its slide";

  // The third argument reverses the direction, so the new screen starts at -960 and moves right.
  navigation->navigateToView(screens<Screen>(), true, false);
  EXPECT_EQ(navigation->currentViews().at(0)->x(), -960) << "from the left";
  advance(0.35);
  EXPECT_EQ(root->numChildren(), 1);
}

TEST_F(Navigation, NavigationDuringASlideLeavesOneTouchableScreen) {
  navigation->navigateToView(screens<Screen>(), false);
  navigation->navigateToView(screens<OtherScreen>());
  advance(0.1);
  // This navigation and the next both arrive before the slide in progress has ended. The screens
  // cut off on the way have to be removed as well, or the root would hold more than one child at
  // the end.
  navigation->navigateToView(screens<Screen>());
  advance(0.05);
  navigation->navigateToView(screens<OtherScreen>());
  advance(0.4);
  ASSERT_EQ(root->numChildren(), 1);
  auto* last = navigation->currentViews().at(0);
  EXPECT_EQ(root->childAt(0), last);
  EXPECT_EQ(last->x(), 0);
  EXPECT_TRUE(last->touchable());
}

TEST_F(Navigation, OnePopupAtATimeAndNoneWhileTheLastSlidesOut) {
  navigation->navigateToView(screens<Screen>(), false);
  ASSERT_TRUE(navigation->openPopup(make<Popup>()));
  Popup* first = static_cast<Popup*>(navigation->currentPopup());
  // The popup slides up from 640, the stage height, while the overlay fades in from 0 to 0.7.
  EXPECT_EQ(first->popupContainer()->y(), 640) << "starts below the stage";
  EXPECT_EQ(first->overlay()->alpha(), 0);
  advance(0.35);
  EXPECT_EQ(first->popupContainer()->y(), 100) << "back at its laid-out place";
  EXPECT_NEAR(first->overlay()->alpha(), 0.7, 1e-9);

  EXPECT_FALSE(navigation->openPopup(make<Popup>())) << "a popup is open";
  // Closing changes two states at different times. The popup leaves the list at once, but
  // isAnimatingPopup stays true until it has slid out, and openPopup refuses in both states.
  navigation->closePopup(first);
  EXPECT_FALSE(navigation->isThereAPopupOnScreen()) << "off the list at once";
  advance(0.2);
  EXPECT_FALSE(navigation->openPopup(make<Popup>())) << "the last one is still sliding out";
  // 0.2 + 0.15 = 0.35 s since the close, enough for the slide to end and the popup to be disposed
  // of.
  advance(0.15);
  EXPECT_FALSE(navigation->isAnimatingPopup());
  EXPECT_EQ(root->numChildren(), 1) << "the closed popup is disposed";
  EXPECT_TRUE(navigation->openPopup(make<Popup>()));
}

TEST_F(Navigation, NavigateWithAPopupOpenRemovesItAtOnce) {
  navigation->navigateToView(screens<Screen>(), false);
  navigation->openPopup(make<Popup>());
  advance(0.1);
  // The popup is still sliding in at this moment. Navigation drops it without a slide and also
  // clears the animation state; if that stayed set, the openPopup below would be refused as in the
  // test above.
  navigation->navigateToView(screens<OtherScreen>());
  EXPECT_FALSE(navigation->isThereAPopupOnScreen());
  EXPECT_FALSE(navigation->isAnimatingPopup());
  EXPECT_EQ(root->numChildren(), 2) << "old screen sliding out, new one sliding in, no popup";
  EXPECT_TRUE(navigation->openPopup(make<Popup>())) << "a new popup may open at once";
}

TEST_F(Navigation, MenusRefuseTheirOwnClassAndSwapOthersAtOnce) {
  navigation->navigateToView(screens<Screen>(), false);
  ASSERT_TRUE(navigation->openMenu(make<PreferencesMenu>()));
  BaseMenuView* preferences = navigation->currentMenu();
  advance(0.35);
  // A new object of the same class is refused, so the comparison is by class and not by pointer.
  // The menu already on screen stays untouched.
  EXPECT_FALSE(navigation->openMenu(make<PreferencesMenu>()));
  EXPECT_EQ(navigation->currentMenu(), preferences);
  ASSERT_TRUE(navigation->openMenu(make<HelpMenu>()));
  EXPECT_EQ(navigation->currentMenu()->className(), "HelpMenu");
  // The screen and the help menu. A swap does not wait for the old menu to slide out, whereas
  // closeMenu does: the count there drops only after the slide.
  EXPECT_EQ(root->numChildren(), 2) << "the preferences menu went at once";
  navigation->closeMenu();
  EXPECT_FALSE(navigation->isThereAMenuOnScreen());
  advance(0.35);
  EXPECT_EQ(root->numChildren(), 1);
}

// The fake ads service writes down each request, and `history` is what a row adds to the entries
// of the first navigation. Opening a popup or menu adds "views:0 ad:0", and "views:1 ad:1" follows
// only when the last of them closes. After a popup it also depends on the screen wanting a banner;
// after a menu it does not.
TEST_F(Navigation, BannerRules) {
  struct Case {
    const char* what;
    bool screenWantsBanner;
    std::function<void(ShellFixture&)> run;
    const char* history;
  };
  const Case cases[] = {
      {"popup over a banner screen", true,
       [](ShellFixture& f) {
         f.navigation->openPopup(f.make<Popup>());
         f.navigation->closePopup(f.navigation->currentPopup());
       },
       "views:0 ad:0 views:1 ad:1"},
      {"popup over a screen without banner", false,
       [](ShellFixture& f) {
         f.navigation->openPopup(f.make<Popup>());
         f.navigation->closeAllPopups();
       },
       "views:0 ad:0"},
      {"menu closes to the banner whatever the screen", false,
       [](ShellFixture& f) {
         // No row moves the clock, so the requests must be made in the calls themselves and not at
         // the end of a slide.
         f.navigation->openMenu(f.make<HelpMenu>());
         f.navigation->closeMenu();
       },
       "views:0 ad:0 views:1 ad:1"},
      {"popup closing under an open menu", true,
       [](ShellFixture& f) {
         f.navigation->openMenu(f.make<HelpMenu>());
         f.navigation->openPopup(f.make<Popup>());
         f.navigation->closePopup(f.navigation->currentPopup());
       },
       "views:0 ad:0 views:0 ad:0"},
      {"menu closing under an open popup", false,
       [](ShellFixture& f) {
         f.navigation->openPopup(f.make<Popup>());
         f.navigation->openMenu(f.make<HelpMenu>());
         f.navigation->closeMenu();
       },
       "views:0 ad:0 views:0 ad:0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShellFixture f;
    f.navigation->navigateToView(f.screens<Screen>(c.screenWantsBanner), false);
    // The same entries appear whether or not the screen wants a banner. That wish takes effect
    // later, when a popup closes.
    EXPECT_EQ(f.ads.history(), "views:0 ad:1") << "navigation itself";
    c.run(f);
    EXPECT_EQ(f.ads.history(), std::string("views:0 ad:1 ") + c.history);
  }
}

TEST_F(Navigation, BadRequestsAreLoggedAndChangeNothing) {
  navigation->navigateToView(screens<Screen>(), false);
  TraceCapture log;
  // A popup that was never handed to the navigation. Closing it, closing nullptr and closing a
  // menu when none is open must all return without touching the screen below.
  Popup stray(views);
  navigation->closePopup(&stray);
  navigation->closePopup(nullptr);
  navigation->closeMenu();
  engine.bus().dispatchEventWith(PopupEvent::OPEN_POPUP);  // no handler routed here: nothing happens
  EXPECT_TRUE(log.contains("close_popup for a popup that is not open"));
  EXPECT_EQ(root->numChildren(), 1);
  EXPECT_FALSE(navigation->isThereAPopupOnScreen());
}

TEST_F(Navigation, LifecycleStopsAndRestartsAfterFiftyMilliseconds) {
  struct Case {
    bool soundOn, musicPlaying;
    int expectedStarts;
  };
  for (const Case& c : {Case{true, true, 1}, Case{false, true, 0}, Case{true, false, 0}}) {
    SCOPED_TRACE(std::to_string(c.soundOn) + std::to_string(c.musicPlaying));
    ShellFixture f;
    f.soundPreference = c.soundOn;
    // The counter is set back after the music starts, so what it shows at the end is the restarts
    // alone.
    if (c.musicPlaying) f.sound.startMusic(), f.sound.starts = 0;
    TraceCapture log;
    f.engine.onDeactivate();
    EXPECT_TRUE(log.contains("APP STOP"));
    EXPECT_FALSE(f.engine.isRunning());
    EXPECT_FALSE(f.root->visible());
    EXPECT_FALSE(f.engine.stage().touchable());
    EXPECT_FALSE(f.sound.playing);
    // The session begins while the app is already stopped, and the second onDeactivate still has
    // to end it. That call also finds the music silent, yet the first row expects one restart: the
    // memory that music was playing must not be overwritten by a repeated stop.
    f.sessions.startSession("k");
    f.engine.onDeactivate();
    EXPECT_FALSE(f.sessions.sessionActive());

    f.engine.onActivate();
    EXPECT_TRUE(log.contains("APP RESUME"));
    // Two steps of 34 ms: the first ends at 34, before the 50 ms delay is up, and the second at
    // 68, after it.
    f.advance(0.034);
    EXPECT_FALSE(f.engine.isRunning()) << "not before 50 ms";
    f.advance(0.034);
    EXPECT_TRUE(f.engine.isRunning());
    EXPECT_TRUE(f.root->visible());
    EXPECT_TRUE(f.engine.stage().touchable());
    EXPECT_TRUE(f.sessions.sessionActive());
    // Music comes back only if it was playing at the stop and the sound preference is on, which is
    // true of the first row alone.
    EXPECT_EQ(f.sound.starts, c.expectedStarts);
  }
}

TEST_F(Navigation, DeactivateRightAfterActivateKeepsTheAppStopped) {
  engine.onDeactivate();
  engine.onActivate();
  advance(0.017);
  // Comes 17 ms after the activation, while the restart is still pending. The stop has to cancel
  // it, as otherwise it would fire during the 0.2 s below and bring back a stopped app.
  engine.onDeactivate();
  advance(0.2);
  EXPECT_FALSE(engine.isRunning());
  EXPECT_FALSE(root->visible());
  EXPECT_FALSE(engine.stage().touchable());
}

}  // namespace
}  // namespace spider::shell::testing
