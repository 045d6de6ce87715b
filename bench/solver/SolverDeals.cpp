// SPDX-License-Identifier: MIT
// The solver over many deal numbers of each difficulty (the deals the game deals for them): the share decided and the median and 90th
// percentile time at two budgets, every win replayed through game::play. Deals run on
// several threads at once; each deal's search is single-threaded as in the game.
//   solver_deals [--deals N] [--first N] [--budget-ms M] [--short-ms M] [--memory-mb B] [--jobs J]
//                [--difficulty easy|normal|hard]
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/Trace.h"
#include "game/GameState.h"
#include "game/solver/Solver.h"

namespace {

using namespace spider::game;

// Searches each deal once at the long budget and derives both sets of figures from that single
// run. For each difficulty, worker threads claim deal indices from a shared counter and fill one
// Outcome per deal; once they have joined, the main thread totals the outcomes and prints one
// table row. The exit code is 1 if the moves of some win did not replay to a won game, and 2 for
// an unknown option.
struct Outcome {
  solver::Verdict verdict = solver::Verdict::Unknown;
  double ms = 0;
  std::uint64_t states = 0;
  // Stays true for deals without a win, so only a failed replay can clear the overall result.
  bool replayed = true;
};

// Takes the values by copy, so sorting leaves the caller's order alone. The rank is rounded to the
// nearest index: 200 values at p = 0.9 give 0.9 * 199 + 0.5 = 179.6, so index 179. The empty check
// must come first, as size() - 1 would wrap around.
double percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t i = std::min(values.size() - 1, static_cast<std::size_t>(p * (values.size() - 1) + 0.5));
  return values[i];
}

GameType typeOf(const std::string& name) {
  if (name == "easy") return GameType::Easy;
  if (name == "normal") return GameType::Normal;
  return GameType::Hard;
}

}  // namespace

int main(int argc, char** argv) {
  int deals = 200, jobs = 4;
  std::uint32_t first = 1;
  long budgetMs = 10000, shortMs = 1000, memoryMb = 0;
  std::vector<std::string> difficulties = {"easy", "normal", "hard"};
  // Options come in key and value pairs. The job count is raised to at least 1, since without a
  // worker no deal would be searched.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string key = argv[i];
    const char* value = argv[i + 1];
    if (key == "--deals") deals = std::atoi(value);
    else if (key == "--first") first = static_cast<std::uint32_t>(std::atol(value));
    else if (key == "--budget-ms") budgetMs = std::atol(value);
    else if (key == "--short-ms") shortMs = std::atol(value);
    else if (key == "--memory-mb") memoryMb = std::atol(value);
    else if (key == "--jobs") jobs = std::max(1, std::atoi(value));
    else if (key == "--difficulty") difficulties = {value};
    else {
      std::fprintf(stderr, "unknown option %s\n", key.c_str());
      return 2;
    }
  }
  std::mutex traceLock;
  spider::setTraceSink([](std::string_view) {});

  std::printf("| difficulty | deals | won | not winnable | unknown | decided at %ld ms | median | 90th pct "
              "| decided at %ld ms | median | 90th pct | median states |\n",
              shortMs, budgetMs);
  std::printf("| --- | --- | --- | --- | --- | --- | --- | --- | --- | --- | --- | --- |\n");
  bool allReplayed = true;
  for (const std::string& difficulty : difficulties) {
    // Sized before the threads start and never resized, so each worker can write its own slot
    // without a lock.
    std::vector<Outcome> outcomes(static_cast<std::size_t>(deals));
    std::atomic<int> next{0};
    auto work = [&] {
      // The atomic increment hands each index to exactly one worker, so a slow deal holds up only
      // the thread that has it.
      for (int i = next++; i < deals; i = next++) {
        GameState state;
        state.newGame(typeOf(difficulty), first + static_cast<std::uint32_t>(i));
        solver::Budget budget;
        budget.time = std::chrono::milliseconds(budgetMs);
        // Megabytes to bytes: 64 becomes 67,108,864. Zero leaves the budget's own default in
        // place.
        if (memoryMb > 0) budget.memoryBytes = static_cast<std::size_t>(memoryMb) << 20;
        const solver::Result r = solver::solve(state, budget);
        Outcome& o = outcomes[static_cast<std::size_t>(i)];
        o.verdict = r.verdict;
        o.ms = r.milliseconds;
        o.states = r.states;
        if (r.verdict == solver::Verdict::Winnable) {
          // The replay runs on a separate table, set up from the searched table's record.
          GameState replay;
          o.replayed = solver::replaysToWin(replay, state.toRecord(), r.moves);
        }
      }
    };
    std::vector<std::thread> threads;
    for (int j = 0; j < jobs; ++j) threads.emplace_back(work);
    // All workers must finish before the outcomes are read, and before the locals they capture by
    // reference go away.
    for (std::thread& t : threads) t.join();

    int won = 0, lost = 0, unknown = 0, decidedShort = 0;
    std::vector<double> times, shortTimes, states;
    for (const Outcome& o : outcomes) {
      allReplayed = allReplayed && o.replayed;
      states.push_back(static_cast<double>(o.states));
      const bool decided = o.verdict != solver::Verdict::Unknown;
      won += o.verdict == solver::Verdict::Winnable;
      lost += o.verdict == solver::Verdict::NotWinnable;
      unknown += !decided;
      // Undecided deals count at the whole budget, so the percentiles never flatter.
      times.push_back(decided ? o.ms : static_cast<double>(budgetMs));
      // With budgets of 1000 and 10000 ms, a deal decided in 2500 ms enters the short times as
      // 1000 and the full times as 2500, and counts as decided only at the long budget.
      const bool inShort = decided && o.ms <= static_cast<double>(shortMs);
      decidedShort += inShort;
      shortTimes.push_back(inShort ? o.ms : static_cast<double>(shortMs));
    }
    const double n = deals;
    std::printf("| %s | %d | %d | %d | %d | %.1f %% | %.1f ms | %.1f ms | %.1f %% | %.1f ms | %.1f ms | %.0f |\n",
                difficulty.c_str(), deals, won, lost, unknown, 100.0 * decidedShort / n,
                percentile(shortTimes, 0.5), percentile(shortTimes, 0.9), 100.0 * (won + lost) / n,
                percentile(times, 0.5), percentile(times, 0.9), percentile(states, 0.5));
    // Shows each row as soon as its difficulty is done, even when the output is piped.
    std::fflush(stdout);
  }
  std::printf("every win replayed through play to a won game: %s\n", allReplayed ? "yes" : "NO");
  return allReplayed ? 0 : 1;
}
