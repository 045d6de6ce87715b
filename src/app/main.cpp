// SPDX-License-Identifier: MIT
// The `spider` program: reads the command line, opens a window or the headless backend,
// then runs the demo or the game, optionally under an automation script.
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "app/AppOptions.h"
#include "app/DataDirectory.h"
#include "app/Demo.h"
#include "app/GameEntry.h"
#include "app/MemoryReport.h"
#include "app/SecondCopyMessage.h"
#include "app/WindowPlacementFile.h"
#include "app/SplashPicture.h"
#include "base/LineInput.h"
#include "base/Printable.h"
#include "base/StartupTrace.h"
#include "engine/Automation.h"
#include "engine/Engine.h"
#include "locale/Utils.h"
#include "platform/HeadlessBackend.h"
#include "platform/Loop.h"
#include "platform/MessageWindow.h"
#include "platform/WindowBackend.h"

namespace {
using namespace spider;

std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

// A stage side of the resize command: digits only, 1 to the headless backend's limit.
bool parseSide(const std::string& text, int& out) {
  if (text.empty() || text.size() > 5) return false;
  int value = 0;
  for (char ch : text) {
    if (ch < '0' || ch > '9') return false;
    value = value * 10 + (ch - '0');
  }
  if (value < 1 || value > platform::HeadlessBackend::MAX_SIDE) return false;
  out = value;
  return true;
}

std::string executablePath(const char* argv0) {
  char buf[4096];
  const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n > 0) return std::string(buf, static_cast<std::size_t>(n));
  return argv0;
}

// Lines from a descriptor without blocking the window: a thread of its own reads the
// bytes as they come and wakes the window's loop, which otherwise sleeps until input or a
// timer. Lines that arrive together are all seen at once.
class LineReader {
 public:
  LineReader(int fd, engine::Backend& backend) {
    // Detached: at the end of the run it may still be blocked in a read of an open pipe.
    std::thread([state = _state, fd, &backend] {
      char buf[4096];
      for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        bool stop = n <= 0;
        {
          std::lock_guard<std::mutex> lock(state->mutex);
          if (n > 0) state->bytes.append(buf, static_cast<std::size_t>(n));
          // A line that never ends stops the reading instead of taking the memory.
          const std::size_t lineStart = state->bytes.rfind('\n') + 1;  // 0 when none
          if (state->bytes.size() - lineStart > engine::Automation::MAX_LINE_BYTES) state->tooLong = stop = true;
          if (n <= 0) state->eof = true;
          if (state->gone) return;
          backend.wakeFromAnyThread();
        }
        if (stop) return;
      }
    }).detach();
  }
  ~LineReader() {
    std::lock_guard<std::mutex> lock(_state->mutex);
    _state->gone = true;  // the backend may be gone before the thread wakes
  }
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // The next complete line, if one has arrived (the last line may lack its newline at EOF).
  bool next(std::string& line) {
    std::lock_guard<std::mutex> lock(_state->mutex);
    std::string& buffer = _state->bytes;
    const auto nl = buffer.find('\n');
    if (nl == std::string::npos) {
      if (_state->tooLong) return false;
      if (!_state->eof || buffer.empty()) return false;
      line = std::move(buffer);
      buffer.clear();
      return true;
    }
    line = buffer.substr(0, nl);
    buffer.erase(0, nl + 1);
    return true;
  }
  // Whether next() has something to say.
  bool ready() const {
    std::lock_guard<std::mutex> lock(_state->mutex);
    return _state->eof || _state->tooLong || _state->bytes.find('\n') != std::string::npos;
  }
  bool eof() const {
    std::lock_guard<std::mutex> lock(_state->mutex);
    return _state->eof && _state->bytes.empty();
  }
  // The lines before it were all read and the next one passed the cap.
  bool tooLong() const {
    std::lock_guard<std::mutex> lock(_state->mutex);
    return _state->tooLong && _state->bytes.find('\n') == std::string::npos;
  }

 private:
  struct State {
    std::mutex mutex;
    std::string bytes;
    bool eof = false;
    bool tooLong = false;
    bool gone = false;
  };
  std::shared_ptr<State> _state = std::make_shared<State>();
};

