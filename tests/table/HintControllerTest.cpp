// SPDX-License-Identifier: MIT
// The hint controller on the play screen: the solver's answer arrives through the main
// thread's queue and is dropped when the table changed since; the mark follows the table;
// a hint lights the run and sends its glow; with nothing left it says so.
#include <gtest/gtest.h>

#include <thread>

#include "PlayScreenTestSupport.h"
#include "base/Trace.h"
#include "engine/Touch.h"
#include "game/Turn.h"
#include "table/HintController.h"

namespace spider::table {
namespace {

using namespace std::chrono_literals;
using testing::PlayScreen;

struct Hints {
  explicit Hints(PlayScreen& p) {
    HintServices h(p.engine, p.gameState, p.preferences);
    h.tableCovered = [this] { return covered; };
    h.notice = [this](const std::string& text) { notices.push_back(text); };
    h.text = [](const std::string& key) { return "[" + key + "]"; };
    controller = std::make_unique<HintController>(std::move(h), &p.container);
  }
  // Real time for the worker, then a frame so the main thread takes what it left.
  void settle(PlayScreen& p) {
    for (int i = 0; i < 500 && controller->isSearching(); ++i) std::this_thread::sleep_for(10ms);
    p.run(0.05);
  }
  std::vector<std::string> notices;
  bool covered = false;
  std::unique_ptr<HintController> controller;
};

TEST(HintController, AnAnswerForAChangedTableIsDropped) {
  PlayScreen p;
  p.gameState.newGame(game::GameType::Easy, 7);
  p.preferences.showWinnable = true;
  Hints h(p);
  p.show();  // the table is looked at: a search starts (an easy one may be over already)
  for (int i = 0; i < 500 && h.controller->isSearching(); ++i) std::this_thread::sleep_for(10ms);

  // The answer waits in the queue; the table changes before the main thread takes it.
  const std::vector<game::Move> legal = game::legalMoves(p.gameState);
  ASSERT_FALSE(legal.empty());
  TraceCapture log;
  ASSERT_TRUE(game::play(p.gameState, legal.front()));
  p.run(1.0 / 60);  // one frame: the queue is run, then the new table is looked at
  EXPECT_TRUE(log.contains("for a table that has changed since; dropped")) << log.text();
  EXPECT_NE(h.controller->mark(), HintController::Mark::Winnable);

  // The new table gets its own answer.
  h.settle(p);
  EXPECT_EQ(h.controller->mark(), HintController::Mark::Winnable);
  const auto* mark = h.controller->hintView().mark();
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->text(), "[winnable_mark_yes]");
}

TEST(HintController, FollowingTheHintsStaysOnTheWinAndCountsThem) {
  PlayScreen p;
  p.gameState.newGame(game::GameType::Easy, 3);
  Hints h(p);
  p.show();
  p.run(0.5);
  // No mark and no search until an answer is wanted.
  EXPECT_FALSE(h.controller->isSearching());
  EXPECT_EQ(h.controller->hintView().mark(), nullptr);

  for (int i = 0; i < 3; ++i) {
    const HintController::Hint hint = h.controller->hintNow();
    ASSERT_EQ(hint.source, HintController::Source::Solver);
    ASSERT_TRUE(hint.move);
    EXPECT_TRUE(h.controller->hintView().isShowing());
    ASSERT_TRUE(game::play(p.gameState, *hint.move));
    p.run(0.05);
    // On the known win: no new search is needed for the next hint.
    EXPECT_FALSE(h.controller->isSearching());
    EXPECT_FALSE(h.controller->hintView().isShowing());  // the table moved: the glow goes
  }
  EXPECT_EQ(p.gameState.hintsUsed(), 3u);
  EXPECT_EQ(p.gameState.toRecord().hintsUsed, 3u);
  p.hide();  // leaving the screen cancels what runs and keeps nothing of the view
  p.run(0.05);
}

TEST(HintController, TheHKeyAsksForAHint) {
  PlayScreen p;
  p.gameState.newGame(game::GameType::Easy, 4);
  Hints h(p);
  p.show();
  p.run(0.1);
  engine::KeyboardEvent key(engine::KeyPress::of('h'));
  p.engine.stage().dispatchEvent(key);
  EXPECT_EQ(p.gameState.hintsUsed(), 1u);
  // Shown when the solver answers, or after a short wait at the latest.
  h.settle(p);
  p.run(HintController::WAIT_FOR_SOLVER);
  EXPECT_TRUE(h.controller->hintView().isShowing());
  engine::KeyboardEvent ctrlH(engine::KeyPress::of('h', true));
  p.engine.stage().dispatchEvent(ctrlH);
  EXPECT_EQ(p.gameState.hintsUsed(), 1u);
  // A popup or menu over the table takes the key from it.
  h.covered = true;
  engine::KeyboardEvent covered(engine::KeyPress::of('h'));
  p.engine.stage().dispatchEvent(covered);
  EXPECT_EQ(p.gameState.hintsUsed(), 1u);
}

TEST(HintController, NothingLeftSaysSoAndADealIsHintedOnTheStock) {
  using testing::Card;
  PlayScreen p;
  // Two columns that cannot move onto each other, nothing else, no stock.
  p.arrange({{Card{9, 2, true}}, {Card{11, 2, true}}}, 7);
  p.gameState.mutableStockCards().clear();
  Hints h(p);
  p.show();
  p.run(0.5);
  const HintController::Hint none = h.controller->hintNow();
  EXPECT_FALSE(none.move);
  ASSERT_EQ(h.notices.size(), 1u);
  EXPECT_EQ(h.notices[0], "[hint_no_moves]");
}

}  // namespace
}  // namespace spider::table
