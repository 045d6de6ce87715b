// SPDX-License-Identifier: MIT
// Random play through the turn: many seeded games of each type with random legal moves,
// deals, completed runs, undos, redos and blind moves, checking the table after every step.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>

#include "TestTable.h"
#include "game/ScoreManager.h"
#include "game/Turn.h"

namespace spider::game {
namespace {

using test::Snapshot;
using test::snapshot;

constexpr int GAMES_PER_TYPE = 8;
constexpr int STEPS_PER_GAME = 250;

class RandomPlayer {
 public:
  RandomPlayer(GameState& state, std::uint32_t seed) : _state(state), _rng(seed) {}

  // A random legal move, preferring to build runs of one suit so that runs get completed.
  std::optional<Move> chooseMove(const std::vector<Move>& legal) {
    std::vector<Move> runs, building;
    for (const Move& m : legal) {
      if (m.kind != MoveKind::MoveRun) continue;
      runs.push_back(m);
      const Card* onto = _state.columns()[m.toColumn]->getTopCard();
      if (onto != nullptr && onto->suit() == _state.columns()[m.column]->cards()[m.row]->suit())
        building.push_back(m);
    }
    if (runs.empty()) return std::nullopt;
    const auto& pool = !building.empty() && chance(0.95) ? building : runs;
    return pool[pick(pool.size())];
  }

  // Any run move at all, legal or not: the turn must accept exactly the legal ones.
  Move anyRunMove() {
    const auto from = static_cast<std::uint32_t>(pick(GameState::NUMBER_OF_COLUMNS));
    const std::size_t size = _state.columns()[from]->size();
    const auto row = static_cast<std::uint32_t>(pick(size + 1));  // one past the top too
    return Move::run(from, row, static_cast<std::uint32_t>(pick(GameState::NUMBER_OF_COLUMNS)));
  }

  bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(_rng) < p; }
  std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(_rng); }

 private:
  GameState& _state;
  std::mt19937 _rng;
};

bool listed(const std::vector<Move>& moves, const Move& m) {
  return std::find(moves.begin(), moves.end(), m) != moves.end();
}

void expectWholeTable(const GameState& state) {
  ASSERT_TRUE(state.hasEveryCardOnce());
  ASSERT_EQ(state.stockCards().size() % 10, 0u);
  for (const Foundation* f : state.foundations()) ASSERT_TRUE(f->empty() || f->size() == 13);
}

// The undo of the step just played gives back the table before it: the same cards in
// every pile with the same faces, the same deals and history; the move count rises by the
// step and its undo, and the score loses one penalty.
void expectUndoGivesBack(const GameState& state, const Snapshot& before) {
  const Snapshot undone = snapshot(state);
  ASSERT_TRUE(undone.samePiles(before)) << "before\n" << before.describe() << "\nafter\n"
                                        << undone.describe();
  ASSERT_EQ(undone.deals, before.deals);
  ASSERT_EQ(undone.history, before.history);
  ASSERT_EQ(undone.moves, before.moves + 2);
  ASSERT_EQ(undone.score, std::max(0, before.score - ScoreManager::USED_UNDO));
}

// Saving and restoring gives an equal table, undo history included.
void expectStoredFormEqual(const GameState& state, GameState& copy) {
  const GameRecord stored = state.toRecord();
  copy.copyFrom(stored);
  ASSERT_EQ(snapshot(copy), snapshot(state));
  GameRecord again = copy.toRecord();
  again.deckOfCards = stored.deckOfCards;  // a restored deck is in creation order
  ASSERT_TRUE(again == stored);
}

