// SPDX-License-Identifier: MIT
// The hint from the face-up cards.
#include "game/solver/VisibleHint.h"

#include "game/GameState.h"

namespace spider::game::solver {
namespace {

constexpr int UNCOVERS = 100;
constexpr int EMPTIES_COLUMN = 60;
constexpr int JOINS_ITS_SUIT = 40;
constexpr int LEAVES_NOTHING_BROKEN = 10;
constexpr int SPLITS_ITS_SUIT = -80;
constexpr int LEAVES_ITS_RANK = -50;
constexpr int INTO_EMPTY_COLUMN = -20;

// How good the move looks without looking under any face-down card; nothing for a move
// that changes nothing.
std::optional<int> scoreOf(const GameState& state, const Move& m) {
  const Column& from = *state.columns()[m.column];
  const Column& to = *state.columns()[m.toColumn];
  const Card* card = from.cards()[m.row];
  const Card* below = m.row > 0 ? from.cards()[m.row - 1] : nullptr;
  const Card* onto = to.getTopCard();
  if (onto == nullptr && below == nullptr) return std::nullopt;
  int score = 0;
  if (below != nullptr && !below->isFaceUp()) score += UNCOVERS;
  if (below == nullptr) score += EMPTIES_COLUMN;
  if (onto == nullptr) score += INTO_EMPTY_COLUMN;
  const bool joins = onto != nullptr && onto->suit() == card->suit();
  if (joins) score += JOINS_ITS_SUIT;
  if (below != nullptr && below->isFaceUp() && below->value() == card->value() + 1) {
    // It sits where it belongs already: moving it is worth it only into its own suit.
    if (below->suit() == card->suit()) score += joins ? 0 : SPLITS_ITS_SUIT;
    else if (!joins) score += LEAVES_ITS_RANK;
  } else if (below == nullptr || below->isFaceUp()) {
    score += LEAVES_NOTHING_BROKEN;
  }
  // Longer runs moved count a little more, so building goes from the top of a column.
  return score + static_cast<int>(from.size() - m.row);
}

}  // namespace

std::optional<Move> visibleHint(const GameState& state) {
  std::optional<Move> best, fallback;
  int bestScore = 0;
  for (const Move& m : legalMoves(state)) {
    if (m.kind != MoveKind::MoveRun) continue;
    const std::optional<int> score = scoreOf(state, m);
    if (!score) continue;
    if (!fallback) fallback = m;
    if (*score > bestScore) {
      bestScore = *score;
      best = m;
    }
  }
  if (best) return best;
  if (state.stockCards().size() >= GameState::NUMBER_OF_COLUMNS) return Move::deal();
  return fallback;
}

}  // namespace spider::game::solver
