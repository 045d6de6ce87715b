// SPDX-License-Identifier: MIT
// The locale manager's scheduler and file reader on the engine: delayed calls on one of
// its jugglers and its asynchronous file reads, both completing on the main thread.
#pragma once

#include "engine/Engine.h"
#include "engine/Juggler.h"
#include "locale/LocaleServices.h"

namespace spider::locale {

class JugglerScheduler : public LocaleScheduler {
 public:
  // Start-up loads the bundle before the screens run, so the engine's always-running
  // timers are the natural choice.
  explicit JugglerScheduler(engine::Juggler& juggler) : _juggler(juggler) {}
  Handle callLater(double seconds, std::function<void()> fn) override;
  void cancel(Handle handle) override;

 private:
  engine::Juggler& _juggler;
};

class EngineFileReader : public LocaleFileReader {
 public:
  explicit EngineFileReader(engine::Engine& engine) : _engine(engine) {}
  bool exists(const std::string& path) override;
  void readAsync(const std::string& path, std::size_t maxBytes,
                 std::function<void(FileReadResult)> onDone) override;

 private:
  engine::Engine& _engine;
};

// Both, for the wiring: one object to keep beside the manager.
struct EngineLocaleServices {
  explicit EngineLocaleServices(engine::Engine& engine) : scheduler(engine.timers()), reader(engine) {}
  JugglerScheduler scheduler;
  EngineFileReader reader;
};

}  // namespace spider::locale
