// SPDX-License-Identifier: MIT
// Hand wiring of the single instances.
#include "shell/Wiring.h"

#include "base/Trace.h"
#include "game/GameState.h"
#include "persistence/LocalStorage.h"
#include "persistence/SaveGameManager.h"
#include "persistence/StatisticsManager.h"
#include "persistence/UserPreferences.h"
#include "shell/PlaceholderMediator.h"
#include "shell/PlaceholderViews.h"
#include "shell/ScreenNavigationController.h"
#include "shell/SoundPlayer.h"

#ifdef SPIDER_SHELL_WITH_TABLE
#include "table/DragCardController.h"
#include "table/GameMenuMediator.h"
#include "table/GameMenuView.h"
#include "table/GameTableMediator.h"
#include "table/GameTableView.h"
#include "table/SoundEffectsController.h"
#endif

#ifdef SPIDER_SHELL_WITH_SCREENS
#include "screens/ScreenContext.h"
#include "screens/ScreenWiring.h"
#else
namespace spider::screens {
// Wiring's unique_ptr to this struct is destroyed in this file, and its deleter needs a complete
// type. The empty definition gives one when the screens library is not built in; no instance is
// made then, because realScreens compiles to nothing.
struct ScreenContext {};
}  // namespace spider::screens
#endif

