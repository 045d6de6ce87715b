// SPDX-License-Identifier: MIT
// Hand wiring of the single instances.
#include "app/Wiring.h"

#include <chrono>

#include "ads/AdMobController.h"
#include "ads/AdsWiring.h"
#include "ads/SmartAdController.h"
#include "base/Trace.h"
#include "game/GameState.h"
#include "persistence/LocalStorage.h"
#include "persistence/SaveGameManager.h"
#include "persistence/StatisticsManager.h"
#include "native/DesktopAdService.h"
#include "net/HttpClient.h"
#include "persistence/UserPreferences.h"
#include "screens/ScreenContext.h"
#include "table/WinnableDealPool.h"
#include "screens/ScreenWiring.h"
#include "social/Crosspromotion.h"
#include "social/InviteFriendsController.h"
#include "social/MoreGamesController.h"
#include "social/SocialContext.h"
#include "social/SocialWiring.h"
#include "services/GuardedSessionService.h"
#include "services/ServicesWiring.h"
#include "shell/Navigator.h"
#include "shell/ResizeRelayout.h"
#include "shell/ScreenNavigationController.h"
#include "shell/SoundPlayer.h"
#include "table/TableWiring.h"

namespace spider::app {

using persistence::UserPreferences;
using shell::MenuEvent;
using shell::PopupEvent;
using shell::ScreenNavigationController;
using shell::ScreenNavigationEvent;
using shell::SingletonContainer;

// The services are mostly references and plain pointers, so what they refer to must outlive the
// wiring.
Wiring::Wiring(WiringServices services) : _s(std::move(services)) {}
// Defined here because the header only forward-declares the context types, and unique_ptr needs
// them complete to delete them.
Wiring::~Wiring() = default;

const std::vector<std::string>& Wiring::listedOrder() {
  // Three of these names are given again as text in modelConfig() and one in navigationConfig(),
  // so a renamed instance has to change in both places. Navigator and ResizeRelayout are held
  // under names that are not listed.
  static const std::vector<std::string> order = {
      // Controllers
      "ScreenNavigationController", "SoundEffectsController", "DragCardController", "Crosspromotion",
      "MoreGamesController", "InviteFriendsController", "SmartAdController", "AdMobController",
      // Mediators
      "MainMenuMediator", "NewGameMediator", "StatisticsMediator", "GameTableMediator", "GameMenuMediator",
      "EndGameMediator", "PopupLoadOrNewGameMediator", "PopupClearStatisticsMediator", "PopupNewGameMediator",
      "PopupQuitGameMediator", "MenuPreferencesMediator", "MenuHelpMediator",
      // Models
      "GameState", "StatisticsManager", "UserPreferences"};
  return order;
}

void Wiring::wireAll() {
  // Declared before the first instance goes into the container.
  _s.container.declareOrder(listedOrder());
  adsConfig();
  navigationConfig();
  // The models come before the subsystems here because their mediators take them at
  // construction; the listed order stays as above.
  modelConfig();
  subsystems();
}

void Wiring::adsConfig() {
  SingletonContainer& c = _s.container;
  // One client for the program: the ad configuration and the cross-promotion share it.
  c.provide(_s.http);
  _adsContext = std::make_unique<ads::AdsContext>(_s.engine, c, _s.views, _s.settings, _s.device, _s.database);
  ads::AdsContext& a = *_adsContext;
  // A borrowed pointer: the native services keep ownership, as they do for the other get() calls
  // in this file.
  a.service = _s.native.ads.get();
  // Null when the ad service is of another kind, or when there is none.
  a.desktop = dynamic_cast<native::DesktopAdService*>(a.service);
  a.http = &_s.http;
  a.privateDirectory = _s.privateDirectory;
  a.preferredLanguage = _s.preferredLanguage;
  a.appVersion = SPIDER_APP_VERSION;
  a.processorArchitecture = "x86_64";
  // The wall-clock time at which the engine's clock stood at zero, in milliseconds. With the wall
  // clock at 100000 ms and the engine at 2.5 s this gives 97500; adding engine time in
  // milliseconds leads back to wall time.
  a.epochMs = std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch()).count() -
              _s.engine.time() * 1000;
  ads::wireAds(a);
}

