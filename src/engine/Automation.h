// SPDX-License-Identifier: MIT
// The automation script: one command a line ("tap 100 200", "# comment"), a registry the
// game extends with its own commands, and the generic commands (tap, tapon, drag, key,
// wait, deactivate, activate, shot, tree, log, quit). A failing command names its line
// and makes the run end with exit code 1.
#pragma once

#include <functional>
#include <cstddef>
#include <istream>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace spider::engine {

class Engine;

// What the script needs from the program running it.
class ScriptHost {
 public:
  virtual ~ScriptHost() = default;
  // Advances the clock by `seconds` in frames of 1/60 s (virtual), or runs the real
  // loop that long (window).
  virtual void wait(double seconds) = 0;
  // Runs pending frames between commands (a window stays responsive); may do nothing.
  virtual void pump() {}
};

struct CommandContext {
  Engine& engine;
  ScriptHost& host;
  std::ostream& out;
  const std::vector<std::string>& args;  // after the command word
  int line;
};

// Returns an empty string on success, else the reason it failed.
using CommandHandler = std::function<std::string(CommandContext& ctx)>;

class Automation {
 public:
  // Registers the generic commands; the trace sink is taken for the `log` command.
  Automation(Engine& engine, ScriptHost& host, std::ostream& out);
  ~Automation();
  Automation(const Automation&) = delete;
  Automation& operator=(const Automation&) = delete;

  // Adds or replaces a command (the game adds tapcard, state, screen, ...).
  void add(const std::string& name, const std::string& usage, CommandHandler handler);
  bool has(const std::string& name) const { return _commands.count(name) > 0; }

  // Runs one line; false when it failed (the message, naming the line, is on `out`).
  bool runLine(const std::string& line, int lineNumber);
  // Runs lines until the end of the stream or `quit`; returns the exit code (0, or 1
  // after any failed command). Output is flushed after every command. A line longer
  // than MAX_LINE_BYTES fails and ends the script.
  int run(std::istream& in);
  // Says that line `lineNumber` is too long and counts the failure.
  void lineTooLong(int lineNumber);
  static constexpr std::size_t MAX_LINE_BYTES = 64 * 1024;
  bool quitRequested() const { return _quit; }
  int failures() const { return _failures; }
  // Trace lines gathered since the last `log` command.
  const std::string& pendingLog() const { return _log; }

  // Splits a line into words; '#' starts a comment.
  static std::vector<std::string> split(const std::string& line);

 private:
  struct Command {
    std::string usage;
    CommandHandler handler;
  };
  void addGenericCommands();

  Engine& _engine;
  ScriptHost& _host;
  std::function<void(std::string_view)> _previousSink;
  std::ostream& _out;
  std::map<std::string, Command> _commands;
  std::string _log;
  int _failures = 0;
  bool _quit = false;
  int _nextTouchId = 1;
};

// Prints the display tree, one object a line: depth, name, class, stage bounds, visible,
// touchable.
void printTree(const class DisplayObject& root, std::ostream& out);

}  // namespace spider::engine
