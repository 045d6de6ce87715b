// SPDX-License-Identifier: MIT
// Parsing the command line of spider-solve.
#include "app/SolveCommandLine.h"

#include "game/GameState.h"

namespace spider::app {
namespace {

// Plain decimal digits within [0, max]; nothing for anything else.
std::optional<std::int64_t> number(const std::string& text, std::int64_t max) {
  // The length cap comes before the arithmetic: twelve digits reach 999999999999 at most, far
  // inside 64 bits, so the sum below cannot overflow. Leading zeros count towards the twelve.
  if (text.empty() || text.size() > 12) return std::nullopt;
  std::int64_t value = 0;
  for (char c : text) {
    // A sign, a space or a decimal point ends it here, so "-5" and "1.5" give nothing.
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value > max) return std::nullopt;
  return value;
}

}  // namespace

std::string solveUsage() {
  return "usage: spider-solve --difficulty easy|normal|hard --deal N [--budget-ms M]\n"
         "  N: a deal number from 0 to " +
         std::to_string(game::GameState::MAX_DEAL_NUMBER) + "; M: 1 to " + std::to_string(MAX_SOLVE_BUDGET_MS) +
         " (default 10000)\n";
}

SolveParse parseSolveCommandLine(const std::vector<std::string>& args) {
  SolveParse out;
  SolveOptions options;
  bool haveType = false, haveDeal = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& key = args[i];
    if (key != "--difficulty" && key != "--deal" && key != "--budget-ms") {
      // Cut to 40 characters so a very long argument does not fill the message.
      out.error = "unknown option: " + key.substr(0, 40);
      return out;
    }
    if (i + 1 >= args.size()) {
      out.error = key + " needs a value";
      return out;
    }
    // The step past the value keeps the loop on keys. A value is not checked for looking like an
    // option, so "--deal --difficulty" is reported as a bad deal number. A repeated option
    // overwrites the earlier one.
    const std::string& value = args[++i];
    if (key == "--difficulty") {
      if (value == "easy") options.type = game::GameType::Easy;
      else if (value == "normal") options.type = game::GameType::Normal;
      else if (value == "hard") options.type = game::GameType::Hard;
      else {
        out.error = "--difficulty is easy, normal or hard";
        return out;
      }
      haveType = true;
    } else if (key == "--deal") {
      const std::optional<std::int64_t> n = number(value, game::GameState::MAX_DEAL_NUMBER);
      if (!n) {
        out.error = "--deal is a number from 0 to " + std::to_string(game::GameState::MAX_DEAL_NUMBER);
        return out;
      }
      options.deal = static_cast<std::uint32_t>(*n);
      haveDeal = true;
    } else {
      const std::optional<std::int64_t> n = number(value, MAX_SOLVE_BUDGET_MS);
      // number() lets 0 through because deal 0 is valid; a budget of 0 has to be refused here.
      if (!n || *n == 0) {
        out.error = "--budget-ms is a number from 1 to " + std::to_string(MAX_SOLVE_BUDGET_MS);
        return out;
      }
      options.budgetMs = *n;
    }
  }
  // The defaults, Easy and deal 0, are also valid choices, so only these flags can tell a missing
  // option from a given one.
  if (!haveType || !haveDeal) {
    out.error = "--difficulty and --deal are required";
    return out;
  }
  out.options = options;
  return out;
}

}  // namespace spider::app
