// SPDX-License-Identifier: MIT
// The window never gets smaller than the smallest phone stage, which every layout fits.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/WindowBackend.h"

namespace spider::platform {
namespace {

TEST(WindowSize, NeverSmallerThanTheSmallestPhoneStage) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  std::string error;
  auto backend = WindowBackend::create("size", 400, 700, true, error, RendererKind::Software);
  if (!backend) GTEST_SKIP() << error;
  engine::Size size = backend->stageSize();
  EXPECT_GE(size.width, WindowBackend::MIN_WIDTH);
  EXPECT_GE(size.height, 700);
  // The backend's window: the newest one SDL knows.
  SDL_Window* window = nullptr;
  for (Uint32 id = 1; id < 64; ++id)
    if (SDL_Window* w = SDL_GetWindowFromID(id)) window = w;
  ASSERT_NE(window, nullptr);
  int w = 0, h = 0;
  SDL_GetWindowMinimumSize(window, &w, &h);
  EXPECT_EQ(w, WindowBackend::MIN_WIDTH);
  EXPECT_EQ(h, WindowBackend::MIN_HEIGHT);
  // A resize below the minimum stops at it.
  SDL_SetWindowSize(window, 320, 200);
  SDL_GetWindowSize(window, &w, &h);
  EXPECT_GE(w, WindowBackend::MIN_WIDTH);
  EXPECT_GE(h, WindowBackend::MIN_HEIGHT);
}

}  // namespace
}  // namespace spider::platform
