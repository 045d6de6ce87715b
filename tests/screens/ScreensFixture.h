// SPDX-License-Identifier: MIT
// A headless engine with the shell's navigation and container, real stores in memory,
// the real English (or another) bundle and, when asked, the real art: the screens wired
// exactly as the app wires them, with recording stand-ins for the services.
#pragma once

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/AssetManager.h"
#include "engine/Engine.h"
#include "engine/Touch.h"
#include "game/GameState.h"
#include "locale/LocaleManager.h"
#include "locale/ResourceBundleParser.h"
#include "native/AdPlacement.h"
#include "native/DesktopAnalytics.h"
#include "persistence/LocalStorage.h"
#include "persistence/SaveGameManager.h"
#include "persistence/StatisticsManager.h"
#include "persistence/StoreDatabase.h"
#include "persistence/UserPreferences.h"
#include "platform/HeadlessBackend.h"
#include "platform/Loop.h"
#include "screens/ScreenActions.h"
#include "screens/ScreenWiring.h"
#include "shell/BaseView.h"
#include "shell/Events.h"
#include "shell/Navigator.h"
#include "shell/ScreenNavigationController.h"
#include "social/Crosspromotion.h"
#include "social/InviteFriendsController.h"
#include "social/MoreGamesController.h"
#include "social/SocialWiring.h"

