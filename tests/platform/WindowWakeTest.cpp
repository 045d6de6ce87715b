// SPDX-License-Identifier: MIT
// A window loop asleep in its event wait is woken by a task posted from another thread,
// and the wake-up leaves nothing behind in the window's event queue.
#include <gtest/gtest.h>

#include <SDL.h>

#include <thread>

#include "engine/Engine.h"
#include "platform/Loop.h"
#include "platform/WindowBackend.h"

namespace spider::platform {
namespace {

bool userEventsPending() {
  SDL_PumpEvents();
  return SDL_HasEvents(SDL_USEREVENT, SDL_LASTEVENT) == SDL_TRUE;
}

TEST(WindowWake, APostedTaskWakesTheWindowLoop) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  std::string error;
  auto backend = WindowBackend::create("wake", 320, 200, true, error, RendererKind::Software);
  if (!backend) GTEST_SKIP() << error;
  engine::Engine engine(*backend);
  runWindow(engine, 0);  // the window's own first events
  ASSERT_FALSE(userEventsPending());

  bool ran = false;
  std::thread([&] { engine.postToMainThread([&] { ran = true; }); }).join();
  EXPECT_TRUE(userEventsPending());  // ends the event wait of an idle loop
  EXPECT_FALSE(ran);
  runWindow(engine, 0);
  EXPECT_TRUE(ran);
  EXPECT_FALSE(userEventsPending());
}

}  // namespace
}  // namespace spider::platform
