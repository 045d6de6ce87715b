// SPDX-License-Identifier: MIT
// The `spider` program: reads the command line, opens a window or the headless backend,
// then runs the demo or the game, optionally under an automation script.
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>

#include "app/AppOptions.h"
#include "app/Demo.h"
#include "app/GameEntry.h"
#include "app/MemoryReport.h"
#include "app/WindowPlacementFile.h"
#include "engine/Automation.h"
#include "engine/Engine.h"
#include "platform/HeadlessBackend.h"
#include "platform/Loop.h"
#include "platform/WindowBackend.h"

namespace {
using namespace spider;

std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

std::string executablePath(const char* argv0) {
  char buf[4096];
  const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n > 0) return std::string(buf, static_cast<std::size_t>(n));
  return argv0;
}

// Lines from a descriptor without blocking the window: bytes are taken only when poll
// says they are there, so lines that arrive together are all seen at once.
class LineReader {
 public:
  explicit LineReader(int fd) : _fd(fd) {}
  // The next complete line, if one is buffered (the last line may lack its newline at EOF).
  bool next(std::string& line) {
    const auto nl = _buffer.find('\n');
    if (nl == std::string::npos) {
      if (!_eof || _buffer.empty()) return false;
      line = std::move(_buffer);
      _buffer.clear();
      return true;
    }
    line = _buffer.substr(0, nl);
    _buffer.erase(0, nl + 1);
    return true;
  }
  // Reads what is there now; false at the end of input.
  bool fill() {
    char buf[4096];
    const ssize_t n = ::read(_fd, buf, sizeof buf);
    if (n <= 0) {
      _eof = true;
      return false;
    }
    _buffer.append(buf, static_cast<std::size_t>(n));
    return true;
  }
  bool eof() const { return _eof; }

 private:
  int _fd;
  std::string _buffer;
  bool _eof = false;
};

// Runs a script in a window: the loop keeps drawing while the next line is awaited.
int runWindowScript(engine::Engine& engine, engine::Automation& automation, std::istream& in, int fd) {
  int n = 0;
  std::string line;
  LineReader reader(fd);
  const auto nextLine = [&]() -> bool {
    if (fd < 0) return static_cast<bool>(std::getline(in, line));
    while (!reader.next(line)) {
      if (reader.eof()) return false;
      platform::runWindow(engine, -1, fd);  // until input is readable (or quit)
      if (engine.quitRequested()) return false;
      reader.fill();
    }
    return true;
  };
  while (!automation.quitRequested() && !engine.quitRequested() && nextLine()) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    automation.runLine(line, ++n);
    platform::runWindow(engine, 0);
  }
  return automation.failures() > 0 ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Image buffers are large and short-lived: give them back to the system when freed
  // instead of letting the heap keep the space (a fixed threshold stops glibc from
  // raising it after the first big free).
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
  std::vector<std::string> args(argv + 1, argv + argc);
  const app::ParseResult parsed = app::parseCommandLine(args, executablePath(argv[0]), env("XDG_DATA_HOME"), env("HOME"));
  if (!parsed.ok()) {
    std::fprintf(stderr, "spider: %s\n%s", parsed.error.c_str(), app::usage().c_str());
    return 2;
  }
  app::AppOptions o = parsed.options;
  if (o.help) {
    std::fputs(app::usage().c_str(), stdout);
    return 0;
  }
  if (o.version) {
    std::fputs(app::versionText().c_str(), stdout);
    return 0;
  }

  std::unique_ptr<engine::Backend> backend;
  platform::HeadlessBackend* headless = nullptr;
  platform::WindowBackend* window = nullptr;
  if (o.headless) {
    auto h = std::make_unique<platform::HeadlessBackend>(o.width, o.height);
    headless = h.get();
    backend = std::move(h);
  } else {
    std::string error;
    const auto kind = o.renderer == "gpu"        ? platform::RendererKind::Gpu
                      : o.renderer == "software" ? platform::RendererKind::Software
                                                 : platform::RendererKind::Auto;
    // The game's window opens as it was left, unless the command line names a size.
    platform::WindowPlacement placement;
    placement.width = o.width;
    placement.height = o.height;
    if (!o.sizeGiven && !o.demo) {
      std::string why;
      if (auto stored = app::WindowPlacementFile::load(o.dataDir, why)) {
        placement = *stored;
      } else if (!why.empty()) {
        std::fprintf(stderr, "spider: %s/%s %s; the window opens at its default size\n", o.dataDir.c_str(),
                     app::WindowPlacementFile::FILE_NAME, why.c_str());
      }
    }
    auto opened = platform::WindowBackend::create("Spider Tarvenko", placement, o.muted, error, kind);
    if (!opened) {
      std::fprintf(stderr, "spider: %s (use --headless --script FILE without a display)\n", error.c_str());
      return 1;
    }
    window = opened.get();
    // The stage is the window: the game lays out for the size it opened at.
    const engine::Size size = opened->stageSize();
    o.width = static_cast<int>(size.width);
    o.height = static_cast<int>(size.height);
    backend = std::move(opened);
  }
  engine::Engine engine(*backend);

  std::unique_ptr<platform::HeadlessHost> headlessHost;
  std::unique_ptr<platform::WindowHost> windowHost;
  engine::ScriptHost* host = nullptr;
  if (headless) {
    headlessHost = std::make_unique<platform::HeadlessHost>(engine, *headless);
    host = headlessHost.get();
  } else {
    windowHost = std::make_unique<platform::WindowHost>(engine);
    host = windowHost.get();
  }

  std::unique_ptr<engine::Automation> automation;
  std::ifstream scriptFile;
  std::istream* script = nullptr;
  if (!o.script.empty()) {
    if (o.script == "-") {
      script = &std::cin;
    } else {
      scriptFile.open(o.script);
      if (!scriptFile) {
        std::fprintf(stderr, "spider: cannot read the script %s\n", o.script.c_str());
        return 2;
      }
      script = &scriptFile;
    }
    automation = std::make_unique<engine::Automation>(engine, *host, std::cout);
  }

  app::AppContext context{engine, automation.get(), o.assetsDir, {}};
  context.run = [&]() -> int {
    if (automation) {
      if (headless) return automation->run(*script);
      return runWindowScript(engine, *automation, *script, o.script == "-" ? STDIN_FILENO : -1);
    }
    platform::runWindow(engine, -1);
    return 0;
  };

  if (automation) {
    automation->add("memory", "memory", [](engine::CommandContext& c) {
      c.out << app::formatMemoryReport(app::readMemoryReport(), c.engine.graphics().liveTextureBytes(),
                                       c.engine.graphics().liveTextures())
            << '\n';
      return std::string();
    });
  }
  if (o.demo) {
    app::DemoTable demo(engine, o.assetsDir);
    demo.startAnimation();
    // The back key leaves the demo, as it leaves an app at its first screen.
    engine.stage().addEventListener(engine::events::KEY_DOWN, [&engine](engine::Event& e) {
      if (static_cast<engine::KeyboardEvent&>(e).key() == engine::Key::Back) engine.requestQuit();
    });
    return context.run();
  }
  const int code = app::runGame(o, context);
  if (window) {
    std::string error;
    if (!app::WindowPlacementFile::save(o.dataDir, window->placement(), error))
      std::fprintf(stderr, "spider: the window's size and place are not kept: %s\n", error.c_str());
  }
  return code;
}
