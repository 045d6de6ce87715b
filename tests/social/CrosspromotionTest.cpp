// SPDX-License-Identifier: MIT
// The cross-promotion against a campaign server on 127.0.0.1: what the request carries,
// what a same-id, new-id or changed-picture answer does across restarts, the showing
// rules on the test's clock, the slide, the taps and keys, the main menu's moment, and
// the faults (bad answers, a server down, a bad or slow picture): nothing shown, nothing
// else lost, the frames go on.
#include <gtest/gtest.h>

#include "SocialFixture.h"
#include "base/Trace.h"
#include "shell/Events.h"
#include "social/Crosspromotion.h"

namespace spider::social::testing {
namespace {

constexpr double DAY = Crosspromotion::MS_PER_DAY;

// The defaults make a campaign that is due at once: no days to wait and up to three showings.
// Tests of the timing rules pass their own interval and limit.
std::string campaignJson(const std::string& id, const std::string& picture, int interval = 0, int most = 3,
                         int lastUpdate = 1, const std::string& link = "https://other.example/game") {
  return nlohmann::json{{"campaignId", id},
                        {"crossPromotionTypeEnum", "DIRECT_LINK"},
                        {"displayInterval", interval},
                        {"crossPromotionValue", link},
                        {"imageURL", picture},
                        {"maxVisualization", most},
                        {"lastUpdate", lastUpdate}}
      .dump();
}

struct PromoRig : SocialFixture {
  PromotionServer server;
  std::vector<std::string> events;

  // Only the setting is filled in here. The address is read in start(), so a test can clear or
  // change it before starting.
  PromoRig() : SocialFixture("en", true) {
    settings.PROMOTION_SERVER = server.base();
    // The rig is given as the listeners' owner, which lets the destructor remove all three with
    // one call.
    for (const char* type : {shell::CrosspromotionEvent::SHOWED, shell::CrosspromotionEvent::CLOSED,
                             shell::CrosspromotionEvent::CLICKED})
      engine.bus().addEventListener(type, [this](engine::Event& e) { events.push_back(e.type()); }, this);
  }
  // The listeners write into events, which is destroyed before the base class's members, so they
  // must be off the bus by then.
  ~PromoRig() { engine.bus().removeEventListeners(this); }

