// SPDX-License-Identifier: MIT
// The phase-by-phase search.
#include "game/solver/PhaseSearch.h"

#include <algorithm>

#include "game/solver/Evaluation.h"

namespace spider::game::solver {
namespace {

// Positions explored in a phase and positions dealt from, pass by pass; past the end the
// last limit stays and the breadth grows by one a pass.
constexpr std::array<std::pair<std::size_t, std::size_t>, 5> PASSES = {
    {{300, 1}, {1500, 2}, {6000, 3}, {20000, 4}, {60000, 5}}};
// Generated positions between two looks at the clock and the cancel flag.
constexpr std::uint64_t CHECK_EVERY = 1024;
// Positions a phase may hold however small the memory cap.
constexpr std::size_t MIN_LIMIT = 64;
std::size_t roundUpToPowerOfTwo(std::size_t n) {
  std::size_t p = 1;
  while (p < n) p <<= 1;
  return p;
}

}  // namespace

std::size_t PhaseSearch::phaseBytes(std::size_t positions) {
  const std::size_t perPosition = sizeof(Node) + sizeof(std::uint32_t) +
                                  sizeof(std::pair<std::int32_t, std::int32_t>) + sizeof(std::int32_t);
  return positions * perPosition + roundUpToPowerOfTwo(2 * positions) * sizeof(std::uint64_t);
}

void PhaseSearch::SeenSet::prepare(std::size_t positions) {
  const std::size_t size = roundUpToPowerOfTwo(2 * positions);
  if (_slots.size() != size) {
    _slots.assign(size, 0);
    _slots.shrink_to_fit();
  }
  // The position that finds the limit reached is inserted before it is turned away.
  _used.reserve(positions + 1);
  _mask = size - 1;
}

bool PhaseSearch::SeenSet::insert(std::uint64_t hash) {
  if (hash == 0) hash = 1;  // 0 marks a free slot
  std::size_t i = hash & _mask;
  while (_slots[i] != 0) {
    if (_slots[i] == hash) return false;
    i = (i + 1) & _mask;
  }
  _slots[i] = hash;
  _used.push_back(static_cast<std::uint32_t>(i));
  return true;
}

void PhaseSearch::SeenSet::clear() {
  for (std::uint32_t i : _used) _slots[i] = 0;
  _used.clear();
}

PhaseSearch::PhaseSearch(const Problem& problem, const Budget& budget, const std::atomic<bool>* cancel)
    : _problem(problem), _budget(budget), _cancel(cancel), _started(std::chrono::steady_clock::now()) {
  // Every phase still to come may hold its positions at once (the deals are nested).
  const std::size_t phases = problem.start.stockLeft() / COLUMNS + 1;
  _maxLimit = MIN_LIMIT;
  while (phases * phaseBytes(_maxLimit * 2) <= budget.memoryBytes) _maxLimit *= 2;
  for (std::size_t step = _maxLimit / 2; step >= 1; step /= 2) {
    if (phases * phaseBytes(_maxLimit + step) <= budget.memoryBytes) _maxLimit += step;
  }
}

bool PhaseSearch::spend() {
  ++_states;
  if (_budget.states != 0 && _states >= _budget.states) _stopped = true;
  if (_states % CHECK_EVERY == 0) {
    if (_cancel != nullptr && _cancel->load(std::memory_order_relaxed)) _stopped = _cancelled = true;
    if (std::chrono::steady_clock::now() - _started >= _budget.time) _stopped = true;
  }
  return _stopped;
}

void PhaseSearch::notePeak() {
  std::size_t bytes = 0;
  for (const Phase& ph : _phases) {
    bytes += ph.nodes.capacity() * sizeof(Node) + ph.seen.bytes() +
             ph.queue.capacity() * sizeof(ph.queue[0]) + ph.dealFrom.capacity() * sizeof(std::int32_t);
  }
  _peakBytes = std::max(_peakBytes, bytes);
}

void PhaseSearch::keepPath(const Phase& phase, std::int32_t node) {
  for (; phase.nodes[node].parent >= 0; node = phase.nodes[node].parent)
    _pathBackwards.push_back(phase.nodes[node].move);
}

bool PhaseSearch::explore(Phase& ph, const CompactState& root) {
  ph.nodes.clear();
  ph.queue.clear();
  ph.seen.clear();
  ph.seen.prepare(_limit);
  ph.nodes.reserve(_limit);
  ph.queue.reserve(_limit);
  ph.nodes.push_back({root, -1, evaluate(root), {}});
  ph.seen.insert(root.hash());
  if (root.isWon()) {
    _won = 0;
    return true;
  }
  ph.queue.emplace_back(ph.nodes[0].score, 0);
  while (!ph.queue.empty()) {
    std::pop_heap(ph.queue.begin(), ph.queue.end());
    const std::int32_t at = -ph.queue.back().second;
    ph.queue.pop_back();
    const CompactState parent = ph.nodes[at].state;
    parent.moves(_pruning, _moves);
    for (const CompactMove& move : _moves) {
      if (move.deal) continue;
      CompactState child = parent;
      child.apply(move, _problem.stock);
      if (spend()) return false;
      if (!ph.seen.insert(child.hash())) continue;
      if (ph.nodes.size() >= _limit) {
        _covered = false;
        return false;
      }
      const auto index = static_cast<std::int32_t>(ph.nodes.size());
      ph.nodes.push_back({child, at, evaluate(child), move});
      if (child.isWon()) {
        _won = index;
        return true;
      }
      ph.queue.emplace_back(ph.nodes.back().score, -index);
      std::push_heap(ph.queue.begin(), ph.queue.end());
    }
  }
  return false;
}

bool PhaseSearch::phase(const CompactState& root, std::size_t depth) {
  Phase& ph = _phases[depth];
  const bool won = explore(ph, root);
  notePeak();
  if (won) {
    keepPath(ph, _won);
    return true;
  }
  // Every position of a phase has the same stock: without a deal the phase is all there is.
  if (_stopped || root.stockLeft() < COLUMNS) return false;
  const std::size_t n = ph.nodes.size();
  const std::size_t tries = std::min(_breadth, n);
  if (tries < n) _covered = false;
  ph.dealFrom.reserve(_limit);
  ph.dealFrom.resize(n);
  for (std::size_t i = 0; i < n; ++i) ph.dealFrom[i] = static_cast<std::int32_t>(i);
  std::partial_sort(ph.dealFrom.begin(), ph.dealFrom.begin() + static_cast<std::ptrdiff_t>(tries),
                    ph.dealFrom.end(), [&ph](std::int32_t a, std::int32_t b) {
                      return ph.nodes[a].score > ph.nodes[b].score;
                    });
  const CompactMove deal{0, 0, 0, true};
  for (std::size_t k = 0; k < tries; ++k) {
    const std::int32_t from = ph.dealFrom[k];
    CompactState next = ph.nodes[from].state;
    next.apply(deal, _problem.stock);
    if (spend()) return false;
    if (phase(next, depth + 1)) {
      _pathBackwards.push_back(deal);
      keepPath(ph, from);
      return true;
    }
    if (_stopped) return false;
  }
  return false;
}

bool PhaseSearch::onePass() {
  _covered = true;
  _won = -1;
  _pathBackwards.clear();
  return phase(_problem.start, 0);
}

Result PhaseSearch::run() {
  Result result;
  _pruning.emptyColumns = true;
  _pruning.splitRuns = true;
  for (std::size_t pass = 0; !_stopped; ++pass) {
    const auto& [limit, breadth] = PASSES[std::min(pass, PASSES.size() - 1)];
    _limit = std::min(limit, _maxLimit);
    _breadth = breadth + (pass < PASSES.size() ? 0 : pass - PASSES.size() + 1);
    if (onePass()) {
      result.verdict = Verdict::Winnable;
      for (auto it = _pathBackwards.rbegin(); it != _pathBackwards.rend(); ++it)
        result.moves.push_back(it->toMove());
      break;
    }
    if (_stopped || !_covered) continue;
    // Everything reachable was seen. Splitting runs was left out, and only that can hide
    // a win, so the same pass again without it decides.
    if (!_pruning.splitRuns) {
      result.verdict = Verdict::NotWinnable;
      break;
    }
    _pruning.splitRuns = false;
  }
  result.states = _states;
  result.peakBytes = _peakBytes;
  result.cancelled = _cancelled;
  result.milliseconds =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - _started).count();
  return result;
}

}  // namespace spider::game::solver
