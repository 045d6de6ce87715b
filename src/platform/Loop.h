// SPDX-License-Identifier: MIT
// Driving an Engine: the real-time loop of a window (sleeps while idle), the virtual
// clock of headless runs, and the script hosts for both.
#pragma once

#include <functional>

#include "engine/Automation.h"
#include "engine/Engine.h"
#include "platform/HeadlessBackend.h"

namespace spider::platform {

inline constexpr double FRAME_SECONDS = 1.0 / 60;

// Advances the virtual clock by `seconds` in frames of 1/60 s.
void runHeadless(engine::Engine& engine, HeadlessBackend& backend, double seconds);

// Runs a window's frames until quit or until `seconds` of real time passed (< 0: no
// limit). `ready`, when given, also ends the run once it answers true; it is asked after
// every frame and after every wake-up (Backend::wakeFromAnyThread, from the thread that makes it true).
void runWindow(engine::Engine& engine, double seconds, const std::function<bool()>& ready = {});

class HeadlessHost : public engine::ScriptHost {
 public:
  HeadlessHost(engine::Engine& engine, HeadlessBackend& backend) : _engine(engine), _backend(backend) {}
  void wait(double seconds) override { runHeadless(_engine, _backend, seconds); }

 private:
  engine::Engine& _engine;
  HeadlessBackend& _backend;
};

class WindowHost : public engine::ScriptHost {
 public:
  explicit WindowHost(engine::Engine& engine) : _engine(engine) {}
  void wait(double seconds) override { runWindow(_engine, seconds); }
  void pump() override { runWindow(_engine, 0); }

 private:
  engine::Engine& _engine;
};

}  // namespace spider::platform
