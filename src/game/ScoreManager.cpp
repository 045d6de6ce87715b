// SPDX-License-Identifier: MIT
// Scoring rules.
#include "game/ScoreManager.h"

#include <cmath>
#include <limits>

#include "game/GameState.h"

namespace spider::game {
namespace {

// A restored score can sit anywhere in the 32-bit range; saturate rather than overflow.
void addToScore(GameState& gameState, std::int64_t delta) {
  // The sum is made in 64 bits, where it cannot overflow for these deltas: 2147483600 plus 150 is
  // stored as 2147483647.
  const std::int64_t next = static_cast<std::int64_t>(gameState.score()) + delta;
  constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
  gameState.setScore(static_cast<std::int32_t>(next < lo ? lo : next > hi ? hi : next));
}

}  // namespace

std::int32_t ScoreManager::sequencePoints(GameType gameType) {
  switch (gameType) {
    case GameState::TYPE_EASY: return SEQUENCE_TO_FOUNDATION_EASY;
    case GameState::TYPE_NORMAL: return SEQUENCE_TO_FOUNDATION_NORMAL;
    case GameState::TYPE_HARD: return SEQUENCE_TO_FOUNDATION_HARD;
    default: return 0;
  }
}

void ScoreManager::move(GameState& gameState, bool turnOriginColumnCardOver) {
  if (turnOriginColumnCardOver) addToScore(gameState, TURNING_A_FACED_DOWN_CARD);
}

// The floor is applied after both deductions, so an undo need not restore the earlier score. From
// 120 with a turned card it goes to 20, then -130, then 0.
void ScoreManager::undo(GameState& gameState, bool turnOriginColumnCardOver) {
  addToScore(gameState, -USED_UNDO);
  if (turnOriginColumnCardOver) addToScore(gameState, -TURNING_A_FACED_DOWN_CARD);
  if (gameState.score() < 0) gameState.setScore(0);
}

void ScoreManager::sequenceToFoundation(GameState& gameState, bool turnDestinyColumnCardOver) {
  addToScore(gameState, sequencePoints(gameState.type()));
  if (turnDestinyColumnCardOver) addToScore(gameState, TURNING_A_FACED_DOWN_CARD);
}

// The points come from the current game type, so it must still be the one the run was scored
// under. The result may go negative: 500 in a hard game becomes -540.
void ScoreManager::undoSequenceToFoundation(GameState& gameState, bool turnDestinyColumnCardOver) {
  addToScore(gameState, -sequencePoints(gameState.type()));
  if (turnDestinyColumnCardOver) addToScore(gameState, -TURNING_A_FACED_DOWN_CARD);
}

// With a score of 1000 at time 300 the bonus is 250 + 7500, giving 8750. At time 700 it would be
// 250 - 2500, so the score stays at 1000.
void ScoreManager::processEndOfGame(GameState& gameState) {
  const double score = gameState.score();
  // Working in doubles keeps the unsigned time from wrapping once it passes 600, and keeps the
  // quarters until the bonus is truncated below.
  const double bonus = score / COMPLETION_DIVISOR +
                       (static_cast<double>(COMPLETION_BASE_TIME) - gameState.time()) *
                           COMPLETION_MULTIPLIER;
  if (bonus < 0) return;
  const double next = score + std::trunc(bonus);
  constexpr double hi = std::numeric_limits<std::int32_t>::max();
  constexpr double lo = std::numeric_limits<std::int32_t>::min();
  // Clamped before the cast, because converting a double outside the 32-bit range is undefined.
  gameState.setScore(static_cast<std::int32_t>(next > hi ? hi : next < lo ? lo : next));
}

}  // namespace spider::game
