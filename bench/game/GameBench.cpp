// SPDX-License-Identifier: MIT
// Costs of the rules: a new deal, a whole seeded random game with undos, and restoring a
// table with a long undo history.
#include <benchmark/benchmark.h>

#include <random>

#include "base/Trace.h"
#include "game/GameState.h"
#include "game/Turn.h"

namespace spider::game {
namespace {

// Random legal moves through the turn preferring runs of one suit, a deal when stuck or now
// and then, an undo now and then. Returns the number of steps played.
int playRandomGame(GameState& state, std::mt19937& rng, int maxSteps) {
  std::vector<Move> runs, building;
  int steps = 0;
  for (; steps < maxSteps && !state.isGameFinished(); ++steps) {
    if (canUndo(state) && rng() % 8 == 0) {
      play(state, Move::undo());
      continue;
    }
    runs.clear();
    building.clear();
    for (const Move& m : legalMoves(state)) {
      if (m.kind != MoveKind::MoveRun) continue;
      const Card* onto = state.columns()[m.toColumn]->getTopCard();
      // Moving a whole column to an empty one changes nothing worth measuring.
      if (onto == nullptr && m.row == 0) continue;
      runs.push_back(m);
      if (onto != nullptr && onto->suit() == state.columns()[m.column]->cards()[m.row]->suit())
        building.push_back(m);
    }
    if (runs.empty() || rng() % 16 == 0) {
      if (!play(state, Move::deal())) break;
      continue;
    }
    const auto& pool = building.empty() ? runs : building;
    play(state, pool[rng() % pool.size()]);
  }
  return steps;
}

void quietTrace() {
  static const bool once = [] {
    setTraceSink([](std::string_view) {});
    return true;
  }();
  (void)once;
}

void NewGame(benchmark::State& bench) {
  quietTrace();
  GameState state;
  state.setRandomSeed(1);
  for (auto _ : bench) {
    state.newGame(GameState::TYPE_HARD);
    benchmark::DoNotOptimize(state.stockCards().data());
  }
}
BENCHMARK(NewGame);

void RandomGame(benchmark::State& bench) {
  quietTrace();
  GameState state;
  std::mt19937 rng(7);
  std::int64_t steps = 0;
  std::uint64_t seed = 0;
  for (auto _ : bench) {
    state.setRandomSeed(++seed);
    state.newGame(static_cast<GameType>(bench.range(0)));
    steps += playRandomGame(state, rng, 500);
  }
  bench.counters["steps/game"] =
      benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kAvgIterations);
}
BENCHMARK(RandomGame)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

// Restoring a table whose history holds N records, the cost of every resume. Only the
// number of records matters to the restore, so the history repeats one move.
void RestoreRecord(benchmark::State& bench) {
  quietTrace();
  GameState source, target;
  source.setRandomSeed(3);
  source.newGame(GameState::TYPE_HARD);
  GameRecord record = source.toRecord();
  UndoRecord move;
  move.type = UndoKind::MOVE_CARDS;
  move.originColumn = 0;
  move.targetColumn = 1;
  move.numberOfCards = 1;
  record.undoHistory.assign(static_cast<std::size_t>(bench.range(0)), move);
  for (auto _ : bench) {
    target.copyFrom(record);
    benchmark::DoNotOptimize(target.undoHistory().data());
  }
}
BENCHMARK(RestoreRecord)->Arg(0)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace spider::game

BENCHMARK_MAIN();