namespace spider::screens::testing {

// The play screen stands in here as an empty view of the same class name.
class GameTableView : public shell::BaseView {
 public:
  using BaseView::BaseView;
};

// Counts changes of state, not calls: start, start, stop gives starts 1 and stops 1, because a
// start while playing and a stop while silent add nothing. The clicks have no such guard, so each
// playClick counts.
class CountingSound : public shell::SoundPlayer {
 public:
  void playClick() override { ++clicks; }
  void startMusic() override {
    // The comma puts both effects under the one condition. With sound disabled neither happens, so
    // playing stays false and a later stopMusic counts nothing.
    if (!playing && enabled) ++starts, playing = true;
  }
  void stopMusic() override {
    if (playing) ++stops;
    playing = false;
  }
  bool isMusicPlaying() const override { return playing; }
  bool isSoundEnabled() const override { return enabled; }
  // Flips the flag only. Music that is already playing stays so until stopMusic; the flag is
  // looked at again at the next startMusic.
  void setSoundEnabled(bool e) override { enabled = e; }
  int clicks = 0, starts = 0, stops = 0;
  bool playing = false, enabled = true;
};

// Answers every share at once with the outcome it is set to.
class RecordingShare : public native::ShareService {
 public:
  bool isSupported() const override { return supported; }
  // The message is stored before done runs, and done runs before this method returns, so a
  // callback can already see its own message in shared. The last field of the result is true for
  // Sent alone.
  void smsShare(const std::string& message, native::ShareDone done) override {
    shared.push_back(message);
    done({outcome, detail, outcome == native::ShareOutcome::Sent});
  }
  // Adds to both lists, while smsShare adds to shared only. After one SMS and one generic share
  // there are two messages but one subject, so the same index need not belong to the same share.
  // The unnamed third string is dropped.
  void genericShare(const std::string& subject, const std::string& message, const std::string&,
                    native::ShareDone done) override {
    subjects.push_back(subject);
    shared.push_back(message);
    done({outcome, detail, outcome == native::ShareOutcome::Sent});
  }
  bool supported = true;
  native::ShareOutcome outcome = native::ShareOutcome::Sent;
  std::string detail = "copied to the clipboard";
  std::vector<std::string> subjects, shared;
};

// Every open reports failure with a reason, so callers go through their could-not-open path, while
// the address they asked for is still kept in opened.
class RecordingUrls : public native::UrlOpener {
 public:
  native::OpenResult open(const std::string& url) override {
    opened.push_back(url);
    return {false, "not opened: no app store on this machine"};
  }
  std::vector<std::string> opened;
};

// Binary mode hands the bytes over unchanged, line endings included. A path that cannot be opened
// raises no error: the result is an empty string, and the caller has to notice.
inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Built in two stages. The members that need nothing but each other come up in declaration order,
// and the constructor body then adds what depends on the order of wiring: texts and art,
// container, navigation and its routes, the social controllers, and last the screens. A test
// changes stats or prefs, calls show(), lets time pass with settle(), then taps by name and reads
// back screen(), popup() or the recorders.
struct ScreensFixture {
  explicit ScreensFixture(std::string language = "en", bool withArt = false, int width = 960, int height = 640,
                          double pixelScale = 1, std::string shareSite = "https://share.example")
      : backend(width, height, pixelScale), engine(backend), views(engine, nullptr, language) {
    locale::ParseResult bundle =
        locale::parseResourceBundle(readFile(std::string(SPIDER_TEST_LOCALE_DIR) + "/" + language + "/resources.txt"), true);
    texts = bundle.entries;
    // Without art, assets stays null and the view context is never given any, which is quicker but
    // leaves buttons and fields without their real sizes. Tests that measure layout or tap buttons
    // lying side by side should ask for it.
    if (withArt) {
      assets = std::make_unique<engine::AssetManager>(engine, SPIDER_TEST_ASSET_DIR, engine.contentScale());
      assets->enqueue("textures");
      assets->enqueue("sounds");
      assets->loadQueueNow();
      views.setAssets(assets.get());
    }
    // The stage takes ownership of the sprite; root is a plain pointer to it, as navigation and
    // actions are to objects the container holds.
    root = engine.stage().add(std::make_unique<engine::Sprite>());
    container = std::make_unique<shell::SingletonContainer>(engine.bus(), engine.stage(), *root);
    shell::ScreenNavigationController::Services nav(engine, *root, ads, sessions);
    nav.sessionKey = "key";
    nav.sound = [this] { return &sound; };
    // Read from the preferences at each call, so a change made by a test in mid-run counts at
    // once. This is a different flag from sound.enabled, which the recorder itself obeys.
    nav.isSoundEnabled = [this] { return prefs->isSoundEnabled; };
    // The container owns the controller from here on. The pointer must be set before route(),
    // which copies it into its handlers.
    navigation = &container->hold(std::make_unique<shell::ScreenNavigationController>(std::move(nav)), "navigation");
    route();
    state.setGameSaver(saver.get());
    // A fixed seed makes whatever the state draws from it come out the same in every run.
    state.setRandomSeed(7);
    // The builder makes a new view at each call, because the list is moved into navigation and
    // cannot be handed out twice. It replaces the real play screen with the empty class above.
    screens.setBuilder(shell::SpiderScreens::Screen::Game, [this] {
      shell::ViewList list;
      list.push_back(std::make_unique<GameTableView>(views));
      return list;
    });
    shell::ShellContext shell(engine, *container, views, screens, popups, menus, *navigation, navigator);
    context = std::make_unique<ScreenContext>(shell, state, *stats, *prefs, *saver, sound, ads);
    context->notice = &notice;
    // A key that is unknown, or known with an empty text, comes out visibly marked: "title" gives
    // "!-title-!". A test that compares texts then fails with the key in its output. Placeholders
    // are filled in only for texts that were found.
    context->text = [this](const std::string& key, const std::vector<std::string>& parameters) {
      auto it = texts.find(key);
      if (it == texts.end() || it->second.empty()) return "!-" + key + "-!";
      return locale::LocaleManager::fillPlaceholders(it->second, parameters);
    };
    // Sharing and more games as the app wires them, over the recording services.
    settings.SHARE_SITE = shareSite;
    settings.STORE_PUBLISHER = "Tarvenko Games";
    // The social side is wired before the screens because its three controllers are fetched from
    // the container and put into the screen context, which wireScreens then receives complete.
    // Share and urls are likewise set before wireSocial gets its context.
    socialContext = std::make_unique<social::SocialContext>(shell, settings, device, *storage, http, notice);
    socialContext->text = context->text;
    socialContext->share = &share;
    socialContext->urls = &urls;
    social::wireSocial(*socialContext);
    context->invite = &container->get<social::InviteFriendsController>();
    context->moreGames = &container->get<social::MoreGamesController>();
    context->promotion = &container->get<social::Crosspromotion>();
    context->hooks.showFullscreenBanner = [this](const std::string& placement) { interstitials.push_back(placement); };
    // The y position is ignored. Each x is kept in order, but only the latest alignment, so
    // bannerAlign belongs to the last entry of bannerX.
    context->hooks.setAdPosition = [this](double x, double, const std::string& align) {
      bannerX.push_back(x);
      bannerAlign = align;
    };
    wireScreens(*context);
    // Fetched only after wireScreens has run on the context that leads to this container.
    actions = &container->get<ScreenActions>();
  }
  ~ScreensFixture() {
    // The views go first, while the controllers in the container are still alive. The container is
    // then emptied by hand: left to the reverse order of the members, it would outlive both
    // contexts, the notice and the HTTP client that its controllers were wired with.
    root->removeChildren();
    container.reset();
  }

