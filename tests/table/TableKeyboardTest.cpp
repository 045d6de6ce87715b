// SPDX-License-Identifier: MIT
// Keyboard play on the table: the focus path over columns (empty ones too), their cards
// and the stock; keys that pick up, put down, deal, undo and redo through the same taps
// and turns as a finger; the drawn frame; and keys pressed while cards fly, a run waits,
// a popup covers the table or the screen slides, which do nothing harmful.
#include <gtest/gtest.h>

#include "PlayScreenTestSupport.h"
#include "game/Turn.h"
#include "shell/Events.h"
#include "table/TableFocus.h"
#include "table/TableFocusView.h"

namespace spider::table {
namespace {

using engine::Key;
using engine::KeyPress;
using testing::Card;
using testing::PlayScreen;
using Place = TableFocus::Place;
using Spot = TableFocus::Spot;
constexpr std::uint32_t S = 2;
constexpr Card down(std::uint32_t v) { return {v, S, false}; }
constexpr Card up(std::uint32_t v) { return {v, S, true}; }

// col 0: a face-down 5 under 9 8 (a run); col 1 empty; col 2: 7; col 3: 10 under 4 (no
// run); col 4: a face-down K under 9; cols 5 to 9 empty.
std::vector<std::vector<Card>> focusTable() {
  return {{down(5), up(9), up(8)}, {}, {up(7)}, {up(10), up(4)}, {down(13), up(9)}};
}

Spot column(std::uint32_t c, std::optional<std::uint32_t> row) { return {Place::Column, c, row}; }
const Spot STOCK{Place::Stock, 0, std::nullopt};

std::string describe(const Spot& s) {
  if (s.place == Place::Stock) return "stock";
  return "column " + std::to_string(s.column) + (s.row ? " row " + std::to_string(*s.row) : " (empty)");
}

TEST(TableFocus, PathOverATableWithEmptyColumns) {
  PlayScreen p;
  p.arrange(focusTable());
  TableFocus focus(p.gameState);
  focus.reset();
  struct Step {
    void (TableFocus::*key)();
    Spot expected;
  };
  const Step steps[] = {
      {&TableFocus::left, column(0, 1)},      // nothing left of the first column
      {&TableFocus::up, column(0, 1)},        // the 9 is the first face-up card
      {&TableFocus::down, column(0, 2)},      // the 8 alone
      {&TableFocus::right, column(1, {})},    // an empty column
      {&TableFocus::up, column(1, {})},
      {&TableFocus::right, column(2, 0)},
      {&TableFocus::right, column(3, 1)},     // 10 4 is no run: entered on the 4
      {&TableFocus::up, column(3, 0)},        // the 10 is face up: it can be framed
      {&TableFocus::up, column(3, 0)},
      {&TableFocus::down, column(3, 1)},
      {&TableFocus::down, STOCK},             // below the top card lies the stock
      {&TableFocus::down, STOCK},
      {&TableFocus::up, column(3, 1)},        // back where it came from
      {&TableFocus::right, column(4, 1)},     // the face-down K is passed over
      {&TableFocus::up, column(4, 1)},
      {&TableFocus::right, column(5, {})},
      {&TableFocus::down, STOCK},             // from an empty column too
      {&TableFocus::left, column(9, {})},     // the stock lies right of the last column
      {&TableFocus::right, STOCK},
      {&TableFocus::right, STOCK},
      {&TableFocus::up, column(9, {})},
  };
  int i = 0;
  for (const Step& s : steps) {
    (focus.*s.key)();
    EXPECT_EQ(describe(focus.spot()), describe(s.expected)) << "step " << i;
    ++i;
  }
}

TEST(TableFocus, FollowsTheTableOntoPlacesThatExist) {
  PlayScreen p;
  p.arrange(focusTable());
  TableFocus focus(p.gameState);
  focus.reset();
  focus.down();  // column 0 on the 8
  ASSERT_EQ(describe(focus.spot()), describe(column(0, 2)));
  // The 9 8 run leaves for the empty column; the 5 is turned: the focus comes onto it.
  ASSERT_TRUE(game::play(p.gameState, game::Move::run(0, 1, 1)));
  focus.follow();
  EXPECT_EQ(describe(focus.spot()), describe(column(0, 0)));
  focus.right();
  EXPECT_EQ(describe(focus.spot()), describe(column(1, 0)));  // the whole run 9 8
  ASSERT_TRUE(game::play(p.gameState, game::Move::run(1, 0, 5)));
  focus.follow();  // an emptied column keeps the focus, on its empty place
  EXPECT_EQ(describe(focus.spot()), describe(column(1, {})));
  ASSERT_TRUE(game::play(p.gameState, game::Move::deal()));
  focus.follow();  // and a deal gives it a card
  EXPECT_EQ(describe(focus.spot()), describe(column(1, 0)));
}

void key(PlayScreen& p, const KeyPress& press) { p.engine.onKey(press); }

TEST(TableKeyboard, PicksUpPutsDownDealsUndoesAndRedoes) {
  PlayScreen p;
  p.arrange(focusTable());
  p.show();
  p.run(2);
  const TableKeyboard& k = p.table->keyboard();
  EXPECT_FALSE(k.shown());
  key(p, Key::Right);  // the first key only shows the focus
  EXPECT_TRUE(k.shown());
  EXPECT_EQ(describe(k.focus().spot()), describe(column(0, 1)));
  ASSERT_NE(k.frameView(), nullptr);
  EXPECT_TRUE(k.frameView()->visible());

  key(p, Key::Space);  // picks up 9 8
  EXPECT_EQ(p.table->targetCard(), p.cardAt(0, 1));
  EXPECT_EQ(p.table->highlighted().size(), 2u);
  key(p, Key::Right);
  key(p, Key::Enter);  // onto the empty column
  EXPECT_EQ(p.gameState.columns()[1]->size(), 2u);
  EXPECT_EQ(p.table->targetCard(), nullptr);
  EXPECT_EQ(describe(k.focus().spot()), describe(column(1, 0)));
  p.run(1.5);
  EXPECT_TRUE(p.everyCardAtRest());

  const std::uint32_t stock = static_cast<std::uint32_t>(p.gameState.stockCards().size());
  key(p, KeyPress::of('d'));
  EXPECT_EQ(p.gameState.stockCards().size(), stock - 10);
  p.run(1.5);
  key(p, KeyPress::of('z', true));
  EXPECT_EQ(p.gameState.stockCards().size(), stock);
  p.run(1.5);
  key(p, KeyPress::of('y', true));
  EXPECT_EQ(p.gameState.stockCards().size(), stock - 10);
  p.run(1.5);
  key(p, KeyPress::of('z', true));
  p.run(1.5);
  key(p, KeyPress::of('z', true, true));  // Ctrl+Shift+Z is redo too
  EXPECT_EQ(p.gameState.stockCards().size(), stock - 10);
  p.run(1.5);
  EXPECT_TRUE(p.everyCardAtRest());

  // Down to the stock and Space deals as a tap there does.
  key(p, Key::Down);
  key(p, Key::Down);
  key(p, Key::Down);
  EXPECT_EQ(describe(k.focus().spot()), describe(STOCK));
  key(p, Key::Space);
  EXPECT_EQ(p.gameState.stockCards().size(), stock - 20);

  key(p, KeyPress::of('n'));
  EXPECT_EQ(p.newGameQuestions, 1);
  // A touch hides the focus until the next key.
  p.tap({1, 1});
  EXPECT_FALSE(k.shown());
  EXPECT_FALSE(k.frameView()->visible());
}

TEST(TableKeyboard, TheFrameIsOnTopAroundTheRunItWouldPickUp) {
  PlayScreen p;
  p.arrange(focusTable());
  p.show();
  p.run(2);
  key(p, Key::Down);
  const TableFocusView* frame = p.table->keyboard().frameView();
  ASSERT_NE(frame, nullptr);
  // Above every pile (the badge and the banner's overlay may lie over it).
  auto aboveThePiles = [&p, frame] {
    std::vector<const cards::CardGroupView*> piles(p.tableView->columns().begin(), p.tableView->columns().end());
    piles.insert(piles.end(), p.tableView->foundations().begin(), p.tableView->foundations().end());
    piles.push_back(p.tableView->stock());
    for (const cards::CardGroupView* g : piles)
      if (p.tableView->childIndex(g) > p.tableView->childIndex(frame)) return false;
    return true;
  };
  EXPECT_TRUE(aboveThePiles());
  const engine::Rect framed = frame->framed();
  for (std::size_t row : {1u, 2u}) {
    const engine::Rect card = p.viewOf(0, row)->getBounds(p.tableView);
    EXPECT_LE(framed.x, card.x);
    EXPECT_LE(framed.y, card.y);
    EXPECT_GE(framed.x + framed.width, card.x + card.width);
    EXPECT_GE(framed.y + framed.height, card.y + card.height - 0.01);
  }
  EXPECT_GT(p.viewOf(0, 0)->getBounds(p.tableView).y + 1, framed.y - 0.01 - p.tableView->layout().cardHeight());
  // A deal lifts columns above the frame; the frame comes back on top of them.
  key(p, KeyPress::of('d'));
  EXPECT_TRUE(aboveThePiles());
}

// Keys that come while the table cannot take a turn: none of them may change the game
// or leave a card where its pile does not put it.
TEST(TableKeyboard, KeysWhileCardsFlyARunWaitsAPopupCoversOrTheScreenSlides) {
  struct Case {
    const char* name;
    std::function<void(PlayScreen&)> arrange;
    bool changes;  // whether the keys may play at all
  };
  const std::vector<Case> cases = {
      {"a popup covers the table", [](PlayScreen& p) { p.popupOpen = true; }, false},
      {"a menu covers the table", [](PlayScreen& p) { p.menuOpen = true; }, false},
      {"the in-game menu's bar is open",
       [](PlayScreen& p) {
         const engine::Rect b = p.menuView->btnOpenMenu()->getBounds(nullptr);
         p.tap({b.x + b.width / 2, b.y + b.height / 2});
       },
       false},
      {"the screen slides in", [](PlayScreen& p) { p.tableView->setTouchable(false); }, false},
      {"a completed run waits to fly home",
       [](PlayScreen& p) {
         p.tapTheAceOntoTheRun();
         ASSERT_EQ(p.table->phase(), GameTableMediator::Phase::PendingRun);
       },
       false},
      {"the opening deal still flies", [](PlayScreen&) {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayScreen p;
    p.arrangeLastRun(0, {{up(6)}, {up(7)}});
    p.show();
    if (c.changes) p.run(0.1); else p.run(2);
    c.arrange(p);
    const std::string before = p.tableText();
    for (const KeyPress& press : {KeyPress(Key::Right), KeyPress(Key::Right), KeyPress(Key::Space),
                                  KeyPress(Key::Right), KeyPress(Key::Enter), KeyPress::of('d'),
                                  KeyPress::of('y', true), KeyPress::of('n')})
      key(p, press);
    EXPECT_EQ(p.tableText() != before, c.changes);
    EXPECT_EQ(p.newGameQuestions, c.changes ? 1 : 0);
    p.popupOpen = p.menuOpen = false;
    p.tableView->setTouchable(p.table->phase() != GameTableMediator::Phase::PendingRun);
    p.run(3);
    EXPECT_TRUE(p.everyCardAtRest());
  }
}

TEST(TableKeyboard, UndoWhileARunWaitsTakesBackTheMoveAndTheRun) {
  PlayScreen p;
  p.arrangeLastRun(0);
  p.show();
  p.run(2);
  p.tapTheAceOntoTheRun();
  ASSERT_EQ(p.table->phase(), GameTableMediator::Phase::PendingRun);
  key(p, KeyPress::of('z', true));
  EXPECT_EQ(p.table->phase(), GameTableMediator::Phase::Idle);
  EXPECT_EQ(p.gameState.columns()[1]->size(), 1u);
  EXPECT_TRUE(p.gameState.foundations()[0]->empty());
  p.run(2);
  EXPECT_TRUE(p.everyCardAtRest());
}

}  // namespace
}  // namespace spider::table