// Runs a script in a window: the loop keeps drawing while the next line is awaited.
int runWindowScript(engine::Engine& engine, engine::Automation& automation, std::istream& in, int fd) {
  int n = 0;
  std::string line;
  std::unique_ptr<LineReader> reader;
  if (fd >= 0) reader = std::make_unique<LineReader>(fd, engine.backend());
  const auto nextLine = [&]() -> bool {
    if (!reader) {
      const LineRead read = readLine(in, line, engine::Automation::MAX_LINE_BYTES);
      if (read == LineRead::TooLong) automation.lineTooLong(n + 1);
      return read == LineRead::Line;
    }
    while (!reader->next(line)) {
      if (reader->tooLong()) {
        automation.lineTooLong(n + 1);
        return false;
      }
      if (reader->eof()) return false;
      platform::runWindow(engine, -1, [&] { return reader->ready(); });  // until a line (or quit)
      if (engine.quitRequested()) return false;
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

// The player of a window run sees why the game leaves at once, in their language (the
// bundle alone is read; the data directory is not touched). Said on stderr when no
// window can show it.
void tellInAWindow(const app::AppOptions& o, const std::string& englishMessage) {
  const std::string language = locale::Utils::getDeviceLanguage(
      o.lang.empty() ? std::nullopt : std::optional<std::string>(o.lang), locale::Utils::processEnvironment());
  const app::SecondCopyText text =
      app::secondCopyText(o.assetsDir, language, printable(o.dataDir), printable(englishMessage));
  platform::Message message;
  message.title = "Spider Tarvenko";
  message.text = text.text;
  message.button = text.button;
  std::string error;
  if (platform::showMessage(message, error) == platform::MessageOutcome::NotShown)
    std::fprintf(stderr, "spider: no window could show this message (%s)\n", printable(error).c_str());
}

}  // namespace

int main(int argc, char** argv) {
  // Image buffers are large and short-lived: give them back to the system when freed
  // instead of letting the heap keep the space (a fixed threshold stops glibc from
  // raising it after the first big free).
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
  std::vector<std::string> args(argv + 1, argv + argc);
  const app::ParseResult parsed = app::parseCommandLine(args, executablePath(argv[0]), env("XDG_DATA_HOME"),
                                                        app::userHome(std::getenv("HOME")));
  if (!parsed.ok()) {
    std::fprintf(stderr, "spider: %s\n%s", parsed.error.c_str(), app::usage().c_str());
    return 2;
  }
  app::AppOptions o = parsed.options;
  if (o.traceStartup) StartupTrace::enable();
  if (o.help) {
    std::fputs(app::usage().c_str(), stdout);
    return 0;
  }
  if (o.version) {
    std::fputs(app::versionText().c_str(), stdout);
    return 0;
  }

  // One running copy per data directory, held to the end of the run; a second copy
  // leaves before it writes anything there.
  app::DataDirectoryLock dataLock;
  if (!o.demo && !o.dataDir.empty()) {
    dataLock = app::DataDirectoryLock::acquire(o.dataDir);
    if (dataLock.result() == app::DataDirectoryLock::Result::Busy) {
      std::fprintf(stderr, "spider: %s\n", printable(dataLock.message()).c_str());
      if (!o.headless) tellInAWindow(o, dataLock.message());
      return 1;
    }
  }

  // The start-up picture is decoded while the window opens (the one for one pixel a unit,
  // which the window nearly always has; another is decoded once known).
  std::shared_ptr<app::SplashPicture> splash;
  if (!o.demo) splash = std::make_shared<app::SplashPicture>(app::SplashPicture::pathFor(o.assetsDir, 1));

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
  StartupTrace::step("engine made");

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
      std::error_code ec;
      if (std::filesystem::is_directory(o.script, ec)) {
        std::fprintf(stderr, "spider: the script %s is a directory, not a file of commands\n",
                     printable(o.script).c_str());
        return 2;
      }
      scriptFile.open(o.script);
      if (!scriptFile) {
        std::fprintf(stderr, "spider: cannot read the script %s\n", printable(o.script).c_str());
        return 2;
      }
      script = &scriptFile;
    }
    automation = std::make_unique<engine::Automation>(engine, *host, std::cout);
  }

  app::AppContext context{engine, automation.get(), o.assetsDir, {}, std::move(splash)};
  context.run = [&]() -> int {
    if (automation) {
      if (headless) return automation->run(*script);
      return runWindowScript(engine, *automation, *script, o.script == "-" ? STDIN_FILENO : -1);
    }
    platform::runWindow(engine, -1);
    return 0;
  };

  if (automation) {
    automation->add("resize", "resize W H", [headless, window](engine::CommandContext& c) -> std::string {
      int w = 0, h = 0;
      if (c.args.size() != 2 || !parseSide(c.args[0], w) || !parseSide(c.args[1], h))
        return "resize takes a width and a height in stage units, 1 to " +
               std::to_string(platform::HeadlessBackend::MAX_SIDE);
      if (headless) {
        headless->resize(w, h);
        headless->pollEvents(c.engine);  // at once: the next command sees the new stage
        return "";
      }
      if (window && window->setWindowSize(w, h)) return "";
      return "the window cannot be resized now (full screen)";
    });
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