void Wiring::navigationConfig() {
  SingletonContainer& c = _s.container;
  // provide() is given objects that live elsewhere, here in start-up or in this class, while
  // hold() takes a unique_ptr and so the ownership.
  c.provide(_s.engine);
  c.provide(_s.views);
  c.provide(_screens);
  c.provide(_popups);
  c.provide(_menus);
  c.provide(_s.saveGame);

  // Wraps the native session service, which stays owned by the native services. It is a member
  // because navigation works with the object after this method returns.
  _sessions = std::make_unique<services::GuardedSessionService>(_s.native.sessions.get());
  ScreenNavigationController::Services nav(_s.engine, _s.root, c.get<native::AdPlacement>(), *_sessions);
  nav.sessionKey = _s.settings.FLURRY_APP_KEY;
  // Looked up at each call, not once: navigation is built before the table subsystem, which brings
  // the sound.
  nav.sound = [&c] { return c.find<shell::SoundPlayer>(); };
  // UserPreferences joins the container only in modelConfig(), after this. Until then find() gives
  // null and sound counts as on.
  nav.isSoundEnabled = [&c] {
    auto* prefs = c.find<UserPreferences>();
    return prefs ? prefs->isSoundEnabled : true;
  };
  nav.keepAwake = [](bool awake) { trace(std::string("keep-awake: ") + (awake ? "on" : "off")); };
  // Must be held before ResizeRelayout is made and before routeEvents(), as both fetch it from the
  // container.
  c.hold(std::make_unique<ScreenNavigationController>(std::move(nav)), "ScreenNavigationController");
  c.hold(std::make_unique<shell::Navigator>(_s.engine.bus(), _popups, _menus), "Navigator");
  c.hold(std::make_unique<shell::ResizeRelayout>(_s.engine, _s.views, c.get<ScreenNavigationController>(), _screens,
                                                 _popups, _menus),
         "ResizeRelayout");
  // Crosspromotion, MoreGamesController and InviteFriendsController take their places
  // with their subsystems; RateBoxController starts on SmartAdController's "complete".
  routeEvents();
}

void Wiring::modelConfig() {
  SingletonContainer& c = _s.container;
  game::GameState& state = c.provide(_s.gameState, "GameState");
  // Set before subsystems() hands the state to the table and the screens.
  state.setGameSaver(&_s.saveGame);
  c.hold(std::make_unique<persistence::StatisticsManager>(_s.storage), "StatisticsManager");
  c.hold(std::make_unique<UserPreferences>(_s.storage), "UserPreferences");
}

void Wiring::routeEvents() {
  SingletonContainer& c = _s.container;
  // The handlers copy this pointer, so the controller must already be in the container and must
  // stay there as long as the routes do.
  ScreenNavigationController* nav = &c.get<ScreenNavigationController>();
  c.handle(nav, ScreenNavigationEvent::NAVIGATE_TO_SCREENS, [nav](engine::Event& e) {
    // Handlers receive the base Event, so one with the right type name but another class is
    // possible. It is traced and dropped; the return keeps a handled event from reaching the
    // trace. The popup and open-menu routes work the same way.
    if (auto* n = dynamic_cast<ScreenNavigationEvent*>(&e)) return nav->onNavigate(*n);
    trace("navigation: navigate_to_screens without views ignored");
  });
  c.handle(nav, PopupEvent::OPEN_POPUP, [nav](engine::Event& e) {
    if (auto* p = dynamic_cast<PopupEvent*>(&e)) return nav->onOpenPopup(*p);
    trace("navigation: open_popup without a popup view ignored");
  });
  c.handle(nav, PopupEvent::CLOSE_POPUP, [nav](engine::Event& e) {
    if (auto* p = dynamic_cast<PopupEvent*>(&e)) return nav->onClosePopup(*p);
    trace("navigation: close_popup without a popup view ignored");
  });
  // Closing everything needs no view from the event, so there is no cast; the same holds for
  // CLOSE_MENU.
  c.handle(nav, PopupEvent::CLOSE_ALL, [nav](engine::Event&) { nav->onCloseAllPopups(); });
  c.handle(nav, MenuEvent::OPEN_MENU, [nav](engine::Event& e) {
    if (auto* m = dynamic_cast<MenuEvent*>(&e)) return nav->onOpenMenu(*m);
    trace("navigation: open_menu without a menu view ignored");
  });
  c.handle(nav, MenuEvent::CLOSE_MENU, [nav](engine::Event&) { nav->onCloseMenu(); });
}

// Builds a fresh context at each call, one for each subsystem. It fetches the navigation
// controller and the Navigator, so it can be called only after navigationConfig().
shell::ShellContext Wiring::shellContext() {
  SingletonContainer& c = _s.container;
  shell::ShellContext shell(_s.engine, c, _s.views, _screens, _popups, _menus, c.get<ScreenNavigationController>(),
                            c.get<shell::Navigator>());
  shell.text = _s.text;
  return shell;
}

