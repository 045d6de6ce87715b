// SPDX-License-Identifier: MIT
// The ad stand-in numbers objects per kind and answers with the statuses a device
// service gives when nothing can be shown.
#include <gtest/gtest.h>

#include "base/Trace.h"
#include "native/DesktopAdService.h"

namespace spider::native {
namespace {

using Strings = std::vector<std::string>;

class AdStandIn : public ::testing::Test {
 protected:
  AdStandIn() : ads(queue.poster(), [this] { return now; }) {
    ads.setStatusListener([this](const std::string& code, const std::string& level) {
      statuses.push_back(code + " " + level);
    });
  }
  Strings drain() {
    queue.run();
    return std::exchange(statuses, {});
  }
  TaskQueue queue;
  double now = 0;
  DesktopAdService ads;
  Strings statuses;
  const Strings units{"unit-a", "unit-b"};
};

TEST_F(AdStandIn, RefusesCallsBeforeOpen) {
  EXPECT_FALSE(ads.call("createBanner", {units, std::string("banner"), 30000}));
  EXPECT_TRUE(drain().empty());
}

TEST_F(AdStandIn, NumbersEachKindFromZeroAndReportsNoFillLater) {
  ASSERT_TRUE(ads.open());
  EXPECT_EQ(ads.call("createBanner", {units, std::string("banner"), 30000}), 0);
  EXPECT_EQ(ads.call("createInterstitial", {units, std::string("eventCount"), 2, std::string("start")}), 0);
  EXPECT_EQ(ads.call("createBanner", {units, std::string("iabLeaderboard"), 30000}), 1);
  EXPECT_EQ(ads.call("createFullscreenAd", {units, std::string("timeInterval"), 1000, true, std::string("")}), 0);
  EXPECT_EQ(ads.call("createMediumRect", {units}), 0);
  EXPECT_TRUE(statuses.empty()) << "statuses come after the call, not inside it";
  EXPECT_EQ(drain(), (Strings{"banner_onNoFill 0_0", "banner_onNoFill 1_0", "mediumRectAd_onNoFill 0_0"}));
  EXPECT_EQ(ads.objects(DesktopAdService::Kind::Banner)[1].size, "iabLeaderboard");
}

TEST_F(AdStandIn, EventCountAndTimeIntervalDecideWhenToTry) {
  ads.open();
  ads.call("createInterstitial", {units, std::string("eventCount"), 3, std::string("")});
  ads.call("createFullscreenAd", {units, std::string("timeInterval"), 1000, true, std::string("")});
  for (int i = 0; i < 2; ++i) ads.call("registerEventAndTryToShow", {0});
  EXPECT_TRUE(drain().empty());
  ads.call("registerEventAndTryToShow", {0});
  EXPECT_EQ(drain(), (Strings{"interstitial_onNoFill 0_0"}));

  ads.call("registerEventAndTryToShowFullscreenAd", {0});  // first try goes through
  now = 500;
  ads.call("registerEventAndTryToShowFullscreenAd", {0});
  EXPECT_EQ(drain(), (Strings{"fullscreenAd_onNoFill 0_0"}));
  now = 1000;
  ads.call("pause", {});
  ads.call("registerEventAndTryToShowFullscreenAd", {0});
  EXPECT_TRUE(drain().empty()) << "paused";
  ads.call("resume", {});
  ads.call("registerEventAndTryToShowFullscreenAd", {0});
  EXPECT_EQ(drain(), (Strings{"fullscreenAd_onNoFill 0_0"}));
}

TEST_F(AdStandIn, FailsRequestsWithoutAdUnitsAndSimulatesFillOnlyWhenAsked) {
  ads.open();
  ads.call("createBanner", {Strings{}, std::string("banner"), 30000});
  EXPECT_EQ(drain(), (Strings{"banner_onFailedToReceiveAd 0_0_1"}));
  ads.setSimulatedFill(true);
  ads.call("setAdUnitsForBanner", {0, units});
  ads.call("refreshBanner", {0});
  ads.call("createInterstitial", {units, std::string("eventCount"), 1, std::string("")});
  ads.call("showInterstitial", {0});
  EXPECT_EQ(drain(), (Strings{"banner_onReceivedAd 0_0", "interstitial_onReceivedAd 0_0",
                              "interstitial_onPresentScreen 0_0", "interstitial_onDismissScreen 0_0"}));
}

TEST_F(AdStandIn, BadCallsChangeNothingAndSayWhy) {
  ads.open();
  ads.call("createBanner", {units, std::string("banner"), 30000});
  drain();
  TraceCapture log;
  EXPECT_FALSE(ads.call("noSuchCall", {}));
  EXPECT_FALSE(ads.call("createBanner", {units, 5, 30000}));
  EXPECT_FALSE(ads.call("setBannerEnabled", {std::string("0"), true}));
  EXPECT_FALSE(ads.call("createInterstitial", {units, std::string("sometimes"), 1, std::string("")}));
  ads.call("setBannerEnabled", {7, true});
  ads.call("destroyBanner", {0});
  ads.call("setBannerEnabled", {0, true});
  EXPECT_EQ(ads.objects(DesktopAdService::Kind::Banner).size(), 1u);
  EXPECT_FALSE(ads.objects(DesktopAdService::Kind::Banner)[0].enabled);
  EXPECT_TRUE(ads.objects(DesktopAdService::Kind::Interstitial).empty());
  EXPECT_TRUE(log.contains("unknown call or bad arguments: noSuchCall"));
  EXPECT_TRUE(log.contains("no banner 7"));
  EXPECT_TRUE(log.contains("banner 0 was destroyed"));
  EXPECT_FALSE(log.contains("unit-a")) << "ad unit ids stay out of the log";
  EXPECT_TRUE(drain().empty());
}

TEST_F(AdStandIn, EmitsInjectedStatusesInOrder) {
  ads.open();
  ads.emitStatus("banner_onFailedToReceiveAd", "0_0_3");
  ads.emitStatus("fullscreenAd_onPresentScreen", "0_0");
  EXPECT_EQ(drain(), (Strings{"banner_onFailedToReceiveAd 0_0_3", "fullscreenAd_onPresentScreen 0_0"}));
}

}  // namespace
}  // namespace spider::native
