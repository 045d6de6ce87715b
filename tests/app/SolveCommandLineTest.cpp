// SPDX-License-Identifier: MIT
// spider-solve's command line: what it takes and what it turns away.
#include "app/SolveCommandLine.h"

#include <gtest/gtest.h>

namespace spider::app {
namespace {

// Deal and difficulty are both required, in either order, while the budget may be left out and is
// then 10000 ms. Budgets of 0 and 3600001 are refused, as are an unknown difficulty, an unknown
// option and an option whose value is missing.
TEST(SolveCommandLineTest, OptionsAndTheirLimits) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
    // Rows that must fail hold 0 here and in budget; neither is compared for them.
    std::uint32_t deal;
    std::int64_t budget;
  };
  const std::vector<Case> cases = {
      {{"--difficulty", "normal", "--deal", "42"}, true, 42, 10000},
      {{"--deal", "2147483647", "--difficulty", "hard", "--budget-ms", "1"}, true, 2147483647u, 1},
      {{"--deal", "2147483648", "--difficulty", "hard"}, false, 0, 0},
      {{"--deal", "-3", "--difficulty", "hard"}, false, 0, 0},
      {{"--deal", "12x", "--difficulty", "hard"}, false, 0, 0},
      {{"--deal", "5", "--difficulty", "medium"}, false, 0, 0},
      {{"--deal", "5", "--difficulty", "easy", "--budget-ms", "0"}, false, 0, 0},
      {{"--deal", "5", "--difficulty", "easy", "--budget-ms", "3600001"}, false, 0, 0},
      {{"--deal", "5"}, false, 0, 0},
      {{"--difficulty", "easy", "--deal"}, false, 0, 0},
      {{"--seed", "5"}, false, 0, 0},
  };
  for (const Case& c : cases) {
    const SolveParse p = parseSolveCommandLine(c.args);
    // Stops the test on a mismatch, because the branch below dereferences options. A refusal has
    // to carry an error text.
    ASSERT_EQ(p.options.has_value(), c.ok) << c.args.size() << " " << p.error;
    if (c.ok) {
      EXPECT_EQ(p.options->deal, c.deal);
      EXPECT_EQ(p.options->budgetMs, c.budget);
    } else {
      EXPECT_FALSE(p.error.empty());
    }
  }
  EXPECT_EQ(parseSolveCommandLine({"--difficulty", "normal", "--deal", "1"}).options->type, game::GameType::Normal);
}

}  // namespace
}  // namespace spider::app
