// SPDX-License-Identifier: MIT
// Numbered deals on the screens: the field of the deal number popup (keypad and keyboard,
// and what it refuses), the new-game screen dealing the chosen number, and "restart this
// deal" dealing the same cards again as a new game started.
#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "engine/TextField.h"
#include "screens/DealNumberEntry.h"
#include "game/Turn.h"
#include "screens/DealNumberPopup.h"

namespace spider::screens::testing {
namespace {

TEST(DealNumberEntry, TakesDigitsUpToTheLargestNumber) {
  using P = DealNumberEntry::Problem;
  struct Case {
    const char* name;
    const char* typed;
    const char* text;      // what the field then holds
    P lastProblem;         // of the last key
    P problem;             // of the number
    std::uint32_t number;  // when there is one
  };
  const Case cases[] = {
      {"digits", "2026", "2026", P::None, P::None, 2026},
      {"nothing", "", "", P::None, P::Empty, 0},
      {"a letter is refused", "12a", "12", P::NotADigit, P::None, 12},
      {"a minus sign is refused", "-1", "1", P::None, P::None, 1},
      {"the largest number", "2147483647", "2147483647", P::None, P::None, 2147483647u},
      {"one past it", "2147483648", "214748364", P::TooLarge, P::None, 214748364},
      {"an eleventh digit", "12345678901", "1234567890", P::TooLarge, P::None, 1234567890},
      {"leading zeros fall away", "0002147483647", "2147483647", P::None, P::None, 2147483647u},
      {"zero", "0", "0", P::None, P::None, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DealNumberEntry entry;
    P last = P::None;
    for (const char* k = c.typed; *k; ++k) last = entry.type(*k);
    EXPECT_EQ(entry.text(), c.text);
    EXPECT_EQ(last, c.lastProblem);
    P problem = P::None;
    const auto number = entry.number(problem);
    EXPECT_EQ(problem, c.problem);
    if (c.problem == P::None) {
      ASSERT_TRUE(number.has_value());
      EXPECT_EQ(*number, c.number);
    }
  }
  DealNumberEntry entry;
  entry.type('7');
  entry.erase();
  entry.erase();
  EXPECT_EQ(entry.text(), "");
}

engine::TextField* text(ScreensFixture& f, const char* name) {
  return dynamic_cast<engine::TextField*>(f.find(name));
}

TEST(DealNumberPopup, KeypadAndKeyboardChooseTheNextDeal) {
  ScreensFixture f;
  f.state.newGame(game::GameType::Easy);  // takes the seed's number: none is set now
  f.show(f.screens.newGameScreens());
  f.settle();
  ASSERT_EQ(text(f, "dealChosenText")->text(), "");
  ASSERT_TRUE(f.tap("btnDealNumber"));
  f.settle();
  ASSERT_EQ(f.popup(), "PopupDealNumberView");

  // Refused: an empty field, a letter, a number past 2^31 - 1; each says why.
  ASSERT_TRUE(f.tap("btnPlayDeal"));
  EXPECT_EQ(f.popup(), "PopupDealNumberView");
  EXPECT_EQ(text(f, "dealNumberMessage")->text(), f.texts.at("popup_deal_empty"));
  f.engine.onKey(engine::KeyPress::of('x'));
  EXPECT_EQ(text(f, "dealNumberMessage")->text(), f.texts.at("popup_deal_digits"));
  for (const char* key : {"btnKey2", "btnKey1", "btnKey4", "btnKey7", "btnKey4", "btnKey8", "btnKey3", "btnKey6",
                          "btnKey4", "btnKey8"})
    ASSERT_TRUE(f.tap(key));
  EXPECT_EQ(text(f, "dealNumberField")->text(), "214748364");
  EXPECT_EQ(text(f, "dealNumberMessage")->text(), f.texts.at("popup_deal_too_large"));
  // Erase everything (keypad and Backspace), then type 315 on the keyboard and Enter.
  ASSERT_TRUE(f.tap("btnKeyErase"));
  for (int i = 0; i < 9; ++i) f.engine.onKey(engine::Key::Backspace);
  EXPECT_EQ(text(f, "dealNumberField")->text(), "");
  for (char c : {'3', '1', '5'}) f.engine.onKey(engine::KeyPress::of(c));
  EXPECT_EQ(text(f, "dealNumberMessage")->text(), f.texts.at("popup_deal_msg"));
  f.engine.onKey(engine::Key::Enter);
  f.settle();
  EXPECT_EQ(f.popup(), "");
  EXPECT_EQ(f.state.nextDealNumber(), 315u);
  EXPECT_EQ(text(f, "dealChosenText")->text(), "Deal 315: choose a difficulty");

  ASSERT_TRUE(f.tap("btnHard"));
  EXPECT_EQ(f.state.dealNumber(), 315u);
  EXPECT_EQ(f.state.type(), game::GameType::Hard);
  EXPECT_EQ(f.stats->totalGamesHard, 1);
  game::GameState same;
  same.newGame(game::GameType::Hard, 315);
  EXPECT_EQ(f.state.toRecord().columns, same.toRecord().columns);
  EXPECT_EQ(f.saver->savedGameRecord()->deal, 315u);
}

TEST(DealNumberPopup, CancelAndTheBackKeyChangeNothing) {
  ScreensFixture f;
  // The seed names the first deal, and the screen says so.
  const auto seeded = f.state.nextDealNumber();
  ASSERT_EQ(seeded, 7u);
  f.show(f.screens.newGameScreens());
  f.settle();
  EXPECT_EQ(text(f, "dealChosenText")->text(), "Deal 7: choose a difficulty");
  for (bool byBackKey : {false, true}) {
    SCOPED_TRACE(byBackKey ? "back key" : "cancel");
    ASSERT_TRUE(f.tap("btnDealNumber"));
    f.settle();
    f.tap("btnKey9");
    if (byBackKey) {
      f.back();
    } else {
      ASSERT_TRUE(f.tap("btnCancel"));
    }
    f.settle();
    EXPECT_EQ(f.popup(), "");
    EXPECT_EQ(f.screen(), "NewGameView");  // the back key closed the popup, not the screen
    EXPECT_EQ(f.state.nextDealNumber(), seeded);
  }
  f.back();
  f.settle();
  EXPECT_EQ(f.screen(), "MainMenuView");
}

// Restart deals the game's own number again at its difficulty: a new game started (the
// one left counts as lost), the clock and the moves from zero, the same cards.
TEST(RestartDeal, DealsTheSameCardsAgainAsANewGame) {
  ScreensFixture f;
  f.state.newGame(game::GameType::Normal, 9001);
  f.stats->incrementGameStarted(f.state);
  const auto dealt = f.state.toRecord();
  ASSERT_TRUE(game::play(f.state, game::legalMoves(f.state).front()));
  f.state.setTime(95);
  f.show(f.screens.gameScreens());
  f.settle();

  f.navigator.openPopup(shell::PopupManager::RESTART_DEAL);
  f.settle();
  ASSERT_EQ(f.popup(), "PopupRestartDealView");
  ASSERT_TRUE(f.tap("btnNo"));
  f.settle();
  EXPECT_EQ(f.popup(), "");
  EXPECT_GT(f.state.moves(), 0u);

  f.navigator.openPopup(shell::PopupManager::RESTART_DEAL);
  f.settle();
  ASSERT_TRUE(f.tap("btnYes"));
  f.settle();
  EXPECT_EQ(f.popup(), "");
  EXPECT_EQ(f.screen(), "GameTableView");
  EXPECT_EQ(f.state.dealNumber(), 9001u);
  EXPECT_EQ(f.state.type(), game::GameType::Normal);
  EXPECT_EQ(f.state.moves(), 0u);
  EXPECT_EQ(f.state.time(), 0u);
  EXPECT_EQ(f.state.toRecord().columns, dealt.columns);
  EXPECT_EQ(f.stats->totalGamesNormal, 2);
  EXPECT_EQ(f.stats->currentLossStreakNormal, 1);
  EXPECT_EQ(f.saver->savedGameRecord()->moves, 0u);
}

TEST(RestartDeal, AGameWithoutANumberIsNotDealtAgain) {
  ScreensFixture f;
  game::GameRecord old = f.state.toRecord();
  f.state.newGame(game::GameType::Easy, 5);
  old = f.state.toRecord();
  old.deal.reset();  // as stored before games had numbers
  f.state.copyFrom(old);
  f.show(f.screens.gameScreens());
  f.settle();
  f.navigator.openPopup(shell::PopupManager::RESTART_DEAL);
  f.settle();
  ASSERT_TRUE(f.tap("btnYes"));
  f.settle();
  EXPECT_EQ(f.popup(), "");
  EXPECT_EQ(f.stats->totalGamesEasy, 0);
  EXPECT_EQ(f.state.toRecord().columns, old.columns);
}

}  // namespace
}  // namespace spider::screens::testing
