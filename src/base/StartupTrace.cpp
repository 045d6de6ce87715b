// SPDX-License-Identifier: MIT
#include "base/StartupTrace.h"

#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace spider {
namespace {

bool enabled = false;
bool ending = false;
double origin = -1;  // CLOCK_MONOTONIC seconds at the process's start

double monotonicNow() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double bootNow() {
  timespec t{};
  clock_gettime(CLOCK_BOOTTIME, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The process's start from /proc (clock ticks since boot, so to 10 ms), moved onto the
// monotonic clock; the time until main is mostly the loading of the shared libraries.
double processStart() {
  std::ifstream stat("/proc/self/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const auto close = text.rfind(')');
  if (close == std::string::npos) return monotonicNow();
  std::istringstream rest(text.substr(close + 2));
  std::string field;
  // Fields after the name start at 3 (state); the start time is field 22.
  for (int i = 3; i < 22 && rest >> field;) ++i;
  unsigned long long ticks = 0;
  if (!(rest >> ticks)) return monotonicNow();
  const double started = double(ticks) / double(sysconf(_SC_CLK_TCK));
  return monotonicNow() - (bootNow() - started);
}

// The process's own CPU time beside the wall clock: on a busy machine the wall clock
// says more about the other programs.
double cpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return (double(t.tv_sec) + double(t.tv_nsec) * 1e-9) * 1000;
}

void line(std::string_view name) {
  std::fprintf(stderr, "start-up %7.1f ms (cpu %6.1f ms): %.*s\n", StartupTrace::sinceExecMs(), cpuMs(),
               int(name.size()), name.data());
}

}  // namespace

void StartupTrace::enable() {
  if (origin < 0) origin = processStart();
  enabled = true;
  line("main");
}

bool StartupTrace::on() { return enabled; }

double StartupTrace::sinceExecMs() {
  if (origin < 0) origin = processStart();
  return (monotonicNow() - origin) * 1000;
}

void StartupTrace::step(std::string_view name) {
  if (enabled) line(name);
}

void StartupTrace::frameDrawn(unsigned long long frame, double pixels) {
  if (!enabled) return;
  line("frame " + std::to_string(frame) + " shown (" + std::to_string(static_cast<long long>(pixels)) + " pixels)" +
       (ending ? ", the main menu: done" : ""));
  if (ending) enabled = false;
}

void StartupTrace::endAfterNextFrame() { ending = true; }

}  // namespace spider
