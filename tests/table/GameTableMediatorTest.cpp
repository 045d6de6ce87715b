// SPDX-License-Identifier: MIT
// The play screen controller's decisions on the virtual clock: selection, tap and drag
// moves, the stock, completed runs and the end of the game, undo, saving points, and the
// faults a player can provoke (odd touches, taps while cards fly, back key, deactivation,
// short restored games). After each, every card view must rest where its pile puts it.
#include <gtest/gtest.h>

#include "PlayScreenTestSupport.h"
#include <functional>
#include <map>

#include "engine/TextField.h"
#include "shell/Events.h"

namespace spider::table {
namespace {

using testing::Card;
using testing::PlayScreen;
constexpr std::uint32_t S = 2;  // spades: the easy deck's only suit
constexpr Card down(std::uint32_t v) { return {v, S, false}; }
constexpr Card up(std::uint32_t v) { return {v, S, true}; }

// col 0: a face-down 5 under 9 8 (a run); col 1: 7; col 2 empty; col 3: 10 under 4 (broken);
// col 4: K down under 9.
std::vector<std::vector<Card>> selectionTable() {
  return {{down(5), up(9), up(8)}, {up(7)}, {}, {up(10), up(4)}, {down(13), up(9)}};
}

void undo(PlayScreen& p) {
  shell::GameEvent e(shell::GameEvent::UNDO_LAST_MOVE);
  p.engine.bus().dispatchEvent(e);
}

TEST(GameTableMediator, SelectionFollowsTheTappedRun) {
  PlayScreen p;
  p.arrange(selectionTable());
  p.show();
  p.run(2);
  ASSERT_TRUE(p.everyCardAtRest());

  p.tap(p.onCard(0, 2));  // the 8 on top
  EXPECT_EQ(p.table->targetCard(), p.cardAt(0, 2));
  EXPECT_EQ(p.table->highlighted().size(), 1u);
  p.tap(p.onCard(0, 2));  // again: off
  EXPECT_EQ(p.table->targetCard(), nullptr);
  EXPECT_TRUE(p.table->highlighted().empty());
  p.tap(p.belowCards(2));  // empty column with nothing armed: nothing
  EXPECT_EQ(p.gameState.moves(), 0u);

  p.tap(p.onCard(0, 1));  // the 9: its run 9 8
  EXPECT_EQ(p.table->targetCard(), p.cardAt(0, 1));
  EXPECT_EQ(p.table->highlighted().size(), 2u);
  EXPECT_EQ(p.viewOf(0, 2)->backImage()->color(), cards::CardView::SELECTION_COLOR);
  // A card that cannot be selected, in a column that refuses the run: still armed.
  p.tap(p.onCard(3, 0));
  EXPECT_EQ(p.table->targetCard(), p.cardAt(0, 1));
  EXPECT_EQ(p.gameState.moves(), 0u);
  // A face-down card cannot be selected either.
  p.tap(p.onCard(4, 0));
  EXPECT_EQ(p.table->targetCard(), p.cardAt(0, 1));
}

TEST(GameTableMediator, TapMovesTheArmedRun) {
  struct Case {
    const char* name;
    std::size_t armRow;  // in column 0
    std::size_t targetColumn;
    bool onCard;             // tap a card of the target (its bottom one), else its free space
    std::size_t movedCards;  // 0 = refused
    bool rearms = false;     // a refused tap on a selectable card arms that card instead
  };
  const Case cases[] = {
      {"8 onto the 9 by its bottom card", 2, 4, true, 1},
      {"8 onto the 9 by the free space", 2, 4, false, 1},
      {"run 9 8 into the empty column", 1, 2, false, 2},
      {"8 onto the 7: refused, the 7 armed", 2, 1, true, 0, true},
      {"8 onto the 4: refused", 2, 3, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayScreen p;
    p.arrange(selectionTable());
    p.show();
    p.run(2);
    const std::size_t before = p.gameState.columns()[c.targetColumn]->size();
    game::Card* armed = p.cardAt(0, c.armRow);
    p.tap(p.onCard(0, c.armRow));
    p.tap(c.onCard ? p.onCard(c.targetColumn, 0) : p.belowCards(c.targetColumn));
    EXPECT_EQ(p.gameState.columns()[c.targetColumn]->size(), before + c.movedCards);
    if (c.movedCards > 0) {
      EXPECT_EQ(p.table->targetCard(), nullptr);
      EXPECT_TRUE(p.table->highlighted().empty());
      EXPECT_EQ(p.gameState.moves(), 1u);
      // The origin's new top card turned up and the header shows the move.
      EXPECT_TRUE(p.cardAt(0, 0)->isFaceUp() || p.gameState.columns()[0]->size() > 1);
      EXPECT_EQ(p.tableView->movesTextView()->text(), "1 move");
    } else {
      EXPECT_EQ(p.table->targetCard(), c.rearms ? p.gameState.columns()[c.targetColumn]->getTopCard() : armed);
      EXPECT_EQ(p.gameState.moves(), 0u);
    }
    p.run(1.1);
    EXPECT_TRUE(p.everyCardAtRest());
  }
}

TEST(GameTableMediator, DragDropsTheRunOrSendsItBack) {
  struct Case {
    const char* name;
    int toColumn;  // -1: the header, off every pile
    std::size_t movedCards;
  };
  const Case cases[] = {{"onto the 9", 4, 2 - 1}, {"into the empty column", 2, 1}, {"back onto its own column", 0, 0},
                        {"onto the 7", 1, 0},    {"off the table", -1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayScreen p;
    p.arrange(selectionTable());
    p.show();
    p.run(2);
    const std::string before = p.tableText();
    const cards::Point to = c.toColumn < 0 ? cards::Point{p.engine.stage().stageWidth() / 2, 10}
                                           : p.gameState.columns()[static_cast<std::size_t>(c.toColumn)]->empty()
                                                 ? p.belowCards(static_cast<std::size_t>(c.toColumn))
                                                 : p.onCard(static_cast<std::size_t>(c.toColumn), 0);
    p.dragTo(p.onCard(0, 2), to);
    EXPECT_EQ(p.table->phase(), GameTableMediator::Phase::AfterDrop);
    if (c.movedCards > 0) {
      EXPECT_EQ(p.gameState.columns()[static_cast<std::size_t>(c.toColumn)]->getTopCard()->value(), 8u);
    } else {
      EXPECT_TRUE(p.tableText() == before);
    }
    // A refused drop leaves the run armed and shows it; input rests for half a second.
    const std::size_t shown = c.movedCards > 0 ? 0u : 1u;
    EXPECT_EQ(p.table->highlighted().size(), shown);
    EXPECT_EQ(p.table->targetCard() != nullptr, c.movedCards == 0);
    p.tap(p.onCard(1, 0));
    EXPECT_EQ(p.table->highlighted().size(), shown);
    p.run(1.1);
    EXPECT_EQ(p.table->phase(), GameTableMediator::Phase::Idle);
    EXPECT_TRUE(p.everyCardAtRest());
  }
}

TEST(GameTableMediator, HeaderSaysOneMoveInEveryLanguage) {
  struct Case {
    const char* language;
    const char *noMove, *oneMove;
  } cases[] = {{"pt", "0 jogada", "1 jogada"}, {"en", "0 moves", "1 move"},     {"de", "0 Züge", "1 Zug"},
               {"fr", "0 coup", "1 coup"},     {"es", "0 movimientos", "1 movimiento"}, {"it", "0 mosse", "1 mossa"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    PlayScreen p;
    p.useLanguage(c.language);
    p.arrange(selectionTable());
    p.show();
    p.run(2);
    EXPECT_EQ(p.tableView->movesTextView()->text(), c.noMove);
    p.tap(p.onCard(0, 2));
    p.tap(p.belowCards(2));
    ASSERT_EQ(p.gameState.moves(), 1u);
    EXPECT_EQ(p.tableView->movesTextView()->text(), c.oneMove);
    EXPECT_EQ(p.tableView->pointsTextView()->text().find("!-"), std::string::npos);
  }
}

TEST(GameTableMediator, StockDealsTenAndCountsDown) {
  PlayScreen p;
  p.gameState.setRandomSeed(7);
  p.gameState.newGame(game::GameState::TYPE_EASY);
  p.show();
  p.run(2.5);
  ASSERT_TRUE(p.everyCardAtRest());
  ASSERT_NE(p.tableView->badge(), nullptr);
  const double badgeX = p.tableView->badge()->x();
  p.tap(TableAutomation::stockPoint(*p.tableView));
  EXPECT_EQ(p.gameState.stockCards().size(), 40u);
  EXPECT_EQ(p.gameState.remaingStockDeals(), 4u);
  EXPECT_NE(p.tableView->badge(), nullptr);
  EXPECT_DOUBLE_EQ(p.tableView->badge()->x(), badgeX);
  p.run(2);
  EXPECT_TRUE(p.everyCardAtRest());
  for (int i = 0; i < 4; ++i) {
    p.tap(TableAutomation::stockPoint(*p.tableView));
    p.run(1.5);
  }
  EXPECT_TRUE(p.gameState.stockCards().empty());
  EXPECT_EQ(p.tableView->badge(), nullptr);
  // The empty place shows only once the stock is empty: under the pile, its edge showed
  // beside the cards.
  EXPECT_TRUE(p.engine.stage().findByName("stockPlace")->visible());
  // An empty stock still takes the tap, and nothing happens.
  p.tap(TableAutomation::stockPoint(*p.tableView));
  p.run(1.5);
  EXPECT_TRUE(p.everyCardAtRest());
  // Undo the five deals one by one: the views go back to the stock each time.
  for (int i = 0; i < 5; ++i) {
    undo(p);
    p.run(1.5);
    ASSERT_TRUE(p.everyCardAtRest()) << "after undo " << i;
  }
  EXPECT_EQ(p.gameState.stockCards().size(), 50u);
  EXPECT_NE(p.tableView->badge(), nullptr);
  EXPECT_FALSE(p.engine.stage().findByName("stockPlace")->visible());
}

// A tap on the stock while the dealt cards still fly deals nothing; once they have
// landed it deals again.
TEST(GameTableMediator, StockTapsWaitForTheDealToLand) {
  PlayScreen p;
  p.gameState.setRandomSeed(7);
  p.gameState.newGame(game::GameState::TYPE_EASY);
  p.show();
  p.run(2.5);
  p.tap(TableAutomation::stockPoint(*p.tableView));
  for (double at : {0.05, 0.3, 0.6, 0.34}) {
    p.run(at);
    p.tap(TableAutomation::stockPoint(*p.tableView));
    EXPECT_EQ(p.gameState.remaingStockDeals(), 4u) << at;
  }
  p.run(2);
  ASSERT_TRUE(p.everyCardAtRest());
  p.tap(TableAutomation::stockPoint(*p.tableView));
  EXPECT_EQ(p.gameState.remaingStockDeals(), 3u);
  p.run(2);
  EXPECT_TRUE(p.everyCardAtRest());
}

// The last thirteen spades: K..2 on column 0, the ace on column 1, seven runs home.
void lastRunTable(PlayScreen& p, std::size_t fullFoundations = 7) { p.arrangeLastRun(fullFoundations); }

// A move and the run it completed reach the store in one write.
TEST(GameTableMediator, AMoveCompletingARunWritesTheStoreOnce) {
  struct CountingSaver : game::GameSaver {
    explicit CountingSaver(persistence::SaveGameManager& store) : store(store) {}
    void saveGameState(const game::GameState& state) override {
      ++writes;
      store.saveGameState(state);
    }
    persistence::SaveGameManager& store;
    int writes = 0;
  };
  PlayScreen p;
  lastRunTable(p, 0);
  CountingSaver counting(p.saver);
  p.gameState.setGameSaver(&counting);
  p.show();
  p.run(2);
  p.tap(p.onCard(1, 0));
  ASSERT_EQ(counting.writes, 0);
  p.tap(p.onCard(0, 11));
  EXPECT_EQ(p.table->phase(), GameTableMediator::Phase::PendingRun);
  EXPECT_EQ(counting.writes, 1);
  const auto stored = p.saver.savedGameRecord();
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(stored->foundations[0].cards.size(), 13u);
  p.run(1.5);
  EXPECT_EQ(counting.writes, 1);
  p.gameState.setGameSaver(&p.saver);
}

TEST(GameTableMediator, LastRunHomeThenTheEndOfGame) {
  PlayScreen p;
  lastRunTable(p);
  p.gameState.setTime(100);
  p.show();
  p.run(2);
  p.tap(p.onCard(1, 0));
  p.tap(p.onCard(0, 11));
  EXPECT_EQ(p.table->phase(), GameTableMediator::Phase::PendingRun);
  EXPECT_TRUE(p.gameState.isGameFinished());
  EXPECT_TRUE(p.saver.savedGameRecord().has_value());
  // While the run waits, the table takes no taps.
  EXPECT_FALSE(p.tableView->touchable());
  p.run(0.9);
  EXPECT_EQ(p.tableView->columns()[0]->cardCount(), 13u);
  EXPECT_EQ(p.tableView->foundations()[7]->cardCount(), 0u);
  p.run(0.2);  // one animation period (normal speed: 1 s) after the move
  EXPECT_EQ(p.tableView->foundations()[7]->cardCount(), 13u);
  EXPECT_EQ(p.table->phase(), GameTableMediator::Phase::EndingGame);
  EXPECT_FALSE(p.table->isClockRunning());
  const std::uint32_t time = p.gameState.time();
  EXPECT_EQ(p.endScreens, 0);
  p.run(1.0);
  EXPECT_EQ(p.endScreens, 1);
  EXPECT_EQ(p.gameState.time(), time);
  EXPECT_FALSE(p.saver.savedGameRecord().has_value());
  EXPECT_EQ(p.statistics.numVictoriesEasy, 1);
  EXPECT_EQ(p.statistics.bestMovesEasy, 1);
  EXPECT_TRUE(p.everyCardAtRest());
}

TEST(GameTableMediator, FastSpeedShortensTheRunAndEndDelays) {
  PlayScreen p;
  p.preferences.speedId = persistence::Speed::Fast;
  lastRunTable(p);
  p.show();
  p.run(1);
  p.tap(p.onCard(1, 0));
  p.tap(p.onCard(0, 11));
  p.run(0.25);
  EXPECT_EQ(p.tableView->foundations()[7]->cardCount(), 0u);
  p.run(0.1);
  EXPECT_EQ(p.tableView->foundations()[7]->cardCount(), 13u);
  p.run(0.3);
  EXPECT_EQ(p.endScreens, 1);
}

TEST(GameTableMediator, UndoTakesBackTheMoveAndItsRunInOneStep) {
  for (bool duringTransfer : {false, true}) {
    SCOPED_TRACE(duringTransfer ? "while the run waits" : "after the run is home");
    PlayScreen p;
    lastRunTable(p, 6);
    p.show();
    p.run(2);
    const std::string before = p.tableText();
    p.tap(p.onCard(1, 0));
    p.tap(p.onCard(0, 11));
    ASSERT_EQ(p.gameState.foundations()[6]->size(), 13u);
    p.run(duringTransfer ? 0.5 : 1.5);
    undo(p);
    EXPECT_EQ(p.gameState.columns()[0]->size(), 12u);
    EXPECT_EQ(p.gameState.columns()[1]->size(), 1u);
    EXPECT_TRUE(p.gameState.foundations()[6]->empty());
    EXPECT_TRUE(p.tableView->touchable());
    EXPECT_EQ(p.table->phase(), GameTableMediator::Phase::Idle);
    // The undo is saved (a killed app must not bring the move back).
    const auto stored = p.saver.savedGameRecord();
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->columns[0].cards.size(), 12u);
    EXPECT_TRUE(stored->foundations[6].cards.empty());
    p.run(2);
    EXPECT_EQ(p.tableView->foundations()[6]->cardCount(), 0u);
    EXPECT_TRUE(p.everyCardAtRest());
    EXPECT_FALSE(p.tableText() == before);  // the move and the undo are counted
  }
}

TEST(GameTableMediator, TapsWhileCardsFlyLandEveryCard) {
  PlayScreen p;
  p.arrange(selectionTable());
  p.show();
  // Straight away, while the opening layout still flies: move 8 to the 9, then back to
  // the empty column, then undo, each before the previous animation ends.
  p.tap(p.onCard(0, 2));
  p.tap(p.belowCards(4));
  p.run(0.2);
  p.tap(p.onCard(4, 1));
  p.tap(p.belowCards(2));
  p.run(0.1);
  undo(p);
  p.run(0.05);
  p.tap({1, 1});       // the corner of the header
  p.tap({-50, 2000});  // off the stage
  p.run(2);
  EXPECT_GE(p.gameState.moves(), 2u);  // at least a move and its undo
  EXPECT_TRUE(p.everyCardAtRest());
}

TEST(GameTableMediator, BackKeyMidDragSendsTheRunHome) {
  PlayScreen p;
  p.arrange(selectionTable());
  p.show();
  p.run(2);
  const std::string before = p.tableText();
  const cards::Point from = p.onCard(0, 2);
  p.touch(engine::TouchPhase::Began, from);
  for (int i = 1; i <= 6; ++i) {
    p.run(testing::TICK);
    p.touch(engine::TouchPhase::Moved, {from.x + 20.0 * i, from.y + 10.0 * i});
  }
  ASSERT_TRUE(p.drag.isDragModeOn());
  p.engine.onKey(engine::Key::Back);
  EXPECT_FALSE(p.drag.isDragModeOn());
  p.touch(engine::TouchPhase::Ended, {from.x + 120, from.y + 60});
  p.run(1);
  EXPECT_TRUE(p.tableText() == before);
  EXPECT_TRUE(p.everyCardAtRest());
}

TEST(GameTableMediator, DeactivationSavesTheGameWithItsTime) {
  PlayScreen p;
  p.arrange(selectionTable());
  p.gameState.setTime(40);
  p.show();
  p.run(1.5);
  p.tap(p.onCard(0, 2));
  p.tap(p.belowCards(4));
  p.run(2.2);  // the clock runs on
  EXPECT_GE(p.gameState.time(), 43u);
  // Mid-drag and mid-animation: the run goes home and the exact game is stored.
  const cards::Point from = p.onCard(4, 1);
  p.touch(engine::TouchPhase::Began, from);
  for (int i = 1; i <= 5; ++i) p.touch(engine::TouchPhase::Moved, {from.x + 15.0 * i, from.y});
  ASSERT_TRUE(p.drag.isDragModeOn());
  p.engine.onDeactivate();
  EXPECT_FALSE(p.drag.isDragModeOn());
  const auto saved = p.saver.savedGameRecord();
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->time, p.gameState.time());
  game::GameState restored;
  ASSERT_TRUE(p.saver.restoreSavedGame(restored));
  EXPECT_TRUE(persistence::SaveGameManager::gameStateText(restored) ==
              persistence::SaveGameManager::gameStateText(p.gameState));
  p.engine.onActivate();
  p.touch(engine::TouchPhase::Ended, from);
  p.run(2);
  EXPECT_TRUE(p.everyCardAtRest());
}

TEST(GameTableMediator, ShortRestoredGamePlaysWithoutMissingCards) {
  PlayScreen p;
  p.gameState.setRandomSeed(3);
  p.gameState.newGame(game::GameState::TYPE_NORMAL);
  game::GameRecord record = p.gameState.toRecord();
  record.columns[2].cards.resize(2);  // cards lost from a column and from the stock
  record.stockCards.resize(record.stockCards.size() - 7);
  p.gameState.copyFrom(record);
  ASSERT_FALSE(p.gameState.hasEveryCardOnce());
  p.show();
  p.run(2);
  EXPECT_TRUE(p.everyCardAtRest());
  p.tap(TableAutomation::stockPoint(*p.tableView));
  p.run(1.5);
  p.tap(p.onCard(2, 1));
  p.tap(p.belowCards(5));
  p.run(1.5);
  undo(p);
  p.run(1.5);
  EXPECT_TRUE(p.everyCardAtRest());
}

TEST(GameTableMediator, PreferencesAndHeader) {
  PlayScreen p;
  p.preferences.tableBackgroundId = 3;
  p.preferences.deckId = 2;
  p.gameState.setRandomSeed(5);
  p.gameState.newGame(game::GameState::TYPE_HARD);
  p.gameState.setTime(59);
  p.show();
  EXPECT_EQ(p.tableView->background()->color(), GameTableView::BLUE_COLOR);
  EXPECT_EQ(p.viewOf(0, 0)->backImage()->texture().name, "card_back_02");
  EXPECT_EQ(p.tableView->pointsTextView()->text(),
            std::to_string(p.gameState.score()) + (p.gameState.score() == 1 ? " Point" : " Points"));
  EXPECT_EQ(p.tableView->timeTextView()->text(), "0:59");
  p.run(1.01);
  EXPECT_EQ(p.tableView->timeTextView()->text(), "1:00");
  // Changes sent on the bus while the screen is shown; ids outside the tables are ignored.
  for (std::int32_t id : {4, 9}) {
    p.preferences.tableBackgroundId = id;
    shell::GameEvent e(shell::GameEvent::CHANGE_TABLE_BACKGROUND);
    p.engine.bus().dispatchEvent(e);
  }
  EXPECT_EQ(p.tableView->background()->color(), GameTableView::PINK_COLOR);
  p.preferences.speedId = persistence::Speed::Slow;
  shell::GameEvent speed(shell::GameEvent::CHANGE_SPEED);
  p.engine.bus().dispatchEvent(speed);
  EXPECT_DOUBLE_EQ(p.tableView->animationDuration(), GameTableView::DURATION_SLOW);
  // Leaving the screen stops the clock and the music.
  EXPECT_TRUE(p.sound.isMusicPlaying());
  p.hide();
  EXPECT_FALSE(p.sound.isMusicPlaying());
  const std::uint32_t t = p.gameState.time();
  p.run(3);
  EXPECT_EQ(p.gameState.time(), t);
}

}  // namespace
}  // namespace spider::table

namespace spider::table {
namespace {

TEST(GameTableMediator, ResizedWindowLaysTheSameGameOutAgain) {
  struct Case {
    const char* name;
    bool midTransfer;  // resized while a completed run waits to fly home
  };
  for (const Case& c : {Case{"at rest", false}, Case{"while a run waits", true}}) {
    SCOPED_TRACE(c.name);
    PlayScreen p;
    lastRunTable(p, 6);
    p.show();
    p.run(2);
    p.tap(p.onCard(1, 0));
    if (c.midTransfer) p.tap(p.onCard(0, 11));
    p.run(c.midTransfer ? 0.3 : 0);
    const std::string before = p.tableText();
    p.engine.onResize(1280, 720, 1);
    p.run(testing::TICK);
    EXPECT_TRUE(p.tableText() == before);
    EXPECT_EQ(p.tableView->layout().stageWidth(), 1280);
    EXPECT_NEAR(p.tableView->columns()[9]->x(), p.tableView->layout().columnX(9), 1e-9);
    EXPECT_NEAR(p.tableView->overlay()->x() + p.tableView->overlay()->width(), 1280, 1e-6);
    EXPECT_NEAR(p.menuView->btnOpenMenu()->x() + p.menuView->btnOpenMenu()->width(), 0.98 * 1280, 1e-6);
    p.run(2.5);
    EXPECT_TRUE(p.everyCardAtRest());
    EXPECT_TRUE(p.tableView->touchable());
    EXPECT_EQ(p.tableView->foundations()[6]->cardCount(), c.midTransfer ? 13u : 0u);
    // The table still plays: arm the ace (or the king's run) and move it.
    if (!c.midTransfer) {
      p.tap(p.onCard(1, 0));
      p.tap(p.onCard(0, 11));
      p.run(2.5);
      EXPECT_EQ(p.tableView->foundations()[6]->cardCount(), 13u);
      EXPECT_TRUE(p.everyCardAtRest());
    }
  }
}

}  // namespace
}  // namespace spider::table

namespace spider::table {
namespace {

// The idle table draws only when the clock's text changes, and then the new time shows.
TEST(GameTableMediator, IdleTableRedrawsTheClockOnceASecond) {
  PlayScreen p;
  p.gameState.setRandomSeed(5);
  p.gameState.newGame(game::GameState::TYPE_EASY);
  p.show();
  p.run(3.5);
  auto clockPixels = [&p] {
    engine::Bitmap frame;
    EXPECT_TRUE(p.backend.renderer().readFrame(frame));
    const engine::Rect r = p.tableView->timeTextView()->getBounds(nullptr);
    std::vector<std::uint8_t> px;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width / 3); ++x)
        px.insert(px.end(), frame.at(x, y), frame.at(x, y) + 3);
    return px;
  };
  const auto drawn = p.engine.framesDrawn();
  const auto before = clockPixels();
  p.run(1.0);
  EXPECT_EQ(p.engine.framesDrawn() - drawn, 1u);
  EXPECT_NE(clockPixels(), before) << "the time changed to " << p.tableView->timeTextView()->text()
                                   << " but the screen still shows the old one";
}

}  // namespace
}  // namespace spider::table

