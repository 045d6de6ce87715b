// SPDX-License-Identifier: MIT
// A small depth-first solver for tests: finds a winning line of moves and deals through
// the game's own turn, so a script of taps and drags can be generated from it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <unordered_set>
#include <vector>

#include "game/GameState.h"
#include "game/Turn.h"

namespace spider::table::testing {

class TableSolver {
 public:
  explicit TableSolver(const game::GameRecord& start, std::size_t budget = 200000) : _budget(budget) {
    _state.copyFrom(start);
  }

  // The winning moves, or empty when none was found within the budget.
  std::vector<game::Move> solve() {
    _path.clear();
    return search() ? _path : std::vector<game::Move>{};
  }

 private:
  struct Candidate {
    game::Move move;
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

  // The legal moves worth trying, best first: a run to an empty column only whole, from
  // a column it does not empty, and to one empty column; the deal last.
  std::vector<Candidate> candidates() const {
    std::vector<Candidate> out;
    std::vector<bool> emptyTried(_state.columns().size(), false);
    bool canDeal = false;
    for (const game::Move& m : game::legalMoves(_state)) {
      if (m.kind == game::MoveKind::Deal) {
        canDeal = true;
        continue;
      }
      const auto& cards = _state.columns()[m.column]->cards();
      const bool wholeRun = m.row == 0 || !game::canPickUp(_state, m.column, m.row - 1);
      const game::Card* top = _state.columns()[m.toColumn]->getTopCard();
      int score = 0;
      if (top == nullptr) {
        if (!wholeRun || m.row == 0 || emptyTried[m.column]) continue;
        emptyTried[m.column] = true;
        score = -10;
      } else {
        score = 20 + static_cast<int>(cards.size() - m.row);
        if (top->suit() == cards[m.row]->suit()) score += 15;
      }
      if (wholeRun && m.row > 0 && !cards[m.row - 1]->isFaceUp()) score += 100;
      if (m.row == 0) score += 50;
      if (!wholeRun) score -= 30;
      out.push_back({m, score});
    }
    std::stable_sort(out.begin(), out.end(), [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
    if (canDeal) out.push_back({game::Move::deal(), -50});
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
      game::play(_state, m.move);
      _path.push_back(m.move);
      if (search()) return true;
      _path.pop_back();
      _state.copyFrom(saved);
    }
    return false;
  }

  game::GameState _state;
  std::size_t _budget;
  std::unordered_set<std::string> _seen;
  std::vector<game::Move> _path;
};

// The script lines of one move on this table; moves alternate between a drag (even
// index) and two taps (odd index). A deal waits for its cards to land (at normal speed
// they fly for 1.36 s), as the stock takes no tap before.
inline std::vector<std::string> commandsFor(const game::GameState& s, const game::Move& move, std::size_t index) {
  if (move.kind == game::MoveKind::Deal) return {"tapstock", "wait 0.5"};
  const auto& target = s.columns()[move.toColumn]->cards();
  const std::string from = std::to_string(move.column), row = std::to_string(move.row),
                    to = std::to_string(move.toColumn);
  if (index % 2 == 0) return {"dragcard " + from + " " + row + " " + to};
  return {"tapcard " + from + " " + row,
          target.empty() ? "tapcolumn " + to : "tapcard " + to + " " + std::to_string(target.size() - 1)};
}

}  // namespace spider::table::testing
