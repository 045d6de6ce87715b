// SPDX-License-Identifier: MIT
// A headless engine with the shell's container, a store in memory, the real English (or
// another) bundle, the real art when asked, the HTTP client and the player notice: the
// social subsystem wired as the app wires it, over recording native services, and a
// local HTTP server on 127.0.0.1 for the campaign and its picture.
#pragma once

#include <httplib.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "base/Trace.h"
#include "engine/AssetManager.h"
#include "engine/Bitmap.h"
#include "engine/Engine.h"
#include "engine/Touch.h"
#include "locale/LocaleManager.h"
#include "locale/ResourceBundleParser.h"
#include "native/DesktopRating.h"
#include "persistence/LocalStorage.h"
#include "persistence/StoreDatabase.h"
#include "platform/HeadlessBackend.h"
#include "platform/Loop.h"
#include "shell/Notice.h"
#include "shell/ScreenNavigationController.h"
#include "native/AdPlacement.h"
#include "native/DesktopAnalytics.h"
#include "social/SocialContext.h"
#include "social/SocialWiring.h"

namespace spider::social::testing {

using namespace std::chrono_literals;

// Keeps what it was asked to share and answers through the callback before returning, so tests can
// check the result without running frames. A test may set the flags and the outcome beforehand to
// play a device that cannot share.
class RecordingShare : public native::ShareService {
 public:
  bool isSupported() const override { return supported; }
  bool isSmsSupported() const override { return sms; }
  void smsShare(const std::string& message, native::ShareDone done) override {
    // Recorded before the answer, so a callback that looks at the list already finds its own
    // entry.
    smsTexts.push_back(message);
    done({outcome, "", outcome == native::ShareOutcome::Sent});
  }
  // The third string has no name and is not kept, so no test can check it through this class.
  void genericShare(const std::string& subject, const std::string& message, const std::string&,
                    native::ShareDone done) override {
    subjects.push_back(subject);
    generic.push_back(message);
    done({outcome, "", outcome == native::ShareOutcome::Sent});
  }
  bool supported = true, sms = true;
  native::ShareOutcome outcome = native::ShareOutcome::Sent;
  std::vector<std::string> smsTexts, subjects, generic;
};

// Plays the network without a dialog or a connection. Support is always reported, so whether the
// network is used depends on the app id and on the login state that the tests set.
class RecordingSocial : public native::SocialService {
 public:
  bool isSupported() const override { return true; }
  bool isFacebookSupported() const override { return true; }
  void initFacebook(const std::string& id) override { appIds.push_back(id); }
  void publishInstall() override {}
  bool isLoggedIn() const override { return loggedIn; }
  void login(std::function<void(bool, const std::string&)> done) override {
    ++logins;
    // Set before the callback, which may ask isLoggedIn() at once. A failed login also clears an
    // earlier logged-in state.
    loggedIn = loginWorks;
    done(loginWorks, loginWorks ? "" : "refused");
  }
  void appRequestDialog(const std::string& message, const std::string& title, native::DialogDone done) override {
    invites.push_back(message + " | " + title);
    done(result);
  }
  void feedDialog(const native::FeedPost& post, native::DialogDone done) override {
    feeds.push_back(post);
    done(result);
  }
  bool loggedIn = true, loginWorks = true;
  int logins = 0;
  // The answer both dialogs give, a finished request by default; a test replaces it to play
  // another ending.
  native::DialogResult result{native::DialogResult::Kind::Finished, "", "", "request 1", {"7", "9"}};
  std::vector<std::string> appIds, invites;
  std::vector<native::FeedPost> feeds;
};

// Reports success for each address and starts no browser; the order of the list is the order of
// the calls.
class RecordingUrls : public native::UrlOpener {
 public:
  native::OpenResult open(const std::string& url) override {
    opened.push_back(url);
    return {true, "opened in the browser"};
  }
  std::vector<std::string> opened;
};

// A file that cannot be opened gives an empty string and no error, so a wrong path shows up later
// as empty content.
inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A cpp-httplib server on a free port of 127.0.0.1: the campaign answer and pictures as
// the test sets them, counting requests.
class PromotionServer {
 public:
  PromotionServer() {
    // One request a connection: stopping never waits for an idle kept-alive one.
    _server.set_keep_alive_max_count(1);
    // Handlers run on the server's threads while the test thread sets and reads the same fields,
    // so both sides take the lock.
    _server.Get("/site/crosspromotion/getCampaign", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard<std::mutex> hold(_lock);
      ++_campaignRequests;
      // Kept as name|locale|version in this fixed order, whatever the order in the request, so a
      // test can compare one string.
      _lastQuery = req.params.size() ? req.get_param_value("applicationName") + "|" + req.get_param_value("locale") +
                                           "|" + req.get_param_value("version")
                                     : "";
      res.status = _status;
      res.set_content(_campaign, "application/json");
    });
    _server.Get(R"(/img/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard<std::mutex> hold(_lock);
      // Counted before the lookup, so a request for a picture that is not there counts too, and a
      // test can see that it was tried.
      ++_pictureRequests[req.matches[1]];
      auto it = _pictures.find(req.matches[1]);
      if (it == _pictures.end()) {
        res.status = 404;
        return;
      }
      // The type is image/png whatever bytes the test stored, so the receiver has to judge the
      // picture by its content.
      res.set_content(it->second, "image/png");
    });
    // Bound before the thread starts, so the port is known when the constructor returns. It is not
    // written again, which lets base() read it without the lock.
    _port = _server.bind_to_any_port("127.0.0.1");
    _thread = std::thread([this] { _server.listen_after_bind(); });
    // Waits for about five seconds at least, a millisecond at a time, until requests are accepted.
    // Calling stop() on a server that has not started yet could leave the thread listening.
    for (int i = 0; i < 5000 && !_server.is_running(); ++i) std::this_thread::sleep_for(1ms);
  }
  ~PromotionServer() {
    // stop() ends the listening call, which lets the thread finish. The join must come before the
    // members go, since handlers use them and destroying a joinable thread ends the program.
    _server.stop();
    if (_thread.joinable()) _thread.join();
  }
  std::string base() const { return "http://127.0.0.1:" + std::to_string(_port); }
  std::string picture(const std::string& name) const { return base() + "/img/" + name; }
  // Body and status change under one lock, so a request never gets the new body with the old
  // status.
  void setCampaign(std::string body, int status = 200) {
    std::lock_guard<std::mutex> hold(_lock);
    _campaign = std::move(body);
    _status = status;
  }
  void setPicture(const std::string& name, std::string bytes) {
    std::lock_guard<std::mutex> hold(_lock);
    _pictures[name] = std::move(bytes);
  }
  int campaignRequests() {
    std::lock_guard<std::mutex> hold(_lock);
    return _campaignRequests;
  }
  int pictureRequests(const std::string& name) {
    std::lock_guard<std::mutex> hold(_lock);
    // A name that was never asked for is added with a count of 0, which is the right answer and
    // the reason this method is not const.
    return _pictureRequests[name];
  }
  std::string lastQuery() {
    std::lock_guard<std::mutex> hold(_lock);
    return _lastQuery;
  }

 private:
  httplib::Server _server;
  std::mutex _lock;
  std::string _campaign;
  int _status = 200;
  std::map<std::string, std::string> _pictures;
  int _campaignRequests = 0;
  std::map<std::string, int> _pictureRequests;
  std::string _lastQuery;
  int _port = 0;
  std::thread _thread;
};

