// SPDX-License-Identifier: MIT
#include "engine/Juggler.h"

#include <algorithm>
#include <limits>

namespace spider::engine {
namespace {
// Keeps tweens and timed calls in one list of entries, driven by a clock that moves only in
// advanceTime(). Each advance first runs the due calls in time order, then advances the tweens,
// then erases finished and cancelled entries. Cancelling only sets a flag, so callbacks may add or
// cancel entries while an advance is under way.
constexpr double MIN_INTERVAL = 0.001;  // keeps a zero interval from spinning forever
constexpr double TIME_EPSILON = 1e-9;   // frame times summed in floating point fall short
}

Juggler::Juggler() = default;
Juggler::~Juggler() = default;

// Ids start at 1, which leaves 0 for add() to return when it is given no animation.
AnimationId Juggler::nextId() { return ++_lastId; }

AnimationId Juggler::add(std::shared_ptr<Animatable> animation) {
  if (!animation) return 0;
  auto e = std::make_shared<Entry>();
  e->id = nextId();
  e->animation = std::move(animation);
  _entries.push_back(e);
  return e->id;
}

std::shared_ptr<Tween> Juggler::tween(DisplayObject* target, double duration, Transition transition) {
  auto t = std::make_shared<Tween>(target, duration, transition);
  add(t);
  return t;
}

AnimationId Juggler::delayedCall(double delay, std::function<void()> fn) {
  auto e = std::make_shared<Entry>();
  e->id = nextId();
  e->call = std::move(fn);
  // A negative delay counts as zero. A zero-delay call made from a running timed call falls due
  // within the same advance.
  e->due = _time + std::max(0.0, delay);
  e->remaining = 1;
  _entries.push_back(e);
  return e->id;
}

AnimationId Juggler::repeatCall(double interval, std::function<void()> fn, int repeatCount) {
  auto e = std::make_shared<Entry>();
  e->id = nextId();
  e->call = std::move(fn);
  e->interval = std::max(MIN_INTERVAL, interval);
  e->due = _time + e->interval;
  // A count of 3 goes 3, 2, 1, 0 and ends on the third call; -1 is never counted down.
  e->remaining = repeatCount > 0 ? repeatCount : -1;
  _entries.push_back(e);
  return e->id;
}

void Juggler::remove(AnimationId id) {
  for (auto& e : _entries)
    if (e->id == id) e->removed = true;
}

void Juggler::remove(const std::shared_ptr<Animatable>& a) {
  for (auto& e : _entries)
    if (e->animation == a) e->removed = true;
}

void Juggler::removeTweens(const void* target) {
  if (!target) return;
  for (auto& e : _entries)
    if (e->animation && e->animation->target() == target) e->removed = true;
}

bool Juggler::containsTweens(const void* target) const {
  return std::any_of(_entries.begin(), _entries.end(), [target](const auto& e) {
    return !e->removed && e->animation && e->animation->target() == target;
  });
}

bool Juggler::contains(AnimationId id) const {
  return std::any_of(_entries.begin(), _entries.end(), [id](const auto& e) { return !e->removed && e->id == id; });
}

void Juggler::purge() {
  for (auto& e : _entries) e->removed = true;
}

bool Juggler::isEmpty() const {
  return std::none_of(_entries.begin(), _entries.end(), [](const auto& e) { return !e->removed; });
}

// An overdue call gives 0 rather than a negative wait.
double Juggler::nextDueIn() const {
  double best = std::numeric_limits<double>::max();
  for (const auto& e : _entries) {
    if (e->removed) continue;
    if (e->animation) return 0;
    best = std::min(best, std::max(0.0, e->due - _time));
  }
  return best;
}

void Juggler::advanceTime(double seconds) {
  if (seconds < 0) seconds = 0;
  const double end = _time + seconds;
  // Timed calls in the order they fall due (creation order on ties), each at its time.
  for (;;) {
    std::shared_ptr<Entry> next;
    // The strict comparison keeps the earlier entry on equal due times. The list is searched
    // afresh after each call, because that call may have added or cancelled entries.
    for (const auto& e : _entries)
      if (!e->removed && !e->animation && e->due <= end + TIME_EPSILON && (!next || e->due < next->due)) next = e;
    if (!next) break;
    // The clock stands at the due time during the call, so delays started inside it count from
    // there, not from the end of the frame.
    _time = std::max(_time, next->due);
    // Counted before the call runs, so contains() is already false for an entry during its last
    // call.
    if (next->remaining > 0 && --next->remaining == 0) next->removed = true;
    // Stepping from the due time avoids drift: an interval of 0.25 in an advance of 1 second runs
    // at 0.25, 0.5, 0.75 and 1.
    next->due += next->interval;
    auto fn = next->call;  // the call may remove itself
    fn();
  }
  _time = end;
  // Tweens present at the start of this step.
  const auto snapshot = _entries;
  // The copy keeps this loop valid when advance() adds entries; those wait for the next step.
  for (const auto& e : snapshot) {
    if (e->removed || !e->animation) continue;
    if (!e->animation->advance(seconds)) e->removed = true;
  }
  _entries.erase(std::remove_if(_entries.begin(), _entries.end(), [](const auto& e) { return e->removed; }),
                 _entries.end());
}

}  // namespace spider::engine
