// SPDX-License-Identifier: MIT
#include "engine/Event.h"

#include <algorithm>

namespace spider::engine {
namespace {
// One counter serves all dispatchers, so an id is not repeated between them. The first is 1, which
// leaves 0 free to mean no listener.
ListenerId nextListenerId() {
  static ListenerId next = 0;
  return ++next;
}
}  // namespace

EventDispatcher::~EventDispatcher() = default;

ListenerId EventDispatcher::addEventListener(const std::string& type, EventHandler handler,
                                             const void* owner) {
  // Shared ownership lets a snapshot in invoke() keep a listener alive after it has left
  // _listeners.
  auto l = std::make_shared<Listener>(Listener{nextListenerId(), type, owner, std::move(handler)});
  const ListenerId id = l->id;
  _listeners.push_back(std::move(l));
  return id;
}

ListenerId EventDispatcher::prependEventListener(const std::string& type, EventHandler handler,
                                                 const void* owner) {
  auto l = std::make_shared<Listener>(Listener{nextListenerId(), type, owner, std::move(handler)});
  const ListenerId id = l->id;
  _listeners.insert(_listeners.begin(), std::move(l));
  return id;
}

// Removal has two steps: callers set the removed flag, which takes effect at once, and this erases
// the entries. During a dispatch the erasing is put off until the outermost invoke() ends.
void EventDispatcher::compact() {
  if (_dispatchDepth > 0) {
    _needsCompact = true;
    return;
  }
  _listeners.erase(std::remove_if(_listeners.begin(), _listeners.end(),
                                  [](const auto& l) { return l->removed; }),
                   _listeners.end());
  _needsCompact = false;
}

void EventDispatcher::removeEventListener(ListenerId id) {
  for (auto& l : _listeners)
    if (l->id == id) l->removed = true;
  compact();
}

// A null owner matches all listeners registered without one.
void EventDispatcher::removeEventListeners(const void* owner) {
  for (auto& l : _listeners)
    if (l->owner == owner) l->removed = true;
  compact();
}

void EventDispatcher::removeEventListenersOfType(const std::string& type) {
  for (auto& l : _listeners)
    if (l->type == type) l->removed = true;
  compact();
}

void EventDispatcher::removeAllEventListeners() {
  for (auto& l : _listeners) l->removed = true;
  compact();
}

// Flagged listeners can linger until compaction, so they are left out here and in listenerCount().
bool EventDispatcher::hasEventListener(const std::string& type) const {
  return std::any_of(_listeners.begin(), _listeners.end(),
                     [&](const auto& l) { return !l->removed && l->type == type; });
}

std::size_t EventDispatcher::listenerCount() const {
  return static_cast<std::size_t>(std::count_if(_listeners.begin(), _listeners.end(),
                                                [](const auto& l) { return !l->removed; }));
}

void EventDispatcher::invoke(Event& event) {
  // A snapshot: handlers added meanwhile wait for the next event, removed ones are skipped.
  std::vector<std::shared_ptr<Listener>> snapshot;
  for (const auto& l : _listeners)
    if (!l->removed && l->type == event.type()) snapshot.push_back(l);
  if (snapshot.empty()) return;
  event._currentTarget = this;
  // Held outside the object, so it can still be asked after a handler has deleted this dispatcher.
  std::weak_ptr<void> alive = _life;
  // A handler may dispatch on this same object again: depth goes to 2, and the inner call leaves
  // at 1 without compacting.
  ++_dispatchDepth;
  for (const auto& l : snapshot) {
    if (l->removed) continue;
    l->handler(event);
    // Must return without touching any member, even the depth counter. The local snapshot still
    // owns the handler that has just run.
    if (alive.expired()) return;  // a handler destroyed this object
    // Leaves the loop rather than the method, so the depth is restored and pending removals are
    // carried out.
    if (event._stoppedNow) break;
  }
  --_dispatchDepth;
  if (_dispatchDepth == 0 && _needsCompact) compact();
}

void EventDispatcher::dispatchEvent(Event& event) {
  event._target = this;
  // Clearing the flags lets one event object be dispatched again after an earlier handler stopped
  // it.
  event._stopped = event._stoppedNow = false;
  // Collect the chain first: a handler may detach objects from the tree.
  std::vector<std::pair<EventDispatcher*, std::weak_ptr<void>>> chain{{this, _life}};
  if (event.bubbles())
    for (EventDispatcher* p = bubbleParent(); p != nullptr; p = p->bubbleParent())
      chain.emplace_back(p, p->_life);
  // An ancestor destroyed on the way is skipped and the rest still hear the event, as does one
  // merely detached.
  for (auto& [d, alive] : chain) {
    if (alive.expired()) continue;
    d->invoke(event);
    // Checked between objects, so after stopPropagation() the current object's other handlers
    // still run.
    if (event._stopped) break;
  }
}

void EventDispatcher::dispatchEventWith(const std::string& type, bool bubbles) {
  // The event lives only for this call; handlers must not keep a reference to it.
  Event e(type, bubbles);
  dispatchEvent(e);
}

}  // namespace spider::engine
