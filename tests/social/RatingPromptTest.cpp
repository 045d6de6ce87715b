// SPDX-License-Identifier: MIT
// The rating prompt: the configuration the app gives, the helper's reports, the prompt
// from the second launch on and not again the same day after "later", rate now opening
// the store page, the back key, the weak listener, and waiting for a promotion to go.
#include <gtest/gtest.h>

#include "SocialFixture.h"
#include "social/RateBoxController.h"
#include "social/RatingPromptPopup.h"

namespace spider::social::testing {
namespace {

// The fixture with art and already wired. Launches are simulated by calling the set-up again on
// the same context, so the launch count and the last answer carry over from one call to the next.
struct RatingRig : SocialFixture {
  explicit RatingRig(std::string language = "en") : SocialFixture(std::move(language), true) { wire(); }
  // One launch: what the ad controller's "complete" sets off.
  void launch() { setUpRatingPrompt(*context); }
  // Null when no prompt is on the stage, since a dynamic_cast of a null pointer gives null; tests
  // use that as the sign that nothing is asked.
  RatingPromptPopup* prompt() { return dynamic_cast<RatingPromptPopup*>(find("RatingPromptPopup")); }
};

TEST(RateBox, ConfiguresFromTheSecondLaunchWithADaysCoolDown) {
  RatingRig r;
  ReviewBoxConfig c = r.get<RateBoxController>().config();
  EXPECT_EQ(c.iosAppId(), "") << "set only for a store id";
  EXPECT_EQ(c.title(), "Rate Spider Vidaravod");
  EXPECT_EQ(c.rateNowLabel(), "Rate Now");
  EXPECT_EQ(c.declineLabel(), "Ask again later");
  EXPECT_EQ(c.neverAgainLabel(), "Don't ask again");
  // These four numbers drive the steps of the next test: two launches at least, no wait for events
  // or days, and one day of quiet after "later".
  EXPECT_EQ(c.minLaunchAppToShowBox(), 2);
  EXPECT_EQ(c.minEventsCountToShowBox(), 0);
  EXPECT_EQ(c.minDaysToShowBox(), 0);
  EXPECT_EQ(c.coolDownInDaysToShowBox(), 1);
  EXPECT_EQ(r.get<RateBoxController>().config("123").iosAppId(), "123");
}

TEST(RateBox, PromptsOnTheSecondLaunchAndNotAgainTheSameDayAfterLater) {
  RatingRig r;
  struct Step {
    const char* what;
    // Counted from the step before, not from the start: the launches fall on days 0, 0.01, 0.21,
    // 1.21 and 4.21. "Later" is given at 0.01, so 0.21 is still inside the one-day cool-down and
    // 1.21 is past it.
    double daysLater;
    bool asks;
    const char* answer;  // the button pressed, if asked
  };
  const Step steps[] = {
      {"first launch", 0, false, nullptr},
      {"second launch asks; later", 0.01, true, RatingPromptPopup::LATER_BUTTON},
      {"a third launch the same day", 0.2, false, nullptr},
      {"the next day it asks; rate now", 1, true, RatingPromptPopup::RATE_BUTTON},
      {"rated: no more", 3, false, nullptr},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    // 86,400,000 ms make a day. The rating service reads this clock at each call, so moving it is
    // enough.
    r.nowMs += s.daysLater * 86'400'000;
    r.launch();
    r.advance(0.4);
    ASSERT_EQ(r.prompt() != nullptr, s.asks);
    // Steps that ask nothing have a null answer, which must not reach the string comparison below.
    if (!s.asks) continue;
    if (s.answer == std::string(RatingPromptPopup::LATER_BUTTON)) {
      EXPECT_TRUE(r.shot("rating_prompt_en.png"));
    }
    ASSERT_TRUE(r.tap(s.answer));
    r.advance(0.1);
    EXPECT_EQ(r.prompt(), nullptr) << "the prompt goes with the answer";
  }
  // One address after five launches: "later" opens nothing, and "rate now" opens the store page
  // once.
  EXPECT_EQ(r.urls.opened, std::vector<std::string>{"https://store.example/spider"});
}

TEST(RateBox, WithoutAStorePageTheHelperFailsQuietly) {
  SocialFixture f;
  f.wire();
  // Replaces the host that wire() attached with one whose store address is empty; the lambda is
  // called on the spot to give the changed copy.
  f.rating.attach([&] {
    native::DesktopRatingHost host = desktopRatingHost(*f.context);
    host.storeUrl.clear();
    return host;
  }());
  TraceCapture log;
  // Launched twice because a working helper would ask on the second launch, so the missing prompt
  // is due to the failed set-up and not to the launch count.
  setUpRatingPrompt(*f.context);
  setUpRatingPrompt(*f.context);
  EXPECT_TRUE(log.contains("[ReviewBoxHelper] initialize fail"));
  EXPECT_FALSE(f.get<ReviewBoxHelper>().hasPrompt());
  EXPECT_EQ(f.find("RatingPromptPopup"), nullptr);
}

TEST(RateBox, TheBackKeyAnswersLaterAndGoesNoFurther) {
  RatingRig r;
  int below = 0;
  // Added before the prompt exists, so the prompt has to keep the back key from a listener that
  // was there first.
  r.engine.stage().addEventListener(engine::events::KEY_DOWN, [&](engine::Event&) { ++below; });
  r.launch();
  r.launch();
  ASSERT_NE(r.prompt(), nullptr);
  r.key(engine::Key::Back);
  r.advance(0.1);
  EXPECT_EQ(r.prompt(), nullptr);
  EXPECT_EQ(below, 0);
  // Half a day is inside the one-day cool-down. The prompt would be on the stage right after
  // launch(), as it was above, so no frames are needed before the check.
  r.nowMs += 0.5 * 86'400'000;
  r.launch();
  EXPECT_EQ(r.prompt(), nullptr) << "cooling down after the back key's later";
}

// Writes each callback down as a word, so one comparison checks which calls came and in what
// order.
class Listener : public IReviewBoxCallback {
 public:
  void onReviewBoxInitialized(bool ok) override { heard.push_back(ok ? "init ok" : "init fail"); }
  void onDidRate() override { heard.push_back("rate"); }
  void onDeclinedToRate() override { heard.push_back("later"); }
  void onWillNeverRate() override { heard.push_back("never"); }
  std::vector<std::string> heard;
};

TEST(ReviewBoxHelper, TellsAWeaklyHeldListenerEachAnswer) {
  RatingRig r;
  auto& helper = r.get<ReviewBoxHelper>();
  auto listener = std::make_shared<Listener>();
  ReviewBoxConfig config = r.get<RateBoxController>().config();
  helper.init(config, listener);
  // Lets the prompt come on this first launch, though the configuration asks for two.
  helper.useTestMode();
  helper.onLaunch();
  r.advance(0.4);
  ASSERT_TRUE(r.tap(RatingPromptPopup::NEVER_BUTTON));
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"init ok", "never"}));
  helper.showDialog();
  r.advance(0.4);
  // Drops the test's own reference while the prompt is still open, so the answer below comes after
  // the listener has gone; the helper must not keep it alive or call it.
  listener.reset();
  EXPECT_TRUE(r.tap(RatingPromptPopup::LATER_BUTTON)) << "a listener gone is no fault";
}

