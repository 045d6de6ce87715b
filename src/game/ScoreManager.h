// SPDX-License-Identifier: MIT
// Every rule that changes the score: turned cards, completed runs, undo and the
// end-of-game bonus.
#pragma once

#include <cstdint>

#include "game/Card.h"

namespace spider::game {

class GameState;

class ScoreManager {
 public:
  static constexpr std::int32_t SEQUENCE_TO_FOUNDATION_EASY = 520;
  static constexpr std::int32_t SEQUENCE_TO_FOUNDATION_NORMAL = 780;
  static constexpr std::int32_t SEQUENCE_TO_FOUNDATION_HARD = 1040;
  static constexpr std::int32_t TURNING_A_FACED_DOWN_CARD = 150;
  static constexpr std::int32_t USED_UNDO = 100;
  static constexpr std::int32_t COMPLETION_DIVISOR = 4;
  static constexpr std::int32_t COMPLETION_BASE_TIME = 600;
  static constexpr std::int32_t COMPLETION_MULTIPLIER = 25;

  // +150 when the move turned the origin column's new top card.
  static void move(GameState& gameState, bool turnOriginColumnCardOver);
  // -100, -150 more when the flag is set; never below 0.
  static void undo(GameState& gameState, bool turnOriginColumnCardOver);
  // Run points for the game type, +150 when the card under the run was turned.
  static void sequenceToFoundation(GameState& gameState, bool turnDestinyColumnCardOver);
  // The exact reverse of sequenceToFoundation; not clamped.
  static void undoSequenceToFoundation(GameState& gameState, bool turnDestinyColumnCardOver);
  // Adds score / 4 + (600 - time) * 25 when that is not negative.
  static void processEndOfGame(GameState& gameState);

  // Run points for a game type: 0 for a number that names none.
  static std::int32_t sequencePoints(GameType gameType);
};

}  // namespace spider::game