// A picture of w x h in one colour with a darker frame, as PNG bytes.
inline std::string pngOf(int w, int h, std::uint8_t r = 200, std::uint8_t g = 60, std::uint8_t b = 40) {
  engine::Bitmap bitmap(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = bitmap.at(x, y);
      // The frame is 6 pixels wide on each side, so a picture of 12 pixels or fewer in either
      // direction is all frame. With the default colour the frame is 100, 30, 20.
      const bool edge = x < 6 || y < 6 || x >= w - 6 || y >= h - 6;
      p[0] = edge ? r / 2 : r, p[1] = edge ? g / 2 : g, p[2] = edge ? b / 2 : b, p[3] = 255;
    }
  // Its own 8 x 8 screen plays no part; it is here for its PNG writer, which takes a bitmap of
  // another size.
  platform::HeadlessBackend writer(8, 8);
  // Tests run as parallel processes: a shared file name let one read another's half-written picture.
  const std::string path = ::testing::TempDir() + "/spider-social-picture-" + std::to_string(::getpid()) + ".png";
  std::string error;
  // A fatal assertion needs a function that returns void, so this records a failure and goes on;
  // the bytes are then likely to be empty.
  if (!writer.writePng(bitmap, path, error)) ADD_FAILURE() << error;
  std::string bytes = readFile(path);
  std::remove(path.c_str());
  return bytes;
}

