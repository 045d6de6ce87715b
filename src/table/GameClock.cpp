// SPDX-License-Identifier: MIT
// The game clock.
#include "table/GameClock.h"

#include "game/GameState.h"

namespace spider::table {

GameClock::GameClock(engine::Juggler& juggler, game::GameState& state, std::function<void(const std::string&)> show)
    : _juggler(juggler), _state(state), _show(std::move(show)) {}

// The repeating call captures this and must end with the clock.
GameClock::~GameClock() { stop(); }

void GameClock::start() {
  // A second repeating call would add two units a second, and its id would overwrite the first,
  // which stop() could then no longer remove.
  if (_id != 0) return;
  showTime();
  _id = _juggler.repeatCall(TICK, [this] {
    _state.setTime(_state.time() + 1);
    showTime();
  });
}

void GameClock::stop() {
  _juggler.remove(_id);
  _id = 0;
}

void GameClock::showTime() const {
  if (_show) _show(text(_state.time()));
}

std::string GameClock::text(std::uint32_t seconds) {
  // 3725 seconds give h 1, m 62 % 60 = 2 and s 5: "1:02:05".
  const std::uint32_t h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
  auto two = [](std::uint32_t v) { return (v < 10 ? "0" : "") + std::to_string(v); };
  return h > 0 ? std::to_string(h) + ":" + two(m) + ":" + two(s) : std::to_string(m) + ":" + two(s);
}

}  // namespace spider::table
