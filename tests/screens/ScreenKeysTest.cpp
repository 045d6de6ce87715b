// SPDX-License-Identifier: MIT
// The screens on a keyboard: Enter plays from the main menu and answers a question with
// its yes, 1 to 3 choose a new game's difficulty, the help menu turns to the keys and
// back; keys while a screen slides do nothing.
#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "engine/TextField.h"
#include "screens/MenuHelpView.h"

namespace spider::screens::testing {
namespace {

using engine::Key;
using engine::KeyPress;

// Every case builds its own fixture, presses one key on a settled screen and lets the result
// settle, so the game counters start from zero and a failure in one case leaves the others alone.
TEST(ScreenKeys, EnterAndDigitsLeadWhereTheButtonsDo) {
  struct Case {
    const char* name;
    KeyPress press;
    const char* screen;  // where it leads
    std::int32_t type;   // the game dealt (0: none)
  };
  const Case cases[] = {
      {"Enter on the main menu plays", Key::Enter, "NewGameView", 0},
      {"Space on the main menu plays", Key::Space, "NewGameView", 0},
      {"a letter on the main menu does nothing", KeyPress::of('p'), "MainMenuView", 0},
      {"1 on the new-game screen", KeyPress::of('1'), "GameTableView", 1},
      {"3 on the new-game screen", KeyPress::of('3'), "GameTableView", 3},
      {"4 on the new-game screen does nothing", KeyPress::of('4'), "NewGameView", 0},
      {"Ctrl+2 is no difficulty", KeyPress::of('2', true), "NewGameView", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScreensFixture f;
    // The starting screen is read from the case's name: "new-game" in it means the new-game
    // screen. The Ctrl+2 case lacks those words and is caught by its ctrl flag. Rewording a name
    // can therefore change where its case starts.
    const bool onNewGame = std::string(c.name).find("new-game") != std::string::npos || c.press.ctrl;
    f.show(onNewGame ? f.screens.newGameScreens() : f.screens.mainMenuScreens());
    f.settle();
    f.engine.onKey(c.press);
    f.settle();
    EXPECT_EQ(f.screen(), c.screen);
    // The three counters are summed, so a key that deals gives exactly 1 whatever the type, and
    // one that does not gives 0. The check below then tells which type it was.
    EXPECT_EQ(f.stats->totalGamesEasy + f.stats->totalGamesHard + f.stats->totalGamesNormal, c.type ? 1 : 0);
    if (c.type) {
      EXPECT_EQ(static_cast<std::int32_t>(f.state.type()), c.type);
    }
  }
}

TEST(ScreenKeys, EnterAnswersAQuestionWithItsYes) {
  struct Case {
    std::int32_t popup;
    const char* screen;
  };
  // Each popup is paired with the screen its yes leads to: quitting goes to the main menu, the
  // other two to the table.
  for (const Case& c : {Case{shell::PopupManager::NEW_GAME_EASY, "GameTableView"},
                        Case{shell::PopupManager::QUIT_GAME, "MainMenuView"},
                        Case{shell::PopupManager::RESTART_DEAL, "GameTableView"}}) {
    SCOPED_TRACE(c.popup);
    ScreensFixture f;
    f.state.newGame(game::GameType::Normal);
    f.show(f.screens.gameScreens());
    f.settle();
    f.navigator.openPopup(c.popup);
    f.settle();
    ASSERT_NE(f.popup(), "");
    f.engine.onKey(Key::Enter);
    f.settle();
    EXPECT_EQ(f.popup(), "");
    EXPECT_EQ(f.screen(), c.screen);
    // Starting from a normal game, NEW_GAME_EASY adds to the easy count and RESTART_DEAL to the
    // normal one, so the sum covers both. Quitting leaves 0, which also shows that newGame() in
    // the setup counts nothing by itself.
    EXPECT_EQ(f.stats->totalGamesEasy + f.stats->totalGamesNormal, c.popup == shell::PopupManager::QUIT_GAME ? 0 : 1);
  }
  // The question over the main menu: Enter continues the saved game, and only that.
  ScreensFixture f;
  f.state.newGame(game::GameType::Hard);
  // Saved by hand before the main menu shows, so that playing finds a game to continue and asks
  // instead of going to the new-game screen.
  f.saver->saveGameState(f.state);
  f.show(f.screens.mainMenuScreens());
  f.settle();
  f.engine.onKey(Key::Enter);  // plays: the saved game asks first
  f.settle();
  EXPECT_EQ(f.popup(), "PopupLoadOrNewGameView");
  f.engine.onKey(Key::Enter);
  f.settle();
  EXPECT_EQ(f.screen(), "GameTableView");
  EXPECT_EQ(f.stats->totalGamesHard, 0) << "continued, not dealt again";
}

TEST(ScreenKeys, KeysWhileTheScreenSlidesDoNothing) {
  ScreensFixture f;
  f.show(f.screens.newGameScreens(), true);
  f.advance(0.1);  // mid-slide
  // On a settled screen this digit would choose the normal game. After the slide the count is
  // still 0, so the key is dropped and not kept for later.
  f.engine.onKey(KeyPress::of('2'));
  f.settle();
  EXPECT_EQ(f.screen(), "NewGameView");
  EXPECT_EQ(f.stats->totalGamesNormal, 0);
}

TEST(ScreenKeys, HelpTurnsToTheKeysAndBack) {
  ScreensFixture f;
  f.navigator.openMenu(shell::MenuManager::HELP);
  f.settle();
  auto* help = dynamic_cast<MenuHelpView*>(f.navigation->currentMenu());
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->rulesText()->visible());
  EXPECT_FALSE(help->keysText()->visible());
  ASSERT_TRUE(f.tap("btnHelpPage"));
  EXPECT_TRUE(help->keysShown());
  EXPECT_FALSE(help->rulesText()->visible());
  EXPECT_NE(help->keysText()->text().find("Ctrl+Z"), std::string::npos);
  // The button is labelled with the page it leads to, so on the keys page it offers the rules. The
  // same button turns both ways.
  EXPECT_EQ(help->btnPage()->textField()->text(), f.texts.at("help_show_rules"));
  ASSERT_TRUE(f.tap("btnHelpPage"));
  EXPECT_FALSE(help->keysShown());
  EXPECT_TRUE(help->rulesText()->visible());
}

}  // namespace
}  // namespace spider::screens::testing
