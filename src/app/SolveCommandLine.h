// SPDX-License-Identifier: MIT
// The command line of `spider-solve`: a difficulty, a deal number and a time budget.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/Card.h"

namespace spider::app {

struct SolveOptions {
  game::GameType type = game::GameType::Easy;
  std::uint32_t deal = 0;
  std::int64_t budgetMs = 10000;
};

struct SolveParse {
  std::optional<SolveOptions> options;  // none: print `error` and the usage
  std::string error;
};

constexpr std::int64_t MAX_SOLVE_BUDGET_MS = 3600000;

// --difficulty easy|normal|hard and --deal N are required; --budget-ms M is optional
// (1 to MAX_SOLVE_BUDGET_MS). Numbers are plain decimal digits.
SolveParse parseSolveCommandLine(const std::vector<std::string>& args);

std::string solveUsage();

}  // namespace spider::app
