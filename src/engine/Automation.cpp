// SPDX-License-Identifier: MIT
#include "engine/Automation.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <utility>

#include "base/LineInput.h"
#include "base/Trace.h"
#include "engine/Engine.h"

namespace spider::engine {
namespace {

// Runs a text script against the engine: each line is split into words, and the first word picks a
// handler from the command map. Handlers return an empty string or a reason, which runLine prints
// and counts; run turns that count into the exit code. Meanwhile the trace sink installed by the
// constructor gathers lines in _log until the log command prints and clears them.
constexpr double FRAME = 1.0 / 60;
constexpr int DEFAULT_DRAG_STEPS = 10;
// 86400 seconds, the limit that the message of the wait command spells out; change both together.
constexpr double MAX_WAIT = 24 * 3600;

// The whole string must be a number: "12px" is refused, and so are "inf" and "nan", which strtod
// reads. Without the test for empty, "" would pass as 0, since strtod then stops at the start,
// which is also the end.
std::optional<double> number(const std::string& s) {
  if (s.empty()) return std::nullopt;
  char* end = nullptr;
  const double v = std::strtod(s.c_str(), &end);
  if (end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// Visible and touchable all the way up to the stage.
bool reachable(const DisplayObject& o) {
  for (const DisplayObject* p = &o; p != nullptr; p = p->parent())
    if (!p->visible() || !p->touchable()) return false;
  // An object that is not on a stage fails even when its whole chain of parents is visible and
  // touchable.
  return o.stage() != nullptr;
}

// Searches depth first, an object before its children and those in index order. A match that is
// hidden or untouchable does not end the search, so a later object of the same name can still be
// found.
DisplayObject* findReachable(DisplayObject& root, const std::string& name) {
  if (root.name() == name && reachable(root)) return &root;
  if (auto* c = dynamic_cast<Container*>(&root))
    for (int i = 0; i < c->numChildren(); ++i)
      if (DisplayObject* f = findReachable(*c->childAt(i), name)) return f;
  return nullptr;
}

void printNode(const DisplayObject& o, int depth, std::ostream& out) {
  out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << (o.name().empty() ? "-" : o.name()) << ' '
      << o.className() << ' ' << o.getBounds(nullptr).toString() << (o.visible() ? " visible" : " hidden")
      << (o.touchable() ? " touchable" : " untouchable") << '\n';
  if (auto* c = dynamic_cast<const Container*>(&o))
    for (int i = 0; i < c->numChildren(); ++i) printNode(*c->childAt(i), depth + 1, out);
}

constexpr const char* KEY_USAGE =
    "key back|menu|up|down|left|right|space|enter|backspace|tab|[ctrl+][shift+]LETTER|DIGIT";

// "back", "left", "d", "ctrl+shift+z": a key by name, with its modifiers first.
std::optional<KeyPress> keyNamed(std::string name) {
  bool ctrl = false, shift = false;
  // Strips one prefix a pass until none is left, so the modifiers may come in either order:
  // "ctrl+shift+z" loses "ctrl+", then "shift+", and the third pass leaves "z".
  for (bool more = true; more;) {
    more = false;
    if (name.rfind("ctrl+", 0) == 0) {
      ctrl = more = true;
      name.erase(0, 5);
    } else if (name.rfind("shift+", 0) == 0) {
      shift = more = true;
      name.erase(0, 6);
    }
  }
  static const std::pair<const char*, Key> NAMED[] = {
      {"back", Key::Back},   {"menu", Key::Menu},   {"up", Key::Up},           {"down", Key::Down},
      {"left", Key::Left},   {"right", Key::Right}, {"space", Key::Space},     {"enter", Key::Enter},
      {"backspace", Key::Backspace}, {"tab", Key::Tab}};
  for (const auto& [text, key] : NAMED)
    if (name == text) return KeyPress(key, 0, ctrl, shift);
  // Capitals are refused: a shifted letter is written "shift+z", not "Z".
  if (name.size() == 1 && ((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= '0' && name[0] <= '9')))
    return KeyPress::of(name[0], ctrl, shift);
  return std::nullopt;
}

std::string needArgs(const CommandContext& ctx, std::size_t min, std::size_t max, const char* usage) {
  if (ctx.args.size() < min || ctx.args.size() > max) return std::string("usage: ") + usage;
  return {};
}

}  // namespace

void printTree(const DisplayObject& root, std::ostream& out) { printNode(root, 0, out); }

Automation::Automation(Engine& engine, ScriptHost& host, std::ostream& out) : _engine(engine), _host(host), _out(out) {
  // The sink reads _previousSink only when a line is traced, by which time the assignment is done.
  // It holds `this`, so the object must stay where it is while the sink is installed.
  _previousSink = spider::setTraceSink([this](std::string_view line) {
    _log.append(line);
    _log.push_back('\n');
    if (_previousSink) {
      _previousSink(line);
    } else {
      std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    }
  });
  addGenericCommands();
}

// Puts the earlier sink back, as the installed one points into this object. If several of these
// exist at once, they must go in reverse order of creation.
Automation::~Automation() { spider::setTraceSink(std::move(_previousSink)); }

void Automation::add(const std::string& name, const std::string& usage, CommandHandler handler) {
  _commands[name] = {usage, std::move(handler)};
}

// '#' cuts the line even inside a word: "tap 10 20#x" gives tap, 10, 20. There is no quoting, so a
// file name with a space becomes two arguments.
std::vector<std::string> Automation::split(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line.substr(0, line.find('#')));
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

bool Automation::runLine(const std::string& line, int lineNumber) {
  std::vector<std::string> words = split(line);
  // Blank lines and pure comments count as success.
  if (words.empty()) return true;
  const std::string name = words.front();
  words.erase(words.begin());
  auto it = _commands.find(name);
  std::string error;
  if (it == _commands.end()) {
    error = "unknown command \"" + name + "\"";
  } else {
    // The context refers to the local `words`, so a handler must not keep it or its args after
    // returning.
    CommandContext ctx{_engine, _host, _out, words, lineNumber};
    error = it->second.handler(ctx);
    if (!error.empty() && error.rfind("usage: ", 0) == 0) error = "bad arguments, " + error;
  }
  if (!error.empty()) {
    ++_failures;
    _out << "error: line " << lineNumber << ": " << name << ": " << error << '\n';
  }
  _out.flush();
  return error.empty();
}

int Automation::run(std::istream& in) {
  int n = 0;
  // Both ways of quitting are checked before the next line is read, so nothing after a quit is
  // run.
  for (std::string line; !_quit && !_engine.quitRequested();) {
    const LineRead read = readLine(in, line, MAX_LINE_BYTES);
    if (read == LineRead::End) break;
    // The number still advances, so that the message names the long line itself. The rest of the
    // stream is not read.
    if (read == LineRead::TooLong) {
      lineTooLong(++n);
      break;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    runLine(line, ++n);
    _host.pump();
  }
  // _failures belongs to the object, so failures from runLine calls made before this run count
  // too.
  return _failures > 0 ? 1 : 0;
}

void Automation::lineTooLong(int lineNumber) {
  ++_failures;
  _out << "error: line " << lineNumber << ": longer than " << MAX_LINE_BYTES << " bytes; the script stops here\n";
  _out.flush();
}

void Automation::addGenericCommands() {
  // Each tap takes a new touch id and ends where it began, with no frame run in between.
  auto tapAt = [this](double x, double y) {
    const int id = _nextTouchId++;
    _engine.onTouch(id, TouchPhase::Began, x, y);
    _engine.onTouch(id, TouchPhase::Ended, x, y);
  };
  add("tap", "tap X Y", [tapAt](CommandContext& c) {
    if (auto e = needArgs(c, 2, 2, "tap X Y"); !e.empty()) return e;
    const auto x = number(c.args[0]), y = number(c.args[1]);
    if (!x || !y) return std::string("usage: tap X Y");
    tapAt(*x, *y);
    return std::string();
  });
  add("tapon", "tapon NAME", [tapAt](CommandContext& c) {
    if (auto e = needArgs(c, 1, 1, "tapon NAME"); !e.empty()) return e;
    DisplayObject* o = findReachable(c.engine.stage(), c.args[0]);
    if (!o) return "no visible, touchable object named \"" + c.args[0] + "\"";
    // Aims at the middle of the bounds: x 100 and width 40 give 120. The engine gets only this
    // point, not the object that was found.
    const Rect b = o->getBounds(nullptr);
    tapAt(b.x + b.width / 2, b.y + b.height / 2);
    return std::string();
  });
  add("drag", "drag X1 Y1 X2 Y2 [STEPS]", [this](CommandContext& c) {
    const char* usage = "drag X1 Y1 X2 Y2 [STEPS]";
    if (auto e = needArgs(c, 4, 5, usage); !e.empty()) return e;
    double v[4];
    for (int i = 0; i < 4; ++i) {
      const auto n = number(c.args[static_cast<std::size_t>(i)]);
      if (!n) return std::string("usage: ") + usage;
      v[i] = *n;
    }
    int steps = DEFAULT_DRAG_STEPS;
    if (c.args.size() == 5) {
      const auto n = number(c.args[4]);
      // Tested as a double before the cast, so 2.5 and huge values are refused rather than cut
      // down.
      if (!n || *n < 1 || *n > 1000 || *n != std::floor(*n)) return std::string("STEPS must be 1 to 1000");
      steps = static_cast<int>(*n);
    }
    const int id = _nextTouchId++;
    // The touch begins only once every argument has passed, so a bad line never leaves a finger
    // down.
    _engine.onTouch(id, TouchPhase::Began, v[0], v[1]);
    // A frame passes before each move. From x 0 to 100 in 10 steps the moves land on 10, 20 and so
    // on up to 100, so the touch ends where the last move put it, about a sixth of a second after
    // it began.
    for (int i = 1; i <= steps; ++i) {
      c.host.wait(FRAME);
      const double k = static_cast<double>(i) / steps;
      _engine.onTouch(id, TouchPhase::Moved, v[0] + (v[2] - v[0]) * k, v[1] + (v[3] - v[1]) * k);
    }
    _engine.onTouch(id, TouchPhase::Ended, v[2], v[3]);
    return std::string();
  });
  add("key", KEY_USAGE, [](CommandContext& c) {
    if (auto e = needArgs(c, 1, 1, KEY_USAGE); !e.empty()) return e;
    const std::optional<KeyPress> press = keyNamed(c.args[0]);
    if (!press) return std::string("usage: ") + KEY_USAGE;
    c.engine.onKey(*press);
    return std::string();
  });
  add("wait", "wait SECONDS", [](CommandContext& c) {
    if (auto e = needArgs(c, 1, 1, "wait SECONDS"); !e.empty()) return e;
    const auto s = number(c.args[0]);
    if (!s || *s < 0 || *s > MAX_WAIT) return std::string("SECONDS must be a number from 0 to 86400");
    c.host.wait(*s);
    return std::string();
  });
  add("deactivate", "deactivate", [](CommandContext& c) {
    if (auto e = needArgs(c, 0, 0, "deactivate"); !e.empty()) return e;
    c.engine.onDeactivate();
    return std::string();
  });
  add("activate", "activate", [](CommandContext& c) {
    if (auto e = needArgs(c, 0, 0, "activate"); !e.empty()) return e;
    c.engine.onActivate();
    return std::string();
  });
  add("shot", "shot FILE.png", [](CommandContext& c) {
    if (auto e = needArgs(c, 1, 1, "shot FILE.png"); !e.empty()) return e;
    const std::string& path = c.args[0];
    // Five characters is the shortest name with something before ".png"; the size test also keeps
    // the subtraction from wrapping below zero.
    if (path.size() < 5 || path.compare(path.size() - 4, 4, ".png") != 0) return std::string("the file must end in .png");
    // The order matters: the request to keep the frame comes before the render it is for, and the
    // pixels are read after it.
    c.engine.backend().renderer().keepNextFrame();
    c.engine.renderNow();
    Bitmap frame;
    if (!c.engine.backend().renderer().readFrame(frame)) return std::string("cannot read the frame");
    std::string error;
    if (!c.engine.backend().writePng(frame, path, error)) return "cannot write " + path + ": " + error;
    return std::string();
  });
  add("tree", "tree", [](CommandContext& c) {
    if (auto e = needArgs(c, 0, 0, "tree"); !e.empty()) return e;
    printTree(c.engine.stage(), c.out);
    return std::string();
  });
  add("log", "log", [this](CommandContext& c) {
    if (auto e = needArgs(c, 0, 0, "log"); !e.empty()) return e;
    c.out << _log;
    _log.clear();
    return std::string();
  });
  add("quit", "quit", [this](CommandContext& c) {
    if (auto e = needArgs(c, 0, 0, "quit"); !e.empty()) return e;
    // Only sets a flag, which run sees before reading on; the quit command itself still counts as
    // a success.
    _quit = true;
    return std::string();
  });
}

}  // namespace spider::engine
