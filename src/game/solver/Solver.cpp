// SPDX-License-Identifier: MIT
// The solver's front: from a table to a verdict, and the replay of a win through the rules.
#include "game/solver/Solver.h"

#include "game/GameState.h"
#include "game/solver/PhaseSearch.h"

namespace spider::game::solver {

// A table is packed into a Problem, searched without any GameState, and a found win is then played
// move by move on a scratch game before it is reported. solve chains these steps, while search can
// also be called alone. Each search builds its own PhaseSearch, so nothing carries over from one
// call to the next.
std::string toString(Verdict verdict) {
  switch (verdict) {
    case Verdict::Winnable:
      return "winnable";
    case Verdict::NotWinnable:
      return "not winnable";
    case Verdict::Unknown:
      return "unknown";
  }
  return "unknown";
}

std::optional<Problem> problemOf(const GameState& state) {
  Problem problem;
  std::optional<CompactState> start = CompactState::from(state, problem.stock);
  if (!start) return std::nullopt;
  problem.start = *start;
  return problem;
}

Result search(const Problem& problem, const Budget& budget, const std::atomic<bool>* cancel) {
  return PhaseSearch(problem, budget, cancel).run();
}

bool replaysToWin(GameState& scratch, const GameRecord& table, const std::vector<Move>& moves) {
  scratch.setGameSaver(nullptr);
  scratch.copyFrom(table);
  for (const Move& move : moves) {
    // An Undo fails the replay without reaching play, so the list has to lead straight to the win.
    if (move.kind == MoveKind::Undo || !play(scratch, move)) return false;
  }
  return scratch.isGameFinished();
}

Result solve(const GameState& state, const Budget& budget, const std::atomic<bool>* cancel) {
  const std::optional<Problem> problem = problemOf(state);
  // The default Result says Unknown with no moves, so a rejected table is not mistaken for one
  // without a win.
  if (!problem) return {};
  Result result = search(*problem, budget, cancel);
  if (result.verdict == Verdict::Winnable) {
    GameState scratch;
    if (!replaysToWin(scratch, state.toRecord(), result.moves)) {
      result.verdict = Verdict::Unknown;
      result.moves.clear();
    }
  }
  return result;
}

}  // namespace spider::game::solver
