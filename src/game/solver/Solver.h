// SPDX-License-Identifier: MIT
// The solver's front: a table in, "winnable" with the moves to the win, "not winnable" when
// the search covered every position, or "unknown" when its budget ran out. It reads the
// face-down cards and the stock; the moves it gives are the rules' own (game::Move).
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/Turn.h"
#include "game/solver/CompactState.h"

namespace spider::game {
class GameState;
struct GameRecord;
}  // namespace spider::game

namespace spider::game::solver {

enum class Verdict { Winnable, NotWinnable, Unknown };

// "winnable", "not winnable", "unknown".
std::string toString(Verdict verdict);

struct Budget {
  std::chrono::milliseconds time{1000};
  std::uint64_t states = 0;                // positions generated; 0 = no cap
  std::size_t memoryBytes = 48u << 20;     // the search's own memory, whatever the deal
};

struct Result {
  Verdict verdict = Verdict::Unknown;
  std::vector<Move> moves;   // Winnable: from the table searched to the win
  std::uint64_t states = 0;  // positions generated
  double milliseconds = 0;
  std::size_t peakBytes = 0;  // the most the search's own tables held at once
  bool cancelled = false;
};

// What the search works on: the table in compact form and the stock's order.
struct Problem {
  CompactState start;
  Stock stock;
};

// The problem of a table, or nothing when the table breaks what the rules keep true (lost
// cards, a face-down card above a face-up one, an odd stock or foundation).
std::optional<Problem> problemOf(const GameState& state);

// The search alone: no game state, no trace lines, so it may run on any thread. `cancel`
// may be set from another thread; the search then returns within a few thousand positions.
Result search(const Problem& problem, const Budget& budget, const std::atomic<bool>* cancel = nullptr);

// Plays the moves through game::play on `scratch`, loaded from `table`: true when every one
// is accepted and the game ends won.
bool replaysToWin(GameState& scratch, const GameRecord& table, const std::vector<Move>& moves);

// problemOf, search, then the replay of a found win through play: a "winnable" that does
// not replay (a fault of the solver) is reported as "unknown".
Result solve(const GameState& state, const Budget& budget, const std::atomic<bool>* cancel = nullptr);

}  // namespace spider::game::solver
