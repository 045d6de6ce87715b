// SPDX-License-Identifier: MIT
// The in-game menu: its save points, the undo button's state, the bar's buttons and the
// back key's order of answers.
#include <gtest/gtest.h>

#include <algorithm>

#include "PlayScreenTestSupport.h"
#include "engine/Button.h"
#include "engine/Quad.h"
#include "shell/BaseMenuView.h"
#include "shell/BasePopupView.h"
#include "shell/Events.h"
#include "table/GameMenuDealStrip.h"
#include "engine/TextField.h"

namespace spider::table {
namespace {

using testing::PlayScreen;

// Test fixture: a play screen whose popup and menu builders note the type they were asked for, and
// whose bus listeners note the events sent. Tests press buttons by touch and then compare these
// three lists whole, so an extra popup, menu or listened event fails a test just as a missing one
// does.
struct Menu : PlayScreen {
  Menu() {
    for (std::int32_t type = 1; type <= shell::PopupManager::DEAL_NUMBER; ++type)
      popups.setBuilder(type, [this](std::int32_t t) {
        popupsMade.push_back(t);
        return std::make_unique<shell::BasePopupView>(views);
      });
    // This builder captures `type` by value because the loop variable is gone by the time a menu
    // is built.
    for (std::int32_t type = 1; type <= 2; ++type)
      menus.setBuilder(type, [this, type] {
        menusMade.push_back(type);
        return std::make_unique<shell::BaseMenuView>(views);
      });
    // Types are kept in the order they are dispatched. An event type that is not listed here
    // leaves no trace in `sent`.
    for (const char* type : {shell::PopupEvent::OPEN_POPUP, shell::PopupEvent::CLOSE_ALL, shell::MenuEvent::OPEN_MENU,
                             shell::MenuEvent::CLOSE_MENU, shell::GameEvent::UNDO_LAST_MOVE,
                             shell::GameEvent::REDO_LAST_MOVE})
      engine.bus().addEventListener(type, [this](engine::Event& e) { sent.push_back(e.type()); });
    // The seed has to be set before newGame, which draws the cards, so that each run of the tests
    // plays the same deal.
    gameState.setRandomSeed(9);
    gameState.newGame(game::GameState::TYPE_NORMAL);
    show();
    // Two seconds on the test clock let the opening cards land before a test touches anything.
    run(2);
  }
  // Taps the middle of the button's stage bounds instead of calling the button, so whatever lies
  // on top or refuses touches has its say. The bounds are read at each press because the buttons
  // slide with the bar; run the clock after toggling the bar before pressing one of them.
  void press(engine::DisplayObject* button) {
    const engine::Rect b = button->getBounds(nullptr);
    tap({b.x + b.width / 2, b.y + b.height / 2});
  }
  std::vector<std::int32_t> popupsMade;
  std::vector<std::int32_t> menusMade;
  std::vector<std::string> sent;
};

TEST(GameMenu, MenuButtonSavesEveryPressAndToggles) {
  Menu m;
  // Emptied first, so that the record found after the press can only come from that press.
  m.saver.clearSavedGameState();
  m.press(m.menuView->btnOpenMenu());
  EXPECT_TRUE(m.menuView->isOpened());
  EXPECT_TRUE(m.saver.savedGameRecord().has_value());
  m.run(0.4);
  EXPECT_DOUBLE_EQ(m.menuView->bar()->y(), m.menuView->openY());
  m.press(m.menuView->btnOpenMenu());
  // Opening and closing each count as one save.
  EXPECT_EQ(m.menuSaves, 2);
  EXPECT_FALSE(m.menuView->isOpened());
  m.run(0.4);
  EXPECT_DOUBLE_EQ(m.menuView->bar()->y(), m.menuView->closedY());
  // Closed, the bar's buttons and the tap catcher let taps through to the table.
  m.press(m.menuView->btnUndo());
  EXPECT_TRUE(m.sent.empty());
}

TEST(GameMenu, UndoButtonFollowsTheHistory) {
  Menu m;
  m.press(m.menuView->btnOpenMenu());
  m.run(0.4);
  EXPECT_DOUBLE_EQ(m.menuView->btnUndo()->alpha(), GameMenuMediator::UNDO_DISABLED_ALPHA);
  m.press(m.menuView->btnUndo());
  EXPECT_TRUE(m.sent.empty());
  // A deal from the stock gives the history a record.
  m.press(m.menuView->btnOpenMenu());  // close, deal, open again
  // The bar has to be closed before the stock is tapped: while it is open, its tap catcher takes
  // touches meant for the table.
  m.run(0.4);
  m.tap(TableAutomation::stockPoint(*m.tableView));
  m.run(1.5);
  m.press(m.menuView->btnOpenMenu());
  m.run(0.4);
  EXPECT_DOUBLE_EQ(m.menuView->btnUndo()->alpha(), GameMenuMediator::UNDO_ENABLED_ALPHA);
  m.press(m.menuView->btnUndo());
  ASSERT_EQ(m.sent, std::vector<std::string>{shell::GameEvent::UNDO_LAST_MOVE});
  // The deal took the stock from 50 to 40 cards and the undo put the ten back, so the button
  // changed the game and did not merely send its event.
  EXPECT_EQ(m.gameState.stockCards().size(), 50u);
  EXPECT_TRUE(m.menuView->isOpened());  // the bar stays open
  m.run(1.5);
  EXPECT_TRUE(m.everyCardAtRest());
}

// The row under the bar: the deal's number, restart (asks first) and redo, each dimmed
// while it has nothing to do; it slides away with the bar.
TEST(GameMenu, RowUnderTheBarShowsTheDealRestartsAndRedoes) {
  Menu m;
  GameMenuDealStrip* row = m.menuView->dealStrip();
  m.press(m.menuView->btnOpenMenu());
  m.run(0.4);
  ASSERT_TRUE(m.gameState.dealNumber().has_value());
  EXPECT_EQ(row->dealText()->text(), "DEAL " + std::to_string(*m.gameState.dealNumber()));
  EXPECT_DOUBLE_EQ(row->btnRestart()->alpha(), 1);
  EXPECT_DOUBLE_EQ(row->btnRedo()->alpha(), GameMenuDealStrip::DIMMED);
  // The press is made although the button is dimmed, to show that dimming also stops the event and
  // is not just a look.
  m.press(row->btnRedo());
  EXPECT_TRUE(m.sent.empty());

  m.press(m.menuView->btnOpenMenu());  // close, deal, undo, open again
  m.run(0.4);
  m.tap(TableAutomation::stockPoint(*m.tableView));
  m.run(1.5);
  m.press(m.menuView->btnOpenMenu());
  m.run(0.4);
  m.press(m.menuView->btnUndo());
  m.run(1.5);
  EXPECT_DOUBLE_EQ(row->btnRedo()->alpha(), GameMenuDealStrip::DIMMED);  // as the bar opened
  // The row reads the history when the bar opens, so the undo above left redo dimmed. Closing and
  // opening the bar again refreshes it.
  m.press(m.menuView->btnOpenMenu());
  m.press(m.menuView->btnOpenMenu());
  m.run(0.4);
  EXPECT_DOUBLE_EQ(row->btnRedo()->alpha(), 1);
  // Drops the undo event recorded earlier, so the next comparison sees redo alone.
  m.sent.clear();
  m.press(row->btnRedo());
  EXPECT_EQ(m.sent, std::vector<std::string>{shell::GameEvent::REDO_LAST_MOVE});
  // Redo deals the ten cards again, from 50 back to 40. That was the one step to redo, so the
  // button dims at once, without the bar being reopened.
  EXPECT_EQ(m.gameState.stockCards().size(), 40u);
  EXPECT_DOUBLE_EQ(row->btnRedo()->alpha(), GameMenuDealStrip::DIMMED);
  m.run(1.5);
  EXPECT_TRUE(m.everyCardAtRest());

  m.sent.clear();
  m.press(row->btnRestart());
  EXPECT_EQ(m.popupsMade, std::vector<std::int32_t>{shell::PopupManager::RESTART_DEAL});

  // Closed, the row is off the stage with the bar.
  m.press(m.menuView->btnOpenMenu());
  m.run(0.4);
  // The row's bottom edge is at or above the top of the stage, where y is 0.
  EXPECT_LE(row->getBounds(nullptr).y + row->getBounds(nullptr).height, 0);
}

TEST(GameMenu, RestartIsDimmedForAGameWithoutANumber) {
  Menu m;
  // Passes the running game through a record with its deal number removed. The screen is already
  // shown, so the row has to pick up the change when the bar opens.
  game::GameRecord old = m.gameState.toRecord();
  old.deal.reset();
  m.gameState.copyFrom(old);
  m.press(m.menuView->btnOpenMenu());
  m.run(0.4);
  GameMenuDealStrip* row = m.menuView->dealStrip();
  EXPECT_EQ(row->dealText()->text(), "");
  EXPECT_DOUBLE_EQ(row->btnRestart()->alpha(), GameMenuDealStrip::DIMMED);
  m.press(row->btnRestart());
  EXPECT_TRUE(m.popupsMade.empty());
}

TEST(GameMenu, BarButtonsOpenTheirPopupsAndMenus) {
  // One button and what it opens. Exactly one of `popup` and `menu` is nonzero, and `popup`
  // decides which branch checks the row.
  struct Case {
    engine::Button* (GameMenuView::*button)() const;
    std::int32_t popup;  // 0: a menu
    std::int32_t menu;
  };
  // New game expects the normal popup because the fixture starts a normal game.
  const Case cases[] = {{&GameMenuView::btnNewGame, shell::PopupManager::NEW_GAME_NORMAL, 0},
                        {&GameMenuView::btnHome, shell::PopupManager::QUIT_GAME, 0},
                        {&GameMenuView::btnHelp, 0, shell::MenuManager::HELP},
                        {&GameMenuView::btnPreferences, 0, shell::MenuManager::PREFERENCES}};
  // Each case gets its own screen, since the recorded lists grow and an opened popup or menu would
  // carry over to the next button.
  for (const Case& c : cases) {
    Menu m;
    m.press(m.menuView->btnOpenMenu());
    m.run(0.4);
    // The outer parentheses are needed: a call binds tighter than `->*`.
    m.press((m.menuView->*c.button)());
    if (c.popup) {
      EXPECT_EQ(m.popupsMade, std::vector<std::int32_t>{c.popup});
      EXPECT_EQ(m.sent, std::vector<std::string>{shell::PopupEvent::OPEN_POPUP});
    } else {
      EXPECT_EQ(m.menusMade, std::vector<std::int32_t>{c.menu});
      EXPECT_EQ(m.sent, std::vector<std::string>{shell::MenuEvent::OPEN_MENU});
    }
    EXPECT_TRUE(m.menuView->isOpened());
  }
}

TEST(GameMenu, NewGameAsksForTheCurrentDifficulty) {
  for (auto [type, popup] : {std::pair{game::GameState::TYPE_EASY, shell::PopupManager::NEW_GAME_EASY},
                             std::pair{game::GameState::TYPE_HARD, shell::PopupManager::NEW_GAME_HARD}}) {
    Menu m;
    // Replaces the fixture's normal game after the screen is shown, so the popup must match the
    // game now in play and not the one the screen opened with.
    m.gameState.newGame(type);
    m.press(m.menuView->btnOpenMenu());
    m.run(0.4);
    m.press(m.menuView->btnNewGame());
    EXPECT_TRUE(m.gameState.showNewGameBanner);
    EXPECT_EQ(m.popupsMade, std::vector<std::int32_t>{popup});
  }
}

TEST(GameMenu, BackKeyClosesWhatCoversTheTableFirst) {
  struct Case {
    const char* name;
    bool popup, menu, barOpen;
    std::vector<std::string> sent;
    std::vector<std::int32_t> popupsMade;
  };
  // Rows run from the topmost cover down, and each leaves the lower ones in place: with popup,
  // menu and bar all open, only CLOSE_ALL is sent.
  const Case cases[] = {
      {"a popup", true, true, true, {shell::PopupEvent::CLOSE_ALL}, {}},
      {"a menu", false, true, true, {shell::MenuEvent::CLOSE_MENU}, {}},
      {"the open bar", false, false, true, {}, {}},
      {"nothing: the quit question", false, false, false, {shell::PopupEvent::OPEN_POPUP}, {shell::PopupManager::QUIT_GAME}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Menu m;
    if (c.barOpen) m.press(m.menuView->btnOpenMenu());
    // Sets the flags directly without building a popup or menu, so `popupsMade` holds nothing but
    // what the key itself opens.
    m.popupOpen = c.popup;
    m.menuOpen = c.menu;
    bool reachedOthers = false;
    // A further listener on the stage shows whether the key event travels on after the menu has
    // answered it.
    m.engine.stage().addEventListener(engine::events::KEY_DOWN, [&](engine::Event&) { reachedOthers = true; });
    m.engine.onKey(engine::Key::Back);
    EXPECT_EQ(m.sent, c.sent);
    EXPECT_EQ(m.popupsMade, c.popupsMade);
    EXPECT_FALSE(reachedOthers);
    // The bar outlives the key only when a popup or menu was there to take it. With the bar alone
    // open, the key closes it and sends nothing.
    EXPECT_EQ(m.menuView->isOpened(), c.barOpen && (c.popup || c.menu));
  }
}

TEST(GameMenu, TapOutsideTheOpenBarClosesIt) {
  Menu m;
  m.press(m.menuView->btnOpenMenu());
  m.run(0.4);
  ASSERT_TRUE(m.menuView->clickableBkg()->touchable());
  // Halfway across and 80% of the way down the stage, a point well below the bar and over the
  // table.
  m.tap({m.engine.stage().stageWidth() / 2, m.engine.stage().stageHeight() * 0.8});
  EXPECT_FALSE(m.menuView->isOpened());
  EXPECT_FALSE(m.menuView->clickableBkg()->touchable());
  EXPECT_EQ(m.gameState.moves(), 0u);  // the tap did not reach the table
}

TEST(GameMenu, EveryCaptionFitsItsButtonInEveryLanguage) {
  for (const char* language : {"pt", "en", "de", "fr", "es", "it"}) {
    for (const auto& [w, h] : {std::pair{800, 480}, std::pair{1920, 1080}}) {
      SCOPED_TRACE(std::string(language) + " " + std::to_string(w) + "x" + std::to_string(h));
      PlayScreen p(w, h);
      p.useLanguage(language);
      p.gameState.setRandomSeed(9);
      p.gameState.newGame(game::GameState::TYPE_NORMAL);
      p.show();
      const GameMenuView& m = *p.menuView;
      // Starts left of the stage so the first caption passes. The loop has to visit the buttons
      // from left to right, as each caption is compared with the one before.
      double previousRight = -1;
      for (engine::Button* b : {m.btnNewGame(), m.btnUndo(), m.btnHome(), m.btnHelp(), m.btnPreferences()}) {
        engine::TextField* caption = b->textField();
        ASSERT_NE(caption, nullptr);
        std::string shown = caption->text();  // a two-line caption breaks at a space
        std::replace(shown.begin(), shown.end(), '\n', ' ');
        EXPECT_EQ(shown, p.texts.at(b->name() == "btnNewGame"        ? "game_menu_new_game"
                                              : b->name() == "btnUndo"       ? "game_menu_undo"
                                              : b->name() == "btnHome"       ? "game_menu_home"
                                              : b->name() == "btnHelp"       ? "game_menu_help"
                                                                             : "game_menu_preferences"));
        // The text bounds are in the caption's own coordinates, so both corners are converted to
        // the stage before being compared with the button.
        const engine::Rect t = caption->textBounds();
        const engine::Point left = caption->localToGlobal({t.x, t.y});
        const engine::Point right = caption->localToGlobal({t.x + t.width, t.y + t.height});
        const engine::Rect button = b->getBounds(nullptr);
        // The tile is drawn 5 of the button's 122 units in from each side.
        const double inset = button.width * 5 / 122;
        // The inset grows with the button: one 244 wide keeps 10 clear on each side, which leaves
        // the caption 224.
        EXPECT_GE(left.x, button.x + inset) << b->name();
        EXPECT_LE(right.x, button.x + button.width - inset) << b->name();
        EXPECT_LE(right.y, button.y + button.height) << b->name();
        EXPECT_GT(left.x, previousRight) << b->name() << " runs into the caption before it";
        previousRight = right.x;
      }
    }
  }
}

// Runs `check` over the menu on the smallest stage and a large one, in every language.
template <typename Check>
void inEveryLanguage(Check check) {
  // Two stage sizes by six languages make twelve screens. Each is destroyed after its check, so a
  // check must not keep pointers into it.
  for (const auto& [width, height] : {std::pair{800, 480}, std::pair{1280, 800}}) {
    for (const char* language : {"en", "de", "es", "fr", "it", "pt"}) {
      SCOPED_TRACE(std::string(language) + " at " + std::to_string(width) + "x" + std::to_string(height));
      PlayScreen p(width, height);
      p.useLanguage(language);
      p.gameState.setRandomSeed(9);
      p.gameState.newGame(game::GameState::TYPE_NORMAL);
      p.show();
      check(p);
    }
  }
}

// Every language's restart and redo captions, and the longest deal number, are drawn at
// their full size, on the smallest stage as on a large one: none is shrunk to fit.
TEST(GameMenu, RowCaptionsKeepTheirSizeInEveryLanguage) {
  inEveryLanguage([](PlayScreen& p) {
    GameMenuDealStrip* row = p.menuView->dealStrip();
    for (engine::Button* b : {row->btnRestart(), row->btnRedo()}) {
      engine::TextField* caption = b->textField();
      ASSERT_NE(caption, nullptr);
      // The used size drops below the format's size when a text is shrunk to fit, so equality
      // means it was not.
      EXPECT_DOUBLE_EQ(caption->usedFontSize(), caption->format().size) << caption->text();
    }
    // The largest 32-bit unsigned value, ten digits long, is given straight to the row in place of
    // the game's own number.
    row->show(4294967295u, true);
    EXPECT_DOUBLE_EQ(row->dealText()->usedFontSize(), row->dealText()->format().size) << row->dealText()->text();
  });
}

// The bar's captions in every language stay close to their full size (a two-word caption
// takes two lines when that is bigger than one), and all six are drawn at one size.
TEST(GameMenu, BarCaptionsStayReadableAndEvenInEveryLanguage) {
  constexpr double LEAST_SHARE = 0.8;  // of the format's size
  inEveryLanguage([&](PlayScreen& p) {
    const GameMenuView& m = *p.menuView;
    // Zero means no caption has been measured yet. It starts afresh for every screen, so sizes
    // must match within one bar but may differ between stages or languages.
    double firstSize = 0;
    for (engine::Button* b : {m.btnNewGame(), m.btnUndo(), m.btnHint(), m.btnHome(), m.btnHelp(), m.btnPreferences()}) {
      engine::TextField* caption = b->textField();
      ASSERT_NE(caption, nullptr);
      const double used = caption->usedFontSize();
      EXPECT_GE(used, LEAST_SHARE * GameMenuView::CAPTION_SIZE) << caption->text();
      if (firstSize == 0) firstSize = used;
      EXPECT_DOUBLE_EQ(used, firstSize) << caption->text() << " is drawn at another size than the bar's first";
      // Wholly inside the caption's box, which lies inside the button.
      const engine::Rect t = caption->textBounds();
      // Measured from the top of the caption's box; the 0.01 here and below allows for rounding.
      EXPECT_GE(t.y, -0.01) << caption->text();
      EXPECT_LE(t.y + t.height, caption->boxHeight() + 0.01) << caption->text();
      // The button's height includes the draw scale while the caption's position does not, so it
      // is divided out: at scale 2, a height of 100 leaves 50 for the caption.
      EXPECT_LE(caption->y() + caption->boxHeight(), b->height() / p.views.drawScale() + 0.01) << caption->text();
    }
  });
}

}  // namespace
}  // namespace spider::table
