// SPDX-License-Identifier: MIT
// The search behind solver::search. A game falls into phases between deals, and a deal can
// never be taken back, so the search explores the positions of one phase best first (no
// deal), then deals from the most promising of them and does the same in the next phase.
// Passes widen both (more positions a phase, more places to deal from) until one finds a
// win, one covers every position (then there is none), or the budget ends.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <vector>

#include "game/solver/CompactState.h"
#include "game/solver/Solver.h"

namespace spider::game::solver {

class PhaseSearch {
 public:
  PhaseSearch(const Problem& problem, const Budget& budget, const std::atomic<bool>* cancel);
  Result run();

  // Bytes a phase of this many positions holds: nodes, seen set, queue and deal order.
  static std::size_t phaseBytes(std::size_t positions);

 private:
  struct Node {
    CompactState state;
    std::int32_t parent = -1;  // in the same phase; -1 for the phase's first position
    std::int32_t score = 0;
    CompactMove move;  // from the parent
  };

  // Hashes of the positions of one phase seen so far.
  class SeenSet {
   public:
    void prepare(std::size_t positions);
    bool insert(std::uint64_t hash);
    void clear();
    std::size_t bytes() const { return _slots.capacity() * sizeof(std::uint64_t) + _used.capacity() * sizeof(std::uint32_t); }

   private:
    std::vector<std::uint64_t> _slots;
    std::vector<std::uint32_t> _used;
    std::size_t _mask = 0;
  };

  struct Phase {
    std::vector<Node> nodes;
    SeenSet seen;
    std::vector<std::pair<std::int32_t, std::int32_t>> queue;  // score, -index: a max-heap
    std::vector<std::int32_t> dealFrom;
  };

  bool onePass();
  bool phase(const CompactState& root, std::size_t depth);
  bool explore(Phase& phase, const CompactState& root);
  void keepPath(const Phase& phase, std::int32_t node);
  // Counts one generated position; true once the budget is spent or the search cancelled.
  bool spend();
  void notePeak();

  const Problem& _problem;
  const Budget _budget;
  const std::atomic<bool>* _cancel;
  const std::chrono::steady_clock::time_point _started;
  std::array<Phase, 6> _phases;
  std::vector<CompactMove> _moves;
  std::vector<CompactMove> _pathBackwards;
  std::uint64_t _states = 0;
  std::size_t _peakBytes = 0;
  std::size_t _limit = 0;    // positions explored in one phase
  std::size_t _breadth = 0;  // positions of a phase dealt from
  std::size_t _maxLimit = 0;
  Pruning _pruning;
  std::int32_t _won = -1;
  bool _covered = true;  // this pass left no position of any phase unexplored
  bool _stopped = false;
  bool _cancelled = false;
};

}  // namespace spider::game::solver
