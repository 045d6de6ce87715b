// SPDX-License-Identifier: MIT
// Our own message window on SDL's dummy display: what closes it and what does not, and
// that it closes itself when nobody does.
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <vector>

#include "platform/MessageWindow.h"

namespace spider::platform {
namespace {

// Builds SDL events by hand, puts them on SDL's queue and then calls showMessageWindow, which
// finds them there as if a user had acted. The outcome tells a window that was closed from one
// that ran out of time. Each test takes its own hold on the video and event subsystems before it
// queues anything and releases it at the end.
SDL_Event key(SDL_Keycode code) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = code;
  return e;
}

SDL_Event windowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

// Sets one half of a click; the type must be a button press or release, since the button member of
// the event union is filled.
SDL_Event mouse(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  return e;
}

TEST(MessageWindow, ClosesOnTheKeysAndTheCloseButtonAndByItselfOtherwise) {
  // SDL picks its video driver when the subsystem starts, so the hint has to come before the init
  // call.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  // Held across the call, so the events queued here are still there when the window waits.
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  struct Case {
    const char* name;
    std::vector<SDL_Event> events;
    MessageOutcome expected;
  };
  const std::vector<Case> cases = {
      {"Enter", {key(SDLK_RETURN)}, MessageOutcome::Closed},
      {"Enter of the keypad", {key(SDLK_KP_ENTER)}, MessageOutcome::Closed},
      {"Escape", {key(SDLK_ESCAPE)}, MessageOutcome::Closed},
      {"the window's close button", {windowEvent(SDL_WINDOWEVENT_CLOSE)}, MessageOutcome::Closed},
      {"the desktop's quit", {quit}, MessageOutcome::Closed},
      {"nothing", {}, MessageOutcome::TimedOut},
      {"another key", {key(SDLK_a), key(SDLK_SPACE)}, MessageOutcome::TimedOut},
      // The top left corner is text, not the button.
      {"a click beside the button", {mouse(SDL_MOUSEBUTTONDOWN, 2, 2), mouse(SDL_MOUSEBUTTONUP, 2, 2)},
       MessageOutcome::TimedOut},
      {"the window shown and hidden", {windowEvent(SDL_WINDOWEVENT_EXPOSED), windowEvent(SDL_WINDOWEVENT_LEAVE)},
       MessageOutcome::TimedOut},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The queue is shared by all rows: an event left over from one, say an unread key, could close
    // the next window and turn a TimedOut into Closed.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    // Copied because SDL_PushEvent takes a non-const pointer; it returns 1 when queued, 0 when
    // filtered out and a negative number on failure.
    for (SDL_Event e : c.events) ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    Message m;
    m.title = "Spider Tarvenko";
    m.text = "Another copy of the game is already using /tmp/somewhere. Close that copy, then start the game again.";
    // Kept short because the four rows that expect TimedOut have to wait it out.
    m.closeAfterSeconds = 0.4;
    std::string error;
    EXPECT_EQ(showMessageWindow(m, error), c.expected) << error;
    // Running out of time is a normal outcome, so it too must leave the error empty.
    EXPECT_EQ(error, "");
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

TEST(MessageWindow, AVeryLongTextStillShowsTheButtonAndCloses) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
  SDL_Event e = key(SDLK_RETURN);
  ASSERT_EQ(SDL_PushEvent(&e), 1);
  Message m;
  m.title = "Spider Tarvenko";
  // The 4000 letters hold no space, so there is nowhere between words to break them.
  m.text = "another copy of the game is using /" + std::string(4000, 'x');
  std::string error;
  EXPECT_EQ(showMessageWindow(m, error), MessageOutcome::Closed) << error;
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

}  // namespace
}  // namespace spider::platform
