// SPDX-License-Identifier: MIT
#include "platform/Loop.h"

#include <algorithm>
#include <cmath>

namespace spider::platform {
namespace {
constexpr double MAX_FRAME = 0.1;  // a stalled window must not make tweens jump
}

void runHeadless(engine::Engine& engine, HeadlessBackend& backend, double seconds) {
  const long frames = std::lround(seconds / FRAME_SECONDS);
  for (long i = 0; i < frames && !engine.quitRequested(); ++i) {
    backend.advance(FRAME_SECONDS);
    engine.advanceFrame(FRAME_SECONDS);
  }
}

void runWindow(engine::Engine& engine, double seconds, const std::function<bool()>& ready) {
  engine::Backend& b = engine.backend();
  const double start = b.now();
  double last = engine.loopFrameAt() >= 0 ? std::min(engine.loopFrameAt(), start) : start;
  double idleSleep = 0;  // how long the loop last slept with nothing animating
  for (;;) {
    const double now = b.now();
    double elapsed = now - last;
    // Time slept while idle only moves the timers (nothing animates then, and a tween
    // that input starts now must start from its beginning); the rest is the frame's.
    if (idleSleep > 0) {
      const double idle = std::min(elapsed, idleSleep);
      engine.passIdleTime(idle);
      elapsed -= idle;
    }
    engine.advanceFrame(std::min(MAX_FRAME, elapsed));
    last = now;
    engine.setLoopFrameAt(now);
    if (engine.quitRequested()) return;
    if (seconds >= 0 && b.now() - start >= seconds) return;
    if (ready && ready()) return;
    // Busy: wait for the next 60 Hz frame. Idle: sleep until input or the next timer
    // (the backend wakes early on input, and on a wake() from another thread).
    const double idle = engine.idleFor();
    double sleep = idle == 0 ? last + FRAME_SECONDS - b.now() : idle;
    if (seconds >= 0) sleep = std::min(sleep, start + seconds - b.now());
    idleSleep = idle > 0 ? std::max(0.0, sleep) : 0;
    if (sleep > 0) b.waitForEvents(sleep);
  }
}

}  // namespace spider::platform
