// SPDX-License-Identifier: MIT
// The start-up sequence end to end on the virtual clock: its order, the 0.15 s after a
// full loading bar, the single instances in their order, and the first screen without a
// slide; also with no art and no usable data directory at all.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "app/Main.h"
#include "base/Trace.h"
#include "game/GameState.h"
#include "persistence/SaveGameManager.h"
#include "native/NativeServices.h"
#include "platform/HeadlessBackend.h"
#include "platform/Loop.h"
#include "shell/GameAssets.h"
#include "shell/SpiderScreens.h"
#include "table/TableLayout.h"

namespace spider::app {
namespace {

using shell::GameAssets;
using shell::MenuEvent;
using shell::MenuManager;
using shell::PopupEvent;
using shell::PopupManager;
using shell::RootScene;
using shell::ScreenNavigationEvent;
using shell::SingletonContainer;
using shell::SpiderScreens;
using shell::ViewContext;

// Runs the whole program without a window. The members are declared in order of use: the engine
// works on the backend and Main on the engine, so Main is destroyed first. Building it does not
// start the game; a test calls start() itself, or uses Main without it.
struct GameRun {
  explicit GameRun(MainOptions options, double contentScale = 1, int width = 1280, int height = 800)
      : backend(width, height, contentScale), engine(backend) {
    native::DesktopEnvironment env;
    // Tasks from the native services become juggler calls with no delay, so they run inside a
    // frame on the virtual clock. The lambda keeps this pointer, so a GameRun must stay where it
    // was built.
    env.post = [this](native::Task t) { engine.juggler().delayedCall(0, std::move(t)); };
    main = std::make_unique<Main>(engine, std::move(options), native::makeDesktopServices(env));
  }
  void frame() { platform::runHeadless(engine, backend, platform::FRAME_SECONDS); }
  // Frames until the main menu shows or the time runs out.
  void untilMainMenu(double limit = 5) {
    // The limit is in virtual seconds. Running out of it is not reported, so the callers check
    // mainMenuShown() themselves.
    for (double t = 0; t < limit && !main->mainMenuShown(); t += platform::FRAME_SECONDS) frame();
  }
  platform::HeadlessBackend backend;
  engine::Engine engine;
  std::unique_ptr<Main> main;
};

// The size matches the default backend of GameRun; a test with another stage has to change both.
MainOptions options(std::string assets, std::string data) {
  MainOptions o;
  o.assetRoot = std::move(assets);
  o.dataDir = std::move(data);
  o.language = "en";
  o.width = 1280, o.height = 800, o.dpi = 160;
  return o;
}

TEST(StartupTest, RunsInOrderAndShowsTheMainMenuWithoutASlide) {
  std::string data = ::testing::TempDir() + "/spider-startup-data-" + std::to_string(::getpid());
  std::filesystem::remove_all(data);
  GameRun run(options(SPIDER_TEST_ASSET_DIR, data));
  run.main->start();
  EXPECT_NE(run.engine.stage().childByName("splash"), nullptr) << "the splash is up before the first frame";
  EXPECT_FALSE(run.main->mainMenuShown());

  // Frame by frame until the bar is full, then time the hand-over.
  double fullAt = -1;
  // At most 600 frames, so a start-up that hangs fails the check below instead of running forever.
  for (int i = 0; i < 600 && !run.main->mainMenuShown(); ++i) {
    run.frame();
    RootScene* root = run.main->root();
    // Root and bar do not exist in the first frames, hence the null checks. Only the first frame
    // with a full bar is kept, because the bar stays full until it is removed.
    if (fullAt < 0 && root && root->progressBar() && root->progressBar()->ratio() == 1) fullAt = run.engine.time();
  }
  ASSERT_TRUE(run.main->mainMenuShown());
  ASSERT_GE(fullAt, 0) << "the loading bar reached 1";
  double handOver = run.engine.time() - fullAt;
  // Both moments are seen only at the end of a frame, so the measured delay may be off by part of
  // a frame at either end: one frame early and two late are allowed.
  EXPECT_GE(handOver, RootScene::WIRING_DELAY - platform::FRAME_SECONDS);
  EXPECT_LE(handOver, RootScene::WIRING_DELAY + 2 * platform::FRAME_SECONDS);

  const std::vector<std::string> expected = {
      "splash", "locale en", "bundle", "assets", "engine", "sound and keep-awake", "analytics", "attribution",
      "root", "loading", "wiring", "single instances", "social", "loading screen removed", "main menu", "push"};
  // Compared as a whole list, so a step that is added, lost or moved fails here and has to be
  // entered above.
  EXPECT_EQ(run.main->steps(), expected);
  // The single instances in their listed order; the ones later subsystems bring may be
  // missing, the rest must be there.
  const std::vector<std::string> listed = {
      "ScreenNavigationController", "SoundEffectsController", "DragCardController", "Crosspromotion",
      "MoreGamesController", "InviteFriendsController", "SmartAdController", "AdMobController",
      "MainMenuMediator", "NewGameMediator", "StatisticsMediator", "GameTableMediator", "GameMenuMediator",
      "EndGameMediator", "PopupLoadOrNewGameMediator", "PopupClearStatisticsMediator", "PopupNewGameMediator",
      "PopupQuitGameMediator", "MenuPreferencesMediator", "MenuHelpMediator", "GameState", "StatisticsManager",
      "UserPreferences"};
  const std::vector<std::string> later = {"DragCardController", "Crosspromotion", "MoreGamesController",
                                          "InviteFriendsController", "SmartAdController"};
  // heldListed is the container's own order reduced to the listed names, so instances not listed
  // do not disturb the comparison.
  std::vector<std::string> held = run.main->container()->order(), heldListed, required;
  for (const std::string& name : held)
    if (std::find(listed.begin(), listed.end(), name) != listed.end()) heldListed.push_back(name);
  for (const std::string& name : listed) {
    bool isLater = std::find(later.begin(), later.end(), name) != later.end();
    bool isHeld = std::find(held.begin(), held.end(), name) != held.end();
    // A name is dropped only if it is both optional and absent. Without Crosspromotion the
    // expected list simply closes up; without GameState the name stays in it and the comparison
    // fails. An optional instance that is held must still stand in its place.
    if (!isLater || isHeld) required.push_back(name);
  }
  EXPECT_EQ(heldListed, required);
  EXPECT_EQ(std::count(held.begin(), held.end(), "MainMenuMediator"), 1) << "one instance each";

  const auto& views = run.main->navigation()->currentViews();
  ASSERT_EQ(views.size(), 1u);
  // Position 0 and touch enabled right after the hand-over, with no further frames run, show that
  // no transition is under way.
  EXPECT_EQ(views[0]->x(), 0) << "no slide";
  EXPECT_TRUE(views[0]->touchable());
  // The leading screen is the only thing open: popup and menu are both null.
  EXPECT_EQ(run.main->screenJson(), R"({"screen": "MainMenuView", "popup": null, "menu": null})");
  EXPECT_EQ(run.engine.stage().childByName("splash"), nullptr);
  EXPECT_EQ(run.main->root()->progressBar(), nullptr) << "loading screen removed";
  EXPECT_TRUE(std::filesystem::exists(data + "/stores.sqlite"));
}

TEST(StartupTest, NoArtAndNoUsableDataDirectoryStillReachTheMainMenu) {
  // A plain file is passed as the data directory, which gives a path that exists but cannot be
  // used. The block after it closes the file before the run begins.
  std::string file = ::testing::TempDir() + "/spider-not-a-directory-" + std::to_string(::getpid());
  { std::ofstream(file) << "x"; }
  // Installed before the run, since the messages checked below are written during start-up.
  TraceCapture log;
  GameRun run(options("/nonexistent/spider-assets", file));
  run.main->start();
  run.untilMainMenu();
  ASSERT_TRUE(run.main->mainMenuShown());
  EXPECT_TRUE(log.contains("no splash picture"));
  EXPECT_TRUE(log.contains("language bundle did not load"));
  EXPECT_TRUE(log.contains("is not a directory"));
  EXPECT_TRUE(log.contains("defaults in memory"));
  EXPECT_TRUE(run.main->navigation()->currentViews()[0]->touchable());
}

TEST(StartupTest, BrokenArtAndAMissingSoundStillReachATouchableMainMenu) {
  namespace fs = std::filesystem;
  std::string root = ::testing::TempDir() + "/spider-broken-assets-" + std::to_string(::getpid());
  fs::remove_all(root);
  fs::create_directories(root);
  // Works on a copy, so the damage does not reach the assets the other tests read.
  fs::copy(SPIDER_TEST_ASSET_DIR, root, fs::copy_options::recursive);
  // Every atlas picture of the main menu is garbage, one sound is gone, the splash is cut short.
  for (const auto& entry : fs::recursive_directory_iterator(root + "/textures"))
    if (entry.path().filename() == "main_menu.png") std::ofstream(entry.path(), std::ios::trunc) << "not a picture";
  fs::remove(root + "/sounds/ButtonClick.wav");
  // The first 100 bytes remain, so the file is found and its decoding has to fail, unlike the
  // missing file of the test before.
  fs::resize_file(root + "/splash/1x/splash.png", 100);
  TraceCapture log;
  GameRun run(options(root, ""));
  run.main->start();
  run.untilMainMenu();
  ASSERT_TRUE(run.main->mainMenuShown());
  EXPECT_TRUE(log.contains("no splash picture"));
  auto* menu = run.main->navigation()->currentViews().at(0);
  EXPECT_TRUE(menu->touchable());
  EXPECT_TRUE(run.engine.stage().touchable());
  // A tap still gets through to the screen below the broken art.
  engine::DisplayObject* play = run.engine.stage().findByName("btnPlay");
  ASSERT_NE(play, nullptr);
  // With a null target the bounds are in stage coordinates, which is what onTouch() is given.
  engine::Rect b = play->getBounds(nullptr);
  // Pressing and letting go at the centre of the button makes a tap; the following 0.4 s leave
  // time for the change of screen.
  run.engine.onTouch(1, engine::TouchPhase::Began, b.x + b.width / 2, b.y + b.height / 2);
  run.engine.onTouch(1, engine::TouchPhase::Ended, b.x + b.width / 2, b.y + b.height / 2);
  platform::runHeadless(run.engine, run.backend, 0.4);
  EXPECT_NE(run.main->screenJson().find("\"screen\": \"NewGameView\""), std::string::npos) << run.main->screenJson();
  fs::remove_all(root);
}

TEST(StartupTest, TheLoadingScreenFollowsAResizedWindow) {
  GameRun run(options(SPIDER_TEST_ASSET_DIR, ""));
  run.main->start();
  // Stops at the first frame that has a progress bar, so the resize arrives while loading is still
  // going on.
  for (int i = 0; i < 300 && !(run.main->root() && run.main->root()->progressBar()); ++i) run.frame();
  ASSERT_TRUE(run.main->root() && run.main->root()->progressBar());
  run.engine.onResize(1600, 900, 1);
  RootScene* root = run.main->root();
  EXPECT_EQ(root->loadingBackground()->width(), 1600);
  EXPECT_EQ(root->loadingBackground()->height(), 900);
  // The bar is centred, and its lower edge lies at nine tenths of the height: 810 of 900.
  EXPECT_EQ(root->progressBar()->x(), (1600 - RootScene::BAR_WIDTH) / 2.0);
  EXPECT_EQ(root->progressBar()->y(), 900 * 0.9 - RootScene::BAR_HEIGHT);
  // Loading has to go on to the main menu after the layout has changed.
  run.untilMainMenu();
  EXPECT_TRUE(run.main->mainMenuShown());
}

TEST(StartupTest, ASeedFixesTheDeal) {
  // Every call builds a new program, so equal results cannot come from shared state. The game is
  // never started; its state is ready once Main exists. The save text is compared, which covers
  // the state as it would be stored.
  auto deal = [](std::optional<std::uint64_t> seed) {
    MainOptions o = options(SPIDER_TEST_ASSET_DIR, "");
    o.seed = seed;
    GameRun run(o);
    run.main->gameState().newGame(game::GameType::Normal);
    return persistence::SaveGameManager::gameStateText(run.main->gameState());
  };
  EXPECT_EQ(deal(7), deal(7));
  EXPECT_NE(deal(7), deal(8));
}

// --deal names the first new game's number, at whatever difficulty; later games draw
// their own. With --seed too, the deal number wins for the first game.
TEST(StartupTest, ADealNumberDealsTheFirstNewGame) {
  for (std::optional<std::uint64_t> seed : {std::optional<std::uint64_t>(), std::optional<std::uint64_t>(9)}) {
    SCOPED_TRACE(seed ? "with a seed" : "without a seed");
    MainOptions o = options(SPIDER_TEST_ASSET_DIR, "");
    o.seed = seed;
    o.deal = 424242;
    GameRun run(o);
    game::GameState& state = run.main->gameState();
    state.newGame(game::GameType::Hard);
    EXPECT_EQ(state.dealNumber(), 424242u);
    // A separate state given only the difficulty and the number deals the same columns, so nothing
    // else of the program enters the deal.
    game::GameState same;
    same.newGame(game::GameType::Hard, 424242);
    EXPECT_EQ(state.toRecord().columns, same.toRecord().columns);
    // The number is used up by the first game; this one draws its own.
    state.newGame(game::GameType::Easy);
    EXPECT_NE(state.dealNumber(), 424242u);
  }
}

TEST(StartupTest, TwiceTheContentScaleTakesTheDoubleArt) {
  // The 2 is the content scale, meaning pixels for each unit of the stage, while the stage itself
  // keeps its default size.
  GameRun run(options(SPIDER_TEST_ASSET_DIR, ""), 2);
  run.main->start();
  run.untilMainMenu();
  ASSERT_TRUE(run.main->mainMenuShown());
  EXPECT_EQ(run.main->viewContext()->assets()->textureScale(), 2);
}

// A 1920x1080 stage draws the 1x art nearly twice its size: the 2x set is sharper there.
TEST(StartupTest, ABigStageTakesTheDoubleArt) {
  MainOptions o = options(SPIDER_TEST_ASSET_DIR, "");
  // Options and backend must both get the larger size. The content scale stays 1, so only the size
  // of the stage can bring in the double art here.
  o.width = 1920, o.height = 1080;
  GameRun run(std::move(o), 1, 1920, 1080);
  run.main->start();
  run.untilMainMenu();
  ASSERT_TRUE(run.main->mainMenuShown());
  EXPECT_EQ(run.main->viewContext()->assets()->textureScale(), 2);
  const engine::TextureRegion logo = run.main->viewContext()->assets()->getTexture("main_tarvenko_logo");
  // frame counts pixels of the atlas and width() counts stage units, hence the factor of 2; the
  // tolerance of 1 allows for rounding to whole pixels.
  EXPECT_NEAR(logo.frame.width, 2 * logo.width(), 1) << "two texels a unit";
}

TEST(GameAssetsTest, TheDoubleArtFromOneAndAHalfTimesTheDrawnSize) {
  struct Case {
    // The draw scale matters only at content scale 1, where 1.49 keeps the single art and 1.5
    // takes the double. At content scale 2 even a draw scale of 1.9 leaves it at 2, and 3 stays 3.
    double content, draw, art;
  } cases[] = {{1, 1, 1}, {1, 1.31, 1}, {1, 1.49, 1}, {1, 1.5, 2}, {1, 1.91, 2}, {2, 1, 2}, {2, 1.9, 2}, {3, 1, 3}};
  for (const Case& c : cases)
    EXPECT_EQ(GameAssets::artScaleFor(c.content, c.draw), c.art) << c.content << " x " << c.draw;
}

// The cards are kept at the scale the table draws them, the rest of the art at the content
// scale: a card's region is as many whole pixels as it is drawn wide.
TEST(StartupTest, CardsAreKeptAtTheScaleTheTableDrawsThem) {
  GameRun run(options(SPIDER_TEST_ASSET_DIR, ""));
  run.main->start();
  run.untilMainMenu();
  ASSERT_TRUE(run.main->mainMenuShown());
  engine::AssetManager& assets = *run.main->viewContext()->assets();
  const double cardScale = table::TableLayout::cardScaleFor(1280, 800, ViewContext::drawScaleFor(1280, 800));
  // At a scale of exactly 1 the cards and the other art would have the same size, and the checks
  // below would prove nothing.
  ASSERT_NE(cardScale, 1);
  const engine::TextureRegion king = assets.getTexture("card_spades_k");
  EXPECT_EQ(king.frame.width, std::round(table::TableLayout::CARD_WIDTH * cardScale));
  EXPECT_EQ(king.frame.height, std::round(table::TableLayout::CARD_HEIGHT * cardScale));
  // Only the pixels behind a card change; its size in stage units stays the same, so layout code
  // can go on using CARD_WIDTH.
  EXPECT_DOUBLE_EQ(king.width(), table::TableLayout::CARD_WIDTH);
  // The general art scale is untouched by the scaling of the cards.
  EXPECT_EQ(assets.textureScale(), 1);
}

// Six sets of captions would cost the run about 5 MB; it keeps its own and the English
// fallback.
TEST(StartupTest, LoadsTheCaptionsOfItsLanguageAndTheEnglishFallbackOnly) {
  MainOptions o = options(SPIDER_TEST_ASSET_DIR, "");
  o.language = "de";
  GameRun run(std::move(o));
  run.main->start();
  run.untilMainMenu();
  ASSERT_TRUE(run.main->mainMenuShown());
  engine::AssetManager& assets = *run.main->viewContext()->assets();
  EXPECT_TRUE(assets.hasTexture("main_btnPlay_txt_de"));
  EXPECT_TRUE(assets.hasTexture("main_btnPlay_txt_en"));
  for (const char* other : {"main_btnPlay_txt_fr", "main_btnPlay_txt_pt", "main_btnPlay_txt_es", "main_btnPlay_txt_it"})
    EXPECT_FALSE(assets.hasTexture(other)) << other;
  // The filter is for captions only; art without text loads in any language.
  EXPECT_TRUE(assets.hasTexture("card_spades_k"));
}

TEST(GameAssetsTest, CaptionAtlasesOfOtherLanguagesAreLeftOut) {
  struct Case {
    const char* stem;
    const char* language;
    bool skipped;
  };
  // Only a stem of "text_" and a language can be skipped, with or without a page number such as
  // "_2". English is kept whatever the language, because it is the fallback, and other stems such
  // as "cards" are kept as well.
  const Case cases[] = {
      {"text_fr", "de", true},  {"text_fr_2", "de", true}, {"text_de", "de", false}, {"text_de_2", "de", false},
      {"text_en", "de", false}, {"cards", "de", false},    {"table", "fr", false},   {"text_it", "pt", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GameAssets::isCaptionAtlasOfAnotherLanguage(c.stem, c.language), c.skipped) << c.stem << " " << c.language;
}

TEST(StartupTest, SettingsFileProblemsAreNamedAndValuesStayOutOfTheLog) {
  std::string path = ::testing::TempDir() + "/spider-startup-settings-" + std::to_string(::getpid()) + ".json";
  { std::ofstream(path) << R"({"FLURRY_APP_KEY": "fk-zqv-77", "FB_ID": "not-digits-zqv", "colour": "blue"})"; }
  MainOptions o = options(SPIDER_TEST_ASSET_DIR, "");
  o.settingsFile = path;
  TraceCapture log;
  GameRun run(o);
  run.main->start();
  run.untilMainMenu();
  ASSERT_TRUE(run.main->mainMenuShown());
  EXPECT_EQ(run.main->settings().FLURRY_APP_KEY, "fk-zqv-77");
  // A bad value is dropped and leaves the setting empty, while the good key from the same file is
  // still used.
  EXPECT_EQ(run.main->settings().FB_ID, "");
  EXPECT_TRUE(log.contains("settings: FB_ID must be a number"));
  EXPECT_TRUE(log.contains("unknown key \"colour\""));
  EXPECT_FALSE(log.contains("zqv"));
  // The session key reaches the session service on resume, not the log.
  run.engine.onDeactivate();
  run.engine.onActivate();
  platform::runHeadless(run.engine, run.backend, 0.1);
  EXPECT_TRUE(run.main->services().sessions->sessionActive());
  EXPECT_FALSE(log.contains("fk-zqv"));
}

TEST(StartupTest, TheBusReachesNavigationThroughTheWiring) {
  GameRun run(options(SPIDER_TEST_ASSET_DIR, ""));
  run.main->start();
  run.untilMainMenu();
  SingletonContainer& c = *run.main->container();
  engine::EventBus& bus = run.engine.bus();
  // Lets transitions run out on the virtual clock before the state is read.
  auto settle = [&] { platform::runHeadless(run.engine, run.backend, 0.4); };
  // Sends a view made by the game's own MenuManager over the bus, as a button would, without
  // calling navigation directly.
  auto openMenu = [&](std::int32_t type) {
    MenuEvent e(MenuEvent::OPEN_MENU, c.get<MenuManager>().createMenuView(type));
    bus.dispatchEvent(e);
    settle();
  };
  openMenu(MenuManager::PREFERENCES);
  EXPECT_EQ(run.main->screenJson(), R"({"screen": "MainMenuView", "popup": null, "menu": "MenuPreferencesView"})");
  // Opened while the preferences are still up, so the new menu has to take the place of the old
  // one.
  openMenu(MenuManager::HELP);
  EXPECT_EQ(run.main->screenJson(), R"({"screen": "MainMenuView", "popup": null, "menu": "MenuHelpView"})");
  bus.dispatchEventWith(MenuEvent::CLOSE_MENU);  // no payload needed
  settle();
  PopupEvent open(PopupEvent::OPEN_POPUP, c.get<PopupManager>().createPopupView(PopupManager::LOAD_OR_NEW_GAME));
  bus.dispatchEvent(open);
  settle();
  EXPECT_EQ(run.main->screenJson(), R"({"screen": "MainMenuView", "popup": "PopupLoadOrNewGameView", "menu": null})");
  TraceCapture log;
  // Events without a payload must be logged and ignored; the popup opened above stays up.
  bus.dispatchEventWith(PopupEvent::OPEN_POPUP);  // a bare event: no view to show
  bus.dispatchEventWith(ScreenNavigationEvent::NAVIGATE_TO_SCREENS);
  EXPECT_TRUE(log.contains("open_popup without a popup view ignored"));
  EXPECT_TRUE(log.contains("navigate_to_screens without views ignored"));
  // The play screen comes through the wiring too, and the popup goes at once.
  ScreenNavigationEvent toGame(ScreenNavigationEvent::NAVIGATE_TO_SCREENS, c.get<SpiderScreens>().gameScreens());
  bus.dispatchEvent(toGame);
  // Read before any further frame: the new screen is current and the popup is gone as soon as
  // dispatchEvent() returns.
  EXPECT_EQ(run.main->screenJson(), R"({"screen": "GameTableView", "popup": null, "menu": null})");
  settle();
  // Checked only after settling, when the change to the play screen has had time to end.
  EXPECT_TRUE(run.main->navigation()->currentViews().at(0)->touchable());
}

}  // namespace
}  // namespace spider::app
