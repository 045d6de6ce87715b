// SPDX-License-Identifier: MIT
// The start-up sequence from the splash to the first navigation.
#include "app/Main.h"

#include <sstream>

#include "base/StartupTrace.h"
#include "base/Trace.h"
#include "game/GameState.h"
#include "locale/LocaleManager.h"
#include "locale/Utils.h"
#include "persistence/LocalStorage.h"
#include "persistence/SaveGameManager.h"
#include "persistence/StoreDatabase.h"
#include "app/DataDirectory.h"
#include "app/SplashPicture.h"
#include "app/Wiring.h"
#include "services/PushWooshController.h"
#include "table/GameTableView.h"

namespace spider::app {

using shell::DeviceInfo;
using shell::RootScene;
using shell::ViewContext;

// The locale manager's clock and file reads, on the engine's frame loop.
class LocaleBridge : public locale::LocaleScheduler, public locale::LocaleFileReader {
 public:
  explicit LocaleBridge(engine::Engine& engine) : _engine(engine) {}
  Handle callLater(double seconds, std::function<void()> fn) override {
    return _engine.juggler().delayedCall(seconds, std::move(fn));
  }
  void cancel(Handle handle) override { _engine.juggler().remove(handle); }
  bool exists(const std::string& path) override {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
  }
  void readAsync(const std::string& path, std::size_t maxBytes,
                 std::function<void(locale::FileReadResult)> onDone) override {
    _engine.readFileAsync(path, maxBytes, [onDone = std::move(onDone)](const engine::FileReadResult& r) {
      locale::FileReadResult result;
      result.bytes = r.data;
      result.error = r.error;
      switch (r.status) {
        case engine::FileReadStatus::Ok: result.status = locale::FileReadResult::Status::Ok; break;
        case engine::FileReadStatus::NotFound: result.status = locale::FileReadResult::Status::OpenFailed; break;
        case engine::FileReadStatus::TooLarge: result.status = locale::FileReadResult::Status::TooLarge; break;
        case engine::FileReadStatus::Failed: result.status = locale::FileReadResult::Status::ReadFailed; break;
      }
      onDone(std::move(result));
    });
  }

