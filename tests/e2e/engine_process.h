// SPDX-License-Identifier: MIT
// Runs the spider program for end-to-end tests: argv without a shell, optional input on
// stdin, output captured, and a time limit after which it is killed.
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

// Starts a program with its three standard streams on pipes, feeds it text and gathers what it
// prints until it ends or its time is up. The constructor spawns the child, and waitForOutput and
// finish both read through pump, which adds to the same two text buffers. A caller can therefore
// talk to the running program first and still get its whole output from finish. The free function
// run does one complete exchange in a single call.
extern char** environ;

namespace spider::e2e {

struct Outcome {
  int exitCode = -1;  // -1 when it had to be killed
  std::string out, err;
};

class Process {
 public:
  explicit Process(const std::vector<std::string>& args) {
    int in[2], out[2], err[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0 || ::pipe(err) != 0) return;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, in[0], 0);
    posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    posix_spawn_file_actions_adddup2(&fa, err[1], 2);
    // The child must not keep its own copy of in[1], or closing the parent's end would never give
    // it end of file on stdin.
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) posix_spawn_file_actions_addclose(&fa, fd);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // posix_spawn does not search PATH, so the first argument has to be a path to the program.
    if (posix_spawn(&_pid, argv[0], &fa, nullptr, argv.data(), environ) != 0) _pid = -1;
    posix_spawn_file_actions_destroy(&fa);
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
    _in = in[1];
    _out = out[0];
    _err = err[0];
    ::signal(SIGPIPE, SIG_IGN);
  }
  ~Process() {
    closeInput();
    if (_pid > 0 && !_reaped) {
      ::kill(_pid, SIGKILL);
      ::waitpid(_pid, nullptr, 0);
    }
    if (_out >= 0) ::close(_out);
    if (_err >= 0) ::close(_err);
  }

  bool started() const { return _pid > 0; }
  pid_t pid() const { return _pid; }
  const std::string& output() const { return _outText; }
  void write(const std::string& text) {
    // With SIGPIPE ignored, writing to a program that has gone fails here instead of ending the
    // test process.
    if (_in >= 0 && ::write(_in, text.data(), text.size()) < 0) closeInput();
  }
  void closeInput() {
    if (_in >= 0) ::close(_in);
    _in = -1;
  }
  // Reads stdout until it contains `needle` or the time runs out.
  bool waitForOutput(const std::string& needle, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The search covers all stdout so far, so text that arrived before this call also counts.
    while (_outText.find(needle) == std::string::npos) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
      if (left.count() <= 0 || !pump(static_cast<int>(left.count()))) return false;
    }
    return true;
  }
  // Closes stdin and collects everything until the program ends (or kills it).
  Outcome finish(double seconds) {
    closeInput();
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (_out >= 0 || _err >= 0) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
      // Whole milliseconds are counted, so 0.4 ms left becomes 0 and ends the wait.
      if (left.count() <= 0) break;
      pump(static_cast<int>(left.count()));
    }
    Outcome o;
    int status = 0;
    if (_out >= 0 || _err >= 0) {
      ::kill(_pid, SIGKILL);
      ::waitpid(_pid, &status, 0);
    } else {
      ::waitpid(_pid, &status, 0);
      // A program ended by a signal has no exit code and keeps the -1.
      if (WIFEXITED(status)) o.exitCode = WEXITSTATUS(status);
    }
    // Stops the destructor from signalling a pid that the system may have given to another
    // process.
    _reaped = true;
    o.out = _outText;
    o.err = _errText;
    return o;
  }

 private:
  bool pump(int timeoutMs) {
    // poll skips negative descriptors, so a stream already closed takes no part.
    pollfd fds[2] = {{_out, POLLIN, 0}, {_err, POLLIN, 0}};
    if (::poll(fds, 2, timeoutMs) <= 0) return false;
    char buf[4096];
    for (int i = 0; i < 2; ++i) {
      int& fd = i == 0 ? _out : _err;
      if (fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      const ssize_t n = ::read(fd, buf, sizeof buf);
      // A read of 0 is end of file; the -1 set through the reference is what lets the loop in
      // finish end.
      if (n <= 0) {
        ::close(fd);
        fd = -1;
      } else {
        (i == 0 ? _outText : _errText).append(buf, static_cast<std::size_t>(n));
      }
    }
    return true;
  }

  pid_t _pid = -1;
  int _in = -1, _out = -1, _err = -1;
  bool _reaped = false;
  std::string _outText, _errText;
};

inline Outcome run(const std::vector<std::string>& args, const std::string& input = "", double seconds = 60) {
  Process p(args);
  if (!p.started()) return {};
  p.write(input);
  return p.finish(seconds);
}

}  // namespace spider::e2e
