// SPDX-License-Identifier: MIT
// The banner's sizes on the stage and the placement the screens talk to.
#include "AdsFixture.h"

#include "ads/AdMobController.h"
#include "ads/BannerUtils.h"
#include "engine/Quad.h"

namespace spider::ads {
namespace {

TEST(BannerUtils, ResolvesTheWidestBannerNarrowerThanTheStage) {
  struct Case {
    double stageWidth, density;
    const char* size;
    std::int32_t width, height;
  };
  const Case cases[] = {
      {1280, 160, "iabLeaderboard", 728, 90},
      {700, 160, "iabBanner", 468, 60},
      {468, 160, "banner", 320, 50},  // 468 is not below 468
      {729, 160, "iabLeaderboard", 728, 90},
      {1280, 320, "iabBanner", 936, 120},  // twice the pixels: the leaderboard no longer fits
  };
  for (const Case& c : cases) {
    ScreenMetrics m{c.density, c.stageWidth, 640, c.stageWidth, 640};
    BannerUtils sizes(m);
    EXPECT_EQ(sizes.resolveBannerSize(), c.size) << c.stageWidth << " at " << c.density;
    const engine::Rect r = sizes.getCurrentBannerSize();
    EXPECT_EQ(static_cast<std::int32_t>(r.width), c.width) << c.stageWidth;
    EXPECT_EQ(static_cast<std::int32_t>(r.height), c.height) << c.stageWidth;
    EXPECT_DOUBLE_EQ(r.x, 0);
  }
  // Stage units follow the full-screen pixels: a stage half the screen's pixels.
  BannerUtils half({240, 1920, 1200, 960, 600});
  EXPECT_EQ(half.getBannerWidth(), 240);
  EXPECT_EQ(half.getBannerHeight(), 37) << "the fraction is cut";
}

using Placement = AdsFixture;

TEST_F(Placement, DoorToTheController) {
  SmartAdModel m = fallbackAdModel(house("b"), house("i"));
  m.setMatchStartInterstitialProbabilitySP(100);
  m.setMatchEndInterstitialProbabilitySP(100);
  SmartAdController& c = start(std::nullopt, m);
  AdMobController ads(c);
  EXPECT_DOUBLE_EQ(ads.getAdSize().width, 320);
  for (const char* other : {"", "MATCH_START", "match_middle"}) {
    ads.showFullscreenBanner(other);
    queue.run();
    EXPECT_FALSE(screen.presenting()) << other;
  }
  ads.showFullscreenBanner(AdMobController::MATCH_START, false);
  queue.run();
  EXPECT_FALSE(screen.presenting()) << "no multiplayer ads configured";
  ads.showFullscreenBanner(AdMobController::MATCH_END);
  queue.run();
  EXPECT_TRUE(screen.presenting());
  screen.closeAd();
  queue.run();
  EXPECT_EQ(c.shownCount(c.matchEndFullbanner()), 1);

  auto overlay = std::make_unique<engine::Quad>(10, 10, engine::BLACK);
  ads.defineRemoveViews({overlay.get()});
  ads.setRemoveViewsVisibility(true);
  ads.setAdPosition(0.9, -3.7, "bottomRight");
  EXPECT_TRUE(overlay->visible());
  EXPECT_EQ(screen.placed["banner 0"].offsetX, 0);
  EXPECT_EQ(screen.placed["banner 0"].offsetY, -3);
  ads.onPromoShowed();
  EXPECT_FALSE(overlay->visible()) << "a cross-promotion covers the table";
  EXPECT_EQ(screen.placed.count("banner 0"), 0u);
  ads.onPromoClosed();
  EXPECT_TRUE(overlay->visible());
  ads.setRemoveViewsVisibility(false);
  EXPECT_FALSE(overlay->visible());
}

}  // namespace
}  // namespace spider::ads
