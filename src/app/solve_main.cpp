// SPDX-License-Identifier: MIT
// spider-solve: deals what the game deals for a deal number at a difficulty, runs the
// game's solver on it and prints one JSON line with the verdict and the winning moves.
#include <cstdio>
#include <string>
#include <vector>

#include "app/SolveCommandLine.h"
#include "base/Trace.h"
#include "game/GameState.h"
#include "game/solver/Solver.h"

namespace {

const char* difficultyName(spider::game::GameType type) {
  switch (type) {
    case spider::game::GameType::Easy:
      return "easy";
    case spider::game::GameType::Normal:
      return "normal";
    case spider::game::GameType::Hard:
      return "hard";
  }
  return "hard";
}

}  // namespace

int main(int argc, char** argv) {
  using namespace spider;
  const app::SolveParse parsed = app::parseSolveCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.options) {
    std::fprintf(stderr, "spider-solve: %s\n%s", parsed.error.c_str(), app::solveUsage().c_str());
    return 2;
  }
  const app::SolveOptions& o = *parsed.options;
  setTraceSink([](std::string_view) {});
  game::GameState state;
  state.newGame(o.type, o.deal);
  game::solver::Budget budget;
  budget.time = std::chrono::milliseconds(o.budgetMs);
  const game::solver::Result r = game::solver::solve(state, budget);
  std::string moves;
  for (const game::Move& m : r.moves) {
    if (!moves.empty()) moves += ",";
    moves += "\"" + game::toString(m) + "\"";
  }
  std::printf("{\"deal\":%u,\"difficulty\":\"%s\",\"verdict\":\"%s\",\"ms\":%.0f,\"states\":%llu,\"moves\":[%s]}\n",
              o.deal, difficultyName(o.type), game::solver::toString(r.verdict).c_str(), r.milliseconds,
              static_cast<unsigned long long>(r.states), moves.c_str());
  return 0;
}
