// SPDX-License-Identifier: MIT
// The home screen's buttons and back key on the virtual clock: where each press leads,
// what it plays, saves and sends.
#include <gtest/gtest.h>

#include <ostream>

#include <functional>

#include "ScreensFixture.h"
#include "screens/MainMenuMediator.h"

namespace spider::screens::testing {
namespace {

// Runs the home screen through presses of its buttons and the back key and checks the screen,
// popup, sounds, stored game, shared text and opened link that result. The parameterized test
// takes a row's set-up, shows the menu, performs the row's action and compares the outcome once
// everything has settled. The single tests below it look closer at one effect each, such as
// restoring, saving on quit or inviting. Storage, sharing and links go through the fixture's own
// objects, where the tests read back what was done.
struct MainMenuCase {
  const char* name;
  // May be null, for a start without a saved game. Calling an empty std::function throws, so the
  // test asks first.
  std::function<void(ScreensFixture&)> setup;
  // May hold several steps with time passing between them; the test adds one more settle() after
  // the last.
  std::function<void(ScreensFixture&)> act;
  const char* screen;  // after the slide
  const char* popup;
  // Counted from the settled menu on, over all steps of act: Play followed by Continue makes 2.
  int clicks;
  bool quits;
};
// Names the case in test output instead of dumping its bytes.
void PrintTo(const MainMenuCase& c, std::ostream* os) { *os << c.name; }

class MainMenuPaths : public ::testing::TestWithParam<MainMenuCase> {};

TEST_P(MainMenuPaths, LeadWhereExpected) {
  const MainMenuCase& c = GetParam();
  ScreensFixture f;
  // Comes before the menu is shown, so that a saved game is already in the store by then.
  if (c.setup) c.setup(f);
  f.show(f.screens.mainMenuScreens());
  f.settle();
  ASSERT_EQ(f.screen(), "MainMenuView");
  int clicksBefore = f.sound.clicks;
  c.act(f);
  f.settle();
  EXPECT_EQ(f.screen(), c.screen);
  EXPECT_EQ(f.popup(), c.popup);
  EXPECT_EQ(f.sound.clicks - clicksBefore, c.clicks);
  EXPECT_EQ(f.engine.quitRequested(), c.quits);
}

// Leaves a normal game in the store and an easy one, freshly reset, in memory. What Play then
// offers to continue must therefore come from the store, not from the state still at hand.
void savedGame(ScreensFixture& f) {
  f.state.newGame(game::GameType::Normal);
  f.saver->saveGameState(f.state);
  f.state.resetGame(game::GameType::Easy);
}

// A back press adds no click in these rows, so the ones that close the popup count just the 1 from
// Play. Invite expects no popup name although it opens one, because that popup is not the
// navigation's.
INSTANTIATE_TEST_SUITE_P(
    Buttons, MainMenuPaths,
    ::testing::Values(
        MainMenuCase{"PlayWithoutSavedGame", nullptr, [](ScreensFixture& f) { EXPECT_TRUE(f.tap("btnPlay")); },
                     "NewGameView", "", 1, false},
        MainMenuCase{"PlayWithSavedGame", savedGame, [](ScreensFixture& f) { EXPECT_TRUE(f.tap("btnPlay")); },
                     "MainMenuView", "PopupLoadOrNewGameView", 1, false},
        MainMenuCase{"Statistics", nullptr, [](ScreensFixture& f) { EXPECT_TRUE(f.tap("btnStats")); }, "StatisticsView",
                     "", 1, false},
        MainMenuCase{"Invite", nullptr, [](ScreensFixture& f) { EXPECT_TRUE(f.tap("btnInvite")); }, "MainMenuView", "", 1,
                     false},
        MainMenuCase{"MoreGamesPlaysNoClick", nullptr, [](ScreensFixture& f) { EXPECT_TRUE(f.tap("btnMoreGames")); },
                     "MainMenuView", "", 0, false},
        MainMenuCase{"BackWithNothingOpenQuits", nullptr, [](ScreensFixture& f) { f.back(); }, "MainMenuView", "", 0,
                     true},
        MainMenuCase{"BackClosesTheOpenPopup", savedGame,
                     [](ScreensFixture& f) {
                       f.tap("btnPlay");
                       f.settle();
                       // Within a lambda a failed ASSERT_EQ leaves the lambda alone; the checks
                       // after act still run and may fail as well.
                       ASSERT_EQ(f.popup(), "PopupLoadOrNewGameView");
                       f.back();
                     },
                     "MainMenuView", "", 1, false},
        MainMenuCase{"BackWhileThePopupSlidesInClosesIt", savedGame,
                     [](ScreensFixture& f) {
                       f.tap("btnPlay");
                       // Stops 0.1 seconds into the slide, so the back key meets a popup that has
                       // not arrived yet. It must close that popup instead of being lost or
                       // quitting.
                       f.advance(0.1);
                       f.back();
                     },
                     "MainMenuView", "", 1, false},
        MainMenuCase{"BackWhileThePopupSlidesOutDoesNotQuit", savedGame,
                     [](ScreensFixture& f) {
                       f.tap("btnPlay");
                       f.settle();
                       f.back();
                       // The first back press has started the popup's way out and 0.1 seconds do
                       // not finish it. A second press now must not count as one with nothing
                       // open, which would quit the app.
                       f.advance(0.1);
                       f.back();
                     },
                     "MainMenuView", "", 1, false},
        MainMenuCase{"PopupContinueEntersTheGame", savedGame,
                     [](ScreensFixture& f) {
                       f.tap("btnPlay");
                       f.settle();
                       EXPECT_TRUE(f.tap("btnContinue"));
                     },
                     "GameTableView", "", 2, false},
        MainMenuCase{"PopupNewGameGoesToTheChoice", savedGame,
                     [](ScreensFixture& f) {
                       f.tap("btnPlay");
                       f.settle();
                       EXPECT_TRUE(f.tap("btnNewGame"));
                     },
                     "NewGameView", "", 2, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MainMenu, AddedViewReportsAndPlacesTheBanner) {
  ScreensFixture f;
  // Sound and preference start out opposed, so the value false after show() can only have come
  // from the preference.
  f.sound.enabled = true;
  f.prefs->isSoundEnabled = false;
  f.show(f.screens.mainMenuScreens());
  EXPECT_FALSE(f.sound.enabled) << "the sound follows the stored preference";
  // No settle() before this: the banner is placed as soon as the view is added, and once only.
  ASSERT_EQ(f.bannerX.size(), 1u);
  // 960 - 320 * 160 / 160 - 20 + 5 on a phone of 160 dpi.
  EXPECT_DOUBLE_EQ(f.bannerX[0], 625);
  EXPECT_EQ(f.bannerAlign, "bottomLeft");
  auto* view = dynamic_cast<shell::BaseView*>(f.navigation->currentViews().at(0));
  EXPECT_TRUE(view->shouldShowAdBanner());
}

TEST(MainMenu, ResumingRestoresTheSavedTable) {
  ScreensFixture f;
  f.state.newGame(game::GameType::Hard);
  f.saver->saveGameState(f.state);
  // The deck order is not part of what a restore brings back.
  auto table = [](const game::GameState& s) {
    // Parsed and written again without the deck, so the comparison covers everything else the
    // saved text holds.
    persistence::Value v = persistence::Value::parse(persistence::SaveGameManager::gameStateText(s));
    v.erase("deckOfCards");
    return v.dump();
  };
  std::string saved = table(f.state);
  // Without this the state would still be the hard game and the test would pass with nothing
  // restored.
  f.state.resetGame(game::GameType::Easy);
  f.show(f.screens.mainMenuScreens());
  f.settle();
  f.tap("btnPlay");
  // No button of the popup has been pressed: Play itself already loads the stored game into the
  // state, before the player chooses between continuing and a new game.
  EXPECT_EQ(f.state.type(), game::GameType::Hard);
  EXPECT_EQ(table(f.state), saved);
}

TEST(MainMenu, BrokenSavedGameGoesToTheNewGameScreen) {
  ScreensFixture f;
  f.state.newGame(game::GameType::Easy);
  // A record whose columns lost their cards restores into a table that cannot be played.
  persistence::Value record = persistence::Value::parse(persistence::SaveGameManager::gameStateText(f.state));
  // The columns stay and only their cards go, so the record is still well-formed JSON. It gets
  // past parsing and has to be turned down for its content.
  for (auto& column : record["columns"]) column["cards"] = persistence::Value::array();
  // Written straight to the storage under the saver's own names, because saveGameState() would
  // store the intact state.
  f.storage->saveEntry(persistence::SaveGameManager::STORE_NAME, persistence::SaveGameManager::DATA_KEY, record.dump());
  f.state.resetGame(game::GameType::Easy);
  f.show(f.screens.mainMenuScreens());
  f.settle();
  f.tap("btnPlay");
  f.settle();
  // No choice is offered, since there is nothing left to continue: Play goes on as it does without
  // a saved game.
  EXPECT_EQ(f.popup(), "");
  EXPECT_EQ(f.screen(), "NewGameView");
}

TEST(MainMenu, QuitSavesTheGameInProgressWithItsClock) {
  ScreensFixture f;
  f.state.newGame(game::GameType::Normal);
  f.state.setTime(4321);  // the clock ran since the last change
  f.show(f.screens.mainMenuScreens());
  f.settle();
  f.back();
  EXPECT_TRUE(f.engine.quitRequested());
  // The test never calls saveGameState(), and the time was set after the deal, so a record holding
  // 4321 shows that quitting wrote the current clock.
  auto record = f.saver->savedGameRecord();
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->time, 4321u);
}

TEST(MainMenu, QuitWithoutAGameWritesNoSavedGame) {
  ScreensFixture f;
  f.show(f.screens.mainMenuScreens());
  f.settle();
  f.back();
  EXPECT_TRUE(f.engine.quitRequested());
  // A record here would make the next Play offer to continue a game that was never dealt.
  EXPECT_FALSE(f.saver->savedGameRecord().has_value());
}

TEST(MainMenu, InviteOpensThePopupWhoseOtherRowSharesAndSaysSo) {
  ScreensFixture f;
  f.show(f.screens.mainMenuScreens());
  f.settle();
  f.tap("btnInvite");
  // Gives the popup time to come in before its row is tapped.
  f.advance(0.4);
  ASSERT_NE(f.engine.stage().findByName("InviteFriendsPopup"), nullptr);
  EXPECT_EQ(f.popup(), "") << "drawn by the invitation controller, not a navigation popup";
  ASSERT_TRUE(f.tap("btnInviteOthers"));
  f.advance(0.1);
  ASSERT_EQ(f.share.shared.size(), 1u);
  EXPECT_EQ(f.share.subjects[0], "Let's play Spider Tarvenko!");
  EXPECT_EQ(f.share.shared[0],
            "Come play Spider Tarvenko with me. I love playing on my smartphone and tablet! "
            "https://share.example/site/share/DARUVIVURARAREZ");
  EXPECT_EQ(f.engine.stage().findByName("InviteFriendsPopup"), nullptr) << "the other-apps row hides the popup";
  EXPECT_TRUE(f.notice.isShown());
  EXPECT_EQ(f.notice.text(), "Copied to the clipboard: paste it anywhere to share");
  // Waits out the full display time and the fade, with 0.2 seconds to spare. Built from the
  // constants, it keeps working when they change.
  f.advance(shell::Notice::DEFAULT_SECONDS + shell::Notice::FADE_SECONDS + 0.2);
  EXPECT_FALSE(f.notice.isShown()) << "the notice fades away";
}

TEST(MainMenu, InviteTextsCarryTheNameAndLink) {
  ScreensFixture f;
  // The mediator comes straight from the container and no screen is shown, so the texts do not
  // depend on the menu being open.
  auto& mediator = f.container->get<MainMenuMediator>();
  social::InviteSettings t = mediator.inviteTexts();
  EXPECT_EQ(t.title, "Share");
  EXPECT_EQ(t.smsTitle, "Message");
  EXPECT_EQ(t.othersTitle, "Other");
  EXPECT_EQ(t.appName, "Spider Tarvenko");
  EXPECT_EQ(t.fontName, "Arial");
  EXPECT_EQ(t.smsMessage, "Come play Spider Tarvenko with me. I love playing on my smartphone and tablet! "
                          "https://share.example/site/share/DARUVIVURARAREZ");
  ScreensFixture noSite("en", false, 960, 640, 1, "");
  // Compared as a whole, so a blank left over from joining message and link would fail.
  EXPECT_EQ(noSite.container->get<MainMenuMediator>().inviteTexts().genericMessage,
            "Come play Spider Tarvenko with me. I love playing on my smartphone and tablet!")
      << "no dangling blank without a site";
}

TEST(MainMenu, MoreGamesAsksTheStoreForThePublisherEncoded) {
  ScreensFixture f;
  f.show(f.screens.mainMenuScreens());
  f.settle();
  // Has to exist before the tap to catch the line logged during it.
  TraceCapture log;
  f.tap("btnMoreGames");
  ASSERT_EQ(f.urls.opened.size(), 1u);
  // The blank in the publisher's name must arrive as %20, while the colon after pub stays as it
  // is.
  EXPECT_EQ(f.urls.opened[0], "market://search?q=pub:Tarvenko%20Games");
  EXPECT_TRUE(log.contains("more games: not opened")) << "the stand-in's refusal is in the log, not hidden";
}

}  // namespace
}  // namespace spider::screens::testing
