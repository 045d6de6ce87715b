// SPDX-License-Identifier: MIT
// The game clock: while it runs, the game's time grows by one every second and its text
// is shown again.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Juggler.h"

namespace spider::game {
class GameState;
}

namespace spider::table {

class GameClock {
 public:
  static constexpr double TICK = 1;  // seconds per time unit of the game

  // show gets the time's text at every start and tick.
  GameClock(engine::Juggler& juggler, game::GameState& state, std::function<void(const std::string&)> show);
  ~GameClock();
  GameClock(const GameClock&) = delete;
  GameClock& operator=(const GameClock&) = delete;

  // Shows the time and ticks from now on; nothing when already running.
  void start();
  void stop();
  bool isRunning() const { return _id != 0; }
  // Shows the game's time as it is now.
  void showTime() const;

  // "m:ss", or "h:mm:ss" from an hour on.
  static std::string text(std::uint32_t seconds);

 private:
  engine::Juggler& _juggler;
  game::GameState& _state;
  std::function<void(const std::string&)> _show;
  engine::AnimationId _id = 0;
};

}  // namespace spider::table