void Wiring::subsystems() {
  SingletonContainer& c = _s.container;
  const shell::DeviceInfo& device = _s.device;
  game::GameState& state = c.get<game::GameState>();
  auto& statistics = c.get<persistence::StatisticsManager>();
  auto& preferences = c.get<UserPreferences>();

  // Made by the ads wiring in adsConfig(), which is why that step has to come first.
  auto& placement = c.get<ads::AdMobController>();
  _tableContext = std::make_unique<table::TableContext>(shellContext(), state, _s.database, _s.saveGame, statistics,
                                                        preferences, placement);
  _tableContext->adMob = &placement;
  _tableContext->isTablet = device.isTablet();
  _tableContext->dotsPerInch = device.facts().dpi;
  _tableContext->storage = &_s.storage;
  // One notice for the whole app: a new message replaces the one shown.
  _notice = std::make_unique<shell::Notice>(_s.engine);
  // The notice must exist before this and before the social context, which takes it by reference.
  _tableContext->notice = _notice.get();
  // Runs before the screens are wired, since they fetch the SoundPlayer and look for the deal pool
  // in the container.
  table::wireTable(*_tableContext);

  _socialContext = std::make_unique<social::SocialContext>(shellContext(), _s.settings, device, _s.storage, _s.http,
                                                           *_notice);
  _socialContext->share = _s.native.share.get();
  _socialContext->social = _s.native.social.get();
  _socialContext->rating = _s.native.rating.get();
  _socialContext->urls = _s.native.urls.get();
  _socialContext->language = _s.views.language();
  _socialContext->nowMs = [] {
    using namespace std::chrono;
    return duration<double, std::milli>(system_clock::now().time_since_epoch()).count();
  };
  // The desktop's rating stand-in keeps its counts in the stores and asks with the
  // prompt the social subsystem draws; a phone's service has its own.
  social::wireSocial(*_socialContext);
  // The cast gives null for any other rating service, or for none, and nothing is attached then.
  if (auto* desktop = dynamic_cast<native::DesktopRatingService*>(_s.native.rating.get()))
    desktop->attach(social::desktopRatingHost(*_socialContext));

  _screenContext = std::make_unique<screens::ScreenContext>(shellContext(), state, statistics, preferences,
                                                            _s.saveGame, c.get<shell::SoundPlayer>(), placement);
  // Capturing `placement` by reference outlasts this method because it refers to the controller in
  // the container, not to a local object.
  _screenContext->hooks.showFullscreenBanner = [&placement](const std::string& type) {
    placement.showFullscreenBanner(type);
  };
  _screenContext->hooks.setAdPosition = [&placement](double x, double y, const std::string& align) {
    placement.setAdPosition(x, y, align);
  };
  // These three come from the social wiring, so it has to run before this point.
  _screenContext->invite = &c.get<social::InviteFriendsController>();
  _screenContext->moreGames = &c.get<social::MoreGamesController>();
  _screenContext->promotion = &c.get<social::Crosspromotion>();
  _screenContext->notice = _notice.get();
  _screenContext->dpi = double(device.facts().dpi);
  // Both checks must say no for the phone layout.
  _screenContext->isPhone = !device.isTablet() && !device.isIpad();
  // The pool is optional: without one the hook stays as it was. It is set before wireScreens() so
  // the screens start with it.
  if (auto* pool = c.find<table::WinnableDealPool>())
    _screenContext->hooks.winnableDeal = [pool](game::GameType type) { return pool->take(type); };
  screens::wireScreens(*_screenContext);

  // Both controllers are needed, since the context takes each by reference. With either one
  // missing the whole services subsystem is left out and the rest still runs.
  if (_s.analytics && _s.appTracker) {
    _servicesContext = std::make_unique<services::ServicesContext>(shellContext(), *_s.analytics, *_s.appTracker);
    _servicesContext->push = _s.native.push.get();
    _servicesContext->osVersion = _s.native.osVersion.get();
    _servicesContext->manufacturer = device.facts().manufacturer;
    services::wireServices(*_servicesContext);
  } else {
    trace("wiring: analytics and attribution were not started; no screen views, push or OS version");
  }

  // The rating prompt is set up each time the ad controller has applied its configuration.
  auto& ads = c.get<ads::SmartAdController>();
  // Listening comes first and the check second: a configuration applied before this point has
  // already sent its event, so the prompt is then set up directly. Later ones arrive through the
  // listener.
  ads.addEventListener(ads::SmartAdController::COMPLETE, [this](engine::Event&) { adConfigurationApplied(); }, this);
  if (ads.initialized()) adConfigurationApplied();
}

// Needs the social context, so it must not run before subsystems() has made it; registering the
// listener at the end of that method ensures this.
void Wiring::adConfigurationApplied() { social::setUpRatingPrompt(*_socialContext); }

}  // namespace spider::app