TEST(SoakTest, RandomPlayThroughTheTurnKeepsTheTableWholeAndUndoable) {
  int completedRuns = 0, undos = 0, deals = 0, refused = 0;
  for (GameType type : {GameState::TYPE_EASY, GameState::TYPE_NORMAL, GameState::TYPE_HARD}) {
    for (int game = 0; game < GAMES_PER_TYPE; ++game) {
      const auto seed = static_cast<std::uint32_t>(static_cast<int>(type) * 1000 + game);
      SCOPED_TRACE(::testing::Message() << "type " << static_cast<int>(type) << " seed " << seed);
      GameState state, copy;
      state.setRandomSeed(seed);
      state.newGame(type);
      test::CountingSaver saver;
      state.setGameSaver(&saver);
      RandomPlayer player(state, seed);
      const Snapshot dealt = snapshot(state);
      std::vector<Snapshot> beforeSteps;

      for (int step = 0; step < STEPS_PER_GAME && !state.isGameFinished(); ++step) {
        const std::vector<Move> legal = legalMoves(state);
        int savesBefore = saver.calls;
        // Now and then a run move picked blindly besides the step: played exactly when it
        // is listed, and a refused one changes and saves nothing.
        if (player.chance(0.3)) {
          const Move blind = player.anyRunMove();
          const Snapshot before = snapshot(state);
          const bool played = play(state, blind).played;
          ASSERT_EQ(played, listed(legal, blind)) << toString(blind);
          ASSERT_EQ(saver.calls, savesBefore + (played ? 1 : 0));
          if (played) {
            ASSERT_TRUE(play(state, Move::undo()).played);
            ASSERT_TRUE(snapshot(state).samePiles(before));
          } else {
            ASSERT_EQ(snapshot(state), before);
            ++refused;
          }
        }
        savesBefore = saver.calls;
        if (canUndo(state) && player.chance(0.15)) {
          ASSERT_TRUE(play(state, Move::undo()).played);
          ASSERT_EQ(saver.calls, savesBefore + 1);
          ++undos;
          ASSERT_TRUE(snapshot(state).samePiles(beforeSteps.back()));
          beforeSteps.pop_back();
        } else {
          const std::optional<Move> run = player.chooseMove(legal);
          const bool canDeal = listed(legal, Move::deal());
          ASSERT_EQ(canDeal, state.stockCards().size() >= GameState::NUMBER_OF_COLUMNS);
          if (!run && !canDeal) break;
          const Move move = canDeal && (!run || player.chance(0.08)) ? Move::deal() : *run;
          const Snapshot before = snapshot(state);
          const TurnResult first = play(state, move);
          ASSERT_TRUE(first.played) << toString(move);
          ASSERT_EQ(saver.calls, savesBefore + 1);  // one save, runs completed or not
          const Snapshot after = snapshot(state);
          // Take the step back, check, and play it again: as a new move or as a redo.
          ASSERT_TRUE(play(state, Move::undo()).played);
          expectUndoGivesBack(state, before);
          ASSERT_TRUE(canRedo(state));
          const Move again = player.chance(0.5) ? Move::redo() : move;
          ASSERT_EQ(play(state, again).completedRuns.size(), first.completedRuns.size());
          ASSERT_FALSE(canRedo(state));
          ASSERT_TRUE(snapshot(state).samePiles(after));
          completedRuns += static_cast<int>(first.completedRuns.size());
          deals += move.kind == MoveKind::Deal ? 1 : 0;
          beforeSteps.push_back(before);
        }
        expectWholeTable(state);
        // The stored form costs as much as the history is long: sampled, and at the end.
        if (step % 8 == 0) {
          ASSERT_TRUE(test::everyCardOnce(state));
          expectStoredFormEqual(state, copy);
        }
        if (::testing::Test::HasFatalFailure()) return;
      }
      expectStoredFormEqual(state, copy);
      // Taking back every step returns the exact deal.
      while (play(state, Move::undo()).played) {
      }
      EXPECT_TRUE(snapshot(state).samePiles(dealt));
      EXPECT_EQ(state.remaingStockDeals(), 5u);
      EXPECT_TRUE(state.undoHistory().empty());
    }
  }
  // The soak is only worth something if it reached every kind of step.
  EXPECT_GT(completedRuns, 0);
  EXPECT_GT(undos, 0);
  EXPECT_GT(deals, 0);
  EXPECT_GT(refused, 0);
  std::printf("soak: %d completed runs, %d undos, %d deals, %d blind moves refused\n", completedRuns, undos, deals,
              refused);
}

}  // namespace
}  // namespace spider::game
