// SPDX-License-Identifier: MIT
// Start-up figures of the real program: exec to the first drawn frame (the splash) and
// exec to the main menu ready for touch, headless and in a window (run under Xvfb when
// there is no display), with the peak resident memory at the main menu. Spawning a
// program that does nothing is the floor the figures compare against.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Launch {
  double firstFrameMs = 0;
  double mainMenuMs = 0;
  double peakRssMb = 0;
  std::string error;
};

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double peakRssMb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024;
  return 0;
}

// Reads one line from fd, waiting at most timeoutMs; false on time-out or end.
bool readLine(int fd, std::string& buffer, std::string& line, int timeoutMs) {
  auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    std::size_t nl = buffer.find('\n');
    if (nl != std::string::npos) {
      line = buffer.substr(0, nl);
      buffer.erase(0, nl + 1);
      return true;
    }
    int left = int(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
    if (left <= 0) return false;
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, left) <= 0) return false;
    char chunk[4096];
    ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n <= 0) return false;
    buffer.append(chunk, std::size_t(n));
  }
}

// Starts the program with a script on standard input and asks, one frame at a time,
// which screen shows, until the main menu does.
// A window runs on the real clock, so it is only asked, one line at a time (several lines
// at once would sit in its input buffer unseen); headless runs are moved one frame a turn.
Launch launch(const std::vector<std::string>& args, bool headless) {
  Launch result;
  int toChild[2], fromChild[2];
  if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0) {
    result.error = "pipe failed";
    return result;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclose(&actions, toChild[1]);
  posix_spawn_file_actions_addclose(&actions, fromChild[0]);
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  Clock::time_point start = Clock::now();
  pid_t pid = 0;
  int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(toChild[0]);
  ::close(fromChild[1]);
  if (spawned != 0) {
    result.error = std::string("spawn failed: ") + std::strerror(spawned);
    ::close(toChild[1]);
    ::close(fromChild[0]);
    return result;
  }
  const std::string ask = headless ? "wait 0.016\nscreen\n" : "screen\n";
  std::string buffer, line;
  bool first = true;
  for (int round = 0; round < 2000; ++round) {
    if (::write(toChild[1], ask.data(), ask.size()) != ssize_t(ask.size())) {
      result.error = "the program stopped reading";
      break;
    }
    if (!readLine(fromChild[0], buffer, line, 10000)) {
      result.error = "no answer from the program";
      break;
    }
    if (first) result.firstFrameMs = msSince(start), first = false;
    if (!headless) ::usleep(2000);
    if (line.find("\"MainMenuView\"") != std::string::npos) {
      result.mainMenuMs = msSince(start);
      result.peakRssMb = peakRssMb(pid);
      break;
    }
  }
  // Closing its input ends the script, and so the program.
  ::close(toChild[1]);
  ::close(fromChild[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (result.error.empty() && result.mainMenuMs == 0) result.error = "the main menu never showed";
  return result;
}

std::vector<std::string> programArgs(bool headless) {
  std::string data = std::filesystem::temp_directory_path().string() + "/spider-startup-bench";
  std::filesystem::remove_all(data);
  std::vector<std::string> args = {SPIDER_PROGRAM, "--script", "-", "--data-dir", data, "--lang", "en", "--mute"};
  if (headless) args.insert(args.begin() + 1, "--headless");
  return args;
}

void run(benchmark::State& state, bool headless) {
  if (!headless && !std::getenv("DISPLAY")) {
    state.SkipWithError("no DISPLAY: run under xvfb-run for the window figures");
    return;
  }
  double first = 0, menu = 0, rss = 0;
  for (auto _ : state) {
    Launch l = launch(programArgs(headless), headless);
    if (!l.error.empty()) {
      state.SkipWithError(l.error.c_str());
      return;
    }
    state.SetIterationTime(l.mainMenuMs / 1000);
    first += l.firstFrameMs, menu += l.mainMenuMs, rss = std::max(rss, l.peakRssMb);
  }
  double n = double(state.iterations());
  state.counters["first_frame_ms"] = first / n;
  state.counters["main_menu_ms"] = menu / n;
  state.counters["peak_rss_mb"] = rss;
}

void BM_SpawnFloor(benchmark::State& state) {
  for (auto _ : state) {
    Clock::time_point start = Clock::now();
    pid_t pid = 0;
    char* argv[] = {const_cast<char*>("/bin/true"), nullptr};
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv, environ) != 0) {
      state.SkipWithError("cannot spawn /bin/true");
      return;
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    state.SetIterationTime(msSince(start) / 1000);
  }
}

void BM_StartupHeadless(benchmark::State& state) { run(state, true); }
void BM_StartupWindow(benchmark::State& state) { run(state, false); }

}  // namespace

BENCHMARK(BM_SpawnFloor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_StartupHeadless)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_StartupWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_MAIN();