 private:
  engine::Engine& _engine;
};

Main::Main(engine::Engine& engine, MainOptions options, native::NativeServices services)
    : _engine(engine),
      _options(std::move(options)),
      _services(std::move(services)),
      _http(std::make_unique<net::HttpClient>([&engine](net::Task t) { engine.postToMainThread(std::move(t)); })),
      _const(shell::Const::buildDefaults()),
      _device(shell::simulatedDevice(_options.device, _options.width, _options.height, _options.dpi)),
      _gameState(std::make_unique<game::GameState>()) {
  if (_options.seed) _gameState->setRandomSeed(*_options.seed);
  // After the seed, which names the first deal too: --deal wins for that one.
  if (_options.deal) _gameState->setNextDealNumber(*_options.deal);
}

Main::~Main() {
  // Views leave the stage while their mediators still exist, so they unmap cleanly.
  if (_root) _root->removeChildren();
  // The container leaves while the root it listens on is still there.
  _container.reset();
  _wiring.reset();
  if (_root) std::unique_ptr<engine::DisplayObject> root = _engine.stage().removeChild(_root);
  if (_splash) removeSplash();
}

void Main::step(const std::string& name) {
  _steps.push_back(name);
  trace("start-up: " + name);
  StartupTrace::step(name);
}

void Main::start() {
  for (const std::string& message : _options.settingsFile.empty() ? std::vector<std::string>{}
                                                                  : _const.loadSettingsFile(_options.settingsFile))
    trace(message);
  trace("device: type " + std::to_string(_device.deviceType()) + (_device.isTablet() ? " (tablet)" : "") +
        (_device.isIOS() ? " (iOS)" : " (Android)"));
  showSplash();

  _language = locale::Utils::getDeviceLanguage(_options.language, locale::Utils::processEnvironment());
  _localeBridge = std::make_unique<LocaleBridge>(_engine);
  _locale = std::make_unique<locale::LocaleManager>(_options.assetRoot, *_localeBridge, *_localeBridge);
  step("locale " + _language);
  _locale->initDeviceLocaleManager(_language, true, [this](const std::string&, const std::string&, bool ok) {
    afterBundle(ok);
  });
}

void Main::showSplash() {
  // The splash is read directly, before the asset manager exists, so the first frame shows it.
  const int scale = DeviceInfo::artScaleFor(_engine.contentScale());
  const std::string path = SplashPicture::pathFor(_options.assetRoot, scale);
  engine::Bitmap pixels;
  std::string error;
  std::shared_ptr<SplashPicture> early = std::move(_options.splash);
  const bool made = early && early->isFor(path) ? early->take(pixels, error) : SplashPicture::make(path, pixels, error);
  early.reset();
  std::shared_ptr<engine::Texture> texture;
  if (made) {
    StartupTrace::step("splash decoded");
    // Shown at start and under the loading bar only: let go once idle, made again if shown.
    texture = _engine.graphics().createPagedTexture(pixels, scale, [path](engine::Bitmap& out) {
      std::string e;
      return SplashPicture::make(path, out, e);
    });
  } else {
    trace("start-up: no splash picture (" + error + "); starting on black");
  }
  if (!texture) {
    engine::Bitmap black(1, 1);
    black.fill(0, 0, 0, 255);
    texture = _engine.graphics().createTexture(black, 1);
  }
  _splashTexture = engine::TextureRegion::whole(texture, "splash");
  _splash = _engine.stage().add(std::make_unique<engine::Image>(_splashTexture));
  _splash->setName("splash");
  _splash->setSmoothing(true);
  RootScene::placeTurnedPicture(*_splash, _engine.stage().stageWidth(), _engine.stage().stageHeight());
  step("splash");
}

void Main::removeSplash() {
  if (!_splash) return;
  std::unique_ptr<engine::DisplayObject> gone = _engine.stage().removeChild(_splash);
  _splash = nullptr;
}

void Main::afterBundle(bool loaded) {
  // Start-up goes on without the bundle: texts then show their keys.
  if (!loaded) trace("start-up: the language bundle did not load; texts show their keys");
  step("bundle");
  // Textures at the content scale: kept at the draw scale instead they would be sharper
  // and cheaper to draw, but loading the 2x set and resizing it costs the start about
  // 2.7 times as long and a third more memory. Big stages take the 2x set as it is.
  const double W = _engine.stage().stageWidth(), H = _engine.stage().stageHeight();
  _assets = std::make_unique<shell::GameAssets>(
      _engine, _options.assetRoot, shell::GameAssets::artScaleFor(_engine.contentScale(), ViewContext::drawScaleFor(W, H)));
  // The cards, which move and are drawn most, are kept at the scale the table draws them:
  // copied texel for pixel, and redrawn parts of them meet the rest exactly.
  table::GameTableView::keepCardsAtTheirScale(_assets->assetManager(), _engine.contentScale(), W, H,
                                              ViewContext::drawScaleFor(W, H));
  _assets->keepCaptionsOf(_language);
  _views = std::make_unique<ViewContext>(_engine, &_assets->assetManager(), _language);
  _views->setDevice(&_device);
  step("assets");
  if (_device.isAndroid()) trace("graphics: lost textures are restored from their sources");
  _root = _engine.stage().add(std::make_unique<RootScene>(
      _engine, *_assets, [this] { removeSplash(); }, [this] { wire(); }));
  step("engine");
  keepAwake(true);
  step("sound and keep-awake");
  startAnalytics();
  // The root exists at once here; the hand-over still waits for the next frame, as the
  // engine's root-created notice would.
  _engine.juggler().delayedCall(0, [this] {
    step("root");
    // The loading screen holds the picture from here: it goes with that screen.
    _root->start(std::move(_splashTexture));
    _splashTexture = {};
    _engine.start();
    step("loading");
  });
}

void Main::startAnalytics() {
  _analytics = std::make_unique<services::AnalyticsController>(_services.analytics.get());
  _analytics->init(_const.ANALYTICS_CODE, shell::Const::DISPLAY_NAME, SPIDER_APP_VERSION);
  step("analytics");
  _appTracker = std::make_unique<services::AppTrackerController>(_services.attribution.get(), _device.isIOS());
  _appTracker->init(_const.MAT_TRACKER_ID, _const.MAT_TRACKER_KEY);
  step("attribution");
}

void Main::keepAwake(bool awake) {
  // The desktop keeps the screen on while the window is active anyway.
  trace(std::string("keep-awake: ") + (awake ? "on" : "off"));
}

void Main::wire() {
  step("wiring");
  DataDirectory data;
  if (!_options.dataDir.empty()) data = DataDirectory::check(_options.dataDir);
  if (data.usable || data.readable) {
    // A directory that cannot be written is still read: the stores fall back to memory
    // with what the file holds.
    if (!data.usable) trace(data.message);
    _database = std::make_unique<persistence::StoreDatabase>(data.path);
  } else {
    trace(data.message.empty() ? "data directory: none given; the game runs with defaults in memory" : data.message);
    _database = std::make_unique<persistence::StoreDatabase>();
  }
  _storage = std::make_unique<persistence::LocalStorage>(*_database);
  _saveGame = std::make_unique<persistence::SaveGameManager>(*_storage);

  _container = std::make_unique<shell::SingletonContainer>(_engine.bus(), _engine.stage(), *_root);
  WiringServices services(_engine, *_root, *_container, *_views, _services, _const, _device, *_database, *_storage,
                          *_saveGame, *_gameState, *_http);
  if (data.usable) services.privateDirectory = data.path;
  const std::vector<std::string> languages = locale::Utils::preferredLanguages(locale::Utils::processEnvironment());
  if (!languages.empty()) services.preferredLanguage = languages.front();
  services.text = [this](const std::string& key, const std::vector<std::string>& parameters) {
    return _locale->getString(key, parameters);
  };
  services.analytics = _analytics.get();
  services.appTracker = _appTracker.get();
  _wiring = std::make_unique<Wiring>(std::move(services));
  _wiring->wireAll();
  _navigation = _container->find<shell::ScreenNavigationController>();
  step("single instances");

  startSocial();
  _root->removeLoadingScreen();
  step("loading screen removed");

  shell::ScreenNavigationEvent toMenu(shell::ScreenNavigationEvent::NAVIGATE_TO_SCREENS,
                                      _wiring->screens().mainMenuScreens(), false);
  _root->dispatchEvent(toMenu);
  _mainMenuShown = _navigation && !_navigation->currentViews().empty();
  step("main menu");
  StartupTrace::endAfterNextFrame();
  startPush();
}

void Main::startSocial() {
  native::ShareService* share = _services.share.get();
  native::SocialService* social = _services.social.get();
  if (share && share->isSupported() && social && social->isFacebookSupported()) {
    social->initFacebook(_const.FB_ID);
    social->publishInstall();
  }
  step("social");
}

void Main::startPush() {
  if (auto* push = _container->find<services::PushWooshController>()) push->initialize();
  step("push");
}

std::string Main::screenJson() const {
  auto quoted = [](const engine::DisplayObject* o) { return o ? "\"" + o->className() + "\"" : std::string("null"); };
  const engine::DisplayObject* screen = nullptr;
  if (_navigation && !_navigation->currentViews().empty()) screen = _navigation->currentViews().front();
  std::ostringstream out;
  out << "{\"screen\": " << quoted(screen) << ", \"popup\": " << quoted(_navigation ? _navigation->currentPopup() : nullptr)
      << ", \"menu\": " << quoted(_navigation ? _navigation->currentMenu() : nullptr) << "}";
  return out.str();
}

}  // namespace spider::app
