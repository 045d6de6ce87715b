// SPDX-License-Identifier: MIT
// The ad controller with a seeded random source: which ads the configuration makes, the
// match ads by probability, the views beside the banner, and fat-finger mode with its
// time kept over the background and a restart.
#include "AdsFixture.h"

#include "ads/AdTypes.h"
#include "base/Trace.h"
#include "engine/Quad.h"

namespace spider::ads {
namespace {

SmartAdModel fatFingerModel(std::int32_t probability, std::int32_t seconds = 60) {
  SmartAdModel m;
  m.setFullBannerTags(house("full"));
  m.setFullBannerType(std::string(FullbannerType::TIME_IN_SECONDS));
  m.setFullBannerValue(seconds);
  m.setFullBannerSize(std::string(FullbannerSize::INTERSTITIAL));
  m.setParameters({std::nullopt, std::vector<BannerAttributeConfig>{
                                     {"fullscreen_fat_finger", "1", ""},
                                     {"fullscreen_fat_finger_click_probability", std::to_string(probability), ""}}});
  return m;
}

using Controller = AdsFixture;

TEST_F(Controller, FallbackMakesTheBannerAndTheTwoMatchAds) {
  SmartAdController& c = start(std::nullopt, fallbackAdModel(house("b"), {"", "house/i", "", ""}));
  EXPECT_TRUE(c.initialized());
  EXPECT_TRUE(c.banner());
  EXPECT_TRUE(c.matchStartFullbanner());
  EXPECT_TRUE(c.matchEndFullbanner());
  EXPECT_FALSE(c.fullbanner());
  EXPECT_FALSE(c.mediumRect());
  EXPECT_FALSE(c.matchFullbanner(MatchSlot::StartMP));
  EXPECT_EQ(service->objects(native::DesktopAdService::Kind::Interstitial).size(), 2u);
  EXPECT_EQ(service->objects(native::DesktopAdService::Kind::Interstitial)[0].adUnits, Tags{"house/i"})
      << "empty ad units of the settings are left out";
  EXPECT_EQ(service->objects(native::DesktopAdService::Kind::Banner)[0].refreshMs, 60000);
}

TEST_F(Controller, ConfigurationSourcesAndComplete) {
  struct Case {
    const char* name;
    std::optional<SmartAdModel> stored;
    std::optional<SmartAdModel> fallback;
    bool initialized;
    bool banner;
  };
  SmartAdModel none;  // a readable configuration without ads
  none.setVersion(3);
  const Case cases[] = {
      {"stored wins over the fallback", none, fallbackAdModel(house("b"), house("i")), true, false},
      {"fallback without a stored one", std::nullopt, fallbackAdModel(house("b"), house("i")), true, true},
      {"neither", std::nullopt, std::nullopt, false, false},
      {"default settings: no ad units", std::nullopt, fallbackAdModel({"", "", "", ""}, {"", "", "", ""}), true, false},
  };
  for (const Case& c : cases) {
    clearStore();
    TraceCapture log;
    SmartAdController& ctl = start(c.stored, c.fallback);
    EXPECT_EQ(ctl.initialized(), c.initialized) << c.name;
    EXPECT_EQ(ctl.banner() != nullptr, c.banner) << c.name;
    if (!c.initialized) {
      EXPECT_TRUE(log.contains("DEFAULT CONFIGURATION NOT FOUND!")) << c.name;
    }
  }
}

TEST_F(Controller, MatchAdsShowByTheirProbability) {
  SmartAdController& c = start(std::nullopt, fallbackAdModel({}, house("i")));
  showTimes(1000, [&c] { c.showEndMatchFullbannerSP(); });
  const int end = c.shownCount(c.matchEndFullbanner());
  showTimes(1000, [&c] { c.showStartMatchFullbannerSP(); });
  const int startShown = c.shownCount(c.matchStartFullbanner());
  RecordProperty("matchEndShown", end);
  RecordProperty("matchStartShown", startShown);
  EXPECT_NEAR(end, 700, 50);
  EXPECT_NEAR(startShown, 400, 50);
  EXPECT_EQ(screen.presented, end + startShown) << "counted only what the service put on screen";
}

TEST_F(Controller, ProbabilityEdges) {
  const std::pair<std::int32_t, int> cases[] = {{100, 50}, {250, 50}, {0, 0}, {-5, 0}};
  for (const auto& [probability, expected] : cases) {
    SmartAdModel m = fallbackAdModel({}, house("i"));
    m.setMatchEndInterstitialProbabilitySP(probability);
    clearStore();
    SmartAdController& c = start(m, std::nullopt);
    showTimes(50, [&c] { c.showEndMatchFullbannerSP(); });
    EXPECT_EQ(c.shownCount(c.matchEndFullbanner()), expected) << probability;
  }
}

TEST_F(Controller, ViewsBesideTheBannerFollowIt) {
  SmartAdController& c = start(std::nullopt, fallbackAdModel(house("b"), {}));
  auto overlay = std::make_unique<engine::Quad>(10, 10, engine::BLACK);
  service->emitStatus("banner_onNoFill", "0_0");
  queue.run();
  c.setRemoveViews({overlay.get()});
  c.showRemoveViews();
  c.setVisibility(true);
  EXPECT_FALSE(overlay->visible()) << "no ad received yet";
  service->emitStatus("banner_onReceivedAd", "0_0");
  queue.run();
  EXPECT_TRUE(c.bannerIngameReceived());
  EXPECT_TRUE(overlay->visible());
  c.setVisibility(false);
  EXPECT_FALSE(overlay->visible());
  c.setVisibility(true);
  EXPECT_TRUE(overlay->visible());
  c.hideRemoveViews();
  EXPECT_FALSE(overlay->visible());
  c.showRemoveViews();
  EXPECT_TRUE(overlay->visible());
  service->emitStatus("banner_onNoFill", "0_0");
  queue.run();
  EXPECT_FALSE(overlay->visible());
  // The view's screen goes away; the controller must not touch it afterwards.
  overlay.reset();
  c.showRemoveViews();
  c.hideRemoveViews();
  SUCCEED();
}

TEST_F(Controller, PlacementIsKeptAndAppliedToTheBanner) {
  SmartAdController& c = start(std::nullopt, fallbackAdModel(house("b"), {}));
  c.setVisibility(true);
  queue.run();
  c.setPosition(12, 0, BannerPosition::BOTTOM_LEFT);
  EXPECT_EQ(screen.placed["banner 0"].position, "bottomLeft");
  EXPECT_EQ(screen.placed["banner 0"].offsetX, 12);
  c.setPosition(0, 0);  // an empty position keeps the banner's place
  EXPECT_EQ(screen.placed["banner 0"].position, "bottomLeft");
  EXPECT_EQ(c.bannerPosition(), "");
}

TEST_F(Controller, FatFingerTimerShowsAtOnceOrAtTheNextTouch) {
  for (std::int32_t probability : {0, 100}) {
    SmartAdController& c = start(std::nullopt, fatFingerModel(probability));
    ASSERT_TRUE(c.fullbanner());
    EXPECT_TRUE(c.fatFingerEnabled());
    EXPECT_DOUBLE_EQ(nextTimerIn(), 60000);
    c.registerEventAndTryToShow();
    queue.run();
    EXPECT_FALSE(screen.presenting()) << "the count of 9999999 events never shows it";
    advance(60000);
    EXPECT_EQ(screen.presenting(), probability == 0) << probability;
    if (probability == 100) {
      EXPECT_TRUE(c.fatFingerTimer()->intervalRanOut());
      c.registerEventAndTryToShow();
      queue.run();
      EXPECT_TRUE(screen.presenting());
    }
    screen.closeAd();
    queue.run();
    EXPECT_FALSE(c.fatFingerTimer()->intervalRanOut());
    EXPECT_DOUBLE_EQ(nextTimerIn(), 60000) << "restarted with the whole interval on dismissal";
    EXPECT_EQ(c.shownCount(c.fullbanner()), 1);
    timers.clear();
  }
}

TEST_F(Controller, FatFingerTimeSurvivesTheBackgroundAndARestart) {
  start(std::nullopt, fatFingerModel(50));
  advance(20000);
  notify(false);
  EXPECT_TRUE(timers.empty()) << "stopped in the background";
  std::string why;
  auto record = file->read();
  ASSERT_TRUE(record);
  EXPECT_DOUBLE_EQ((*record)["fs_remaining"].get<double>(), 40000);
  advance(5000);
  notify(true);
  EXPECT_DOUBLE_EQ(nextTimerIn(), 40000) << "goes on with the time left";

  // The app is closed and started again: the first timer runs the 40 s left.
  timers.clear();
  start(std::nullopt, fatFingerModel(50));
  EXPECT_DOUBLE_EQ(nextTimerIn(), 40000);
  advance(10000);
  notify(false);
  EXPECT_DOUBLE_EQ((*file->read())["fs_remaining"].get<double>(), 30000) << "measured from the interval's start";
}

TEST_F(Controller, SavedTimeRecordIsCreatedOnceAndDamageIsNoRecord) {
  {
    TraceCapture log;
    start(std::nullopt, std::nullopt);
    EXPECT_TRUE(log.contains("No previous fat finger save file, creating"));
  }
  auto record = file->read();
  ASSERT_TRUE(record);
  EXPECT_EQ(*record, (nlohmann::json{{"fsremaining", 0}}));
  {
    TraceCapture log;
    start(std::nullopt, std::nullopt);
    EXPECT_FALSE(log.contains("creating")) << "read back";
  }
  std::ofstream(file->path(), std::ios::binary | std::ios::trunc) << "not deflate at all";
  TraceCapture log;
  start(std::nullopt, std::nullopt);
  EXPECT_TRUE(log.contains("adconf.bin is not usable"));
  EXPECT_TRUE(log.contains("creating"));
  EXPECT_TRUE(file->read()) << "a new record replaced the damaged one";
}

TEST_F(Controller, FullBannerSwitchAndTearDown) {
  SmartAdModel m = fatFingerModel(10);
  m.setBannerTagsInGameSP(house("b"));
  m.setBannerTimeInGameSP(30);
  SmartAdController& c = start(std::nullopt, m);
  ASSERT_TRUE(c.fullbanner());
  c.setFullbannerEnabled(false);
  EXPECT_FALSE(c.fullbanner());
  EXPECT_TRUE(timers.empty()) << "the fat-finger timer went with it";
  c.setFullbannerEnabled(true);
  EXPECT_TRUE(c.fullbanner());
  c.destroy();
  EXPECT_FALSE(c.banner());
  EXPECT_FALSE(c.fullbanner());
  EXPECT_TRUE(service->objects(native::DesktopAdService::Kind::Banner)[0].destroyed);
  c.registerEventAndTryToShow();
  c.setVisibility(true);
  SUCCEED() << "operations after the tear-down are quiet";
}

}  // namespace
}  // namespace spider::ads
