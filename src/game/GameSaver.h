// SPDX-License-Identifier: MIT
// Where the rules save the game after each change; implemented outside the game model.
#pragma once

namespace spider::game {

class GameState;

class GameSaver {
 public:
  virtual ~GameSaver() = default;
  virtual void saveGameState(const GameState& gameState) = 0;
};

}  // namespace spider::game