  // The routes the shell's wiring gives navigation.
  void route() {
    // The handlers capture this local pointer by value and not the fixture. Their casts are
    // unchecked, so each event type must be dispatched with its own event class: a plain Event
    // sent as OPEN_POPUP would be read as a PopupEvent.
    auto* nav = navigation;
    using namespace shell;
    container->handle(nav, ScreenNavigationEvent::NAVIGATE_TO_SCREENS,
                      [nav](engine::Event& e) { nav->onNavigate(static_cast<ScreenNavigationEvent&>(e)); });
    container->handle(nav, PopupEvent::OPEN_POPUP, [nav](engine::Event& e) { nav->onOpenPopup(static_cast<PopupEvent&>(e)); });
    container->handle(nav, PopupEvent::CLOSE_POPUP,
                      [nav](engine::Event& e) { nav->onClosePopup(static_cast<PopupEvent&>(e)); });
    container->handle(nav, PopupEvent::CLOSE_ALL, [nav](engine::Event&) { nav->onCloseAllPopups(); });
    container->handle(nav, MenuEvent::OPEN_MENU, [nav](engine::Event& e) { nav->onOpenMenu(static_cast<MenuEvent&>(e)); });
    container->handle(nav, MenuEvent::CLOSE_MENU, [nav](engine::Event&) { nav->onCloseMenu(); });
  }

  void advance(double seconds) { platform::runHeadless(engine, backend, seconds); }
  void show(shell::ViewList views, bool animated = false) { navigator.navigate(std::move(views), animated); }
  // Call this between an input and the checks on screen(), popup() or menu(), to give transitions
  // time to run.
  void settle() { advance(0.4); }

  // The class of the current screen, popup and menu ("" when none).
  std::string screen() const {
    // Only the first view of the current list is named, so a screen made of several views is known
    // by its first one.
    return navigation->currentViews().empty() ? "" : navigation->currentViews().front()->className();
  }
  std::string popup() const { return navigation->currentPopup() ? navigation->currentPopup()->className() : ""; }
  std::string menu() const { return navigation->currentMenu() ? navigation->currentMenu()->className() : ""; }

