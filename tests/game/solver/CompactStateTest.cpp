// SPDX-License-Identifier: MIT
// The solver's compact table against the rules: over many positions of random play through
// game::play, its move list is legalMoves' (less the pruned moves, each of a listed kind),
// and each of its moves leaves the table play leaves. Odd tables are refused.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "TestTable.h"
#include "game/GameState.h"
#include "game/Turn.h"
#include "game/solver/CompactState.h"

namespace spider::game::solver {
namespace {

std::vector<Move> asMoves(const std::vector<CompactMove>& moves) {
  std::vector<Move> out;
  for (const CompactMove& m : moves) out.push_back(m.toMove());
  return out;
}

std::uint32_t lowestPickableRow(const GameState& state, std::uint32_t column) {
  auto row = static_cast<std::uint32_t>(state.columns()[column]->size());
  while (row > 0 && canPickUp(state, column, row - 1)) --row;
  return row;
}

// Why the pruning may leave a legal move out, read from the game state itself: a part of a
// one-suit run that does not join a longer run of its suit, or an empty target that is
// not the first empty column (a whole column: any empty target once the stock is empty).
bool prunable(const GameState& state, const Move& m) {
  if (m.kind != MoveKind::MoveRun) return false;
  const auto& columns = state.columns();
  const Column& from = *columns[m.column];
  const Column& to = *columns[m.toColumn];
  const std::uint32_t base = lowestPickableRow(state, m.column);
  if (m.row > base) {
    if (to.empty() || to.getTopCard()->suit() != from.cards()[m.row]->suit()) return true;
    const std::size_t joined = to.size() - lowestPickableRow(state, m.toColumn) + from.size() - m.row;
    if (joined <= from.size() - base) return true;
  }
  if (to.empty()) {
    if (m.row == 0) return state.stockCards().empty();
    for (std::uint32_t c = 0; c < m.toColumn; ++c)
      if (columns[c]->empty()) return true;
  }
  return false;
}

CompactState compactOf(const GameState& state) {
  Stock stock;
  std::optional<CompactState> c = CompactState::from(state, stock);
  EXPECT_TRUE(c.has_value());
  return c.value_or(CompactState{});
}

// A random legal move, preferring those that build runs of one suit; a deal when none.
Move pick(const GameState& state, std::mt19937& rng) {
  const std::vector<Move> legal = legalMoves(state);
  std::vector<Move> building;
  for (const Move& m : legal) {
    if (m.kind != MoveKind::MoveRun) continue;
    const Card* onto = state.columns()[m.toColumn]->getTopCard();
    if (onto != nullptr && onto->suit() == state.columns()[m.column]->cards()[m.row]->suit())
      building.push_back(m);
  }
  if (!building.empty() && rng() % 3 != 0) return building[rng() % building.size()];
  return legal.empty() ? Move::undo() : legal[rng() % legal.size()];
}

TEST(CompactStateTest, MovesAndTheirEffectAreTheRules) {
  const Pruning none;
  Pruning all;
  all.splitRuns = all.emptyColumns = true;
  std::size_t positions = 0, checkedMoves = 0, pruned = 0;
  for (GameType type : {GameType::Easy, GameType::Normal, GameType::Hard}) {
    for (std::uint64_t seed = 1; seed <= 25; ++seed) {
      SCOPED_TRACE("type " + std::to_string(static_cast<int>(type)) + " seed " + std::to_string(seed));
      std::mt19937 rng(static_cast<std::uint32_t>(seed));
      GameState state;
      state.setRandomSeed(seed);
      state.newGame(type);
      GameState after;
      for (int step = 0; step < 250 && !state.isGameFinished(); ++step) {
        Stock stock;
        const std::optional<CompactState> c = CompactState::from(state, stock);
        ASSERT_TRUE(c.has_value());
        ++positions;
        std::vector<CompactMove> list;
        c->moves(none, list);
        const std::vector<Move> legal = legalMoves(state);
        ASSERT_EQ(asMoves(list), legal);

        // The pruned list keeps legalMoves' order and leaves out only prunable moves.
        std::vector<CompactMove> kept;
        c->moves(all, kept);
        std::size_t k = 0;
        for (const Move& m : legal) {
          if (k < kept.size() && kept[k].toMove() == m) {
            EXPECT_FALSE(prunable(state, m)) << toString(m);
            ++k;
          } else {
            EXPECT_TRUE(prunable(state, m)) << "dropped " << toString(m);
            ++pruned;
          }
        }
        EXPECT_EQ(k, kept.size());

        // Each move (a few of the many) leaves the table play leaves.
        const GameRecord record = state.toRecord();
        for (std::size_t i = 0; i < list.size(); i += 1 + list.size() / 6) {
          after.copyFrom(record);
          ASSERT_TRUE(play(after, list[i].toMove()));
          CompactState applied = *c;
          applied.apply(list[i], stock);
          EXPECT_TRUE(applied == compactOf(after)) << toString(list[i].toMove());
          EXPECT_EQ(applied.isWon(), after.isGameFinished());
          ++checkedMoves;
        }
        const Move next = rng() % 10 == 0 && canUndo(state) ? Move::undo() : pick(state, rng);
        if (!play(state, next)) break;
      }
    }
  }
  EXPECT_GT(positions, 10000u);
  EXPECT_GT(checkedMoves, 30000u);
  EXPECT_GT(pruned, 1000u);
}

TEST(CompactStateTest, ACompletedRunIsTakenAsPlayTakesIt) {
  const std::string k2 = "KS QS JS TS 9S 8S 7S 6S 5S 4S 3S 2S";
  struct Case {
    const char* what;
    test::TableSetup table;
    Move move;
  };
  const std::vector<Case> cases = {
      {"a move completes a run and uncovers a card",
       {1, {"#9S " + k2, "#4S AS", "KS QS", "JS TS", "8S 7S", "6S 5S", "3S", "2S", "AS"}, "", 6},
       Move::run(1, 1, 0)},
      {"a run from the bottom leaves the column empty", {1, {k2, "AS"}, "", 7}, Move::run(1, 0, 0)},
      {"a deal completes two runs",
       {1, {"#7S " + k2, "#8S " + k2, "9S", "9S", "8S", "7S", "6S 6S", "5S 5S 4S 4S", "3S 3S 2S 2S", "AS AS"},
        "KS KS QS QS JS JS TS TS AS AS", 4},
       Move::deal()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameState state;
    test::load(state, c.table);
    Stock stock;
    ASSERT_TRUE(state.hasEveryCardOnce());
    std::optional<CompactState> compact = CompactState::from(state, stock);
    ASSERT_TRUE(compact.has_value());
    ASSERT_TRUE(play(state, c.move));
    compact->apply(c.move.kind == MoveKind::Deal ? CompactMove{0, 0, 0, true}
                                                 : CompactMove{static_cast<std::uint8_t>(c.move.column),
                                                               static_cast<std::uint8_t>(c.move.row),
                                                               static_cast<std::uint8_t>(c.move.toColumn), false},
                   stock);
    EXPECT_TRUE(*compact == compactOf(state));
    EXPECT_EQ(compact->foundations(), static_cast<std::uint32_t>(c.table.fullFoundations) +
                                          (c.move.kind == MoveKind::Deal ? 2u : 1u));
  }
}

// Tables the rules never make are refused, not guessed at.
TEST(CompactStateTest, OddTablesAreRefused) {
  Stock stock;
  {
    GameState state;  // before any game: no cards at all
    EXPECT_FALSE(CompactState::from(state, stock));
  }
  const auto refused = [&stock](const std::function<void(GameRecord&)>& spoil) {
    GameState state;
    state.newGame(GameType::Hard, 3);
    GameRecord record = state.toRecord();
    spoil(record);
    state.copyFrom(record);
    return !CompactState::from(state, stock).has_value();
  };
  EXPECT_TRUE(refused([](GameRecord& r) { r.columns[2].cards.pop_back(); }));  // a lost card
  EXPECT_TRUE(refused([](GameRecord& r) { r.columns[4].cards.back().isFaceUp = false; }));  // a face-down top
  // A face-up card under face-down ones.
  EXPECT_TRUE(refused([](GameRecord& r) { r.columns[4].cards[1].isFaceUp = true; }));
  // A stock that is not whole deals.
  EXPECT_TRUE(refused([](GameRecord& r) {
    r.columns[0].cards.insert(r.columns[0].cards.begin(), r.stockCards.back());
    r.stockCards.pop_back();
  }));
  EXPECT_FALSE(refused([](GameRecord&) {}));
}

}  // namespace
}  // namespace spider::game::solver
