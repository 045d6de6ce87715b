// SPDX-License-Identifier: MIT
// The four wrappers over their services: what each sends and in which order, when each
// stays quiet, and that a service throwing from any call is traced and never stops the
// caller.
#include <gtest/gtest.h>

#include <stdexcept>

#include "ServicesFakes.h"
#include "base/Trace.h"
#include "services/AnalyticsController.h"
#include "services/AppTrackerController.h"
#include "services/GuardedSessionService.h"
#include "services/OSVersion.h"
#include "services/PushWooshController.h"

namespace spider::services::testing {
namespace {

using Calls = std::vector<std::string>;

// Each row but the last puts one obstacle in the way and expects the calls to end there. The same
// two calls, init and screenTracker, are made in every row, so an empty list also shows that
// screenTracker stays quiet after a failed init.
TEST(AnalyticsControllerTest, SupportedOnlyWithTheServiceAndAPropertyId) {
  struct Case {
    const char* what;
    bool hasService, supported, opens;
    const char* code;
    Calls calls;
    const char* logged;
  };
  // A refused tracker still shows its openTracker call, but no name, version or screen follows. In
  // the supported row "screenView init" comes from init itself, ahead of the screen the test asks
  // for.
  const Case cases[] = {
      {"no service", false, true, true, "UA-1", {}, "not supported here"},
      {"service unsupported", true, false, true, "UA-1", {}, "not supported here"},
      {"no property id", true, true, true, "", {}, "no property id configured"},
      {"tracker refused", true, true, false, "UA-1", {"openTracker UA-1"}, "could not be opened"},
      {"supported",
       true,
       true,
       true,
       "UA-1",
       {"openTracker UA-1", "setAppName Spider Tarvenko", "setAppVersion 1.0.0", "screenView init",
        "screenView MainMenuView"},
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeAnalytics service;
    service.supported = c.supported;
    service.opens = c.opens;
    // The capture starts before the controller is made, so traces from its constructor are caught
    // as well.
    TraceCapture log;
    AnalyticsController analytics(c.hasService ? &service : nullptr);
    analytics.init(c.code, "Spider Tarvenko", "1.0.0");
    analytics.screenTracker("MainMenuView");
    EXPECT_EQ(service.calls, c.calls);
    // An empty text means that the row makes no claim about the log, not that the log must be
    // empty.
    if (*c.logged) {
      EXPECT_TRUE(log.contains(c.logged)) << log.text();
    }
  }
}

// The action is passed first but the category is reported first: ("deal", "table") arrives as
// table/deal. Optional values left out arrive as none, not as 0 or an empty text.
TEST(AnalyticsControllerTest, EventsTimingsAndBugsCarryWhatWasGiven) {
  FakeAnalytics service;
  AnalyticsController analytics(&service);
  analytics.eventTracker("deal", "table", 2, "x");
  EXPECT_TRUE(service.calls.empty()) << "nothing before init";
  analytics.init("UA-1", "Spider Tarvenko", "1.0.0");
  // Drops the calls init made, leaving only those under test for the exact comparison below.
  service.calls.clear();
  analytics.eventTracker("deal", "table");
  analytics.eventTracker("deal", "table", 2, "third");
  // Larger than a signed 32-bit integer can hold (2147483647), so a narrowing on the way would
  // show as another number.
  analytics.timingTracker("load", 4000000000u);
  analytics.timingTracker("load", 250, "assets", "cold");
  analytics.bugTracker("save failed", "disk full", true);
  analytics.bugTracker("Ünïcode title", "kept", false);
  // Only the ASCII letters of a bug's title are raised: the ï stays small in "ÜNïCODE". The
  // description keeps its case, and "fatal" is added only when the flag is true.
  EXPECT_EQ(service.calls,
            (Calls{"event table/deal value none label none", "event table/deal value 2 label third",
                   "timing load 4000000000 name none label none", "timing load 250 name assets label cold",
                   "exception SAVE FAILED - disk full fatal", "exception ÜNïCODE TITLE - kept"}));
}

// Covers two different moments of failure. A throw while opening leaves the controller without a
// tracker; a throw after opening must be caught at the single call.
TEST(AnalyticsControllerTest, AServiceThatThrowsIsTracedAndTheGameGoesOn) {
  FakeAnalytics service;
  service.failing = true;
  TraceCapture log;
  AnalyticsController analytics(&service);
  EXPECT_NO_THROW({
    analytics.init("UA-1", "Spider Tarvenko", "1.0.0");
    analytics.screenTracker("MainMenuView");
    analytics.eventTracker("a", "b");
    analytics.timingTracker("t", 1);
    analytics.bugTracker("t", "d", false);
  });
  EXPECT_FALSE(analytics.hasTracker()) << "opening the tracker threw";
  EXPECT_TRUE(log.contains("analytics: opening the tracker failed: bridge down during openTracker UA-1")) << log.text();

  // A tracker that opened and then fails on every call: each one is traced, none escapes.
  FakeAnalytics flaky;
  AnalyticsController later(&flaky);
  later.init("UA-1", "Spider Tarvenko", "1.0.0");
  // Switched on only after init, so the tracker is open and the screen view really gets to the
  // service.
  flaky.failing = true;
  log.clear();
  EXPECT_NO_THROW(later.screenTracker("GameTableView"));
  EXPECT_TRUE(log.contains("analytics: screen view \"GameTableView\" failed")) << log.text();
}

// The advertising id must be set before the session is measured, and only on iOS with an id at
// hand. The android row has an id too, which shows that the platform decides and not the id alone.
// Lacking an id is no error: the session is still measured.
TEST(AppTrackerControllerTest, ASessionAfterInitWithTheAdvertisingIdOnIosOnly) {
  struct Case {
    const char* what;
    bool ios;
    std::optional<std::string> advertisingId;
    Calls calls;
  };
  const Case cases[] = {
      {"android", false, std::string("ad-1"), {"init adv-7 k-1", "measureSession"}},
      {"ios without an id", true, std::nullopt, {"init adv-7 k-1", "measureSession"}},
      {"ios with an id",
       true,
       std::string("ad-1"),
       {"init adv-7 k-1", "setAdvertisingId ad-1 allowed", "measureSession"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeAttribution service;
    service.advertisingId = c.advertisingId;
    AppTrackerController tracker(&service, c.ios);
    tracker.init("adv-7", "k-1");
    EXPECT_EQ(service.calls, c.calls);
    EXPECT_TRUE(tracker.initialized());
  }
}

// Three ways to fail, each in its own scope with its own capture: the service refuses, the service
// throws, and there is no service.
TEST(AppTrackerControllerTest, ErrorsNameTheTrackerIdAndNeverTheKey) {
  const std::string KEY = "secret-key-31";
  {
    FakeAttribution service;
    service.accepts = false;
    TraceCapture log;
    AppTrackerController tracker(&service, false);
    tracker.init("adv-7", KEY);
    // The service itself does get the key; the rule concerns the log.
    EXPECT_EQ(service.calls, Calls{"init adv-7 " + KEY}) << "no session after a refusal";
    EXPECT_TRUE(
        log.contains("[APP TRACKER] Error not initialised: the service refused the id and key, tracker id adv-7"))
        << log.text();
    EXPECT_FALSE(tracker.initialized());
  }
  {
    // A bridge whose message quotes the key it was given.
    FakeAttribution service;
    service.failing = true;
    TraceCapture log;
    AppTrackerController tracker(&service, false);
    EXPECT_NO_THROW(tracker.init("adv-7", KEY));
    // The fake's message quotes its call, key included, and the trace shows "(key)" in that place.
    // Tracing the exception text unchanged would break the check below.
    EXPECT_TRUE(log.contains("[APP TRACKER] Error bridge down during init adv-7 (key), tracker id adv-7"))
        << log.text();
    EXPECT_FALSE(log.contains(KEY));
  }
  {
    TraceCapture log;
    AppTrackerController none(nullptr, false);
    // With an empty tracker id the trace says "none", so the line does not end in a blank.
    none.init("", "");
    EXPECT_TRUE(log.contains("[APP TRACKER] Error no attribution service, tracker id none")) << log.text();
  }
}

// The second initialize adds no calls. The listener is set before the other steps, so that answers
// to the registration have somewhere to go.
TEST(PushWooshControllerTest, OnceAndOnlyWhereThereIsAPushService) {
  FakePush push;
  PushWooshController controller(&push);
  TraceCapture log;
  controller.initialize();
  controller.initialize();
  EXPECT_EQ(push.calls, (Calls{"setListener", "onDeviceReady", "registerForPush", "clearLocalNotifications"}));
  EXPECT_TRUE(controller.registering());
  push.listener.onToken("device-token-abc");
  // This payload is 20 characters long, and the log gives that size instead of the content.
  push.listener.onReceived("{\"message\": \"hello\"}");
  push.listener.onRefused("denied");
  EXPECT_TRUE(log.contains("push: registered"));
  EXPECT_TRUE(log.contains("push: registration refused: denied"));
  EXPECT_TRUE(log.contains("push: notification received (20 bytes)"));
  EXPECT_FALSE(log.contains("device-token-abc")) << "a device's token is its identifier";

  // First without a service, then with one that reports no support. Both count as initialised but
  // not as registering, so initializeCalled() alone does not tell whether push is in use.
  for (bool hasService : {false, true}) {
    FakePush unsupported;
    unsupported.supported = false;
    PushWooshController quiet(hasService ? &unsupported : nullptr);
    quiet.initialize();
    EXPECT_TRUE(unsupported.calls.empty());
    EXPECT_TRUE(quiet.initializeCalled());
    EXPECT_FALSE(quiet.registering());
  }
}

// Each step is guarded separately: the fake notes every call although it fails, and all four still
// arrive in order. Putting them under one try block would end the list after setListener.
TEST(PushWooshControllerTest, AFailingStepDoesNotStopTheOthers) {
  FakePush push;
  push.failing = true;
  TraceCapture log;
  PushWooshController controller(&push);
  EXPECT_NO_THROW(controller.initialize());
  EXPECT_EQ(push.calls, (Calls{"setListener", "onDeviceReady", "registerForPush", "clearLocalNotifications"}));
  EXPECT_FALSE(controller.registering());
  EXPECT_TRUE(log.contains("push: registering failed")) << log.text();
}

// A start that throws leaves the session inactive, yet endSession is still passed on afterwards,
// as its own trace shows. Without a service, starting does nothing and no session becomes active.
TEST(GuardedSessionServiceTest, PassesSessionsOnAndSwallowsWhatTheServiceThrows) {
  FakeSessions sessions;
  GuardedSessionService guarded(&sessions);
  guarded.startSession("flurry-key");
  EXPECT_TRUE(guarded.sessionActive());
  guarded.endSession();
  EXPECT_EQ(sessions.calls, (Calls{"startSession flurry-key", "endSession"}));

  sessions.failing = true;
  TraceCapture log;
  EXPECT_NO_THROW({
    guarded.startSession("flurry-key");
    EXPECT_FALSE(guarded.sessionActive());
    guarded.endSession();
  });
  EXPECT_TRUE(log.contains("sessions: starting a session failed: bridge down during startSession"));
  EXPECT_TRUE(log.contains("sessions: ending the session failed"));

  GuardedSessionService none(nullptr);
  none.startSession("k");
  EXPECT_FALSE(none.sessionActive());
}

// The inner scope matters: the instance is released when version is destroyed, and only then can
// another be constructed further down.
TEST(OSVersionTest, OneInstanceSupportedOnIosAndQuietWithoutItsService) {
  FakeOSVersion native;
  TraceCapture log;
  {
    OSVersion version(&native, "iOS Apple");
    EXPECT_EQ(OSVersion::getInstance(), &version);
    try {
      OSVersion second(&native, "iOS Apple");
      // Reached only if the second constructor did not throw; the exception otherwise jumps
      // straight to the handler.
      ADD_FAILURE() << "a second instance was made";
    } catch (const std::logic_error& e) {
      EXPECT_STREQ(e.what(), "This is a singleton, use getInstance(), do not call the constructor directly.");
    }
    // The failed constructor must neither replace the registered instance nor clear it.
    EXPECT_EQ(OSVersion::getInstance(), &version) << "the refused one took nothing over";
    EXPECT_TRUE(version.isSupported());
    EXPECT_EQ(version.getVersionAsString(), "17.2");
    EXPECT_DOUBLE_EQ(version.getVersionAsNumber(), 17.2);
    // Stops the test here if no status callback was installed, since the next lines call it. Only
    // the "LOGGING" code has its text traced.
    ASSERT_TRUE(native.status);
    native.status("LOGGING", "level text");
    native.status("OTHER", "not traced");
    EXPECT_TRUE(log.contains("[OSVersion] level text"));
    EXPECT_FALSE(log.contains("not traced"));

    // Failures turn into neutral values, an empty text and 0, so callers cannot tell them from an
    // unsupported platform by the value alone; the trace makes the difference.
    native.failing = true;
    EXPECT_EQ(version.getVersionAsString(), "");
    EXPECT_EQ(version.getVersionAsNumber(), 0);
    EXPECT_TRUE(log.contains("[OSVersion] getVersionAsString failed"));
  }
  // The destructor gave the slot back.
  EXPECT_EQ(OSVersion::getInstance(), nullptr);

  log.clear();
  // A null service is traced, not thrown, and the object stays usable: its getters give the same
  // neutral values as after a failure.
  OSVersion noContext(nullptr, "Android Linux");
  EXPECT_TRUE(log.contains("[OSVersion] Error - Extension Context is null.")) << log.text();
  EXPECT_FALSE(noContext.isSupported());
  EXPECT_EQ(noContext.getVersionAsString(), "");
  EXPECT_EQ(noContext.getVersionAsNumber(), 0);
}

}  // namespace
}  // namespace spider::services::testing
