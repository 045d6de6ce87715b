// SPDX-License-Identifier: MIT
// Screen views come from one listener wired by wireServices: real navigation over views
// named as the app's screens sends their names, the new game screen's difficulty sends
// its mode, and popups, the in-game menu and events without a game type send nothing.
#include <gtest/gtest.h>

#include <any>

#include "ServicesFakes.h"
#include "base/Trace.h"
#include "services/OSVersion.h"
#include "services/PushWooshController.h"
#include "services/ServicesWiring.h"
#include "shell/Navigator.h"
#include "shell/ShellFixture.h"

namespace spider::services::testing {
namespace {

// Views of the app's screen classes (only their names matter here).
class MainMenuView : public shell::BaseView {
  using BaseView::BaseView;
};
class NewGameView : public shell::BaseView {
  using BaseView::BaseView;
};
class GameTableView : public shell::BaseView {
  using BaseView::BaseView;
};
class GameMenuView : public shell::BaseView {
  using BaseView::BaseView;
};
class EndGameView : public shell::BaseView {
  using BaseView::BaseView;
};
class StatisticsView : public shell::BaseView {
  using BaseView::BaseView;
};

// Joins the shell fixture to the fake native services and runs the real wiring over both, so a
// test navigates as the app would and then reads what arrived in `service`. A non-empty property
// id has already left one screen view, "init", by the end of the constructor, which is why the
// expected lists begin with it.
struct Wired : shell::testing::ShellFixture {
  explicit Wired(const std::string& propertyId = "UA-1")
      : analytics(&service),
        appTracker(nullptr, false),
        navigator(engine.bus(), popups, menus),
        context(shell::ShellContext(engine, *container, views, screens, popups, menus, *navigation, navigator),
                analytics, appTracker) {
    // The optional services are set on the context by pointer, and this must be done before
    // wireServices reads the context.
    context.push = &push;
    context.osVersion = &osVersion;
    context.manufacturer = "Android Linux";
    analytics.init(propertyId, "Spider Tarvenko", "1.0.0");
    wireServices(context);
  }
  // The container's instances go while the services they use are still here.
  ~Wired() {
    // Members of Wired die before its base part, where the container lives. Without this body the
    // container would outlast the analytics, push and version objects. The views leave first,
    // while the handlers that the container keeps for removed views still exist.
    root->removeChildren();
    container.reset();
  }
  // One call is one navigation: the views go into a single list in the order of the type
  // arguments, so show<GameTableView, GameMenuView>() puts the table first and the menu second.
  template <class... Views>
  void show(bool animated = true) {
    shell::ViewList list;
    (list.push_back(make<Views>()), ...);
    navigation->navigateToView(std::move(list), animated);
    // Longer than a slide, so the next step does not start in the middle of this one.
    advance(0.4);
  }
  // Takes std::any so that a test can also send a value of the wrong type, or none. The event does
  // not bubble and goes straight to the bus.
  void choose(std::any type) {
    shell::GameEvent event(shell::GameEvent::DIFFICULTY_CHOSEN, false, std::move(type));
    engine.bus().dispatchEvent(event);
  }

