// SPDX-License-Identifier: MIT
// A message for a run that ends before the game's window opens: the system's message box,
// else a small window of our own (the game's font, the text wrapped, an OK button) that
// closes on OK, Enter, Escape or its close button, and by itself after a time limit.
#pragma once

#include <string>

namespace spider::platform {

struct Message {
  std::string title;
  std::string text;
  std::string button = "OK";
  // An unattended run must not wait for ever for a player who is not there.
  double closeAfterSeconds = 60;
};

// How a message left the screen.
enum class MessageOutcome {
  SystemBox,  // the system's box showed it and was closed
  Closed,     // our window, closed by the player (OK, Enter, Escape, its close button)
  TimedOut,   // our window, closed by itself after closeAfterSeconds
  NotShown    // no window could show it (`error` says why)
};

// Tries the system's box first, then our window.
MessageOutcome showMessage(const Message& message, std::string& error);
// Our window alone.
MessageOutcome showMessageWindow(const Message& message, std::string& error);

}  // namespace spider::platform
