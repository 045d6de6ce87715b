// SPDX-License-Identifier: MIT
// The ad stand-in numbers objects per kind, honours the calls, counts events and time,
// serves house ad units on its screen and gives every other ad unit no fill.
#include <gtest/gtest.h>

#include "base/Trace.h"
#include "native/DesktopAdService.h"
#include "FakeAdScreen.h"

namespace spider::native {
namespace {

using Strings = std::vector<std::string>;
using Kind = DesktopAdService::Kind;

// Drives DesktopAdService through its calls by name and reads back its statuses, its objects and
// what a fake screen shows. The fixture owns what the service reaches: a task queue for posted
// statuses, a clock set by hand and a list of timers. A test makes calls, then drain() runs the
// queue and hands over the statuses, while advance() moves the clock and runs the timers that fall
// due. No test waits for real time.
class AdStandIn : public ::testing::Test {
 protected:
  AdStandIn() : ads(queue.poster(), [this] { return now; }) {
    // Joined with one space, so a status reads like "banner_onNoFill 1_0", where the 1 is the
    // number of the banner.
    ads.setStatusListener([this](const std::string& code, const std::string& level) {
      statuses.push_back(code + " " + level);
    });
    // The service asks for a delay; the due time is stored instead, so advance() can compare it
    // with the clock.
    ads.setScheduler([this](double ms, Task task) { timers.emplace_back(now + ms, std::move(task)); });
  }
  Strings drain() {
    queue.run();
    // The exchange leaves the list empty, so the next drain() reports only what happened since
    // this one.
    return std::exchange(statuses, {});
  }
  void advance(double ms) {
    now += ms;
    // The due list is taken out before anything runs, because a task may schedule again and
    // growing the vector during the loop would break the iteration. A refresh that runs at 60000
    // and asks for another 60000 lands in the fresh list, due at 120000.
    auto due = std::move(timers);
    timers.clear();
    for (auto& [at, task] : due)
      if (at <= now) task();
      else timers.emplace_back(at, std::move(task));
  }
  // Members are built in the order of declaration, so the queue must stand before ads, whose
  // constructor takes its poster.
  TaskQueue queue;
  double now = 0;
  FakeAdScreen screen;  // outlives the service, which takes its views away at its end
  DesktopAdService ads;
  Strings statuses;
  std::vector<std::pair<double, Task>> timers;
  const Strings network{"unit-a", "unit-b"};
  // A network unit comes first, so getting a fill means passing over it. Two house units are the
  // least that lets a refresh change the design.
  const Strings house{"unit-a", "house/table", "house/spades"};
};

TEST_F(AdStandIn, RefusesCallsBeforeOpen) {
  EXPECT_FALSE(ads.call("createBanner", {network, std::string("banner"), 30000}));
  EXPECT_TRUE(drain().empty());
}

TEST_F(AdStandIn, NumbersEachKindFromZeroAndGivesNetworkUnitsNoFill) {
  ASSERT_TRUE(ads.open());
  ads.setScreen(&screen);
  EXPECT_EQ(ads.call("createBanner", {network, std::string("banner"), 30000}), 0);
  EXPECT_EQ(ads.call("createInterstitial", {network, std::string("eventCount"), 2, std::string("start")}), 0);
  // The second banner gets 1 although an interstitial was made in between, as each kind has its
  // own count.
  EXPECT_EQ(ads.call("createBanner", {network, std::string("iabLeaderboard"), 30000}), 1);
  EXPECT_EQ(ads.call("createFullscreenAd", {network, std::string("timeInterval"), 1000, true, std::string("")}), 0);
  EXPECT_EQ(ads.call("createMediumRect", {network}), 0);
  EXPECT_TRUE(statuses.empty()) << "statuses come after the call, not inside it";
  EXPECT_EQ(drain(), (Strings{"banner_onNoFill 0_0", "interstitial_onNoFill 0_0", "banner_onNoFill 1_0",
                              "fullscreenAd_onNoFill 0_0", "mediumRectAd_onNoFill 0_0"}));
  // Asking to show an ad that has no fill reports no fill once more and leaves the screen alone.
  ads.call("showInterstitial", {0});
  EXPECT_EQ(drain(), (Strings{"interstitial_onNoFill 0_0"}));
  EXPECT_TRUE(screen.placed.empty());
  EXPECT_FALSE(screen.presenting()) << "no ad network: nothing pretends to show";
}

TEST_F(AdStandIn, HouseBannerIsDrawnWhereAndWhileItIsEnabled) {
  ads.open();
  ads.setScreen(&screen);
  ads.call("createBanner", {house, std::string("banner"), 60000});
  EXPECT_EQ(drain(), (Strings{"banner_onReceivedAd 0_0"}));
  EXPECT_TRUE(screen.placed.empty()) << "created disabled";
  ads.call("setBannerEnabled", {0, true});
  // Position and offset are changed after the banner is on screen, so the placement must be passed
  // on again after each change.
  ads.call("setPosition", {0, std::string("bottomRight")});
  ads.call("setOffset", {0, 4, -2});
  ASSERT_EQ(screen.placed.count("banner 0"), 1u);
  const AdScreen::Placement& p = screen.placed["banner 0"];
  EXPECT_EQ(p.size, "banner");
  EXPECT_EQ(p.position, "bottomRight");
  EXPECT_EQ(p.offsetX, 4);
  EXPECT_EQ(p.offsetY, -2);
  // Copied, because p refers to the map's own element and the next placement under this key
  // overwrites it.
  const int first = p.design;
  // The refresh interval rotates to the next house ad unit.
  advance(60000);
  EXPECT_EQ(drain(), (Strings{"banner_onReceivedAd 0_0"}));
  EXPECT_NE(screen.placed["banner 0"].design, first);
  ads.call("setBannerEnabled", {0, false});
  EXPECT_TRUE(screen.placed.empty());
  ads.call("setBannerEnabled", {0, true});
  // New units alone do not settle the matter here; the refresh that follows finds no house unit,
  // reports no fill and takes the drawn banner away.
  ads.call("setAdUnitsForBanner", {0, network});
  ads.call("refreshBanner", {0});
  EXPECT_EQ(drain(), (Strings{"banner_onNoFill 0_0"}));
  EXPECT_TRUE(screen.placed.empty()) << "a banner without an ad is not drawn";
  ads.call("destroyBanner", {0});
  // A full interval passes, enough for a timer left over from the destroyed banner to fire; it
  // must bring no status.
  advance(60000);
  EXPECT_TRUE(drain().empty()) << "a destroyed banner refreshes no more";
}

TEST_F(AdStandIn, CoveringAdsPresentUntilClosed) {
  ads.open();
  ads.setScreen(&screen);
  ads.call("createInterstitial", {house, std::string("eventCount"), 3, std::string("")});
  ads.call("createFullscreenAd", {house, std::string("timeInterval"), 1000, false, std::string("")});
  drain();
  for (int i = 0; i < 2; ++i) ads.call("registerEventAndTryToShow", {0});
  EXPECT_TRUE(drain().empty()) << "two of three events";
  ads.call("registerEventAndTryToShow", {0});
  EXPECT_EQ(drain(), (Strings{"interstitial_onPresentScreen 0_0"}));
  EXPECT_TRUE(screen.lastStretched);
  // The interstitial still covers the screen, so this show is refused without a status of any
  // kind.
  ads.call("showFullscreenAd", {0});
  EXPECT_TRUE(drain().empty()) << "one covering ad at a time";
  screen.closeAd();
  EXPECT_EQ(drain(), (Strings{"interstitial_onDismissScreen 0_0"}));

  ads.call("registerEventAndTryToShowFullscreenAd", {0});
  EXPECT_TRUE(drain().empty()) << "the interval runs from creation";
  // Sets the clock without advance(), so no timer runs; what counts is that 1000 ms have passed
  // since the ad was created at 0.
  now = 1000;
  ads.call("pause", {});
  ads.call("registerEventAndTryToShowFullscreenAd", {0});
  EXPECT_TRUE(drain().empty()) << "paused";
  ads.call("resume", {});
  ads.call("registerEventAndTryToShowFullscreenAd", {0});
  EXPECT_EQ(drain(), (Strings{"fullscreenAd_onPresentScreen 0_0"}));
  EXPECT_FALSE(screen.lastStretched);
  screen.closeAd();
  drain();
  // The last show was at 1000, so only 500 of the 1000 ms have gone by.
  now = 1500;
  ads.call("registerEventAndTryToShowFullscreenAd", {0});
  EXPECT_TRUE(drain().empty()) << "the interval runs again from the last show";
  // Moves this ad from the interval to an event count of 1, so the next event shows it at 1500,
  // although the interval has not passed.
  ads.call("setExhibitionEventCountForFullscreenAd", {0, 1});
  ads.call("registerEventAndTryToShowFullscreenAd", {0});
  EXPECT_EQ(drain(), (Strings{"fullscreenAd_onPresentScreen 0_0"}));
  // The shows at 1000 and 1500 count; the attempts that were refused do not.
  EXPECT_EQ(ads.objects(Kind::Fullscreen)[0].shown, 2);
}

TEST_F(AdStandIn, WithoutAScreenHouseUnitsGetNoFill) {
  ads.open();
  ads.call("createBanner", {house, std::string("banner"), 0});
  ads.call("createInterstitial", {house, std::string("eventCount"), 1, std::string("")});
  // The third status comes from this call: the interstitial reported no fill at creation and does
  // so again when shown.
  ads.call("showInterstitial", {0});
  EXPECT_EQ(drain(), (Strings{"banner_onNoFill 0_0", "interstitial_onNoFill 0_0", "interstitial_onNoFill 0_0"}));
}

TEST_F(AdStandIn, BadCallsChangeNothingAndSayWhy) {
  ads.open();
  ads.call("createBanner", {network, std::string("banner"), 30000});
  // An empty unit list is a failure, not a lack of fill, yet the banner still takes number 1.
  ads.call("createBanner", {Strings{}, std::string("banner"), 30000});
  EXPECT_EQ(drain(), (Strings{"banner_onNoFill 0_0", "banner_onFailedToReceiveAd 1_0_1"}));
  TraceCapture log;
  EXPECT_FALSE(ads.call("noSuchCall", {}));
  EXPECT_FALSE(ads.call("createBanner", {network, 5, 30000}));
  EXPECT_FALSE(ads.call("setBannerEnabled", {std::string("0"), true}));
  EXPECT_FALSE(ads.call("createInterstitial", {network, std::string("sometimes"), 1, std::string("")}));
  // The call and its argument types are fine but there is no banner 7, so it ends in a log line
  // and not in a status.
  ads.call("setBannerEnabled", {7, true});
  ads.call("destroyBanner", {0});
  ads.call("setBannerEnabled", {0, true});
  // The destroyed banner 0 keeps its place, so the numbers of later banners do not shift. The
  // second entry is the one made with no units.
  EXPECT_EQ(ads.objects(Kind::Banner).size(), 2u);
  EXPECT_FALSE(ads.objects(Kind::Banner)[0].enabled);
  EXPECT_TRUE(ads.objects(Kind::Interstitial).empty());
  EXPECT_TRUE(log.contains("unknown call or bad arguments: noSuchCall"));
  EXPECT_TRUE(log.contains("no banner 7"));
  EXPECT_TRUE(log.contains("banner 0 was destroyed"));
  EXPECT_FALSE(log.contains("unit-a")) << "ad unit ids stay out of the log";
  EXPECT_TRUE(drain().empty());
}

TEST_F(AdStandIn, StatusesAfterTheServiceEndAreDropped) {
  auto gone = std::make_unique<DesktopAdService>(queue.poster(), [] { return 0.0; });
  int heard = 0;
  gone->setStatusListener([&](const std::string&, const std::string&) { ++heard; });
  gone->open();
  gone->call("createBanner", {network, std::string("banner"), 0});
  // The service ends while its no-fill status is still queued. Running the queue must then neither
  // reach the listener nor touch the destroyed object.
  gone.reset();
  queue.run();
  EXPECT_EQ(heard, 0);
}

}  // namespace
}  // namespace spider::native
