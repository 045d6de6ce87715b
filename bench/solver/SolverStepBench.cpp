// SPDX-License-Identifier: MIT
// One search step two ways, over the same positions of seeded random play: through the
// rules themselves (legalMoves, then play and undo of every move, the table kept as a
// record for the seen set) and through the solver's compact form (moves, apply on a copy,
// hash). The ratio is why the solver searches the compact form.
#include <benchmark/benchmark.h>

#include <random>

#include "base/Trace.h"
#include "game/GameState.h"
#include "game/Turn.h"
#include "game/solver/CompactState.h"
#include "game/solver/Evaluation.h"

namespace spider::game::solver {
namespace {

std::vector<GameRecord> positions() {
  static const std::vector<GameRecord> records = [] {
    setTraceSink([](std::string_view) {});
    std::vector<GameRecord> out;
    std::mt19937 rng(7);
    for (GameType type : {GameType::Easy, GameType::Normal, GameType::Hard}) {
      for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        GameState state;
        state.setRandomSeed(seed);
        state.newGame(type);
        for (int step = 0; step < 60; ++step) {
          const std::vector<Move> legal = legalMoves(state);
          if (legal.empty() || !play(state, legal[rng() % legal.size()])) break;
          if (step % 6 == 0) out.push_back(state.toRecord());
        }
      }
    }
    return out;
  }();
  return records;
}

// The positions as live tables.
std::vector<std::unique_ptr<GameState>> liveTables() {
  std::vector<std::unique_ptr<GameState>> states;
  for (const GameRecord& r : positions()) {
    states.push_back(std::make_unique<GameState>());
    states.back()->copyFrom(r);
  }
  return states;
}

// A search step on the game state: every legal move played and taken back; with argument
// 1 each child table is also taken as a record, as a seen set would need, with 0 nothing
// looks at the child (the least a search through play could cost).
void StepThroughPlay(benchmark::State& bench) {
  const std::vector<std::unique_ptr<GameState>> states = liveTables();
  const bool keepRecords = bench.range(0) == 1;
  std::size_t children = 0;
  for (auto _ : bench) {
    for (auto& state : states) {
      for (const Move& m : legalMoves(*state)) {
        play(*state, m);
        if (keepRecords) {
          const GameRecord child = state->toRecord();
          benchmark::DoNotOptimize(child.columns.data());
        }
        play(*state, Move::undo());
        ++children;
      }
    }
  }
  bench.counters["children/s"] = benchmark::Counter(static_cast<double>(children), benchmark::Counter::kIsRate);
}
BENCHMARK(StepThroughPlay)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void StepOnCompactForm(benchmark::State& bench) {
  const std::vector<GameRecord> tables = positions();
  std::vector<CompactState> states;
  std::vector<Stock> stocks;
  for (const GameRecord& r : tables) {
    GameState g;
    g.copyFrom(r);
    Stock stock;
    states.push_back(*CompactState::from(g, stock));
    stocks.push_back(stock);
  }
  std::vector<CompactMove> moves;
  std::size_t children = 0;
  for (auto _ : bench) {
    for (std::size_t i = 0; i < states.size(); ++i) {
      states[i].moves(Pruning{}, moves);
      for (const CompactMove& m : moves) {
        CompactState child = states[i];
        child.apply(m, stocks[i]);
        benchmark::DoNotOptimize(child.hash());
        benchmark::DoNotOptimize(evaluate(child));
        ++children;
      }
    }
  }
  bench.counters["children/s"] = benchmark::Counter(static_cast<double>(children), benchmark::Counter::kIsRate);
}
BENCHMARK(StepOnCompactForm)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace spider::game::solver

BENCHMARK_MAIN();