TEST(RatingPromptPresenter, WaitsWhileSomethingCoversTheStage) {
  RatingRig r;
  bool busy = true;
  // A presenter of the test's own, with a condition that reads the local flag at each call, so the
  // test decides when the stage is free.
  RatingPromptPresenter presenter(r.views, [&] { return busy; });
  native::RatingPromptSettings texts = ReviewBoxHelper::settingsOf(r.get<RateBoxController>().config());
  std::vector<native::RatingAnswer> answers;
  // The request is kept while the stage is covered. It is not dropped, and the presenter does not
  // start it by itself: resume() has to be called, and it asks the condition again.
  presenter.show(texts, [&](native::RatingAnswer a) { answers.push_back(a); });
  EXPECT_FALSE(presenter.isShown());
  EXPECT_TRUE(presenter.isWaiting());
  presenter.resume();
  EXPECT_FALSE(presenter.isShown()) << "still covered";
  busy = false;
  presenter.resume();
  ASSERT_TRUE(presenter.isShown());
  r.tap(RatingPromptPopup::RATE_BUTTON);
  EXPECT_EQ(answers, std::vector<native::RatingAnswer>{native::RatingAnswer::Rate});
}

TEST(RateBox, InPortuguese) {
  RatingRig r("pt");
  // Both launches fall on the same instant, as the configuration asks for two launches but no days
  // between them.
  r.launch();
  r.launch();
  r.advance(0.4);
  ASSERT_NE(r.prompt(), nullptr);
  auto* rate = r.prompt()->button(native::RatingAnswer::Rate);
  EXPECT_EQ(rate->textField()->text(), "Avaliar agora");
  EXPECT_TRUE(r.shot("rating_prompt_pt.png"));
}

}  // namespace
}  // namespace spider::social::testing
