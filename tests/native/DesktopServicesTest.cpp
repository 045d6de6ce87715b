// SPDX-License-Identifier: MIT
// The other stand-ins report what really happened: a share is copied or fails, a login
// fails, and keys never reach the log.
#include <gtest/gtest.h>

#include "base/Trace.h"
#include "native/DesktopRating.h"
#include "native/NativeServices.h"

namespace spider::native {
namespace {

TEST(ShareStandIn, CopiesWhenItCanAndFailsWhenItCannot) {
  struct Case {
    const char* what;
    bool hasClipboard;
    bool clipboardAccepts;
    ShareOutcome expected;
  };
  const Case cases[] = {
      {"clipboard", true, true, ShareOutcome::Copied},
      {"clipboard refuses", true, false, ShareOutcome::Failed},
      {"no clipboard", false, false, ShareOutcome::Failed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TaskQueue queue;
    std::string copied;
    Clipboard clipboard;
    if (c.hasClipboard) {
      clipboard = [&](const std::string& text) {
        copied = text;
        return c.clipboardAccepts;
      };
    }
    DesktopShareService share(queue.poster(), clipboard);
    std::vector<ShareOutcome> outcomes;
    share.smsShare("come play", [&](const ShareResult& r) { outcomes.push_back(r.outcome); });
    share.genericShare("Let's play", "come play", "", [&](const ShareResult& r) { outcomes.push_back(r.outcome); });
    EXPECT_TRUE(outcomes.empty());
    queue.run();
    EXPECT_EQ(outcomes, (std::vector<ShareOutcome>{c.expected, c.expected}));
    if (c.hasClipboard) {
      EXPECT_EQ(copied, "Let's play\ncome play");
    }
  }
}

TEST(SocialStandIn, LoginAndDialogsFailHonestly) {
  TaskQueue queue;
  DesktopSocialService social(queue.poster());
  TraceCapture log;
  social.initFacebook("123456789012345");
  bool loginOk = true;
  social.login([&](bool ok, const std::string&) { loginOk = ok; });
  DialogResult::Kind kind = DialogResult::Kind::Finished;
  social.feedDialog({}, [&](const DialogResult& r) { kind = r.kind; });
  queue.run();
  EXPECT_FALSE(loginOk);
  EXPECT_EQ(kind, DialogResult::Kind::Failed);
  EXPECT_FALSE(social.isLoggedIn());
  EXPECT_FALSE(log.contains("123456789012345"));
}

TEST(RatingStandIn, CountsLaunchesAndNeverAnswers) {
  double day = 100;
  DesktopRatingService service([&] { return day; });
  RatingPromptSettings settings;
  settings.minLaunches = 2;
  settings.minDays = 1;
  auto prompt = service.create(settings);
  auto* desktop = static_cast<DesktopRatingPrompt*>(prompt.get());
  bool answered = false;
  prompt->setAnswerListener([&](RatingAnswer) { answered = true; });
  prompt->registerLaunch();
  prompt->registerLaunch();
  EXPECT_FALSE(prompt->conditionsMet()) << "a day has not passed";
  day = 101;
  EXPECT_TRUE(prompt->conditionsMet());
  prompt->registerLaunch();
  EXPECT_EQ(desktop->timesDue(), 1);
  prompt->resetConditions();
  EXPECT_FALSE(prompt->conditionsMet());
  prompt->useTestMode();
  EXPECT_TRUE(prompt->conditionsMet());
  EXPECT_FALSE(answered);
}

TEST(DeviceStandIns, AddressesAreChecked) {
  std::vector<std::string> launched;
  DesktopUrlOpener withBrowser([&](const std::string& url) {
    launched.push_back(url);
    return true;
  });
  DesktopUrlOpener headless(nullptr);
  struct Case {
    const char* url;
    bool withBrowser, headless;
  };
  const Case cases[] = {
      {"https://example.test/a?b=c", true, false},
      {"http://example.test", true, false},
      {"market://search?q=pub:maker", false, false},
      {"javascript:alert(1)", false, false},
      {"file:///etc/passwd", false, false},
      {"https://exa mple.test", false, false},
      {"https://example.test/\n--flag", false, false},
      {"https://", false, false},
      {"", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(withBrowser.open(c.url).opened, c.withBrowser) << c.url;
    EXPECT_EQ(headless.open(c.url).opened, c.headless) << c.url;
  }
  EXPECT_EQ(launched.size(), 2u);
  // The system opener is never started for an address that fails the check.
  EXPECT_FALSE(DesktopUrlOpener::launchSystemBrowser("https://exa mple.test"));
  EXPECT_FALSE(DesktopUrlOpener::launchSystemBrowser("-h"));
}

TEST(NativeServicesTest, DesktopSetIsComplete) {
  TaskQueue queue;
  DesktopEnvironment env;
  env.post = queue.poster();
  NativeServices s = makeDesktopServices(env);
  EXPECT_TRUE(s.ads && s.share && s.social && s.rating && s.analytics && s.sessions && s.attribution &&
              s.push && s.osVersion && s.urls);
  EXPECT_FALSE(s.urls->open("https://example.test").opened) << "no browser given";
}

}  // namespace
}  // namespace spider::native
