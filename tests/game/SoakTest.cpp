// SPDX-License-Identifier: MIT
// Random play: many seeded games of each type with random legal moves, deals, completed
// runs and undos, checking the table after every step.
#include <gtest/gtest.h>

#include <random>

#include "TestTable.h"
#include "game/CompleteSequenceToFoundationRule.h"
#include "game/DrawCardsRule.h"
#include "game/MoveCardsRule.h"
#include "game/ScoreManager.h"
#include "game/UndoRule.h"

namespace spider::game {
namespace {

using test::Snapshot;
using test::snapshot;

constexpr int GAMES_PER_TYPE = 8;
constexpr int STEPS_PER_GAME = 250;

struct Move {
  std::size_t from, index, to;
};

class RandomPlayer {
 public:
  RandomPlayer(GameState& state, std::uint32_t seed) : _state(state), _rng(seed) {}

  std::vector<Move> legalMoves() const {
    std::vector<Move> moves;
    const auto& columns = _state.columns();
    for (std::size_t from = 0; from < columns.size(); ++from) {
      const auto& cards = columns[from]->cards();
      for (std::size_t i = 0; i < cards.size(); ++i) {
        if (!columns[from]->isOrderedBelowCard(cards[i])) continue;
        for (std::size_t to = 0; to < columns.size(); ++to) {
          const Card* onto = columns[to]->getTopCard();
          if (to == from || (onto == nullptr && i == 0)) continue;
          if (onto == nullptr || onto->value() == cards[i]->value() + 1) moves.push_back({from, i, to});
        }
      }
    }
    return moves;
  }

  // A random legal move, preferring to build runs of one suit so that runs get completed.
  bool chooseMove(Move& chosen) {
    const auto moves = legalMoves();
    if (moves.empty()) return false;
    std::vector<Move> building;
    for (const Move& m : moves) {
      const Card* onto = _state.columns()[m.to]->getTopCard();
      if (onto != nullptr && onto->suit() == _state.columns()[m.from]->cards()[m.index]->suit()) {
        building.push_back(m);
      }
    }
    const auto& pool = !building.empty() && chance(0.95) ? building : moves;
    chosen = pool[std::uniform_int_distribution<std::size_t>(0, pool.size() - 1)(_rng)];
    return true;
  }

  // The table controller's step: the rule, then its completed-run checks.
  int playMove(const Move& m) {
    Column* origin = _state.columns()[m.from];
    Column* target = _state.columns()[m.to];
    EXPECT_FALSE(MoveCardsRule::execute(_state, origin->cards()[m.index], origin, target).empty());
    return CompleteSequenceToFoundationRule::execute(_state, target).empty() ? 0 : 1;
  }

  int playDeal() {
    EXPECT_TRUE(DrawCardsRule::execute(_state));
    int runs = 0;
    for (std::size_t c = GameState::NUMBER_OF_COLUMNS; c-- > 0;) {
      if (!CompleteSequenceToFoundationRule::execute(_state, _state.columns()[c]).empty()) ++runs;
    }
    return runs;
  }

  bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(_rng) < p; }

 private:
  GameState& _state;
  std::mt19937 _rng;
};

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

TEST(SoakTest, RandomPlayKeepsTheTableWholeAndUndoable) {
  int completedRuns = 0;
  int undos = 0;
  int deals = 0;
  for (GameType type : {GameState::TYPE_EASY, GameState::TYPE_NORMAL, GameState::TYPE_HARD}) {
    for (int game = 0; game < GAMES_PER_TYPE; ++game) {
      const auto seed = static_cast<std::uint32_t>(static_cast<int>(type) * 1000 + game);
      SCOPED_TRACE(::testing::Message() << "type " << static_cast<int>(type) << " seed " << seed);
      GameState state, copy;
      state.setRandomSeed(seed);
      state.newGame(type);
      RandomPlayer player(state, seed);
      const Snapshot dealt = snapshot(state);
      std::vector<Snapshot> beforeSteps;

      for (int step = 0; step < STEPS_PER_GAME && !state.isGameFinished(); ++step) {
        if (!state.undoHistory().empty() && player.chance(0.15)) {
          ASSERT_TRUE(UndoRule::undoLastMove(state).undone);
          ++undos;
          ASSERT_TRUE(snapshot(state).samePiles(beforeSteps.back()));
          beforeSteps.pop_back();
        } else {
          Move move{};
          const bool canMove = player.chooseMove(move);
          const bool canDeal = state.stockCards().size() >= GameState::NUMBER_OF_COLUMNS;
          if (!canMove && !canDeal) break;
          const bool deal = canDeal && (!canMove || player.chance(0.08));
          const Snapshot before = snapshot(state);
          const int runs = deal ? player.playDeal() : player.playMove(move);
          const Snapshot after = snapshot(state);
          // Take the step back, check, and play it again.
          ASSERT_TRUE(UndoRule::undoLastMove(state).undone);
          expectUndoGivesBack(state, before);
          ASSERT_EQ(deal ? player.playDeal() : player.playMove(move), runs);
          ASSERT_TRUE(snapshot(state).samePiles(after));
          completedRuns += runs;
          deals += deal ? 1 : 0;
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
      while (UndoRule::undoLastMove(state).undone) {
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
  std::printf("soak: %d completed runs, %d undos, %d deals\n", completedRuns, undos, deals);
}

}  // namespace
}  // namespace spider::game
