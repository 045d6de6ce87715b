// SPDX-License-Identifier: MIT
// The sharing, social, address and rating stand-ins report only what really happened: a
// share is sent when the clipboard took it, SMS only on a phone, the social network's
// dialogs only with an app id and only as far as the browser, addresses only of the
// three schemes, and the rating counts survive a restart.
#include <gtest/gtest.h>

#include "base/Trace.h"
#include "native/DesktopRating.h"
#include "native/NativeServices.h"

namespace spider::native {
namespace {

// Checks that the sharing, social, address and rating services claim no more than what took place.
// Clipboard, browser and store are replaced by recorders whose answers the test chooses, so each
// refusal can be provoked. Results of shares and dialogs arrive through a task queue, and a test
// must run it before reading them. The rating tests put a rig around one kept string and a day
// counter, and each start() of the rig acts as a new run of the program over the same record.
class RecordingOpener : public UrlOpener {
 public:
  OpenResult open(const std::string& url) override {
    // The address is recorded even when the answer is a refusal, so a test can tell an attempt
    // that failed from one that was not made.
    opened.push_back(url);
    return {answer, answer ? "opened in the browser" : "not opened: no browser available"};
  }
  bool answer = true;
  std::vector<std::string> opened;
};

TEST(ShareStandIn, SentOnlyWhenTheClipboardTookItAndSmsOnlyOnPhones) {
  struct Case {
    const char* what;
    bool phone, hasClipboard, accepts;
    // The expected outcome of each way to share. They differ only on the tablet, where SMS fails
    // although the clipboard would have taken the text.
    ShareOutcome sms, generic;
  };
  const Case cases[] = {
      {"phone, clipboard takes it", true, true, true, ShareOutcome::Sent, ShareOutcome::Sent},
      {"tablet, clipboard takes it", false, true, true, ShareOutcome::Failed, ShareOutcome::Sent},
      {"phone, clipboard refuses", true, true, false, ShareOutcome::Failed, ShareOutcome::Failed},
      {"phone, no clipboard", true, false, false, ShareOutcome::Failed, ShareOutcome::Failed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TaskQueue queue;
    std::vector<std::string> copied;
    Clipboard clipboard;
    // Without a clipboard the variable stays default-made, which is how the service is told that
    // there is none.
    if (c.hasClipboard) {
      clipboard = [&](const std::string& text) {
        // Noted before the answer is given, so a refused text still counts in the sizes checked
        // below.
        copied.push_back(text);
        return c.accepts;
      };
    }
    DesktopShareService share(queue.poster(), clipboard, c.phone);
    EXPECT_EQ(share.isSmsSupported(), c.phone);
    std::vector<ShareResult> results;
    share.smsShare("come play", [&](const ShareResult& r) { results.push_back(r); });
    share.genericShare("Let's play", "come play", "", [&](const ShareResult& r) { results.push_back(r); });
    // Both shares have been asked for by now, but their callbacks are posted and run only with the
    // queue.
    EXPECT_TRUE(results.empty()) << "answers come later, never inside the call";
    queue.run();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].outcome, c.sms);
    EXPECT_EQ(results[1].outcome, c.generic);
    // The flag must agree with the outcome in both directions: set for a sent share, clear for a
    // failed one.
    for (const ShareResult& r : results) EXPECT_EQ(r.onClipboard, r.outcome == ShareOutcome::Sent);
    if (c.hasClipboard) {
      EXPECT_EQ(copied.back(), "Let's play\ncome play") << "subject and message both go to the clipboard";
      // On a phone both shares try the clipboard, which makes 2; elsewhere the SMS share gives up
      // before it, which leaves 1.
      EXPECT_EQ(copied.size(), c.phone ? 2u : 1u) << "no SMS text reaches the clipboard off a phone";
    }
  }
}

TEST(SocialStandIn, WithoutAnAppIdEverythingIsRefused) {
  TaskQueue queue;
  RecordingOpener urls;
  DesktopSocialService social(queue.poster(), &urls);
  social.initFacebook("");
  EXPECT_FALSE(social.isLoggedIn());
  // Starts as true, so a callback that does not run fails the test just as a wrong answer does.
  bool loginOk = true;
  social.login([&](bool ok, const std::string&) { loginOk = ok; });
  std::vector<DialogResult> results;
  social.appRequestDialog("come play", "Spider Tarvenko", [&](const DialogResult& r) { results.push_back(r); });
  social.feedDialog({"won", "", "won", "https://share.example/x", ""}, [&](const DialogResult& r) { results.push_back(r); });
  queue.run();
  EXPECT_FALSE(loginOk);
  ASSERT_EQ(results.size(), 2u);
  for (const DialogResult& r : results) {
    EXPECT_EQ(r.kind, DialogResult::Kind::Failed);
    EXPECT_EQ(r.errorCode, "unsupported");
  }
  EXPECT_TRUE(urls.opened.empty());
}

TEST(SocialStandIn, WithAnAppIdTheWebDialogsOpenInTheBrowserAndNoMore) {
  TaskQueue queue;
  RecordingOpener urls;
  DesktopSocialService social(queue.poster(), &urls);
  TraceCapture log;
  social.initFacebook("123456789012345");
  EXPECT_TRUE(social.isLoggedIn()) << "the web dialog signs in by itself";
  std::vector<DialogResult> results;
  // The ampersand, the spaces and the question mark would break up the query if left as they are;
  // the expected address has them as %26, %20 and %3F.
  social.appRequestDialog("come & play?", "Spider Tarvenko", [&](const DialogResult& r) { results.push_back(r); });
  social.feedDialog({"I won", "", "1200 points", "https://share.example/site/share/X", ""},
                    [&](const DialogResult& r) { results.push_back(r); });
  // Changing the answer before queue.run() affects only the third dialog, which shows that the
  // browser is asked inside the call and only the result is posted.
  urls.answer = false;
  social.feedDialog({"I won", "", "", "", ""}, [&](const DialogResult& r) { results.push_back(r); });
  queue.run();
  ASSERT_EQ(urls.opened.size(), 3u);
  EXPECT_EQ(urls.opened[0],
            "https://www.facebook.com/dialog/apprequests?app_id=123456789012345&display=page&message=come%20%26%20"
            "play%3F&title=Spider%20Tarvenko");
  // The two empty fields of the feed dialog leave no parameter in the address, and the link is
  // encoded down to its colons and slashes.
  EXPECT_EQ(urls.opened[1],
            "https://www.facebook.com/dialog/feed?app_id=123456789012345&display=page&name=I%20won&description=1200%20"
            "points&link=https%3A%2F%2Fshare.example%2Fsite%2Fshare%2FX");
  ASSERT_EQ(results.size(), 3u);
  EXPECT_EQ(results[0].kind, DialogResult::Kind::Opened) << "opened, not claimed as sent";
  EXPECT_EQ(results[1].kind, DialogResult::Kind::Opened);
  EXPECT_EQ(results[2].kind, DialogResult::Kind::Failed) << "a browser that did not start is a failure";
  EXPECT_FALSE(log.contains("123456789012345"));
}

TEST(UrlStandIn, OnlyWebAndStoreAddressesAndStoreAddressesOpenTheWebStore) {
  std::vector<std::string> launched;
  DesktopUrlOpener withBrowser([&](const std::string& url) {
    launched.push_back(url);
    return true;
  });
  // With no launcher, even an address that passes the check must be reported as not opened.
  DesktopUrlOpener headless(nullptr);
  struct Case {
    const char* url;
    const char* launches;  // what the browser gets, or null
  };
  // Web addresses go through unchanged. The two known market forms, search and details, are
  // rewritten to the web store with their query kept. Another scheme, a missing host, a space or a
  // line break inside means that nothing is launched.
  const Case cases[] = {
      {"https://example.test/a?b=c", "https://example.test/a?b=c"},
      {"http://example.test", "http://example.test"},
      {"market://search?q=pub:Tarvenko%20Games", "https://play.google.com/store/search?q=pub:Tarvenko%20Games"},
      {"market://details?id=com.example.game", "https://play.google.com/store/apps/details?id=com.example.game"},
      {"market://other", nullptr},
      {"javascript:alert(1)", nullptr},
      {"file:///etc/passwd", nullptr},
      {"https://exa mple.test", nullptr},
      {"https://example.test/\n--flag", nullptr},
      {"https://", nullptr},
      {"-h", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    // Emptied for each case, so the comparison below sees the launches of this address alone.
    launched.clear();
    OpenResult r = withBrowser.open(c.url);
    EXPECT_EQ(r.opened, c.launches != nullptr) << c.url << ": " << r.detail;
    EXPECT_EQ(launched, c.launches ? std::vector<std::string>{c.launches} : std::vector<std::string>{}) << c.url;
    EXPECT_FALSE(headless.open(c.url).opened) << c.url;
  }
  // The system opener is never started for an address that fails the check.
  EXPECT_FALSE(DesktopUrlOpener::launchSystemBrowser("https://exa mple.test"));
  EXPECT_FALSE(DesktopUrlOpener::launchSystemBrowser("-h"));
  EXPECT_FALSE(DesktopUrlOpener::launchSystemBrowser("file:///etc/passwd"));
}

// A store kept in a string, as the program's store keeps it across runs.
struct RatingRig {
  // A prompt is due from the second launch on, and after Later it has to rest for one day.
  RatingPromptSettings settings() const {
    RatingPromptSettings s;
    s.title = "Rate";
    s.minLaunches = 2;
    s.coolDownDays = 1;
    return s;
  }
  DesktopRatingHost host() {
    DesktopRatingHost h;
    h.loadCounts = [this] { return kept; };
    h.saveCounts = [this](const std::string& text) {
      kept = text;
      return true;
    };
    // The prompt is not answered here; the callback is kept, so a test can look at the rig first
    // and then call answer().
    h.showPrompt = [this](const RatingPromptSettings& texts, std::function<void(RatingAnswer)> answer) {
      asked.push_back(texts.title);
      pending = std::move(answer);
    };
    // A plain pointer to the rig's own recorder, so the rig has to outlive the host and the
    // service that use it.
    h.urls = &urls;
    h.storeUrl = "https://store.example/app";
    return h;
  }
  // One start of the program: a new service and prompt over the kept counts.
  std::unique_ptr<RatingPrompt> start() {
    // Replaces the service of the previous start, so nothing but the kept string carries over. The
    // clock reads day at each call, so a test can simply change the number.
    service = std::make_unique<DesktopRatingService>([this] { return day; });
    service->attach(host());
    auto prompt = service->create(settings());
    // Counting the launch is also what shows the prompt if the conditions hold. There is no prompt
    // object to ask when the service is unsupported.
    if (prompt) prompt->registerLaunch();
    return prompt;
  }
  void answer(RatingAnswer a) {
    ASSERT_TRUE(pending);
    // The callback is taken out before it runs, so it cannot be used twice: a second answer
    // without a new prompt fails the assertion above.
    auto answerNow = std::move(pending);
    pending = nullptr;
    answerNow(a);
  }
  std::string kept;
  double day = 20000;
  std::vector<std::string> asked;
  std::function<void(RatingAnswer)> pending;
  RecordingOpener urls;
  std::unique_ptr<DesktopRatingService> service;
};

TEST(RatingStandIn, ConditionsHoldAcrossRestarts) {
  struct Step {
    const char* what;
    double daysLater;                 // since the previous start
    std::optional<RatingAnswer> say;  // the answer to a prompt shown at this start
    bool asks;
  };
  // Counted from the first start, the steps fall on days 0, 0.01, 0.31, 1.01, 1.51, 2.11 and
  // 32.11. Later at 0.01 blocks 0.31 and frees 1.01; Later at 1.01 blocks 1.51 and frees 2.11,
  // where Rate ends the asking for good.
  const Step steps[] = {
      {"first start: one launch is not enough", 0, std::nullopt, false},
      {"second start asks; later", 0.01, RatingAnswer::Later, true},
      {"third start the same day does not", 0.3, std::nullopt, false},
      {"a day after later it asks again; later", 0.7, RatingAnswer::Later, true},
      {"half a day on, still cooling down", 0.5, std::nullopt, false},
      {"past the cool-down it asks; rate now", 0.6, RatingAnswer::Rate, true},
      {"rated: never again", 30, std::nullopt, false},
  };
  RatingRig rig;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    rig.day += s.daysLater;
    // asked grows over the whole test, so only the difference tells whether this start showed a
    // prompt.
    std::size_t before = rig.asked.size();
    auto prompt = rig.start();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(rig.asked.size() - before, s.asks ? 1u : 0u);
    if (s.say) rig.answer(*s.say);
  }
  EXPECT_EQ(rig.urls.opened, std::vector<std::string>{"https://store.example/app"}) << "rate now opens the store page";
  RatingCounts counts;
  ASSERT_TRUE(RatingCounts::fromJson(rig.kept, counts));
  // All seven starts count as launches, including those that showed nothing and the one after the
  // rating.
  EXPECT_EQ(counts.launches, 7);
  EXPECT_TRUE(counts.rated);
}

TEST(RatingStandIn, NeverEndsThePromptsAndTheListenerHearsEachAnswer) {
  RatingRig rig;
  // The returned prompt is dropped at once, but its launch is already in the kept counts, so the
  // next start is the second and asks.
  rig.start();
  auto prompt = rig.start();
  std::vector<RatingAnswer> heard;
  // The listener is set after the prompt was shown and still has to hear the answer, because the
  // answer comes later.
  prompt->setAnswerListener([&](RatingAnswer a) { heard.push_back(a); });
  rig.answer(RatingAnswer::Never);
  EXPECT_EQ(heard, std::vector<RatingAnswer>{RatingAnswer::Never});
  // Far beyond the one-day rest, so only the stored Never can hold the prompt back.
  rig.day += 400;
  rig.start();
  EXPECT_EQ(rig.asked.size(), 1u);
  EXPECT_TRUE(rig.urls.opened.empty());
}

TEST(RatingStandIn, UnsupportedWithoutAStorePageAndAfreshOverUnreadableCounts) {
  RatingRig rig;
  DesktopRatingService service([] { return 1.0; });
  EXPECT_FALSE(service.isSupported()) << "nothing attached yet";
  DesktopRatingHost host = rig.host();
  // Everything else in the host is in place, so the missing store page alone makes the service
  // unsupported and create() return null.
  host.storeUrl.clear();
  service.attach(host);
  EXPECT_FALSE(service.isSupported());
  EXPECT_EQ(service.create(rig.settings()), nullptr);

  // Four ways to be unreadable: no JSON at all, an array in place of an object, a count of the
  // wrong type and a negative count.
  for (const char* bad : {"not json", "[1,2]", "{\"launches\":\"two\"}", "{\"launches\":-4,\"events\":0}"}) {
    SCOPED_TRACE(bad);
    RatingRig fresh;
    fresh.kept = bad;
    TraceCapture log;
    auto prompt = fresh.start();
    EXPECT_TRUE(log.contains("unreadable"));
    EXPECT_TRUE(fresh.asked.empty()) << "an unreadable record counts as no launch before";
    RatingCounts counts;
    // The start must have saved over the bad text. The count begins afresh at 1, one short of the
    // two launches a prompt needs.
    ASSERT_TRUE(RatingCounts::fromJson(fresh.kept, counts)) << "the store holds a good record again";
    EXPECT_EQ(counts.launches, 1);
  }
}

}  // namespace
}  // namespace spider::native