  // The named object that a tap would reach: visible, on the stage.
  engine::DisplayObject* find(const std::string& name) {
    engine::DisplayObject* found = nullptr;
    auto* popupView = navigation->currentPopup();
    auto* menuView = navigation->currentMenu();
    // Covering views first, as a player sees them.
    for (engine::DisplayObject* top : {static_cast<engine::DisplayObject*>(popupView),
                                       static_cast<engine::DisplayObject*>(menuView)}) {
      // The popup is searched first and the menu only if the popup had no match. Either may be
      // null.
      if (!top || found) continue;
      if (auto* c = dynamic_cast<engine::Container*>(top)) found = visibleByName(*c, name);
    }
    // The fallback takes in the whole stage, so a name that exists only beneath an open popup is
    // still returned. Whether a touch gets through to it is left to processTouch.
    if (!found) found = visibleByName(engine.stage(), name);
    return found;
  }
  // Searches depth first, from the last child to the first: with the same name at 0 and 2, the one
  // at 2 is returned. An invisible child is skipped with everything under it, a match is returned
  // before its own children are looked at, and the container passed in is not tested itself.
  static engine::DisplayObject* visibleByName(engine::Container& in, const std::string& name) {
    for (int i = in.numChildren(); i-- > 0;) {
      engine::DisplayObject* child = in.childAt(i);
      if (!child->visible()) continue;
      if (child->name() == name) return child;
      if (auto* c = dynamic_cast<engine::Container*>(child))
        if (auto* f = visibleByName(*c, name)) return f;
    }
    return nullptr;
  }
  // A press and release at the centre of the named object, through the stage. False
  // when nothing of that name is visible.
  bool tap(const std::string& name) {
    engine::DisplayObject* o = find(name);
    if (!o) return false;
    // The centre is worked out from the bounds: x 100 and width 40 give a touch at 120. Both
    // phases use touch id 1, so they form one press and release. True means the touch was sent,
    // not that the object reacted to it.
    engine::Rect b = o->getBounds(nullptr);
    double x = b.x + b.width / 2, y = b.y + b.height / 2;
    engine.stage().processTouch(1, engine::TouchPhase::Began, x, y);
    engine.stage().processTouch(1, engine::TouchPhase::Ended, x, y);
    return true;
  }
  void back() { engine.onKey(engine::Key::Back); }
  int count(const std::string& type) const {
    // Stays 0 unless recordBus() ran before the events were sent.
    int n = 0;
    for (const auto& t : busLog) n += t == type;
    return n;
  }
  // Records the game events the screens send to the play screen.
  void recordBus() {
    // Only these four types are logged, so count() gives 0 for others, such as the popup events.
    for (const char* type : {shell::GameEvent::CHANGE_SPEED, shell::GameEvent::CHANGE_DECK_BACKGROUND,
                             shell::GameEvent::CHANGE_TABLE_BACKGROUND, shell::GameEvent::STATS_CLEARED})
      engine.bus().addEventListener(type, [this](engine::Event& e) { busLog.push_back(e.type()); }, this);
  }

  // The order of the members matters from here on: the engine is built over the backend and the
  // view context over the engine.
  platform::HeadlessBackend backend;
  engine::Engine engine;
  std::unique_ptr<engine::AssetManager> assets;
  shell::ViewContext views;
  locale::Bundle texts;
  engine::Sprite* root = nullptr;
  native::LoggingAdPlacement ads;
  native::DesktopSessionService sessions;
  CountingSound sound;
  RecordingShare share;
  RecordingUrls urls;
  // Each default initialiser uses a member above it: storage needs the database, and the four-part
  // chain ends in saver, stats and prefs, which dereference storage. Moving storage below them
  // would dereference a null pointer.
  persistence::StoreDatabase database;
  std::unique_ptr<persistence::LocalStorage> storage = std::make_unique<persistence::LocalStorage>(database);
  std::unique_ptr<persistence::SaveGameManager> saver = std::make_unique<persistence::SaveGameManager>(*storage);
  std::unique_ptr<persistence::StatisticsManager> stats = std::make_unique<persistence::StatisticsManager>(*storage);
  std::unique_ptr<persistence::UserPreferences> prefs = std::make_unique<persistence::UserPreferences>(*storage);
  game::GameState state;
  shell::SpiderScreens screens;
  shell::PopupManager popups;
  shell::MenuManager menus;
  shell::Navigator navigator{engine.bus(), popups, menus};
  std::unique_ptr<shell::SingletonContainer> container;
  shell::ScreenNavigationController* navigation = nullptr;
  std::unique_ptr<ScreenContext> context;
  ScreenActions* actions = nullptr;
  shell::Const settings;
  // Always 960 by 640, whatever width and height the constructor was given; those reach the
  // backend only.
  shell::DeviceInfo device{shell::simulatedDevice("", 960, 640, 160)};
  net::HttpClient http{[this](net::Task t) { engine.postToMainThread(std::move(t)); }};
  shell::Notice notice{engine};
  std::unique_ptr<social::SocialContext> socialContext;
  std::vector<std::string> interstitials, busLog;
  std::vector<double> bannerX;
  std::string bannerAlign;
};

}  // namespace spider::screens::testing
