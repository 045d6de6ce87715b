// SPDX-License-Identifier: MIT
// The other stand-ins report what really happened: nothing claims to be sent, and keys
// never reach the log. The sharing, rating and address stand-ins: SocialStandInsTest.
#include <gtest/gtest.h>

#include "base/Trace.h"
#include "native/DesktopAnalytics.h"
#include "native/NativeServices.h"

namespace spider::native {
namespace {

TEST(AnalyticsStandIns, KeepWhatTheyWereAskedAndNeverLogKeys) {
  TraceCapture log;
  DesktopAnalyticsService analytics;
  analytics.screenView("lost");
  EXPECT_FALSE(analytics.openTracker(""));
  EXPECT_TRUE(analytics.openTracker("UA-secret-9"));
  analytics.screenView("init");
  analytics.screenView("MainMenuView");
  EXPECT_EQ(analytics.screenViews(), (std::vector<std::string>{"init", "MainMenuView"}));

  DesktopSessionService sessions;
  sessions.startSession("");
  EXPECT_FALSE(sessions.sessionActive());
  sessions.startSession("session-secret-key");
  EXPECT_TRUE(sessions.sessionActive());
  sessions.endSession();
  EXPECT_FALSE(sessions.sessionActive());
  EXPECT_EQ(sessions.sessionsStarted(), 1);

  DesktopAttributionService attribution;
  EXPECT_FALSE(attribution.init("id-secret", ""));
  attribution.measureSession();
  EXPECT_EQ(attribution.sessionsMeasured(), 0);
  EXPECT_TRUE(attribution.init("id-secret", "key-secret"));
  attribution.measureSession();
  EXPECT_EQ(attribution.sessionsMeasured(), 1);

  EXPECT_FALSE(log.contains("secret"));
  EXPECT_TRUE(log.contains("not sent"));
}

TEST(DeviceStandIns, PushIsRefused) {
  TaskQueue queue;
  DesktopPushService push(queue.poster());
  std::string refused;
  push.registerForPush({nullptr, [&](const std::string& e) { refused = e; }, nullptr});
  queue.run();
  EXPECT_FALSE(refused.empty());
}

TEST(DeviceStandIns, OsVersionOnlyOnSimulatedIos) {
  EXPECT_FALSE(DesktopOSVersion(false).isSupported());
  DesktopOSVersion ios(true);
  EXPECT_TRUE(ios.isSupported());
  EXPECT_FALSE(ios.versionAsString().empty());
  EXPECT_GT(ios.versionAsNumber(), 0);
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