// Members are built in the order they are declared and destroyed in reverse, and several hold
// references to earlier ones, so a new member belongs after all it uses. The constructor makes the
// engine, texts and container; wire() then adds the social part, so a test can change settings in
// between.
struct SocialFixture {
  // Campaign times are on this clock, in milliseconds; tests move it.
  double nowMs = 1.7e12;

  explicit SocialFixture(std::string language = "en", bool withArt = false, int width = 960, int height = 640,
                         std::string device = "")
      : backend(width, height), engine(backend), views(engine, nullptr, language),
        deviceInfo(shell::simulatedDevice(device, width, height, 160)) {
    locale::ParseResult bundle = locale::parseResourceBundle(
        readFile(std::string(SPIDER_TEST_LOCALE_DIR) + "/" + language + "/resources.txt"), true);
    texts = bundle.entries;
    // Loaded at once and not over several frames, so the textures are there when the constructor
    // returns. Tests that draw nothing skip this to save time.
    if (withArt) {
      assets = std::make_unique<engine::AssetManager>(engine, SPIDER_TEST_ASSET_DIR, engine.contentScale());
      assets->enqueue("textures");
      assets->loadQueueNow();
      views.setAssets(assets.get());
    }
    views.setDevice(&deviceInfo);
    views.viewConstructed();
    // The stage owns the sprite; root is a plain pointer to it and is valid as long as the engine.
    root = engine.stage().add(std::make_unique<engine::Sprite>());
    container = std::make_unique<shell::SingletonContainer>(engine.bus(), engine.stage(), *root);
    shell::ScreenNavigationController::Services nav(engine, *root, ads, sessions);
    // The container owns the controller, and navigation points into it, so it must not be used
    // once the container is reset.
    navigation = &container->hold(std::make_unique<shell::ScreenNavigationController>(std::move(nav)), "navigation");
    // Defaults on example addresses, which a test may overwrite before wire(). FB_ID is left
    // alone, so the network stays off unless a test sets it.
    settings.SHARE_SITE = "https://share.example";
    settings.STATIC_SERVER = "https://static.example";
    settings.STORE_PUBLISHER = "Tarvenko Games";
    settings.STORE_URL = "https://store.example/spider";
  }
  ~SocialFixture() {
    // The views go first, while the controllers behind them still exist, then the container with
    // the controllers. This body runs before any member is destroyed, so the engine and the
    // services are still there for both steps.
    root->removeChildren();
    container.reset();
  }

  // Wires the subsystem; settings and services may be changed before.
  void wire() {
    shell::ShellContext shell(engine, *container, views, screens, popups, menus, *navigation, navigator);
    // A missing or empty text comes back as its key between marks, such as !-share.sms_msg-!, so a
    // gap in a bundle is plain to see in a failed comparison or a screenshot.
    shell.text = [this](const std::string& key, const std::vector<std::string>& parameters) {
      auto it = texts.find(key);
      if (it == texts.end() || it->second.empty()) return "!-" + key + "-!";
      return locale::LocaleManager::fillPlaceholders(it->second, parameters);
    };
    context = std::make_unique<SocialContext>(shell, settings, deviceInfo, storage, http, notice);
    // The services, language and clock must be in place before wireSocial, which gets the context
    // as it stands then.
    context->share = &share;
    context->social = &social;
    context->rating = &rating;
    context->urls = &urls;
    context->language = views.language();
    // Reads the member at each call, so a test that moves nowMs is seen at once without wiring
    // again.
    context->nowMs = [this] { return nowMs; };
    wireSocial(*context);
    // Comes after the wiring because the host is made from the finished context. A test may attach
    // another host later to replace it.
    rating.attach(desktopRatingHost(*context));
  }