  // One start of the program's promotion over the same store.
  std::unique_ptr<Crosspromotion> start() {
    // Each call makes a new promotion over the same storage, so what carries over from one start
    // to the next is what was stored.
    Crosspromotion::Services s(engine, http, storage);
    s.urls = &urls;
    s.server = settings.PROMOTION_SERVER;
    s.testServer = settings.PROMOTION_TEST_SERVER;
    // Read through the rig at each call: setting nowMs in a test moves the promotion's clock at
    // once, even after it has started.
    s.nowMs = [this] { return nowMs; };
    s.closeButtonArt = [this] { return views.texture("promo_btnClose"); };
    auto promo = std::make_unique<Crosspromotion>(std::move(s), "DARUVIVUR_ARAREZ_ANDROID_PHONE", "pt");
    promo->start();
    return promo;
  }
  // A campaign with this picture, started and shown at the first main menu.
  std::unique_ptr<Crosspromotion> shown(const std::string& file, std::string bytes) {
    // The picture is put on the server before the campaign that names it, so that the first
    // request for it already succeeds.
    server.setPicture(file, std::move(bytes));
    server.setCampaign(campaignJson("A", server.picture(file)));
    auto p = start();
    answered(*p, 0);
    p->mainMenuShown();
    EXPECT_TRUE(until([&] { return p->isShown(); }));
    return p;
  }
  // Nothing stored and a damaged record both come back as no value. Tests that dereference the
  // result rely on a start having been answered first.
  std::optional<Campain> storedCampaign() {
    auto v = persistence::LocalStorage::getPropertie(storage.getDataObject(Campain::STORE_NAME), Campain::STORE_KEY);
    return v.is_null() ? std::nullopt : Campain::fromStored(v);
  }
  // Gives an empty string when no picture record is kept, which the restart test takes to mean no
  // picture.
  std::string storedPictureUrl() {
    auto v = persistence::LocalStorage::getPropertie(storage.getDataObject(Campain::STORE_NAME), ImageCache::STORE_KEY);
    return v.is_object() ? v.value("imageURL", "") : "";
  }
  // Runs until this start's first answer was handled and its picture, if any, is in.
  void answered(Crosspromotion& p, int requestsBefore) {
    // The server's count runs on across restarts, so the caller passes the count from before this
    // start; answers() belongs to the promotion itself and shows that the reply was handled, not
    // just sent. A failed assertion here leaves only this helper, and the calling test goes on.
    ASSERT_TRUE(until([&] { return server.campaignRequests() > requestsBefore && p.answers() > 0; }));
    ASSERT_TRUE(until([&] { return !p.loader().isLoading(); }));
    // The picture is packed for the store on the worker.
    until([&] { return false; }, 150ms);
  }
};

TEST(Crosspromotion, TheRequestCarriesTheNameAndTheLanguageEncoded) {
  PromoRig r;
  // An empty body is a valid answer meaning no campaign, so no picture request follows.
  r.server.setCampaign("");
  auto p = r.start();
  EXPECT_EQ(p->requestAddress(), r.server.base() +
                                     "/site/crosspromotion/getCampaign?applicationName=DARUVIVUR_ARAREZ_ANDROID_PHONE"
                                     "&locale=pt&version=1.0");
  ASSERT_TRUE(r.until([&] { return r.server.campaignRequests() == 1; }));
  EXPECT_EQ(r.server.lastQuery(), "DARUVIVUR_ARAREZ_ANDROID_PHONE|pt|1.0");
}

TEST(Crosspromotion, WithoutAServerNothingIsFetchedOrShown) {
  PromoRig r;
  // Must come before start(), which copies the address into the services.
  r.settings.PROMOTION_SERVER.clear();
  r.server.setCampaign(campaignJson("A", r.server.picture("a.png")));
  auto p = r.start();
  p->mainMenuShown();
  // A condition that is never true waits out the whole time. It gives a request that should not
  // exist the chance to arrive before the count is checked.
  r.until([] { return false; }, 300ms);
  EXPECT_EQ(r.server.campaignRequests(), 0);
  EXPECT_FALSE(p->showPromotion());
  EXPECT_EQ(r.find(PromotionLayer::NAME), nullptr);
}

// The steps build on each other: the store, the showings and the server's counts all carry over,
// so their order matters.
TEST(Crosspromotion, SameIdNewIdAndChangedPictureAcrossRestarts) {
  PromoRig r;
  r.server.setPicture("p1.png", pngOf(300, 200));
  r.server.setPicture("p2.png", pngOf(300, 200, 40, 200, 60));
  r.server.setPicture("p3.png", pngOf(200, 300, 40, 60, 200));
  struct Step {
    const char* what;
    std::string answer;
    int showingsBefore;  // written into the kept campaign before the start (-1: leave)
    const char* id;
    int showingsAfter;
    int interval;
    const char* picture;  // the kept picture's file
    int p1, p2, p3;        // picture requests so far
  };
  const std::string p1 = r.server.picture("p1.png"), p2 = r.server.picture("p2.png"), p3 = r.server.picture("p3.png");
  // The showings trace the rules: step two writes 2 and an unchanged campaign keeps it; a new
  // picture alone also keeps 2; a higher lastUpdate sets it to 0 and brings interval 4. The
  // picture counts are running totals, so a number that does not grow means the kept picture was
  // used.
  const Step steps[] = {
      {"first campaign: kept, picture fetched", campaignJson("A", p1, 0, 5, 1), -1, "A", 0, 0, "p1.png", 1, 0, 0},
      {"same id and version: kept as it is, picture not fetched again", campaignJson("A", p1, 0, 5, 1), 2, "A", 2, 0,
       "p1.png", 1, 0, 0},
      {"same id, new picture: fetched, showings kept", campaignJson("A", p2, 0, 5, 1), -1, "A", 2, 0, "p2.png", 1, 1,
       0},
      {"same id, new version: copied, showings back to 0", campaignJson("A", p2, 4, 9, 2), -1, "A", 0, 4, "p2.png", 1,
       1, 0},
      {"new id: replaces, its picture fetched", campaignJson("B", p3, 1, 2, 1), -1, "B", 0, 1, "p3.png", 1, 1, 1},
      {"no campaign: the empty one, no picture", "", -1, "-1", 0, -1, "", 1, 1, 1},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    // The previous step's promotion has gone out of scope by now, so this write stands in for
    // showings made during an earlier run, and the next start finds it in the store.
    if (s.showingsBefore >= 0) {
      Campain kept = *r.storedCampaign();
      kept.currentVisualization = s.showingsBefore;
      r.storage.saveEntry(Campain::STORE_NAME, Campain::STORE_KEY, kept.toStored());
    }
    r.server.setCampaign(s.answer);
    // Taken before the start, as the request may reach the server before start() has returned.
    const int before = r.server.campaignRequests();
    auto p = r.start();
    r.answered(*p, before);
    auto kept = r.storedCampaign();
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->id, s.id);
    EXPECT_EQ(kept->currentVisualization, s.showingsAfter);
    EXPECT_EQ(kept->interval, s.interval);
    const std::string picture = r.storedPictureUrl();
    // Only the file name is compared, because the part before it depends on the server's address
    // in this run.
    EXPECT_EQ(picture.empty() ? "" : picture.substr(picture.rfind('/') + 1), s.picture);
    EXPECT_EQ(r.server.pictureRequests("p1.png"), s.p1);
    EXPECT_EQ(r.server.pictureRequests("p2.png"), s.p2);
    EXPECT_EQ(r.server.pictureRequests("p3.png"), s.p3);
  }
}

TEST(Crosspromotion, ShowingRulesOnTheClock) {
  PromoRig r;
  r.server.setPicture("a.png", pngOf(320, 200));
  r.server.setCampaign(campaignJson("A", r.server.picture("a.png"), 1, 2));
  // Taken before the answer comes; the step times below are added to it, so they count from the
  // receipt.
  const double received = r.nowMs;
  auto p = r.start();
  r.answered(*p, 0);
  struct Step {
    const char* what;
    double at;  // ms after receipt
    bool shows;
    int showings;
  };
  // The interval is one day and the limit two showings. The showing at day 1 moves the start of
  // the wait there, so at 1.5 days only half a day has passed, and at 2 days and 5 ms the wait is
  // over. At 9 days the interval has long passed, but both showings are used up.
  const Step steps[] = {
      {"just received: the interval runs from the receipt", 0, false, 0},
      {"a moment before a day", DAY - 1, false, 0},
      {"a day on: shown", DAY, true, 1},
      {"half a day after the showing", 1.5 * DAY, false, 1},
      {"a day after the showing: shown again", 2 * DAY + 5, true, 2},
      {"most showings reached", 9 * DAY, false, 2},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    r.nowMs = received + s.at;
    if (!p->hasPicture()) {
      // The picture is let go after a showing or while not due; a new start brings it back.
      p = r.start();
      // One less than the present count makes the request check pass at once; here it is the new
      // promotion's own answers() that does the waiting.
      r.answered(*p, r.server.campaignRequests() - 1);
      // A promotion that is not due may have no picture, so waiting for the picture alone could
      // run to the time limit.
      ASSERT_TRUE(r.until([&] { return p->hasPicture() || !p->isDue(); }));
    }
    EXPECT_EQ(p->showPromotion(), s.shows);
    EXPECT_EQ(r.storedCampaign()->currentVisualization, s.showings);
    if (s.shows) {
      EXPECT_EQ(r.storedCampaign()->updateDateToShow, r.nowMs) << "the showing is the new start of the interval";
      p->hidePromotion();
      // Longer than the 0.5 s slide, so the layer is gone before the clock moves to the next step.
      r.advance(0.6);
    }
  }
}

TEST(Crosspromotion, TestModeWaitsForNoIntervalButKeepsTheMostShowings) {
  PromoRig r;
  // With both addresses set, the test server is the one asked. The requests reach this rig's
  // server, while the ordinary address leads nowhere.
  r.settings.PROMOTION_TEST_SERVER = r.server.base();
  r.settings.PROMOTION_SERVER = "https://never.example";
  r.server.setPicture("a.png", pngOf(320, 200));
  // An interval of 30 days and a single showing: the first rule is waived in test mode and the
  // second is not.
  r.server.setCampaign(campaignJson("A", r.server.picture("a.png"), 30, 1));
  auto p = r.start();
  EXPECT_TRUE(p->testMode());
  r.answered(*p, 0);
  ASSERT_TRUE(r.until([&] { return p->hasPicture(); }));
  EXPECT_TRUE(p->showPromotion()) << "no 30 days' wait in test mode";
  p->hidePromotion();
  r.advance(0.6);
  // The one allowed showing has been used, so the promotion is no longer due, although no interval
  // applies.
  EXPECT_FALSE(p->isDue()) << "one showing at most";
}

TEST(Crosspromotion, SlidesUpFadesInAndAnswersTapsAndKeys) {
  struct Case {
    const char* what;
    std::function<void(PromoRig&)> act;
    bool linkOpened;
  };
  const Case cases[] = {
      {"close button", [](PromoRig& r) { EXPECT_TRUE(r.tap(PromotionLayer::CLOSE_BUTTON)); }, false},
      {"picture", [](PromoRig& r) { EXPECT_TRUE(r.tap(PromotionLayer::PICTURE)); }, true},
      {"elsewhere", [](PromoRig& r) { r.tapAt(5, 5); }, false},
      {"back key", [](PromoRig& r) { r.key(engine::Key::Back); }, false},
      {"menu key", [](PromoRig& r) { r.key(engine::Key::Menu); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new rig for each case, so its events, opened links and stored showings start empty.
    PromoRig r;
    int keysBelow = 0;
    // Counts the keys that get as far as the stage. While the promotion is up it must take them,
    // or one Back press would close it and also act on the screen below.
    r.engine.stage().addEventListener(engine::events::KEY_DOWN, [&](engine::Event&) { ++keysBelow; });
    auto p = r.shown("a.png", pngOf(480, 320));
    ASSERT_TRUE(p->isShown());
    PromotionLayer* layer = p->layer();
    const double H = r.engine.stage().stageHeight(), W = r.engine.stage().stageWidth();
    // Halfway through the 0.5 s slide: the picture is between the stage's bottom edge and its
    // final place, and the background is between clear and its final 0.8.
    r.advance(0.25);
    const engine::Rect half = layer->picture()->getBounds(nullptr);
    EXPECT_GT(half.y, layer->pictureY() + 1) << "still sliding up";
    EXPECT_LT(half.y, H);
    EXPECT_GT(layer->background()->alpha(), 0.1);
    EXPECT_LT(layer->background()->alpha(), 0.79);
    // 0.55 s in total, just past the end of the slide, so the final places can be checked.
    r.advance(0.3);
    const engine::Rect placed = layer->picture()->getBounds(nullptr);
    EXPECT_NEAR(placed.height, 0.8 * H, 0.5) << "0.8 of the height in landscape";
    EXPECT_NEAR(placed.x + placed.width / 2, W / 2, 0.5);
    EXPECT_NEAR(placed.y, (H - placed.height) / 2, 0.5);
    EXPECT_NEAR(layer->background()->alpha(), 0.8, 1e-6);
    const engine::Rect close = layer->closeButton()->getBounds(nullptr);
    EXPECT_NEAR(close.x + close.width / 2, placed.right(), 0.5) << "centred on the picture's top-right corner";
    EXPECT_NEAR(close.y + close.height / 2, placed.y, 0.5);
    EXPECT_EQ(r.events, std::vector<std::string>{"promo_showed"});

    c.act(r);
    // The slide out also takes 0.5 s. At 0.4 s the closing event must not have been sent; at 0.6 s
    // it has been sent once and the layer is gone.
    r.advance(0.4);
    EXPECT_EQ(std::count(r.events.begin(), r.events.end(), "promo_closed"), 0) << "sent after the slide";
    r.advance(0.2);
    EXPECT_EQ(r.find(PromotionLayer::NAME), nullptr) << "gone after 0.5 s";
    EXPECT_EQ(std::count(r.events.begin(), r.events.end(), "promo_closed"), 1);
    // Only the tap on the picture counts as a click, and it closes the promotion as well, so that
    // case sees both events.
    EXPECT_EQ(std::count(r.events.begin(), r.events.end(), "promo_clicked"), c.linkOpened ? 1 : 0);
    EXPECT_EQ(r.urls.opened, c.linkOpened ? std::vector<std::string>{"https://other.example/game"}
                                          : std::vector<std::string>{});
    EXPECT_EQ(keysBelow, 0) << "the keys stop at the promotion";
    r.key(engine::Key::Back);
    EXPECT_EQ(keysBelow, 1) << "and reach the screen again once it is gone";
  }
}

TEST(Crosspromotion, APictureOfAnotherShapeStillFitsTheStage) {
  PromoRig r;
  // The picture is eight times as wide as it is high, so the width sets its size: 0.8 of 960 gives
  // 768 wide and 96 high, with 96 free on each side.
  auto p = r.shown("wide.png", pngOf(1200, 150));
  ASSERT_TRUE(p->isShown());
  r.advance(0.6);
  const engine::Rect placed = p->layer()->picture()->getBounds(nullptr);
  EXPECT_NEAR(placed.width, 0.8 * 960, 0.5) << "0.8 of the height would put it far past the sides";
  EXPECT_NEAR(placed.x, 0.1 * 960, 0.5);
  EXPECT_TRUE(r.tap(PromotionLayer::CLOSE_BUTTON)) << "its close button stays on the stage";
}

TEST(Crosspromotion, TheMainMenusMomentWaitsForThePictureAndForCovers) {
  PromoRig r;
  r.server.setPicture("a.png", pngOf(400, 250));
  r.server.setCampaign(campaignJson("A", r.server.picture("a.png")));
  bool covered = true;
  auto p = r.start();
  // The promotion asks this function whether something covers the stage. The flag is captured by
  // reference and declared before the promotion, so it outlives it.
  p->setCovered([&] { return covered; });
  p->mainMenuShown();
  EXPECT_FALSE(p->isShown()) << "the answer has not come yet";
  r.answered(*p, 0);
  EXPECT_FALSE(p->isShown()) << "the invitation popup covers the stage";
  covered = false;
  // Clearing the flag shows nothing by itself; this call makes the promotion look again, now that
  // the picture is in.
  p->coverLifted();
  EXPECT_TRUE(p->isShown());

  // A second start: the menu is left before the picture is in; nothing shows later.
  PromoRig later;
  later.server.setPicture("a.png", pngOf(400, 250));
  later.server.setCampaign(campaignJson("A", later.server.picture("a.png")));
  auto q = later.start();
  q->mainMenuShown();
  // Leaving the menu before the picture arrives uses up the one chance of this start, so the
  // second mainMenuShown() below has no effect even with the picture ready.
  q->mainMenuLeft();
  later.answered(*q, 0);
  q->mainMenuShown();
  later.advance(0.2);
  EXPECT_FALSE(q->isShown()) << "only the first main menu after start-up";
}

TEST(Crosspromotion, BadAnswersShowNothingAndLoseNothing) {
  PromoRig r;
  r.server.setPicture("a.png", pngOf(320, 200));
  r.server.setCampaign(campaignJson("A", r.server.picture("a.png")));
  {
    // The first promotion ends with this block, so the record read next is what it left in the
    // store.
    auto p = r.start();
    r.answered(*p, 0);
  }
  const Campain kept = *r.storedCampaign();
  // The last one is valid JSON, but its interval of 1e300 fits no integer. Where an answer names
  // an id it is Z, so anything taken from it would show up against the kept A.
  const std::string bad[] = {
      "<html>502 Bad Gateway</html>",
      R"({"campaignId":"Z","displayInterval":"soon"})",
      campaignJson("Z", r.server.picture("a.png"), 0, 3, 1, "javascript:alert(1)"),
      campaignJson("Z", r.server.picture("a.png"), 0, 3, 1, "file:///etc/passwd"),
      R"({"campaignId":"Z","crossPromotionTypeEnum":"DIRECT_LINK","displayInterval":1e300,"crossPromotionValue":"https://a.example","imageURL":"https://a.example/p.png","maxVisualization":1,"lastUpdate":1})",
  };
  for (const std::string& answer : bad) {
    SCOPED_TRACE(answer);
    r.server.setCampaign(answer);
    const int before = r.server.campaignRequests();
    // Set up before the start, so that the refusal is captured whenever the answer is handled.
    TraceCapture log;
    auto p = r.start();
    r.answered(*p, before);
    EXPECT_TRUE(log.contains("the answer was refused"));
    EXPECT_EQ(*r.storedCampaign(), kept) << "the kept campaign stays";
    EXPECT_EQ(r.storedPictureUrl(), r.server.picture("a.png"));
    // Past the retry delay. A refused answer still counts as an answer, unlike a failed request,
    // which is sent again.
    r.advance(Crosspromotion::DELAY_IN_SECONDS + 1);
    EXPECT_EQ(r.server.campaignRequests(), before + 1) << "a server that answered is not asked again";
  }
}

TEST(Crosspromotion, AFailedRequestIsSentAgainEveryTenSeconds) {
  PromoRig r;
  r.server.setCampaign("oops", 500);
  auto p = r.start();
  // The ten seconds count from the failure's handling: waiting on it, not on a real-time
  // pause, keeps the virtual clock where the count began however loaded the machine is.
  ASSERT_TRUE(r.until([&] { return p->answers() == 1; }));
  // At 9.5 s nothing may have been sent; the 0.6 s that follow take the clock to 10.1 s, just past
  // the delay.
  r.advance(Crosspromotion::DELAY_IN_SECONDS - 0.5);
  EXPECT_EQ(r.server.campaignRequests(), 1) << "not before 10 s";
  r.advance(0.6);
  ASSERT_TRUE(r.until([&] { return p->answers() == 2; }));
  EXPECT_EQ(r.server.campaignRequests(), 2);
  // Changed only once the second failure is in, so it cannot answer the second request.
  r.server.setPicture("a.png", pngOf(64, 64));
  r.server.setCampaign(campaignJson("A", r.server.picture("a.png")));
  // The delay starts afresh with each failure. Had it run on from the first one, the third request
  // could come too early and this count would be 3.
  r.advance(Crosspromotion::DELAY_IN_SECONDS - 0.5);
  EXPECT_EQ(r.server.campaignRequests(), 2) << "again ten seconds after the second failure";
  r.advance(0.6);
  ASSERT_TRUE(r.until([&] { return p->campaign().id == "A"; }));
  // Three more delays' worth of virtual time, then a short real wait for any request still on its
  // way.
  r.advance(30);
  r.until([] { return false; }, 200ms);
  EXPECT_EQ(r.server.campaignRequests(), 3) << "no more once answered";
}

TEST(Crosspromotion, ABadPictureIsDroppedAndNotFetchedAgainUntilTheCampaignChanges) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  // Three ways to be refused: the first two begin with a PNG signature but are too big or hold no
  // picture data, and the third is a proper picture with one side too long. None of them can be
  // told by its first bytes.
  const Case cases[] = {
      {"too large", std::string("\x89PNG\r\n\x1a\n") + std::string(3 * 1024 * 1024, 'x')},
      {"broken", std::string("\x89PNG\r\n\x1a\n") + std::string(500, 'x')},
      {"too wide", pngOf(2100, 10)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PromoRig r;
    r.server.setPicture("bad.png", c.bytes);
    r.server.setCampaign(campaignJson("A", r.server.picture("bad.png")));
    TraceCapture log;
    {
      auto p = r.start();
      r.answered(*p, 0);
      p->mainMenuShown();
      // Long enough for three retries, so a refused file that was treated like a failed download
      // would be fetched again here.
      r.advance(Crosspromotion::DELAY_IN_SECONDS * 3);
      r.until([] { return false; }, 200ms);
      EXPECT_FALSE(p->isShown());
      EXPECT_FALSE(p->hasPicture());
    }
    EXPECT_TRUE(log.contains("was refused"));
    EXPECT_EQ(r.server.pictureRequests("bad.png"), 1) << "no retry of a bad file";
    {
      auto p = r.start();
      // One campaign request came from the first start, so this waits for the second. The refusal
      // has to be kept in the store, since this promotion is a new object and still does not ask
      // for the file.
      r.answered(*p, 1);
      EXPECT_EQ(r.server.pictureRequests("bad.png"), 1) << "nor after a restart";
    }
    r.server.setPicture("good.png", pngOf(64, 64));
    // The new id comes with a new picture address, so the earlier refusal does not hold it back.
    r.server.setCampaign(campaignJson("B", r.server.picture("good.png")));
    auto p = r.start();
    r.answered(*p, 2);
    EXPECT_EQ(r.server.pictureRequests("good.png"), 1) << "a new campaign brings its own picture";
  }
}

TEST(Crosspromotion, APictureThatIsLateStallsNoFrameAndAMissingOneIsAskedAgain) {
  PromoRig r;
  r.server.setCampaign(campaignJson("A", r.server.picture("missing.png")));
  auto p = r.start();
  // The menu counts as shown from here to the end of the test, which keeps the moment open for a
  // picture that arrives late.
  p->mainMenuShown();
  ASSERT_TRUE(r.until([&] { return r.server.pictureRequests("missing.png") == 1; }));
  // Real time, not the virtual clock: if a frame waited for the download, the run below would take
  // far longer than its frames need.
  const auto start = std::chrono::steady_clock::now();
  r.advance(Crosspromotion::DELAY_IN_SECONDS + 0.2);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5s) << "ten virtual seconds of frames run at once";
  ASSERT_TRUE(r.until([&] { return r.server.pictureRequests("missing.png") == 2; })) << "a 404 is tried again";
  // The file appears only after the second request has been seen, so it takes a third, one delay
  // later, to bring it in.
  r.server.setPicture("missing.png", pngOf(64, 64));
  r.advance(Crosspromotion::DELAY_IN_SECONDS + 0.2);
  ASSERT_TRUE(r.until([&] { return p->isShown(); })) << "shown once it came, the menu still up";
}

}  // namespace
}  // namespace spider::social::testing
