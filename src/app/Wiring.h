// SPDX-License-Identifier: MIT
// The one place where the single instances are made and connected: the shell's
// navigation, the models, then each subsystem's own wiring list, in the listed order.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "native/NativeServices.h"
#include "shell/Const.h"
#include "shell/DeviceInfo.h"
#include "shell/Notice.h"
#include "shell/RootScene.h"
#include "shell/ShellContext.h"
#include "shell/SingletonContainer.h"
#include "shell/SpiderScreens.h"
#include "shell/ViewContext.h"

namespace spider::game {
class GameState;
}
namespace spider::net {
class HttpClient;
}
namespace spider::persistence {
class LocalStorage;
class SaveGameManager;
class StoreDatabase;
}  // namespace spider::persistence
namespace spider::ads {
struct AdsContext;
}
namespace spider::screens {
struct ScreenContext;
}
namespace spider::table {
struct TableContext;
}
namespace spider::social {
struct SocialContext;
}
namespace spider::net {
class HttpClient;
}
namespace spider::services {
class AnalyticsController;
class AppTrackerController;
class GuardedSessionService;
struct ServicesContext;
}  // namespace spider::services

namespace spider::app {

// What the wiring takes from start-up. The text lookup is set by name.
struct WiringServices {
  WiringServices(engine::Engine& engine, shell::RootScene& root, shell::SingletonContainer& container,
                 shell::ViewContext& views, native::NativeServices& native, const shell::Const& settings,
                 const shell::DeviceInfo& device, persistence::StoreDatabase& database,
                 persistence::LocalStorage& storage, persistence::SaveGameManager& saveGame,
                 game::GameState& gameState, net::HttpClient& http)
      : engine(engine),
        root(root),
        container(container),
        views(views),
        native(native),
        settings(settings),
        device(device),
        database(database),
        storage(storage),
        saveGame(saveGame),
        gameState(gameState),
        http(http) {}

  engine::Engine& engine;
  shell::RootScene& root;
  shell::SingletonContainer& container;
  shell::ViewContext& views;
  native::NativeServices& native;
  const shell::Const& settings;
  const shell::DeviceInfo& device;
  persistence::StoreDatabase& database;
  persistence::LocalStorage& storage;
  persistence::SaveGameManager& saveGame;
  game::GameState& gameState;
  // The program's one HTTP client; also in the container for every subsystem.
  net::HttpClient& http;
  // Where private files go ("adconf.bin"); empty: memory only.
  std::string privateDirectory;
  // The device's first preferred language as a tag ("pt-BR").
  std::string preferredLanguage;
  // A text of the language bundle by key, placeholders filled.
  shell::TextLookup text;
  // Started before the wiring (analytics and attribution come first at start-up).
  services::AnalyticsController* analytics = nullptr;
  services::AppTrackerController* appTracker = nullptr;
};

class Wiring {
 public:
  explicit Wiring(WiringServices services);
  ~Wiring();
  Wiring(const Wiring&) = delete;
  Wiring& operator=(const Wiring&) = delete;

  // The single instances in the order they are listed.
  static const std::vector<std::string>& listedOrder();

  // Everything below, in this order.
  void wireAll();

  // The ad controller and the placement, made before the list as navigation needs the
  // placement.
  void adsConfig();
  // Navigation, its helper and the routes of the bus event types it answers.
  void navigationConfig();
  void modelConfig();
  // Each subsystem's wiring list (table, then screens: they take the table's sound;
  // then the services, whose screen views follow navigation). A
  // subsystem brings its context, which starts with the shell's, and one wire function;
  // its context is kept here beside the others.
  void subsystems();
  // The ad controller's configuration is applied ("complete"): the rating prompt is set up.
  void adConfigurationApplied();

  shell::SpiderScreens& screens() { return _screens; }
  // The line to the player over the stage that the subsystems share.
  shell::Notice& notice() { return *_notice; }

 private:
  void routeEvents();
  shell::ShellContext shellContext();

  WiringServices _s;
  shell::SpiderScreens _screens;
  shell::PopupManager _popups;
  shell::MenuManager _menus;
  // What the subsystems' mediators and builders share; outlives the container's instances.
  std::unique_ptr<ads::AdsContext> _adsContext;
  std::unique_ptr<table::TableContext> _tableContext;
  std::unique_ptr<screens::ScreenContext> _screenContext;
  std::unique_ptr<social::SocialContext> _socialContext;
  // The line to the player over the stage, for every subsystem; lives past the instances.
  std::unique_ptr<shell::Notice> _notice;
  std::unique_ptr<services::ServicesContext> _servicesContext;
  // Navigation starts and ends the second analytics service's sessions through it.
  std::unique_ptr<services::GuardedSessionService> _sessions;
};

}  // namespace spider::app
