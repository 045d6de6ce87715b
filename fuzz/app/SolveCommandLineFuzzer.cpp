// SPDX-License-Identifier: MIT
// spider-solve's command line: arguments split at line feeds. Whatever comes in, the parse
// either fails with a reason or gives options within their ranges.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/SolveCommandLine.h"
#include "game/GameState.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == '\n') args.emplace_back();
    else args.back().push_back(static_cast<char>(data[i]));
  }
  const spider::app::SolveParse parsed = spider::app::parseSolveCommandLine(args);
  if (parsed.options) {
    if (parsed.options->deal > spider::game::GameState::MAX_DEAL_NUMBER) std::abort();
    if (parsed.options->budgetMs < 1 || parsed.options->budgetMs > spider::app::MAX_SOLVE_BUDGET_MS) std::abort();
  } else if (parsed.error.empty()) {
    std::abort();
  }
  return 0;
}