  // Members are built in this order, whatever the order of the initialiser list: analytics takes
  // the address of service, navigator takes popups and menus, and context takes nearly all of
  // them, so it must stay last.
  FakeAnalytics service;
  FakePush push;
  FakeOSVersion osVersion;
  AnalyticsController analytics;
  AppTrackerController appTracker;
  shell::SpiderScreens screens;
  shell::PopupManager popups;
  shell::MenuManager menus;
  shell::Navigator navigator;
  ServicesContext context;
};

TEST(ScreenViewReporterTest, NavigationAndTheChosenDifficultyBecomeScreenViewsInOrder) {
  Wired w;
  w.show<MainMenuView>(false);
  w.show<NewGameView>();
  w.show<GameTableView, GameMenuView>();
  w.choose(std::int32_t{1});
  // This step adds no entry to the expected list: "Easy Mode" is followed directly by
  // "NewGameView". The popup is still open when the next navigation starts, and that navigation
  // takes it away.
  w.navigation->openPopup(w.make<shell::testing::Popup>());
  w.advance(0.4);
  w.show<NewGameView>();
  w.show<GameTableView, GameMenuView>();
  w.choose(std::int32_t{2});
  w.show<MainMenuView>();
  w.show<NewGameView>();
  w.show<GameTableView, GameMenuView>();
  w.choose(std::int32_t{3});
  w.show<EndGameView>();
  w.show<MainMenuView>();
  w.show<StatisticsView>();
  EXPECT_EQ(w.service.screens,
            (std::vector<std::string>{"init", "MainMenuView", "NewGameView", "GameTableView", "Easy Mode",
                                      "NewGameView", "GameTableView", "Normal Mode", "MainMenuView", "NewGameView",
                                      "GameTableView", "Hard Mode", "EndGameView", "MainMenuView", "StatisticsView"}));
}

TEST(ScreenViewReporterTest, AChoiceWithoutAKnownGameTypeIsIgnoredWithATrace) {
  Wired w;
  TraceCapture log;
  // Three ways to lack a game type: a number outside the known 1, 2 and 3, a value that is not an
  // std::int32_t, and an empty std::any.
  w.choose(std::int32_t{7});
  w.choose(std::string("easy"));
  w.choose(std::any());
  // A bare event of this type carries no list of views, unlike the one sent by a real navigation,
  // so the listener has to check before it reads the list.
  w.engine.bus().dispatchEventWith(shell::ScreensShownEvent::SCREENS_SHOWN);
  EXPECT_EQ(w.service.screens, std::vector<std::string>{"init"});
  EXPECT_TRUE(log.contains("screen views: a chosen difficulty without a known game type ignored")) << log.text();
  EXPECT_TRUE(log.contains("screen views: screens_shown without its views ignored")) << log.text();
}

TEST(ScreenViewReporterTest, WithoutAPropertyIdNothingIsSentAndTheScreensStillShow) {
  Wired w("");
  w.show<MainMenuView>();
  w.choose(std::int32_t{1});
  // Checks the full call log and not just the screens, so even an attempt to open the tracker
  // would fail the test.
  EXPECT_TRUE(w.service.calls.empty());
  EXPECT_EQ(w.navigation->currentViews().size(), 1u);
}

TEST(ScreenViewReporterTest, TheWiringHoldsPushAndTheOSVersionForTheRun) {
  Wired w;
  auto* push = w.container->find<PushWooshController>();
  ASSERT_NE(push, nullptr);
  // Wiring creates the controller but makes no native push call. The first one, setListener, comes
  // from initialize() below.
  EXPECT_TRUE(w.push.calls.empty()) << "push waits for the entry class";
  push->initialize();
  EXPECT_EQ(w.push.calls.front(), "setListener");
  EXPECT_EQ(w.container->find<OSVersion>(), OSVersion::getInstance());
  // The fake version service answers true to isSupported, so this false has to come from the
  // manufacturer text given to the context.
  EXPECT_FALSE(OSVersion::getInstance()->isSupported()) << "an Android device";
  EXPECT_EQ(w.container->find<AnalyticsController>(), &w.analytics);

  // A second run alive at once in one process goes without an OS version of its own.
  TraceCapture log;
  // The capture is opened first because the message is traced while this object is being built.
  // The first run's instance stays registered, and the second container simply has none.
  Wired second;
  EXPECT_EQ(second.container->find<OSVersion>(), nullptr);
  EXPECT_EQ(OSVersion::getInstance(), w.container->find<OSVersion>());
  EXPECT_TRUE(log.contains("[OSVersion] This is a singleton")) << log.text();
}

}  // namespace
}  // namespace spider::services::testing
