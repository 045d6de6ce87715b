// SPDX-License-Identifier: MIT
// The entry of the game: shows the splash, loads the language bundle, creates the root
// scene and starts analytics; the root then loads the assets, and the wiring step builds
// the single instances and shows the main menu.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Image.h"
#include "native/NativeServices.h"
#include "net/HttpClient.h"
#include "services/AnalyticsController.h"
#include "services/AppTrackerController.h"
#include "shell/Const.h"
#include "shell/DeviceInfo.h"
#include "shell/GameAssets.h"
#include "shell/RootScene.h"
#include "shell/ScreenNavigationController.h"
#include "shell/SingletonContainer.h"
#include "shell/ViewContext.h"

namespace spider::game {
class GameState;
}
namespace spider::locale {
class LocaleManager;
}
namespace spider::persistence {
class StoreDatabase;
class LocalStorage;
class SaveGameManager;
}  // namespace spider::persistence

namespace spider::app {

struct DataDirectory;

struct MainOptions {
  std::string assetRoot;                // holds "textures", "sounds", "splash", "locale"
  std::string dataDir;                  // where the stores go; empty = memory only
  std::optional<std::string> language;  // overrides the device language
  std::string settingsFile;             // empty = built-in settings only
  std::string device;                   // simulated device name, or empty for the window
  int width = 960, height = 640, dpi = 160;
  std::optional<std::uint64_t> seed;  // fixes the deal shuffles
  std::optional<std::uint32_t> deal;  // the deal number of the run's first new game
  // The start-up picture, when the program began making it before the window opened.
  std::shared_ptr<class SplashPicture> splash;
};

class Main {
 public:
  // How long a notice about saving stays: longer than most, it says what may be lost.
  static constexpr double SAVING_NOTICE_SECONDS = 5;

  Main(engine::Engine& engine, MainOptions options, native::NativeServices services);
  ~Main();
  Main(const Main&) = delete;
  Main& operator=(const Main&) = delete;

  // Runs the start-up sequence; everything after the bundle load happens in later frames.
  void start();
  // Takes the splash off the stage.
  void removeSplash();

  // --- for the automation and tests ---
  // The start-up steps done so far, in order.
  const std::vector<std::string>& steps() const { return _steps; }
  bool mainMenuShown() const { return _mainMenuShown; }
  shell::RootScene* root() const { return _root; }
  shell::SingletonContainer* container() const { return _container.get(); }
  shell::ScreenNavigationController* navigation() const { return _navigation; }
  const shell::Const& settings() const { return _const; }
  const shell::DeviceInfo& device() const { return _device; }
  native::NativeServices& services() { return _services; }
  // The program's one HTTP client (the ad configuration, the cross-promotion).
  net::HttpClient& http() { return *_http; }
  // The game model; it exists from the start so that automation can name it.
  game::GameState& gameState() const { return *_gameState; }
  shell::ViewContext* viewContext() const { return _views.get(); }
  // One JSON line: the current screen, popup and menu by class name (null when none).
  std::string screenJson() const;

 private:
  void step(const std::string& name);
  void showSplash();
  void afterBundle(bool loaded);
  void startAnalytics();
  void wire();
  // Says on the stage, once each time, when saving stops or works again, and at start
  // when a given data directory takes no writes.
  void tellHowSavingGoes(const DataDirectory& data);
  void startSocial();
  void startPush();
  void keepAwake(bool awake);

  engine::Engine& _engine;
  MainOptions _options;
  native::NativeServices _services;
  // Outlives the container, whose instances cancel their requests when they go.
  std::unique_ptr<net::HttpClient> _http;
  shell::Const _const;
  shell::DeviceInfo _device;
  std::string _language;
  std::vector<std::string> _steps;

  // Set-up services, in the order they are made (destroyed in reverse).
  std::unique_ptr<game::GameState> _gameState;
  std::unique_ptr<class LocaleBridge> _localeBridge;
  std::unique_ptr<locale::LocaleManager> _locale;
  std::unique_ptr<persistence::StoreDatabase> _database;
  std::unique_ptr<persistence::LocalStorage> _storage;
  std::unique_ptr<persistence::SaveGameManager> _saveGame;
  std::unique_ptr<shell::GameAssets> _assets;
  std::unique_ptr<shell::ViewContext> _views;
  // Started before the wiring, which lends them to the container.
  std::unique_ptr<services::AnalyticsController> _analytics;
  std::unique_ptr<services::AppTrackerController> _appTracker;
  std::unique_ptr<shell::SingletonContainer> _container;
  // Lives as long as the builders and handlers it made.
  std::unique_ptr<class Wiring> _wiring;

  engine::TextureRegion _splashTexture;
  engine::Image* _splash = nullptr;
  shell::RootScene* _root = nullptr;
  shell::ScreenNavigationController* _navigation = nullptr;
  bool _mainMenuShown = false;
};

}  // namespace spider::app