namespace spider::table {
namespace {

// Where every card view is on the stage now.
std::map<const cards::CardView*, cards::Point> stagePositions(const GameTableView& t) {
  std::map<const cards::CardView*, cards::Point> at;
  auto add = [&](const cards::CardGroupView* g) {
    for (std::size_t i = 0; i < g->cardCount(); ++i) at[g->getCard(i)] = g->localToGlobal({g->getCard(i)->x(), g->getCard(i)->y()});
  };
  add(t.stock());
  for (auto* g : t.columns()) add(g);
  for (auto* g : t.foundations()) add(g);
  return at;
}

// No card jumps: a change of the model leaves every view where it was on the screen, and
// from there each view moves at most a few times its average step per frame (ease-out
// starts fastest) until it rests.
TEST(GameTableMediator, CardsGlideFromWhereTheyAreWithoutJumps) {
  struct Case {
    const char* name;
    std::function<void(PlayScreen&)> prepare;
    std::function<void(PlayScreen&)> act;
  };
  const auto nothing = [](PlayScreen&) {};
  const Case cases[] = {
      {"tap move", nothing, [](PlayScreen& p) { p.tap(p.onCard(0, 2)), p.tap(p.belowCards(4)); }},
      {"deal", nothing, [](PlayScreen& p) { p.tap(TableAutomation::stockPoint(*p.tableView)); }},
      {"undo of a move",
       [](PlayScreen& p) {
         p.tap(p.onCard(0, 1)), p.tap(p.belowCards(2));
         p.run(1.2);
       },
       [](PlayScreen& p) { undo(p); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayScreen p;
    p.arrange(selectionTable());
    p.show();
    p.run(2);
    c.prepare(p);
    auto last = stagePositions(*p.tableView);
    c.act(p);
    auto now = stagePositions(*p.tableView);
    for (const auto& [view, at] : now) {
      const auto before = last.find(view);
      if (before == last.end()) continue;
      EXPECT_NEAR(at.x, before->second.x, 1e-6);
      EXPECT_NEAR(at.y, before->second.y, 1e-6);
    }
    // Follow every view frame by frame for the length of the animation.
    std::map<const cards::CardView*, double> longest, travelled;
    last = now;
    const int frames = 90;  // a deal's last column starts 0.36 s late
    for (int f = 0; f < frames; ++f) {
      p.run(testing::TICK);
      now = stagePositions(*p.tableView);
      for (const auto& [view, at] : now) {
        const auto before = last.find(view);
        if (before == last.end()) continue;
        const double step = std::hypot(at.x - before->second.x, at.y - before->second.y);
        longest[view] = std::max(longest[view], step);
        travelled[view] += step;
      }
      last = now;
    }
    int moved = 0;
    for (const auto& [view, distance] : travelled) {
      if (distance < 1) continue;
      ++moved;
      // A 1 s ease-out over 60 frames: the first step is twice the average one.
      EXPECT_LT(longest[view], 3.0 * distance / 60.0 + 0.5);
    }
    EXPECT_GT(moved, 0);
    EXPECT_TRUE(p.everyCardAtRest());
  }
}

}  // namespace
}  // namespace spider::table
