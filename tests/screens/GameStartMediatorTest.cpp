// SPDX-License-Identifier: MIT
// The ways into and out of a game: the new game screen, the new-game and quit
// confirmations and the end-of-game screen, each press with its deal, statistics, ad,
// chosen difficulty and slide.
#include <gtest/gtest.h>

#include <any>
#include <ostream>

#include "ScreensFixture.h"
#include "screens/EndGameMediator.h"
#include "screens/EndGameView.h"

namespace spider::screens::testing {
namespace {

// Drives the screens through a fixture built afresh for each test and case, so nothing carries
// over from one to the next. A test puts game state, preferences and services in place, then
// presses a button or the back key, typically on a screen that has settled. What belongs to the
// press itself, such as the start position of a slide, is read before the next settle(); the
// screen finally reached is read after it. Rows of case structs feed the parameterized tests.
struct StartCase {
  const char* button;
  // Compared with game::GameType as a number and with the place in totals plus one, so it has to
  // stay within 1 to 3.
  std::int32_t type;
};
// Names the case in test output instead of dumping its bytes.
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.button; }

class NewGameButtons : public ::testing::TestWithParam<StartCase> {};

TEST_P(NewGameButtons, DealCountAndEnterTheGame) {
  const StartCase& c = GetParam();
  ScreensFixture f;
  // The screen says which difficulty it started, after asking for the table.
  std::vector<std::string> told;
  // Has to be registered before the tap, since told is checked right after it. The view's class
  // name goes in along with the number to prove the order: were the event sent before the change
  // of screen, the entry would not begin with GameTableView. any_cast on a pointer gives null for
  // any other payload type, which is recorded as "none" instead of throwing.
  f.engine.bus().addEventListener(shell::GameEvent::DIFFICULTY_CHOSEN, [&](engine::Event& e) {
    const auto* type = std::any_cast<std::int32_t>(&static_cast<shell::GameEvent&>(e).data());
    told.push_back(f.navigation->currentViews().at(0)->className() + " " + (type ? std::to_string(*type) : "none"));
  });
  f.show(f.screens.newGameScreens());
  f.settle();
  ASSERT_TRUE(f.tap(c.button));
  EXPECT_EQ(told, std::vector<std::string>{"GameTableView " + std::to_string(c.type)});
  EXPECT_EQ(f.sound.clicks, 1);
  EXPECT_EQ(static_cast<std::int32_t>(f.state.type()), c.type);
  EXPECT_TRUE(f.state.hasEveryCardOnce());
  // With btnNormal c.type is 2 and the totals must read 0, 1, 0, so a start counted twice or under
  // another difficulty fails.
  const std::int32_t totals[] = {f.stats->totalGamesEasy, f.stats->totalGamesNormal, f.stats->totalGamesHard};
  for (std::int32_t t = 1; t <= 3; ++t) EXPECT_EQ(totals[t - 1], t == c.type ? 1 : 0) << "type " << t;
  // Read before settle(), while the table still stands one stage width to the right of its final
  // place.
  EXPECT_EQ(f.navigation->currentViews().at(0)->x(), 960) << "slides in from the right";
  f.settle();
  EXPECT_EQ(f.screen(), "GameTableView");
  EXPECT_TRUE(f.interstitials.empty()) << "the very first match shows no ad";
  EXPECT_FALSE(f.prefs->firstMatchStart);
  // The stored flag survives a restart, and so does the deal before its first move.
  EXPECT_FALSE(persistence::UserPreferences(*f.storage).firstMatchStart);
  auto saved = f.saver->savedGameRecord();
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(static_cast<std::int32_t>(saved->type), c.type);
}

// The name generator drops the "btn" prefix: btnEasy runs as Easy. Test names must be unique
// within the suite.
INSTANTIATE_TEST_SUITE_P(Difficulties, NewGameButtons,
                         ::testing::Values(StartCase{"btnEasy", 1}, StartCase{"btnNormal", 2}, StartCase{"btnHard", 3}),
                         [](const auto& info) { return std::string(info.param.button).substr(3); });

TEST(NewGame, LaterMatchesShowTheStartAd) {
  ScreensFixture f;
  // Makes this start a later one; with the flag still set the press would show no ad, as the test
  // above checks.
  f.prefs->firstMatchStart = false;
  f.show(f.screens.newGameScreens());
  f.settle();
  f.tap("btnNormal");
  EXPECT_EQ(f.interstitials, std::vector<std::string>{"match_start"});
}

TEST(NewGame, HomeClicksBackDoesNotAndBothSlideFromTheLeft) {
  for (bool useKey : {false, true}) {
    ScreensFixture f;
    f.show(f.screens.newGameScreens());
    f.settle();
    EXPECT_EQ(f.bannerX.size(), 1u);
    if (useKey) {
      f.back();
    } else {
      f.tap("btnHome");
    }
    // The two ways out differ in sound alone: Home clicks once, the back key stays silent, and
    // both bring the menu in from -960, the left edge.
    EXPECT_EQ(f.sound.clicks, useKey ? 0 : 1);
    EXPECT_EQ(f.navigation->currentViews().at(0)->x(), -960);
    f.settle();
    EXPECT_EQ(f.screen(), "MainMenuView");
  }
}

// --- confirmations opened from the play screen ---

struct PopupCase {
  const char* name;
  // Passed to openPopup() as it is: 3, 4 and 5 ask about a new easy, normal or hard game, 6 about
  // quitting.
  std::int32_t popup;
  const char* button;
  const char* screen;   // after the answer
  const char* openPopup;
  int clicks;
  // A 2 also selects the check that the game was left alone. A row answering Yes to popup 4 would
  // deal a new normal game and so does not fit this table.
  std::int32_t typeAfter;  // game type afterwards (the game in play is 2)
  bool showBanner;         // the in-game menu asked for the new-game ad
  int ads;
};
// Names the case in test output instead of dumping its bytes.
void PrintTo(const PopupCase& c, std::ostream* os) { *os << c.name; }

class GameConfirmations : public ::testing::TestWithParam<PopupCase> {};

TEST_P(GameConfirmations, AnswerAsExpected) {
  const PopupCase& c = GetParam();
  ScreensFixture f;
  f.state.newGame(game::GameType::Normal);
  f.state.showNewGameBanner = c.showBanner;
  // Taken after the last change of the set-up, so a difference found later comes from the screens
  // or from the answer.
  std::string before = persistence::SaveGameManager::gameStateText(f.state);
  f.show(f.screens.gameScreens());
  f.settle();
  f.navigator.openPopup(c.popup);
  f.settle();
  ASSERT_NE(f.popup(), "");
  ASSERT_TRUE(f.tap(c.button));
  f.settle();
  EXPECT_EQ(f.screen(), c.screen);
  EXPECT_EQ(f.popup(), c.openPopup);
  EXPECT_EQ(f.sound.clicks, c.clicks);
  EXPECT_EQ(static_cast<std::int32_t>(f.state.type()), c.typeAfter);
  EXPECT_EQ(static_cast<int>(f.interstitials.size()), c.ads);
  if (c.typeAfter == 2) {
    EXPECT_EQ(persistence::SaveGameManager::gameStateText(f.state), before) << "the game is untouched";
  } else {
    // A new deal leaves the request for the ad cleared, also in the row that raised it, so the
    // next start does not inherit it.
    EXPECT_FALSE(f.state.showNewGameBanner);
  }
}

// No is silent on the new-game question but clicks on the quit question. The ad needs both the
// raised flag and a Yes: popup 4 has the flag but is declined and expects 0.
INSTANTIATE_TEST_SUITE_P(
    Answers, GameConfirmations,
    ::testing::Values(PopupCase{"NewEasyYes", 3, "btnYes", "GameTableView", "", 1, 1, false, 0},
                      PopupCase{"NewHardYesWithMenuAd", 5, "btnYes", "GameTableView", "", 1, 3, true, 1},
                      PopupCase{"NewNormalNoIsSilent", 4, "btnNo", "GameTableView", "", 0, 2, true, 0},
                      PopupCase{"QuitYes", 6, "btnYes", "MainMenuView", "", 1, 2, false, 0},
                      PopupCase{"QuitNo", 6, "btnNo", "GameTableView", "", 1, 2, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GameConfirmations, NewGameYesReplacesTheTableWithoutASlide) {
  ScreensFixture f;
  f.state.newGame(game::GameType::Normal);
  f.show(f.screens.gameScreens());
  f.settle();
  // Kept for its address alone. The view may be gone once the new table is in place, so do not
  // read through this pointer after the tap.
  auto* oldTable = f.navigation->currentViews().at(0);
  f.navigator.openPopup(shell::PopupManager::NEW_GAME_EASY);
  f.settle();
  f.tap("btnYes");
  EXPECT_NE(f.navigation->currentViews().at(0), oldTable);
  EXPECT_EQ(f.navigation->currentViews().at(0)->x(), 0);
  EXPECT_EQ(f.stats->totalGamesEasy, 1);
}

TEST(GameConfirmations, EachPopupWarnsWhenItArrives) {
  ScreensFixture f("en", true);
  for (std::int32_t type = 1; type <= 6; ++type) {
    // The count is cumulative, hence the difference. No time passes between opening and checking,
    // so the warning has to sound at the opening, not at the end of a slide.
    auto before = f.engine.audio().effectsPlayed();
    f.navigator.openPopup(type);
    EXPECT_EQ(f.engine.audio().effectsPlayed(), before + 1) << "popup " << type;
    EXPECT_EQ(f.engine.audio().lastEffect(), "Warning");
    // The next popup must open with no other one left, or still sliding out.
    f.navigator.closeAllPopups();
    f.settle();
  }
}

// --- end of game ---

struct EndFixture : ScreensFixture {
  // The figures come after newGame(), because a new deal starts its own count of time and moves,
  // and before show(), so that the screen has them to display.
  EndFixture() : ScreensFixture("en", true) {
    state.newGame(game::GameType::Hard);
    state.setScore(1234);
    state.setTime(3725);
    state.setMoves(321);
    show(screens.endGameScreens());
    settle();
  }
  EndGameView* view() { return dynamic_cast<EndGameView*>(navigation->currentViews().at(0)); }
};

TEST(EndGame, ShowsTheResultAndTheEndAdASecondLater) {
  EndFixture f;
  ASSERT_NE(f.view(), nullptr);
  EXPECT_EQ(f.view()->pointsTextView()->text(), "1234");
  EXPECT_EQ(f.view()->timeTextView()->text(), "3725 s");
  EXPECT_EQ(f.view()->movesTextView()->text(), "321 moves");
  EXPECT_TRUE(f.view()->btnShare()->visible());
  EXPECT_FALSE(f.ads.adVisible());
  EXPECT_EQ(f.engine.audio().lastEffect(), "Win");
  EXPECT_TRUE(f.interstitials.empty()) << "not before a second";
  // The settle() in EndFixture has already used part of the second, so 0.7 more completes it. A
  // much longer settle() would let the ad appear before the check above.
  f.advance(0.7);
  EXPECT_EQ(f.interstitials, std::vector<std::string>{"match_end"});
}

TEST(EndGame, LeavingWithinTheSecondDropsTheAd) {
  ScreensFixture f;
  f.state.newGame(game::GameType::Easy);
  f.show(f.screens.endGameScreens());
  // A short advance() in place of settle() keeps the press well inside the second. The 1.5
  // afterwards runs to 1.7 in total, past the moment the ad was due.
  f.advance(0.2);
  f.tap("btnHome");
  f.advance(1.5);
  EXPECT_TRUE(f.interstitials.empty());
  EXPECT_EQ(f.screen(), "MainMenuView");
}

TEST(EndGame, ShareHiddenWithoutASharingService) {
  ScreensFixture f;
  // Set before the screen is shown, which is when the button's visibility gets decided here; a
  // hidden button also refuses the tap.
  f.share.supported = false;
  f.state.newGame(game::GameType::Easy);
  f.show(f.screens.endGameScreens());
  auto* view = dynamic_cast<EndGameView*>(f.navigation->currentViews().at(0));
  EXPECT_FALSE(view->btnShare()->visible());
  EXPECT_FALSE(f.tap("btnShare"));
}

TEST(EndGame, ShareFillsTheScoreTimeMovesAndLink) {
  EndFixture f;
  // The mediator's text still holds the #URL# mark; the link takes its place on the way to the
  // sharing service, as the shared text below shows.
  EXPECT_EQ(f.container->get<EndGameMediator>().shareText(),
            "Come play Vidaravod with me! I just won with 1234 points in 3725 second and 321 moves.\n\n#URL#");
  ASSERT_TRUE(f.tap("btnShare"));
  ASSERT_EQ(f.share.shared.size(), 1u);
  EXPECT_EQ(f.share.shared[0],
            "Come play Vidaravod with me! I just won with 1234 points in 3725 second and 321 moves.\n\n"
            "https://share.example/site/share/DARUVIVURARAREZ");
  EXPECT_EQ(f.sound.clicks, 1);
  f.advance(0.1);
  EXPECT_EQ(f.notice.text(), "Copied to the clipboard: paste it anywhere to share");
}

TEST(EndGame, FailedShareIsReportedNotHidden) {
  EndFixture f;
  // The detail set next stays out of the notice, which shows the general message alone.
  f.share.outcome = native::ShareOutcome::Failed;
  f.share.detail = "no clipboard";
  f.tap("btnShare");
  f.advance(0.1);
  EXPECT_TRUE(f.notice.isShown());
  EXPECT_EQ(f.notice.text(), "Could not share");
}

struct EndCase {
  const char* name;
  std::function<void(ScreensFixture&)> act;
  const char* screen;
  double slideX;  // where the new screen starts
  int clicks;
  // The newGame() in EndFixture goes straight to the state and counts nothing, so Home expects 0
  // and a replay 1.
  int hardGames;
};
// Names the case in test output instead of dumping its bytes.
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class EndGameButtons : public ::testing::TestWithParam<EndCase> {};

TEST_P(EndGameButtons, LeadWhereExpected) {
  const EndCase& c = GetParam();
  EndFixture f;
  c.act(f);
  EXPECT_EQ(f.navigation->currentViews().at(0)->x(), c.slideX);
  f.settle();
  EXPECT_EQ(f.screen(), c.screen);
  EXPECT_EQ(f.sound.clicks, c.clicks);
  EXPECT_EQ(f.stats->totalGamesHard, c.hardGames);
}

// Even the replay enters from the left, unlike a start from the new-game screen, and here the back
// key clicks just as Home does.
INSTANTIATE_TEST_SUITE_P(
    Buttons, EndGameButtons,
    ::testing::Values(EndCase{"PlayAgainSameType", [](ScreensFixture& f) { f.tap("btnNewGame"); }, "GameTableView", -960, 1, 1},
                      EndCase{"Home", [](ScreensFixture& f) { f.tap("btnHome"); }, "MainMenuView", -960, 1, 0},
                      EndCase{"BackClicksLikeHome", [](ScreensFixture& f) { f.back(); }, "MainMenuView", -960, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace spider::screens::testing
