// SPDX-License-Identifier: MIT
#include "platform/Loop.h"

#include <poll.h>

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

void runWindow(engine::Engine& engine, double seconds, int readyFd) {
  engine::Backend& b = engine.backend();
  const double start = b.now();
  double last = start;
  for (;;) {
    const double now = b.now();
    engine.advanceFrame(std::min(MAX_FRAME, now - last));
    last = now;
    if (engine.quitRequested()) return;
    if (seconds >= 0 && now - start >= seconds) return;
    if (readyFd >= 0) {
      pollfd p{readyFd, POLLIN, 0};
      if (::poll(&p, 1, 0) > 0) return;
    }
    // Sleep while idle, but wake for the next frame when something animates.
    double idle = std::max(FRAME_SECONDS, engine.idleFor());
    if (seconds >= 0) idle = std::min(idle, std::max(0.0, start + seconds - now));
    if (engine.idleFor() == 0) idle = FRAME_SECONDS / 2;
    b.waitForEvents(idle);
  }
}

}  // namespace spider::platform