namespace spider::shell {

using persistence::UserPreferences;

// Apart from the text function, _s holds references, so the objects behind them must outlive this
// one. The builders and button actions set up below capture this, which means the Wiring has to
// stay alive as long as a screen can be built or a button tapped.
Wiring::Wiring(WiringServices services) : _s(std::move(services)) {}
// Defaulted here and not in the header, where ScreenContext is merely declared and the unique_ptr
// could not delete it.
Wiring::~Wiring() = default;

// The names are the ones passed to hold and provide below, so an instance renamed there must be
// renamed here too. The list runs controllers, mediators, models, which is not the order in which
// wireAll makes them.
const std::vector<std::string>& Wiring::listedOrder() {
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

// The steps depend on one another: mediators ask the container for models and controllers, the
// routes need the navigation controller, and the real screens come after the placeholder builders
// so that they can take their places.
void Wiring::wireAll() {
  _s.container.declareOrder(listedOrder());
  controllerConfig();
  // The models come before the mediators here because mediators take them at
  // construction; the listed order stays as above.
  modelConfig();
  mediatorsConfig();
  routeEvents();
  screenBuilders();
  realScreens();
}

void Wiring::controllerConfig() {
  SingletonContainer& c = _s.container;
  // provide registers an object that lives elsewhere; hold, used further down, takes a unique_ptr
  // and with it the ownership.
  c.provide(_s.engine);
  c.provide(_s.views);
  c.provide(_s.screens);
  c.provide(_s.popups);
  c.provide(_s.menus);
  c.provide(_s.saveGame);

  // The callbacks look things up when they run, not now: SoundPlayer is held further down in this
  // method, and the preferences and game state arrive in modelConfig. c is itself a reference, so
  // capturing it by reference reaches the container and stays valid after this method returns.
  ScreenNavigationController::Services nav{
      _s.engine,
      _s.root,
      _s.ads,
      [&c] { return c.find<SoundPlayer>(); },
      *_s.native.sessions,
      _s.settings.FLURRY_APP_KEY,
      [&c] {
        // Without preferences in the container the sound counts as enabled.
        auto* prefs = c.find<UserPreferences>();
        return prefs ? prefs->isSoundEnabled : true;
      },
      [](bool awake) { trace(std::string("keep-awake: ") + (awake ? "on" : "off")); },
      [&c, this] {
        // Without a game state the answer is false and the saved game is not asked for.
        auto* state = c.find<game::GameState>();
        return state && _s.saveGame.restoreSavedGame(*state);
      }};
  c.hold(std::make_unique<ScreenNavigationController>(std::move(nav)), "ScreenNavigationController");
#ifdef SPIDER_SHELL_WITH_TABLE
  // Registered under its own type before it is moved into hold: playScreen asks for
  // table::SoundEffectsController, the others for SoundPlayer. Moving the unique_ptr does not move
  // the object, so both entries name the same instance.
  auto sound = std::make_unique<table::SoundEffectsController>(_s.engine.audio());
  c.provide(*sound);
  c.hold<SoundPlayer>(std::move(sound), "SoundEffectsController");
#else
  // Same base type and same name as the table build's player, so code that looks up SoundPlayer
  // need not know which build it is in.
  c.hold<SoundPlayer>(std::make_unique<EngineSoundPlayer>(_s.engine.audio()), "SoundEffectsController");
#endif
  // DragCardController, Crosspromotion, MoreGamesController, InviteFriendsController and
  // SmartAdController (with RateBoxController beside it) take their places here.
  c.provide<native::AdPlacement>(_s.ads, "AdMobController");
}

void Wiring::mediatorsConfig() {
  SingletonContainer& c = _s.container;
  engine::Stage& stage = _s.engine.stage();
  // controllerConfig must have run by now, or the placeholders below would be built without a
  // player.
  SoundPlayer* sound = c.find<SoundPlayer>();
  // One mediator per view class; the real mediators replace these placeholders.
#ifdef SPIDER_SHELL_WITH_TABLE
  playScreen();
#else
  // With the table library these two names are filled by playScreen instead.
  c.hold(std::make_unique<PlaceholderMediator<GameTableView>>(c, stage, sound, "game table view mediator"),
         "GameTableMediator");
  c.hold(std::make_unique<PlaceholderMediator<GameMenuView>>(c, stage, sound, "game menu mediator"), "GameMenuMediator");
#endif
#ifdef SPIDER_SHELL_WITH_SCREENS
  // The screens library brings the mediators of its views (realScreens).
  return;
#endif
  // Reached when the screens library is absent. Each placeholder is bound to one view class by its
  // template argument and registered under the name listedOrder has for that mediator.
  c.hold(std::make_unique<PlaceholderMediator<MainMenuView>>(c, stage, sound, "main menu mediator"), "MainMenuMediator");
  c.hold(std::make_unique<PlaceholderMediator<NewGameView>>(c, stage, sound, "new game mediator"), "NewGameMediator");
  c.hold(std::make_unique<PlaceholderMediator<StatisticsView>>(c, stage, sound, "statistics mediator"),
         "StatisticsMediator");
  c.hold(std::make_unique<PlaceholderMediator<EndGameView>>(c, stage, sound, "end game mediator"), "EndGameMediator");
  c.hold(std::make_unique<PlaceholderMediator<PopupLoadOrNewGameView>>(c, stage, sound, "load or new game popup mediator"),
         "PopupLoadOrNewGameMediator");
  c.hold(std::make_unique<PlaceholderMediator<PopupClearStatisticsView>>(c, stage, sound, "clear statistics popup mediator"),
         "PopupClearStatisticsMediator");
  c.hold(std::make_unique<PlaceholderMediator<PopupNewGameView>>(c, stage, sound, "new game popup mediator"),
         "PopupNewGameMediator");
  c.hold(std::make_unique<PlaceholderMediator<PopupQuitGameView>>(c, stage, sound, "quit game popup mediator"),
         "PopupQuitGameMediator");
  c.hold(std::make_unique<PlaceholderMediator<MenuPreferencesView>>(c, stage, sound, "preferences menu mediator"),
         "MenuPreferencesMediator");
  c.hold(std::make_unique<PlaceholderMediator<MenuHelpView>>(c, stage, sound, "help menu mediator"), "MenuHelpMediator");
}

void Wiring::modelConfig() {
  SingletonContainer& c = _s.container;
  // The game state is owned outside and merely registered, while the two managers below are
  // created here and owned by the container. playScreen fetches all three with get, so this method
  // has to run before mediatorsConfig.
  game::GameState& state = c.provide(_s.gameState, "GameState");
  // Connected before any mediator exists that could change the state and need it saved.
  state.setGameSaver(&_s.saveGame);
  c.hold(std::make_unique<persistence::StatisticsManager>(_s.storage), "StatisticsManager");
  c.hold(std::make_unique<UserPreferences>(_s.storage), "UserPreferences");
}

// navigate, openPopup and openMenu do not call the controller themselves: they send an event over
// the bus, and these handlers pass it on.
void Wiring::routeEvents() {
  SingletonContainer& c = _s.container;
  // The container owns the controller; the handlers keep this bare pointer, so they must not run
  // after the container has let it go.
  ScreenNavigationController* nav = &c.get<ScreenNavigationController>();
  // Handlers are chosen by the event's type constant, and a plain engine::Event could carry the
  // same constant without any views. The cast tells the two apart: a ScreenNavigationEvent goes to
  // onNavigate, anything else is logged and dropped.
  c.handle(nav, ScreenNavigationEvent::NAVIGATE_TO_SCREENS, [nav](engine::Event& e) {
    if (auto* n = dynamic_cast<ScreenNavigationEvent*>(&e)) return nav->onNavigate(*n);
    trace("navigation: navigate_to_screens without views ignored");
  });
  // Same event class as above, yet a route of its own: the resume popup sends it, and it ends in
  // onGameFromLoading instead of onNavigate.
  c.handle(nav, ScreenNavigationEvent::NAVIGATE_TO_GAME_FROM_LOADING, [nav](engine::Event& e) {
    if (auto* n = dynamic_cast<ScreenNavigationEvent*>(&e)) return nav->onGameFromLoading(*n);
    trace("navigation: to_game_from_loading without views ignored");
  });
  // Opening hands over a new view inside the event, closing names an existing one by plain
  // pointer. Both need the PopupEvent class for that, hence the cast here and in the next handler.
  c.handle(nav, PopupEvent::OPEN_POPUP, [nav](engine::Event& e) {
    if (auto* p = dynamic_cast<PopupEvent*>(&e)) return nav->onOpenPopup(*p);
    trace("navigation: open_popup without a popup view ignored");
  });
  c.handle(nav, PopupEvent::CLOSE_POPUP, [nav](engine::Event& e) {
    if (auto* p = dynamic_cast<PopupEvent*>(&e)) return nav->onClosePopup(*p);
    trace("navigation: close_popup without a popup view ignored");
  });
  // Closing all popups needs nothing from the event, so no cast is made and any event of this type
  // will do. The same holds for CLOSE_MENU below.
  c.handle(nav, PopupEvent::CLOSE_ALL, [nav](engine::Event&) { nav->onCloseAllPopups(); });
  c.handle(nav, MenuEvent::OPEN_MENU, [nav](engine::Event& e) {
    if (auto* m = dynamic_cast<MenuEvent*>(&e)) return nav->onOpenMenu(*m);
    trace("navigation: open_menu without a menu view ignored");
  });
  c.handle(nav, MenuEvent::CLOSE_MENU, [nav](engine::Event&) { nav->onCloseMenu(); });
}

// Callers in this class build the event on their stack, so it is gone soon after this returns; a
// handler that wants the views has to take them during the call.
void Wiring::dispatch(engine::Event& event) { _s.engine.bus().dispatchEvent(event); }

// The views move into the event. fromRight keeps its default of true for steps forward; the ways
// back to the main menu pass false.
void Wiring::navigate(ViewList views, bool fromRight) {
  ScreenNavigationEvent event(ScreenNavigationEvent::NAVIGATE_TO_SCREENS, std::move(views), true, fromRight);
  dispatch(event);
}

void Wiring::openPopup(std::int32_t type) {
  std::unique_ptr<BasePopupView> view = _s.popups.createPopupView(type);
  // When no view is created for the type, no event is sent, so the tap has no effect.
  if (!view) return;
  PopupEvent event(PopupEvent::OPEN_POPUP, std::move(view));
  dispatch(event);
}

void Wiring::openMenu(std::int32_t type) {
  std::unique_ptr<BaseMenuView> view = _s.menus.createMenuView(type);
  // As in openPopup, a missing view ends the request before the bus sees an event.
  if (!view) return;
  MenuEvent event(MenuEvent::OPEN_MENU, std::move(view));
  dispatch(event);
}

namespace {
// A function template, so that placeholder<SomeView> can also be passed as a value: the popup and
// menu builders below take it as their make argument.
template <class View>
std::unique_ptr<View> placeholder(ViewContext& views) {
  return std::make_unique<View>(views);
}
}  // namespace

// No view is built by this method itself. It stores lambdas that build their views when they run,
// and each run makes new ones, so nothing a view holds carries over to the next.
void Wiring::screenBuilders() {
  using Screen = SpiderScreens::Screen;
  ViewContext& v = _s.views;
  SingletonContainer& c = _s.container;
  auto* nav = &c.get<ScreenNavigationController>();
  // The screens are created inside the lambda, at the tap, which is why it can be defined before
  // the MainMenu builder is set.
  auto toMainMenu = [this] { navigate(_s.screens.mainMenuScreens(), false); };
  // The back key closes what covers a screen first.
  auto backTo = [this, nav](std::function<void()> then) {
    // The returned handler holds copies of nav and then. With a menu and a popup both open, the
    // first press closes the menu, the next one the popups, and a third runs then: one press does
    // one thing.
    return [this, nav, then] {
      if (nav->isThereAMenuOnScreen()) {
        MenuEvent close(MenuEvent::CLOSE_MENU);
        return dispatch(close);
      }
      if (nav->isThereAPopupOnScreen()) {
        PopupEvent close(PopupEvent::CLOSE_ALL);
        return dispatch(close);
      }
      // An empty then, as the main menu passes, leaves the key without effect when nothing covers
      // the screen.
      if (then) then();
    };
  };

  // The stored lambda outlives this method, so backTo is copied into it by [=]. v and c are
  // references to objects outside, and capturing them by reference stays valid.
  _s.screens.setBuilder(Screen::MainMenu, [=, &v, &c] {
    // The saved sound setting reaches the player whenever the main menu is built; if either of the
    // two is missing, the player is left as it is.
    if (auto* prefs = c.find<UserPreferences>())
      if (auto* sound = c.find<SoundPlayer>()) sound->setSoundEnabled(prefs->isSoundEnabled);
    auto view = placeholder<MainMenuView>(v);
    view->setShouldShowAdBanner(true);
    view->addAction("btnPlay", "Play", [this] { navigate(_s.screens.newGameScreens()); });
    view->addAction("btnStatistics", "Statistics", [this] { navigate(_s.screens.statisticsScreens()); });
    view->addAction("btnResume", "Resume or new game", [this] { openPopup(PopupManager::LOAD_OR_NEW_GAME); });
    view->addAction("btnHelp", "Help", [this] { openMenu(MenuManager::HELP); });
    view->addAction("btnPreferences", "Preferences", [this] { openMenu(MenuManager::PREFERENCES); });
    view->back = backTo(nullptr);
    view->build();
    // The view is moved in with push_back, since a unique_ptr can't be copied out of an
    // initializer list.
    ViewList list;
    list.push_back(std::move(view));
    return list;
  });
  _s.screens.setBuilder(Screen::NewGame, [=, &v, &c] {
    auto view = placeholder<NewGameView>(v);
    view->setShouldShowAdBanner(true);
    // Game types count from 1, the arrays from 0: type 1 takes index 0, btnEasy, and type 3 takes
    // index 2, btnHard.
    for (std::int32_t type = 1; type <= 3; ++type) {
      const char* names[] = {"btnEasy", "btnNormal", "btnHard"};
      const char* labels[] = {"Easy", "Normal", "Hard"};
      // type is captured by value; by reference, the three buttons would refer to a loop variable
      // that is gone when they are tapped.
      view->addAction(names[type - 1], labels[type - 1], [this, &c, type] {
        // The new game starts before the screens are created, so the views are built on the new
        // state.
        if (auto* state = c.find<game::GameState>()) state->newGame(type);
        navigate(_s.screens.gameScreens());
      });
    }
    view->addAction("btnBack", "Back", toMainMenu);
    view->back = backTo(toMainMenu);
    view->build();
    ViewList list;
    list.push_back(std::move(view));
    return list;
  });
  _s.screens.setBuilder(Screen::Statistics, [=, &v] {
    auto view = placeholder<StatisticsView>(v);
    // The tap opens the confirmation popup and changes no statistics itself.
    view->addAction("btnClear", "Clear statistics", [this] { openPopup(PopupManager::CLEAR_STATISTICS); });
    view->addAction("btnBack", "Back", toMainMenu);
    view->back = backTo(toMainMenu);
    view->build();
    ViewList list;
    list.push_back(std::move(view));
    return list;
  });
#ifdef SPIDER_SHELL_WITH_TABLE
  _s.screens.setBuilder(Screen::Game, [this, &v] {
    ViewList list;
    // The table goes in first and the menu second, the same order as in the placeholder version.
    // The menu gets its texts by key, with no placeholder values to fill.
    list.push_back(std::make_unique<table::GameTableView>(v));
    list.push_back(std::make_unique<table::GameMenuView>(v, [this](const std::string& key) { return _s.text(key, {}); }));
    return list;
  });
#else
  _s.screens.setBuilder(Screen::Game, [=, &v] {
    auto table = placeholder<GameTableView>(v);
    table->addAction("btnEndGame", "End game", [this] { navigate(_s.screens.endGameScreens()); });
    // Once no menu or popup covers the table, the back key asks through the quit popup instead of
    // leaving the game at once.
    table->back = backTo([this] { openPopup(PopupManager::QUIT_GAME); });
    table->build();
    auto menu = placeholder<GameMenuView>(v);
    menu->fullScreen = false;
    menu->addAction("btnQuit", "Quit", [this] { openPopup(PopupManager::QUIT_GAME); });
    menu->addAction("btnNewGame", "New game", [this] { openPopup(PopupManager::NEW_GAME_NORMAL); });
    menu->addAction("btnHelp", "Help", [this] { openMenu(MenuManager::HELP); });
    menu->addAction("btnConfig", "Preferences", [this] { openMenu(MenuManager::PREFERENCES); });
    menu->build();
    ViewList list;
    list.push_back(std::move(table));
    list.push_back(std::move(menu));
    return list;
  });
#endif
  _s.screens.setBuilder(Screen::EndGame, [=, &v] {
    auto view = placeholder<EndGameView>(v);
    view->addAction("btnNewGame", "New game", [this] { navigate(_s.screens.newGameScreens()); });
    view->addAction("btnMainMenu", "Main menu", toMainMenu);
    view->back = backTo(toMainMenu);
    view->build();
    ViewList list;
    list.push_back(std::move(view));
    return list;
  });

  // Popups close themselves through the bus, as the real ones will.
  auto popupBuilder = [this, &v](auto make, std::string yesLabel, std::function<void()> yes) {
    // The type argument is ignored, because the view class, label and action were fixed when
    // popupBuilder was called. They are captured by value, as its parameters are gone when the
    // stored builder runs.
    return [this, &v, make, yesLabel, yes](std::int32_t) -> std::unique_ptr<BasePopupView> {
      auto view = make(v);
      // The view is returned below as a unique_ptr, so the button keeps a bare pointer, which
      // names the popup to close without owning it.
      auto* raw = view.get();
      auto close = [this, raw] {
        PopupEvent event(PopupEvent::CLOSE_POPUP, raw);
        dispatch(event);
      };
      // With no action given, the yes button closes the popup; with one, that action runs alone
      // and no CLOSE_POPUP is sent from here.
      view->addAction("btnYes", yesLabel, yes ? yes : close);
      view->addAction("btnNo", "Cancel", close);
      view->build();
      return view;
    };
  };
  _s.popups.setBuilder(PopupManager::LOAD_OR_NEW_GAME,
                       popupBuilder(placeholder<PopupLoadOrNewGameView>, "Resume", [this] {
                         // Resuming does not use navigate: this event type takes the route to
                         // onGameFromLoading, and the game screens are already created when it is
                         // sent.
                         ScreenNavigationEvent event(ScreenNavigationEvent::NAVIGATE_TO_GAME_FROM_LOADING,
                                                     _s.screens.gameScreens());
                         dispatch(event);
                       }));
  _s.popups.setBuilder(PopupManager::CLEAR_STATISTICS, popupBuilder(placeholder<PopupClearStatisticsView>, "Clear", nullptr));
  for (std::int32_t type : {PopupManager::NEW_GAME_EASY, PopupManager::NEW_GAME_NORMAL, PopupManager::NEW_GAME_HARD}) {
    // Popup types and game types are separate numberings. The translation is done once for each
    // popup, and the result is captured by value.
    std::int32_t gameType = PopupManager::gameTypeOf(type);
    _s.popups.setBuilder(type, popupBuilder(placeholder<PopupNewGameView>, "New game", [this, &c, gameType] {
                           // State first, screens second, as on the new game screen.
                           if (auto* state = c.find<game::GameState>()) state->newGame(gameType);
                           navigate(_s.screens.gameScreens());
                         }));
  }
  _s.popups.setBuilder(PopupManager::QUIT_GAME,
                       popupBuilder(placeholder<PopupQuitGameView>, "Quit", [this] { navigate(_s.screens.mainMenuScreens(), false); }));

  auto menuBuilder = [this, &v](auto make, std::int32_t other, std::string otherLabel) {
    // Menu builders take no type argument, unlike the popup ones. other is the menu the button
    // leads to, so help and preferences each offer the way to the other.
    return [this, &v, make, other, otherLabel]() -> std::unique_ptr<BaseMenuView> {
      auto view = make(v);
      view->addAction("btnOtherMenu", otherLabel,
                      [this, other] { openMenu(other); });
      view->build();
      return view;
    };
  };
  _s.menus.setBuilder(MenuManager::HELP, menuBuilder(placeholder<MenuHelpView>, MenuManager::PREFERENCES, "Preferences"));
  _s.menus.setBuilder(MenuManager::PREFERENCES, menuBuilder(placeholder<MenuPreferencesView>, MenuManager::HELP, "Help"));
}

// Empty without the table library. With it, mediatorsConfig calls this once controllers and models
// exist, because state, sound, statistics, preferences and navigation are fetched with get.
void Wiring::playScreen() {
#ifdef SPIDER_SHELL_WITH_TABLE
  SingletonContainer& c = _s.container;
  game::GameState& state = c.get<game::GameState>();
  auto& sound = c.get<table::SoundEffectsController>();
  // hold returns a reference to the instance it has just taken over, so drag can be passed on
  // while the container owns the object.
  auto& drag = c.hold(std::make_unique<table::DragCardController>(state, _s.engine.juggler(), _s.engine.bus()),
                      "DragCardController");
  table::GameTableServices t(_s.engine, state, _s.saveGame, c.get<persistence::StatisticsManager>(),
                             c.get<UserPreferences>(), sound, drag);
  // The remaining fields are filled before t is moved into the mediator; after that move it must
  // not be read.
  t.banner.ads = &_s.ads;
  t.banner.isTablet = _s.device.isTablet();
  t.banner.dotsPerInch = _s.device.facts().dpi;
  t.text = [this](const std::string& key) { return _s.text(key, {}); };
  t.reportScreen = [this](const std::string& screen) { _s.native.analytics->screenView(screen); };
  // The end screens are created when the game ends, so a builder set later by realScreens is the
  // one that runs.
  t.showEndOfGame = [this] { navigate(_s.screens.endGameScreens()); };
  // Held before the menu mediator, because saveGameNow below calls into it. The captured reference
  // leads to the instance in the container, not to a local.
  auto& table = c.hold(std::make_unique<table::GameTableMediator>(std::move(t), &c), "GameTableMediator");
  auto* nav = &c.get<ScreenNavigationController>();
  table::GameMenuServices m(_s.engine, state, _s.saveGame, _s.popups, _s.menus);
  // Asked at the time of the call, so the menu mediator sees the popups and menus open at that
  // moment.
  m.isThereAPopupOnScreen = [nav] { return nav->isThereAPopupOnScreen(); };
  m.isThereAMenuOnScreen = [nav] { return nav->isThereAMenuOnScreen(); };
  m.saveGameNow = [&table] { table.saveNow(); };
  c.hold(std::make_unique<table::GameMenuMediator>(std::move(m), &c), "GameMenuMediator");
#endif
}

// Runs last, since builders set by wireScreens have to come after the placeholder ones. Without
// the screens library it is empty and the placeholders stay.
void Wiring::realScreens() {
#ifdef SPIDER_SHELL_WITH_SCREENS
  SingletonContainer& c = _s.container;
  // Kept as a member because wireScreens is given a reference to it. Analytics, share and urls are
  // passed as bare pointers and stay owned by the native services. The last value is true for a
  // device that is neither a tablet nor an iPad; either one makes it false.
  _screenContext = std::make_unique<screens::ScreenContext>(screens::ScreenContext{
      _s.engine, c, _s.views, _s.screens, _s.popups, _s.menus, c.get<ScreenNavigationController>(),
      c.get<game::GameState>(), c.get<persistence::StatisticsManager>(), c.get<UserPreferences>(), _s.saveGame,
      c.get<SoundPlayer>(), _s.ads, _s.native.analytics.get(), _s.native.share.get(), _s.native.urls.get(),
      _s.text, {}, _s.settings.SHARE_SITE, _s.settings.STORE_PUBLISHER, double(_s.device.facts().dpi),
      !_s.device.isTablet() && !_s.device.isIpad()});
  screens::wireScreens(*_screenContext);
#endif
}

}  // namespace spider::shell
