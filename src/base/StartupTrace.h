// SPDX-License-Identifier: MIT
// `--trace-startup`: one line a start-up step on stderr with the milliseconds since the
// process was started and the CPU time it has used ("start-up 41.2 ms (cpu 30.1 ms):
// splash decoded"). Off by default; it turns itself off after the frame that first shows
// the main menu.
#pragma once

#include <string_view>

namespace spider {

class StartupTrace {
 public:
  // Turns the trace on; the first line says when main was reached.
  static void enable();
  static bool on();
  // One line for a step done now.
  static void step(std::string_view name);
  // Called after each drawn frame; while on, says which frame that was.
  static void frameDrawn(unsigned long long frame, double pixels);
  // The next drawn frame is the last line (the main menu is on the stage).
  static void endAfterNextFrame();
  // Milliseconds since the process started.
  static double sinceExecMs();
};

}  // namespace spider