  template <class T>
  T& get() {
    return container->get<T>();
  }

  void advance(double seconds) { platform::runHeadless(engine, backend, seconds); }
  // Frames on the virtual clock until `done` holds, while answers come in real time.
  bool until(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s) {
    // The limit is in real time, because the answers come from other threads; the engine's virtual
    // clock would run through it far too soon. The condition is tested first, so one that already
    // holds costs no frame.
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      // A frame lets the engine run what the HTTP client posted to the main thread. The sleep
      // after it gives the server and client threads time to work, so virtual time usually runs
      // faster than real time here.
      advance(1.0 / 60);
      std::this_thread::sleep_for(2ms);
    }
    return true;
  }

  // The named object on the stage (the overlays' names are their own).
  engine::DisplayObject* find(const std::string& name) { return engine.stage().findByName(name); }
  // Press and release at one point with no frame between them, in stage coordinates.
  void tapAt(double x, double y) {
    engine.stage().processTouch(1, engine::TouchPhase::Began, x, y);
    engine.stage().processTouch(1, engine::TouchPhase::Ended, x, y);
  }
  // Touches the centre of the object's bounds through the stage, as a finger would. True means
  // that the object was found, not that it reacted, so a test checks the effect separately.
  bool tap(const std::string& name) {
    engine::DisplayObject* o = find(name);
    if (!o) return false;
    engine::Rect b = o->getBounds(nullptr);
    tapAt(b.x + b.width / 2, b.y + b.height / 2);
    return true;
  }
  void key(engine::Key k) { engine.onKey(k); }
  bool shot(const std::string& file) {
    // Draws now, so the picture shows the current state and not that of the last frame.
    engine.renderNow();
    engine::Bitmap frame;
    std::string error;
    if (!engine.backend().renderer().readFrame(frame)) return false;
    std::filesystem::create_directories(SPIDER_TEST_SHOT_DIR);
    // The error text is dropped; the caller sees false both for a frame that cannot be read and
    // for a file that cannot be written.
    return engine.backend().writePng(frame, std::string(SPIDER_TEST_SHOT_DIR) + "/" + file, error);
  }

  // Declared before the engine, which is built on a reference to it and so must go first.
  platform::HeadlessBackend backend;
  engine::Engine engine;
  std::unique_ptr<engine::AssetManager> assets;
  shell::ViewContext views;
  shell::DeviceInfo deviceInfo;
  locale::Bundle texts;
  engine::Sprite* root = nullptr;
  native::LoggingAdPlacement ads;
  native::DesktopSessionService sessions;
  persistence::StoreDatabase database;
  // Works on the database declared above it, all in memory, so nothing is left over from one test
  // to the next.
  persistence::LocalStorage storage{database};
  shell::SpiderScreens screens;
  shell::PopupManager popups;
  shell::MenuManager menus;
  shell::Navigator navigator{engine.bus(), popups, menus};
  // Hands each answer to the engine's main thread, so callbacks run during a frame and the code
  // they call needs no locks.
  net::HttpClient http{[this](net::Task t) { engine.postToMainThread(std::move(t)); }};
  shell::Notice notice{engine};
  shell::Const settings;
  RecordingShare share;
  RecordingSocial social;
  RecordingUrls urls;
  // The rating service counts in days: 1.7e12 ms is about day 19675.9. It reads the same clock as
  // the campaigns, so one change to nowMs moves both.
  native::DesktopRatingService rating{[this] { return nowMs / 86'400'000; }};
  std::unique_ptr<shell::SingletonContainer> container;
  shell::ScreenNavigationController* navigation = nullptr;
  // Null until wire() has run, so whatever uses the context, englishTexts and launch() among them,
  // has to come after it.
  std::unique_ptr<SocialContext> context;
};

}  // namespace spider::social::testing
