// SPDX-License-Identifier: MIT
// A running spider program for the play screen's end-to-end tests: commands written to
// its stdin as the test goes, its output read back while it runs, and SIGKILL on demand.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

extern char** environ;

namespace spider::e2e {

class TableProgram {
 public:
  explicit TableProgram(const std::vector<std::string>& args) {
    int in[2], out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0) return;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, in[0], 0);
    posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    for (int fd : {in[0], in[1], out[0], out[1]}) posix_spawn_file_actions_addclose(&fa, fd);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    if (posix_spawn(&_pid, argv[0], &fa, nullptr, argv.data(), environ) != 0) _pid = -1;
    posix_spawn_file_actions_destroy(&fa);
    ::close(in[0]);
    ::close(out[1]);
    _in = in[1];
    _out = out[0];
    ::signal(SIGPIPE, SIG_IGN);
  }
  ~TableProgram() {
    kill();
    if (_out >= 0) ::close(_out);
  }

  bool started() const { return _pid > 0; }
  const std::string& output() const { return _text; }
  void write(const std::string& text) {
    std::size_t done = 0;
    while (_in >= 0 && done < text.size()) {
      const ssize_t n = ::write(_in, text.data() + done, text.size() - done);
      if (n <= 0) return closeInput();
      done += static_cast<std::size_t>(n);
      drain(0);  // keep the program's output pipe from filling up
    }
  }
  void closeInput() {
    if (_in >= 0) ::close(_in);
    _in = -1;
  }
  // Reads until the output holds `needle` past `from`, or the time runs out.
  bool waitFor(const std::string& needle, double seconds, std::size_t from = 0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (_text.find(needle, from) == std::string::npos) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
      if (left.count() <= 0 || !drain(static_cast<int>(left.count()))) return false;
    }
    return true;
  }
  // Closes stdin and waits for the exit code (-1 if it had to be killed).
  int finish(double seconds) {
    closeInput();
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (_out >= 0) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
      if (left.count() <= 0) break;
      drain(static_cast<int>(left.count()));
    }
    if (_out >= 0) {
      kill();
      return -1;
    }
    int status = 0;
    ::waitpid(_pid, &status, 0);
    _pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // SIGKILL: no chance to save anything on the way out.
  void kill() {
    closeInput();
    if (_pid > 0) {
      ::kill(_pid, SIGKILL);
      ::waitpid(_pid, nullptr, 0);
    }
    _pid = -1;
  }

 private:
  bool drain(int timeoutMs) {
    if (_out < 0) return false;
    pollfd fd{_out, POLLIN, 0};
    if (::poll(&fd, 1, timeoutMs) <= 0) return false;
    char buf[65536];
    const ssize_t n = ::read(_out, buf, sizeof buf);
    if (n <= 0) {
      ::close(_out);
      _out = -1;
      return false;
    }
    _text.append(buf, static_cast<std::size_t>(n));
    return true;
  }

  pid_t _pid = -1;
  int _in = -1, _out = -1;
  std::string _text;
};

}  // namespace spider::e2e
