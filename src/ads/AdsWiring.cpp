// SPDX-License-Identifier: MIT
// The ad subsystem's single instances, in one list.
#include "ads/AdsWiring.h"

#include <memory>
#include <random>

#include "ads/AdConfFile.h"
#include "ads/AdMobController.h"
#include "ads/AdTypes.h"
#include "ads/BannerUtils.h"
#include "ads/HouseAdScreen.h"
#include "ads/SmartAdController.h"
#include "ads/VozadUdIervice.h"
#include "ads/VozadUdi.h"
#include "native/DesktopAdService.h"
#include "shell/Events.h"

namespace spider::ads {
namespace {

// The stand-in draws on the screen until the screen goes.
class HouseAds {
 public:
  // The service receives a plain pointer while this object owns the screen, so the service must
  // outlive this object.
  HouseAds(native::DesktopAdService& service, std::unique_ptr<HouseAdScreen> screen)
      : _service(service), _screen(std::move(screen)) {
    _service.setScreen(_screen.get());
  }
  // The body runs before the members are destroyed, so the service drops its pointer while the
  // screen still exists.
  ~HouseAds() { _service.setScreen(nullptr); }
  HouseAdScreen& screen() { return *_screen; }

 private:
  native::DesktopAdService& _service;
  std::unique_ptr<HouseAdScreen> _screen;
};

Tags tagsOf(const std::array<std::string, shell::Const::AD_TAG_COUNT>& tags) { return Tags(tags.begin(), tags.end()); }

}  // namespace

// Objects are built in order of dependency: the facade and the record file before the controller,
// which keeps pointers to them, and the controller before the placement, which keeps a reference
// to it.
void wireAds(AdsContext& c) {
  shell::SingletonContainer& box = c.container;
  engine::Engine& engine = c.engine;
  const shell::DeviceFacts& facts = c.device.facts();
  ScreenMetrics metrics;
  // Facts that the device does not report as positive are replaced: the density by the base
  // density, the screen's size by the stage's, which makes the ratio of screen to stage 1.
  metrics.density = facts.dpi > 0 ? facts.dpi : BannerUtils::BASE_DENSITY;
  metrics.stageWidth = engine.stage().stageWidth();
  metrics.stageHeight = engine.stage().stageHeight();
  metrics.screenWidthPx = facts.widthPx > 0 ? facts.widthPx : metrics.stageWidth;
  metrics.screenHeightPx = facts.heightPx > 0 ? facts.heightPx : metrics.stageHeight;

  if (c.desktop)
    box.hold(std::make_unique<HouseAds>(*c.desktop, std::make_unique<HouseAdScreen>(engine, c.views, metrics)),
             "HouseAdScreen");

  VozadUdi::Environment env;
  env.service = c.service;
  env.application = &engine.app();
  env.notifyApplication = [&engine](bool active) {
    if (active) engine.onActivate();
    else engine.onDeactivate();
  };
  env.version = c.appVersion;
  env.processorArchitecture = c.processorArchitecture;
  env.isDebugger = c.isDebugger;
  env.isIOS = c.device.isIOS();
  VozadUdi& facade = box.hold(std::make_unique<VozadUdi>(std::move(env)), "VozadUdi");
  AdConfFile& file = box.hold(std::make_unique<AdConfFile>(c.privateDirectory), "AdConfFile");

  SmartAdController::Services s;
  s.facade = &facade;
  s.file = &file;
  s.application = &engine.app();
  const double epochMs = c.epochMs;
  // The engine counts in seconds and the ad clock in milliseconds: a start of 1000000 and an
  // engine time of 2.5 give 1002500. The start is copied, so changing the context later does not
  // shift the clock.
  s.clock.nowMs = [&engine, epochMs] { return epochMs + engine.time() * 1000; };
  s.clock.startTimer = [&engine](double ms, std::function<void()> fire) {
    // Milliseconds back to the engine's seconds, 1500 becoming 1.5. The id returned here is the
    // one stopTimer passes back to remove the timer.
    return engine.timers().delayedCall(ms / 1000, std::move(fire));
  };
  s.clock.stopTimer = [&engine](AdClock::TimerId id) { engine.timers().remove(id); };
  // Shared, because a std::function can be copied: copies holding their own generator would each
  // repeat the same sequence. The draws lie from 0 up to but not including 1.
  auto random = std::make_shared<std::mt19937>(std::random_device{}());
  s.random = [random] { return std::uniform_real_distribution<double>(0, 1)(*random); };
  s.appVersion = c.appVersion;
  AdsContext* ctx = &c;
  // Runs whenever the controller asks for a service, not now. It reads the context through the
  // pointer at that moment, so the client and language set by then are used, and the context must
  // still exist.
  s.makeService = [ctx, &facade](const std::string& name, const std::string& version) {
    VozadUdIervice::Services v;
    v.http = ctx->http;
    v.server = ctx->settings.AD_CONFIG_SERVER;
    v.preferredLanguage = ctx->preferredLanguage;
    v.database = &ctx->database;
    v.logger = &facade.logger();
    engine::Engine* e = &ctx->engine;
    v.post = [e](std::function<void()> task) { e->postToMainThread(std::move(task)); };
    return std::make_unique<VozadUdIervice>(std::move(v), name, version);
  };
  // Nothing in the container holds this object; the lambda's shared pointer keeps it alive as long
  // as the controller's services.
  auto sizes = std::make_shared<BannerUtils>(metrics);
  s.bannerSize = [sizes] { return sizes->getCurrentBannerSize(); };
  SmartAdModel fallback = fallbackAdModel(tagsOf(c.settings.bannerTags), tagsOf(c.settings.fullbannerTags));
  // The services and the fallback model are moved in, so neither may be used below this call.
  auto& controller = box.hold(std::make_unique<SmartAdController>(std::move(s), shell::Const::APPLICATION,
                                                                  std::move(fallback), c.device.bannerSize(),
                                                                  BannerPosition::BOTTOM_CENTER),
                              "SmartAdController");
  auto& placement = box.hold(std::make_unique<AdMobController>(controller), "AdMobController");
  box.provide<native::AdPlacement>(placement);

  // The controller hears of the promotion first; the placement then hides the banner by calling
  // back into the same controller with setVisibility(false).
  box.handle(&controller, shell::CrosspromotionEvent::SHOWED, [&controller, &placement](engine::Event&) {
    controller.onPromoShowed();
    placement.onPromoShowed();
  });
  // Mirrors the handler above in the same order, ending in setVisibility(true).
  box.handle(&controller, shell::CrosspromotionEvent::CLOSED, [&controller, &placement](engine::Event&) {
    controller.onPromoClosed();
    placement.onPromoClosed();
  });
}

}  // namespace spider::ads
