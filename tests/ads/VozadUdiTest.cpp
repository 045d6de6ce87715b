// SPDX-License-Identifier: MIT
// The facade: named calls in order, support and its silence, and the routing of status
// messages to the ad of their kind and number.
#include <gtest/gtest.h>

#include "ads/SmartAdEvent.h"
#include "ads/VozadUdi.h"
#include "base/Trace.h"

namespace spider::ads {
namespace {

using native::AdArg;

// Records every call and answers creates with the next number of their kind.
class RecordingAdService : public native::AdService {
 public:
  // One flag answers both questions, so a test makes the service unavailable by clearing opens
  // before it builds the facade.
  bool open() override { return opens; }
  bool isOpen() const override { return opens; }
  std::optional<int> call(const std::string& name, const std::vector<AdArg>& args) override {
    calls.push_back(name);
    (void)args;
    // rfind with position 0 matches only at the start of the name. Counters are kept per call name
    // and begin at 0, so two createInterstitial calls give 0 and 1 while the first createBanner
    // still gives 0. They are not reset when make() builds another facade.
    if (name.rfind("create", 0) == 0) return next[name]++;
    return std::nullopt;
  }
  // Kept so that a test can play the native side by calling service.listener with a code and a
  // level.
  void setStatusListener(StatusListener l) override { listener = std::move(l); }
  bool opens = true;
  std::vector<std::string> calls;
  std::map<std::string, int> next;
  StatusListener listener;
};

struct Routed {
  std::string type;
  std::int32_t id, view;
  std::string error;
};

class Facade : public ::testing::Test {
 protected:
  // Builds the new facade before the previous one is destroyed, since the assignment happens last;
  // both use the same service and application for that moment.
  VozadUdi& make(const std::string& architecture = "arm64") {
    VozadUdi::Environment env;
    env.service = &service;
    env.application = &application;
    // Notes the call and then dispatches the real event, so order shows whether the application
    // was told before or after the ad's own listener ran.
    env.notifyApplication = [this](bool active) {
      order.push_back(active ? "activate" : "deactivate");
      engine::Event e(active ? engine::events::ACTIVATE : engine::events::DEACTIVATE);
      application.dispatchEvent(e);
    };
    env.version = "7.1";
    env.processorArchitecture = architecture;
    facade = std::make_unique<VozadUdi>(env);
    return *facade;
  }
  // The name is captured by value because the listeners outlive this call. Fields are copied out
  // of the event during dispatch, the reference being good only that long, and a missing error
  // code is noted as "-".
  void listen(AbstractSmartAd& ad, const std::string& name) {
    for (const char* type : {SmartAdEvent::RECEIVED_AD, SmartAdEvent::FAILED_TO_RECEIVE_AD, SmartAdEvent::NO_FILL,
                             SmartAdEvent::PRESENT_SCREEN, SmartAdEvent::DISMISS_SCREEN, "customStatus"})
      ad.addEventListener(type, [this, name](engine::Event& e) {
        auto& s = static_cast<SmartAdEvent&>(e);
        order.push_back(name + " " + s.type());
        routed.push_back({s.type(), s.adIdentifier(), s.adViewIndex(), s.errorCode().value_or("-")});
      });
  }
  // service and application are declared before facade, which holds pointers to both, so they are
  // destroyed after it.
  RecordingAdService service;
  engine::EventDispatcher application;
  std::unique_ptr<VozadUdi> facade;
  std::vector<std::string> order;
  std::vector<Routed> routed;
};

TEST_F(Facade, CreatesThroughNamedCallsAndListsObjectsPerKind) {
  VozadUdi& f = make();
  EXPECT_TRUE(f.isSupported());
  // Building a supported facade makes exactly these two calls; later checks clear the list first
  // to see only their own.
  EXPECT_EQ(service.calls, (std::vector<std::string>{"logPrint", "setLogEnabled"}));
  service.calls.clear();
  SmartBanner* banner = f.createBanner({"u"}, "banner", 60000);
  f.createEventBasedInterstitial({"u"});
  f.createTimeBasedFullscreenAd({"u"}, 1000);
  f.createMediumRect({"u"});
  ASSERT_TRUE(banner);
  // A banner is enabled by a second call right after its creation; the other three kinds make the
  // create call alone.
  EXPECT_EQ(service.calls, (std::vector<std::string>{"createBanner", "setBannerEnabled", "createInterstitial",
                                                     "createFullscreenAd", "createMediumRect"}));
  EXPECT_EQ(f.banners().size(), 1u);
  EXPECT_EQ(f.interstitials().front()->identifier(), 0);
  service.calls.clear();
  banner->setScale2x(true);
  EXPECT_FALSE(banner->scale2x()) << "Android: scale2x changes nothing";
  EXPECT_TRUE(service.calls.empty()) << "and makes no native call";
  banner->setEnabled(false);
  banner->destroy();
  EXPECT_EQ(service.calls, (std::vector<std::string>{"setBannerEnabled", "destroyBanner"}));
  EXPECT_EQ(f.banners().size(), 1u) << "a destroyed ad stays in its list";
}

TEST_F(Facade, UnsupportedStaysSilent) {
  // Support fails in two separate ways: with "x86" the service opens but the architecture is
  // refused, with "arm64" the service itself does not open.
  for (bool emulator : {true, false}) {
    service.calls.clear();
    service.opens = emulator;  // an emulator has the service, a bare device not
    // Capturing starts before make(), because the error line is written while the facade is built.
    TraceCapture log;
    VozadUdi& f = make(emulator ? "x86" : "arm64");
    EXPECT_FALSE(f.isSupported());
    EXPECT_EQ(f.createBanner({"u"}, "banner", 1000), nullptr);
    EXPECT_EQ(f.createMediumRect({"u"}), nullptr);
    if (emulator) {
      EXPECT_EQ(service.calls, (std::vector<std::string>{"logPrint"})) << "the version line only";
    } else {
      EXPECT_TRUE(log.contains("Error - Extension Context is null"));
      EXPECT_TRUE(service.calls.empty());
    }
    // An unsupported facade must not forward the application's pause to the service.
    engine::Event deactivate(engine::events::DEACTIVATE);
    application.dispatchEvent(deactivate);
    EXPECT_EQ(std::count(service.calls.begin(), service.calls.end(), "pause"), 0);
  }
}

// The creates below give banner 0, interstitials 0 and 1, fullscreen ad 0 and medium rect 0; any
// other number in the table is unknown to the facade.
TEST_F(Facade, RoutesStatusesToTheirAd) {
  VozadUdi& f = make();
  listen(*f.createBanner({"u"}, "banner", 1000), "banner0");
  listen(*f.createEventBasedInterstitial({"u"}), "inter0");
  listen(*f.createEventBasedInterstitial({"u"}), "inter1");
  listen(*f.createEventBasedFullscreenAd({"u"}), "full0");
  listen(*f.createMediumRect({"u"}), "rect0");
  struct Case {
    const char* code;
    const char* level;
    std::vector<std::string> order;  // what happened, in order
    const char* log;                 // a line it writes, or ""
  };
  // A code is a kind and a status, a level is identifier, view index and an optional error:
  // "0_0_3" is ad 0, view 0, error 3. A kind that is not recognised is routed as a fullscreen ad,
  // and a status that is not recognised becomes the event type unchanged. Presenting or dismissing
  // tells the application even when the identifier finds no ad, as "3_0" shows with its lone
  // "deactivate".
  const Case cases[] = {
      {"banner_onFailedToReceiveAd", "0_0_3", {"banner0 failedToReceiveAd"}, ""},
      {"interstitial_onReceivedAd", "1_4", {"inter1 receivedAd"}, ""},
      {"interstitial_onReceivedAd", "2_0", {}, "invalid interstitial identifier: 2"},
      {"banner_onNoFill", "x_0", {}, "invalid banner identifier: x"},
      {"mediumRectAd_onNoFill", "0_0", {"rect0 noFill"}, ""},
      {"mediumRectAd_onNoFill", "1_0", {}, "invalid mediumRect identifier: 1"},
      {"fullscreenAd_onPresentScreen", "0_0", {"deactivate", "full0 presentScreen"}, ""},
      {"anything_onDismissScreen", "0_0", {"activate", "full0 dismissScreen"}, ""},
      {"somethingElse_onPresentScreen", "3_0", {"deactivate"}, "invalid fullscreen ad identifier: 3"},
      {"banner_onPresentScreen", "-1_0", {"deactivate"}, ""},
      {"banner_customStatus", "0_0", {"banner0 customStatus"}, ""},
  };
  for (const Case& c : cases) {
    order.clear();
    routed.clear();
    TraceCapture log;
    service.listener(c.code, c.level);
    EXPECT_EQ(order, c.order) << c.code << " " << c.level;
    // An empty text skips the log check; it does not claim that nothing was logged.
    if (*c.log) {
      EXPECT_TRUE(log.contains(c.log)) << c.code << " " << c.level << ": " << log.text();
    }
  }
  routed.clear();
  service.listener("banner_onFailedToReceiveAd", "0_0_3");
  ASSERT_EQ(routed.size(), 1u);
  EXPECT_EQ(routed[0].error, "3");
  EXPECT_EQ(routed[0].id, 0);
  EXPECT_EQ(routed[0].view, 0);
  SmartAdEvent text(SmartAdEvent::NO_FILL, 2, 1);
  // An event without an error code prints it as null.
  EXPECT_EQ(text.toString(), "[SmartAdEvent type=noFill, adIdentifier=2, adViewIndex: 1, errorCode: null]");
}

TEST_F(Facade, PausesWithTheApplication) {
  make();
  // Drops the calls made while building, leaving only those caused by the two events.
  service.calls.clear();
  engine::Event deactivate(engine::events::DEACTIVATE), activate(engine::events::ACTIVATE);
  // Sent straight to the application, without notifyApplication, so it is the facade's own
  // listeners that turn the events into calls.
  application.dispatchEvent(deactivate);
  application.dispatchEvent(activate);
  EXPECT_EQ(service.calls, (std::vector<std::string>{"pause", "resume"}));
}

}  // namespace
}  // namespace spider::ads
