// SPDX-License-Identifier: MIT
// Start-up figures of the real program: exec to the first drawn frame (the splash) and
// exec to the main menu ready for touch, headless and in a window (run under Xvfb when
// there is no display), with the peak resident memory at the main menu. The program's
// own --trace-startup lines add when it showed its first frame and the main menu and how
// much CPU that took, and a window left on the main menu for two seconds tells its idle
// CPU. Spawning a program that does nothing is the floor the figures compare against.
// SPIDER_BENCH_OTHER=/path/to/spider adds the same runs of another build (one without
// the trace option: its own figures only), to compare two builds in one run.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Launch {
  double firstFrameMs = 0;
  double mainMenuMs = 0;
  double peakRssMb = 0;
  // From the program's trace: its first frame and the main menu's, wall and CPU.
  double tracedFirstFrameMs = 0, tracedMainMenuMs = 0, tracedMainMenuCpuMs = 0;
  double idleCpuPercent = -1;  // a window on the main menu, over IDLE_SECONDS
  std::string error;
};

constexpr double IDLE_SECONDS = 2;

double cpuSeconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const auto close = text.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream rest(text.substr(close + 2));
  std::string field;
  for (int i = 3; i < 14; ++i) rest >> field;  // up to utime (field 14)
  double user = 0, system = 0;
  rest >> user >> system;
  return (user + system) / double(::sysconf(_SC_CLK_TCK));
}

// "start-up   41.2 ms (cpu   30.1 ms): frame 1 shown ..." -> 41.2 and 30.1.
void readTrace(const std::string& text, Launch& l) {
  std::istringstream lines(text);
  std::string line;
  bool first = true;
  while (std::getline(lines, line)) {
    double wall = 0, cpu = 0;
    char name[160] = {};
    if (std::sscanf(line.c_str(), "start-up %lf ms (cpu %lf ms): %159[^\n]", &wall, &cpu, name) != 3) continue;
    const std::string step = name;
    if (step.rfind("frame ", 0) != 0) continue;
    if (first) l.tracedFirstFrameMs = wall, first = false;
    if (step.find("the main menu") != std::string::npos) l.tracedMainMenuMs = wall, l.tracedMainMenuCpuMs = cpu;
  }
}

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
Launch launch(const std::vector<std::string>& args, bool headless, bool traced) {
  Launch result;
  int toChild[2], fromChild[2], traceOut[2];
  if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0 || ::pipe(traceOut) != 0) {
    result.error = "pipe failed";
    return result;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
  if (traced) {
    posix_spawn_file_actions_adddup2(&actions, traceOut[1], STDERR_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  }
  posix_spawn_file_actions_addclose(&actions, toChild[1]);
  posix_spawn_file_actions_addclose(&actions, fromChild[0]);
  posix_spawn_file_actions_addclose(&actions, traceOut[0]);
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  Clock::time_point start = Clock::now();
  pid_t pid = 0;
  int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(toChild[0]);
  ::close(fromChild[1]);
  ::close(traceOut[1]);
  if (spawned != 0) {
    result.error = std::string("spawn failed: ") + std::strerror(spawned);
    ::close(toChild[1]);
    ::close(fromChild[0]);
    ::close(traceOut[0]);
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
  if (!headless && result.mainMenuMs > 0) {
    // Settled first (the last start-up frames), then left alone.
    ::usleep(500 * 1000);
    const double before = cpuSeconds(pid);
    ::usleep(static_cast<useconds_t>(IDLE_SECONDS * 1e6));
    result.idleCpuPercent = (cpuSeconds(pid) - before) / IDLE_SECONDS * 100;
  }
  // Closing its input ends the script, and so the program.
  ::close(toChild[1]);
  ::close(fromChild[0]);
  std::string trace;
  char chunk[4096];
  for (ssize_t n; (n = ::read(traceOut[0], chunk, sizeof chunk)) > 0;) trace.append(chunk, std::size_t(n));
  ::close(traceOut[0]);
  readTrace(trace, result);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (result.error.empty() && result.mainMenuMs == 0) result.error = "the main menu never showed";
  return result;
}

std::vector<std::string> programArgs(const std::string& program, bool headless, bool traced) {
  std::string data = std::filesystem::temp_directory_path().string() + "/spider-startup-bench";
  std::filesystem::remove_all(data);
  std::vector<std::string> args = {program, "--script", "-", "--data-dir", data, "--lang", "en", "--mute"};
  if (traced) args.push_back("--trace-startup");
  if (headless) args.insert(args.begin() + 1, "--headless");
  return args;
}

void run(benchmark::State& state, bool headless, const std::string& program, bool traced) {
  if (!headless && !std::getenv("DISPLAY")) {
    state.SkipWithError("no DISPLAY: run under xvfb-run for the window figures");
    return;
  }
  double first = 0, menu = 0, rss = 0, tFirst = 0, tMenu = 0, tCpu = 0, idle = 0;
  for (auto _ : state) {
    Launch l = launch(programArgs(program, headless, traced), headless, traced);
    if (!l.error.empty()) {
      state.SkipWithError(l.error.c_str());
      return;
    }
    state.SetIterationTime(l.mainMenuMs / 1000);
    first += l.firstFrameMs, menu += l.mainMenuMs, rss = std::max(rss, l.peakRssMb);
    tFirst += l.tracedFirstFrameMs, tMenu += l.tracedMainMenuMs, tCpu += l.tracedMainMenuCpuMs;
    idle += l.idleCpuPercent;
  }
  double n = double(state.iterations());
  state.counters["first_frame_ms"] = first / n;
  state.counters["main_menu_ms"] = menu / n;
  state.counters["peak_rss_mb"] = rss;
  if (traced) {
    state.counters["traced_first_frame_ms"] = tFirst / n;
    state.counters["traced_main_menu_ms"] = tMenu / n;
    state.counters["traced_main_menu_cpu_ms"] = tCpu / n;
  }
  if (!headless) state.counters["idle_cpu_pct"] = idle / n;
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

void BM_StartupHeadless(benchmark::State& state) { run(state, true, SPIDER_PROGRAM, true); }
void BM_StartupWindow(benchmark::State& state) { run(state, false, SPIDER_PROGRAM, true); }

}  // namespace

BENCHMARK(BM_SpawnFloor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_StartupHeadless)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_StartupWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char** argv) {
  if (const char* other = std::getenv("SPIDER_BENCH_OTHER")) {
    const std::string program = other;
    benchmark::RegisterBenchmark("BM_StartupHeadlessOther", [program](benchmark::State& s) { run(s, true, program, false); })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(10);
    benchmark::RegisterBenchmark("BM_StartupWindowOther", [program](benchmark::State& s) { run(s, false, program, false); })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(10);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
