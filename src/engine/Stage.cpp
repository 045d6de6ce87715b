// SPDX-License-Identifier: MIT
#include "engine/Stage.h"

#include <algorithm>

namespace spider::engine {

// Holds the stage size, the dirty flag, the running touches and the observers of arriving and
// leaving objects. A touch is bound to the object hit when it begins, and later phases go to that
// same object wherever the pointer moves. Arrivals and departures are announced from lists
// gathered beforehand, with life tokens guarding against objects destroyed by a listener.
Stage::Stage(double width, double height) : _width(width), _height(height) {}

Stage::~Stage() {
  _observers.clear();
  _touches.clear();
}

void Stage::setSize(double w, double h) {
  if (w == _width && h == _height) return;
  _width = w;
  _height = h;
  _dirty = true;
  // Sent after the new size is stored, so listeners read the current values.
  dispatchEventWith(events::RESIZE);
}

void Stage::setColor(Color c) {
  _color = c;
  _dirty = true;
}

// For itself or null the stage reports its fixed area, whatever its children cover.
Rect Stage::getBounds(const DisplayObject* target) const {
  if (target == nullptr || target == this) return {0, 0, _width, _height};
  return Container::getBounds(target);
}

DisplayObject* Stage::hitTest(Point local) {
  if (!visible() || !touchable()) return nullptr;
  if (DisplayObject* hit = Container::hitTest(local)) return hit;
  // The bare stage takes touches that hit nothing else.
  return local.x >= 0 && local.y >= 0 && local.x <= _width && local.y <= _height ? this : nullptr;
}

DisplayObject* Stage::hitTestStage(Point p) {
  DisplayObject* hit = hitTest(p);
  return hit == this ? nullptr : hit;
}

void Stage::processTouch(int id, TouchPhase phase, double x, double y) {
  Touch t;
  t.id = id;
  t.phase = phase;
  t.globalX = x;
  t.globalY = y;
  if (phase == TouchPhase::Began) {
    if (!touchable()) return;
    DisplayObject* target = hitTest({x, y});
    if (!target) return;
    // The life token lets later phases notice that the target is gone without touching the raw
    // pointer.
    _touches[id] = {target, target->lifeToken(), x, y};
    t.previousGlobalX = x;
    t.previousGlobalY = y;
  } else {
    auto it = _touches.find(id);
    // Phases of a touch that began on nothing, or whose target has left the stage, are ignored.
    if (it == _touches.end()) return;
    t.previousGlobalX = it->second.x;
    t.previousGlobalY = it->second.y;
    it->second.x = x;
    it->second.y = y;
  }
  // A copy, because the record may be erased below or by a listener during dispatch.
  ActiveTouch active = _touches[id];
  // Erased before the checks below, so an ended touch leaves no record even when its target is
  // gone.
  if (phase == TouchPhase::Ended) _touches.erase(id);
  // The target may have been destroyed or taken off the stage since the touch began.
  if (active.alive.expired() || !touchable()) return;
  t.target = active.target;
  _dirty = true;
  TouchEvent e(t);
  active.target->dispatchEvent(e);
}

void Stage::processKey(const KeyPress& press) {
  KeyboardEvent e(press);
  dispatchEvent(e);
}

void Stage::addStageObserver(const void* owner, StageObserver added, StageObserver removed) {
  _observers.push_back({owner, std::move(added), std::move(removed)});
}

void Stage::removeStageObservers(const void* owner) {
  _observers.erase(std::remove_if(_observers.begin(), _observers.end(),
                                  [owner](const Observer& o) { return o.owner == owner; }),
                   _observers.end());
}

namespace {
// Lists an object before its children, depth first.
void collect(DisplayObject& o, std::vector<DisplayObject*>& out) {
  out.push_back(&o);
  if (auto* c = dynamic_cast<Container*>(&o)) c->forEachChild([&](DisplayObject& k) { collect(k, out); });
}
}  // namespace

void Stage::announceAdded(DisplayObject& root) {
  std::vector<DisplayObject*> all;
  collect(root, all);
  std::vector<std::weak_ptr<void>> alive;
  for (auto* o : all) alive.push_back(o->lifeToken());
  // Copied so that observers can be added or removed by a callback without disturbing the loop.
  const auto observers = _observers;
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (alive[i].expired()) continue;
    all[i]->dispatchEventWith(events::ADDED_TO_STAGE);
    // Checked again for each observer, since the event or an earlier observer may have destroyed
    // the object.
    for (const auto& ob : observers)
      if (!alive[i].expired() && ob.added) ob.added(*all[i]);
  }
}

void Stage::announceRemoved(DisplayObject& root) {
  std::vector<DisplayObject*> all;
  collect(root, all);
  // Reversing puts children before parents: A with children B and C is collected as A, B, C and
  // announced as C, B, A.
  std::reverse(all.begin(), all.end());
  // Touches aimed at leaving objects end here.
  for (auto it = _touches.begin(); it != _touches.end();) {
    // The records go before any listener runs and no touch event is sent, so later phases of these
    // touches find nothing.
    const bool leaving = std::find(all.begin(), all.end(), it->second.target) != all.end();
    it = leaving ? _touches.erase(it) : std::next(it);
  }
  std::vector<std::weak_ptr<void>> alive;
  for (auto* o : all) alive.push_back(o->lifeToken());
  const auto observers = _observers;
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (alive[i].expired()) continue;
    all[i]->dispatchEventWith(events::REMOVED_FROM_STAGE);
    for (const auto& ob : observers)
      if (!alive[i].expired() && ob.removed) ob.removed(*all[i]);
  }
}

}  // namespace spider::engine
