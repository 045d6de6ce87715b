// SPDX-License-Identifier: MIT
// Impatient players: double taps, taps and back keys during slides, and a popup asked for
// while another is leaving. Nothing runs twice, nothing falls through to quitting.
#include <gtest/gtest.h>

#include "ScreensFixture.h"

namespace spider::screens::testing {
namespace {

// The second tap comes at once and the third a moment into the transition, so both kinds of repeat
// are covered. Throughout these tests advance() stops partway through a slide, while settle() lets
// it run out; swapping one for the other would take away the situation under test.
TEST(Faults, DoubleTapDealsOnce) {
  ScreensFixture f;
  f.show(f.screens.newGameScreens());
  f.settle();
  ASSERT_TRUE(f.tap("btnEasy"));
  f.tap("btnEasy");
  f.advance(0.05);
  f.tap("btnEasy");
  f.settle();
  EXPECT_EQ(f.stats->totalGamesEasy, 1);
  EXPECT_EQ(f.sound.clicks, 1);
  EXPECT_EQ(f.screen(), "GameTableView");
}

TEST(Faults, TapsDuringTheSlideInAreIgnored) {
  ScreensFixture f;
  f.show(f.screens.mainMenuScreens());
  f.settle();
  f.tap("btnPlay");
  f.advance(0.1);
  // The new game screen is still sliding in, the main menu sliding out.
  EXPECT_FALSE(f.tap("btnHard") && f.stats->totalGamesHard > 0);
  f.tap("btnStats");
  f.settle();
  EXPECT_EQ(f.screen(), "NewGameView");
  EXPECT_EQ(f.stats->totalGamesHard, 0);
  // The one click belongs to btnPlay, pressed before the slide began.
  EXPECT_EQ(f.sound.clicks, 1);
}

TEST(Faults, BackDuringASlideIsAnsweredByNeitherScreen) {
  ScreensFixture f;
  f.show(f.screens.statisticsScreens());
  f.settle();
  f.back();  // to the main menu, sliding
  f.advance(0.1);
  f.back();  // the main menu must not take this as "leave the app"
  f.back();
  f.settle();
  EXPECT_EQ(f.screen(), "MainMenuView");
  EXPECT_FALSE(f.engine.quitRequested());
  EXPECT_EQ(f.sound.clicks, 1) << "the leaving screen did not act again";
  // A back key answered again by the leaving statistics screen would have added another main menu
  // under the root.
  EXPECT_EQ(f.root->numChildren(), 1) << "one main menu, not one per key";
  f.back();
  EXPECT_TRUE(f.engine.quitRequested()) << "once shown, the key leaves";
}

TEST(Faults, DoubleTapOnAnAnswerAnswersOnce) {
  ScreensFixture f;
  f.recordBus();
  f.show(f.screens.statisticsScreens());
  f.settle();
  f.tap("btnClearStats");
  f.settle();
  f.tap("btnYes");
  // Pressed while the popup is already on its way out, so a second answer would clear the
  // statistics and send the event again.
  f.tap("btnYes");
  f.settle();
  EXPECT_EQ(f.count(shell::GameEvent::STATS_CLEARED), 1);
  EXPECT_EQ(f.popup(), "");
}

TEST(Faults, PopupWhileTheLastOneLeavesIsRefusedThenAllowed) {
  ScreensFixture f;
  f.state.newGame(game::GameType::Easy);
  f.show(f.screens.gameScreens());
  f.settle();
  f.navigator.openPopup(shell::PopupManager::QUIT_GAME);
  f.settle();
  f.tap("btnNo");
  f.advance(0.1);
  f.navigator.openPopup(shell::PopupManager::QUIT_GAME);
  // popup() is already empty while the old popup is still leaving, so an empty name does not mean
  // that a new one can open yet.
  EXPECT_EQ(f.popup(), "") << "refused while sliding out";
  f.settle();
  f.navigator.openPopup(shell::PopupManager::QUIT_GAME);
  EXPECT_EQ(f.popup(), "PopupQuitGameView");
}

TEST(Faults, UnknownPopupAndMenuNumbersOpenNothing) {
  ScreensFixture f;
  // The same numbers go to both managers, with values below the first type as well as above the
  // last.
  for (std::int32_t type : {0, 9, -1, 1000}) {
    f.navigator.openPopup(type);
    f.navigator.openMenu(type);
  }
  EXPECT_EQ(f.popup(), "");
  EXPECT_EQ(f.menu(), "");
}

TEST(Faults, MissingTextsShowTheirKeys) {
  ScreensFixture f;
  // Emptied before any view is shown, so each label meets a missing text. The key then appears
  // between marks: yes becomes "!-yes-!".
  f.texts.clear();  // a bundle that did not load
  f.show(f.screens.statisticsScreens());
  auto* legend = dynamic_cast<engine::TextField*>(f.engine.stage().findByName("bestScoreLegendEasy"));
  ASSERT_NE(legend, nullptr);
  EXPECT_EQ(legend->text(), "!-stats_best_score-!");
  f.navigator.openPopup(shell::PopupManager::CLEAR_STATISTICS);
  auto* yes = dynamic_cast<engine::Button*>(f.find("btnYes"));
  ASSERT_NE(yes, nullptr);
  EXPECT_EQ(yes->textField()->text(), "!-yes-!");
}

TEST(Faults, NoServicesAtAllIsQuiet) {
  ScreensFixture f;
  // All of this is cleared before the first screen is shown, so no view or mediator in the test
  // meets a service that later vanishes.
  f.context->invite = nullptr;
  f.context->moreGames = nullptr;
  f.context->promotion = nullptr;
  f.context->notice = nullptr;
  f.context->hooks = {};
  f.show(f.screens.mainMenuScreens());
  f.settle();
  // The results of these two taps are left unchecked: what counts is that they do no harm and the
  // screens after them still work.
  f.tap("btnInvite");
  f.tap("btnMoreGames");
  f.state.newGame(game::GameType::Easy);
  f.show(f.screens.endGameScreens());
  f.advance(1.5);
  EXPECT_FALSE(f.tap("btnShare")) << "hidden without a sharing service";
  f.tap("btnNewGame");
  f.settle();
  EXPECT_EQ(f.screen(), "GameTableView");
}

}  // namespace
}  // namespace spider::screens::testing
