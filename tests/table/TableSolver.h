// SPDX-License-Identifier: MIT
// A small depth-first solver for tests: finds a winning line of moves and deals through
// the game's own rules, so a script of taps and drags can be generated from it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <unordered_set>
#include <vector>

#include "game/CompleteSequenceToFoundationRule.h"
#include "game/DrawCardsRule.h"
#include "game/GameState.h"
#include "game/MoveCardsRule.h"

namespace spider::table::testing {

struct SolverStep {
  bool deal = false;
  std::size_t from = 0, row = 0, to = 0;
};

class TableSolver {
 public:
  explicit TableSolver(const game::GameRecord& start, std::size_t budget = 200000) : _budget(budget) {
    _state.copyFrom(start);
  }

  // The winning steps, or empty when none was found within the budget.
  std::vector<SolverStep> solve() {
    _path.clear();
    return search() ? _path : std::vector<SolverStep>{};
  }

  // Plays one step with the rules, as the table controller does.
  static void apply(game::GameState& s, const SolverStep& step) {
    if (step.deal) {
      if (!game::DrawCardsRule::execute(s)) return;
      for (std::size_t c = s.columns().size(); c-- > 0;)
        game::CompleteSequenceToFoundationRule::execute(s, s.columns()[c]);
      return;
    }
    game::Column* from = s.columns()[step.from];
    game::Card* card = from->cards()[step.row];
    if (!game::MoveCardsRule::execute(s, card, from, s.columns()[step.to]).empty())
      game::CompleteSequenceToFoundationRule::execute(s, s.columns()[step.to]);
  }

 private:
  struct Candidate {
    SolverStep step;
    int score;
  };

  std::string signature() const {
    std::string key;
    for (const game::Column* c : _state.columns()) {
      for (const game::Card* card : c->cards()) {
        key += static_cast<char>('A' + card->value());
        if (card->isFaceUp()) key += '+';
      }
      key += '|';
    }
    key += std::to_string(_state.stockCards().size());
    return key;
  }

  std::vector<Candidate> candidates() const {
    std::vector<Candidate> out;
    const auto& columns = _state.columns();
    for (std::size_t s = 0; s < columns.size(); ++s) {
      const auto& cards = columns[s]->cards();
      if (cards.empty()) continue;
      std::size_t runStart = cards.size() - 1;
      while (runStart > 0 && columns[s]->isOrderedBelowCard(cards[runStart - 1])) --runStart;
      if (!cards[runStart]->isFaceUp()) continue;
      bool emptyTried = false;
      for (std::size_t i = runStart; i < cards.size(); ++i) {
        for (std::size_t t = 0; t < columns.size(); ++t) {
          if (t == s) continue;
          const game::Card* top = columns[t]->getTopCard();
          int score = 0;
          if (top == nullptr) {
            if (i != runStart || runStart == 0 || emptyTried) continue;
            emptyTried = true;
            score = -10;
          } else {
            if (top->value() != cards[i]->value() + 1) continue;
            score = 20 + static_cast<int>(cards.size() - i);
            if (top->suit() == cards[i]->suit()) score += 15;
          }
          if (i == runStart && runStart > 0 && !cards[runStart - 1]->isFaceUp()) score += 100;
          if (i == 0) score += 50;
          if (i != runStart) score -= 30;
          out.push_back({{false, s, i, t}, score});
        }
      }
    }
    std::stable_sort(out.begin(), out.end(), [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
    if (_state.stockCards().size() >= 10) out.push_back({{true, 0, 0, 0}, -50});
    return out;
  }

  bool search() {
    if (_state.isGameFinished()) return true;
    if (_budget == 0) return false;
    --_budget;
    if (!_seen.insert(signature()).second) return false;
    const std::vector<Candidate> moves = candidates();
    const game::GameRecord saved = _state.toRecord();
    for (const Candidate& m : moves) {
      apply(_state, m.step);
      _path.push_back(m.step);
      if (search()) return true;
      _path.pop_back();
      _state.copyFrom(saved);
    }
    return false;
  }

  game::GameState _state;
  std::size_t _budget;
  std::unordered_set<std::string> _seen;
  std::vector<SolverStep> _path;
};

}  // namespace spider::table::testing
