// SPDX-License-Identifier: MIT
#include "engine/Container.h"

#include <algorithm>

#include "engine/Stage.h"

namespace spider::engine {

Container::Container() = default;

Container::~Container() {
  // Children die with their parent; detach first so none points at a dead parent.
  for (auto& c : _children) c->_parent = nullptr;
}

DisplayObject* Container::addChild(std::unique_ptr<DisplayObject> child) {
  return addChildAt(std::move(child), numChildren());
}

DisplayObject* Container::addChildAt(std::unique_ptr<DisplayObject> child, int index) {
  if (!child || child->_parent != nullptr || child.get() == this) return nullptr;
  // Out-of-range positions are pulled in: a negative index puts the child behind all others, one
  // too large puts it in front.
  index = std::clamp(index, 0, numChildren());
  DisplayObject* raw = child.get();
  raw->_parent = this;
  _children.insert(_children.begin() + index, std::move(child));
  requestRedraw();
  // Handlers of either announcement may remove and destroy the child, so the token is checked
  // after each one before raw is used again. The caller then gets null instead of a dangling
  // pointer.
  std::weak_ptr<void> alive = raw->lifeToken();
  raw->dispatchEventWith(events::ADDED, true);
  if (alive.expired()) return nullptr;
  if (Stage* s = stage()) s->announceAdded(*raw);
  return alive.expired() ? nullptr : raw;
}

std::unique_ptr<DisplayObject> Container::removeChild(DisplayObject* child) {
  return removeChildAt(childIndex(child));
}

std::unique_ptr<DisplayObject> Container::removeChildAt(int index) {
  if (index < 0 || index >= numChildren()) return nullptr;
  DisplayObject* raw = _children[static_cast<std::size_t>(index)].get();
  // Both announcements go out while the child is still attached, so the event can bubble through
  // this container and the stage can still be found.
  raw->dispatchEventWith(events::REMOVED, true);
  if (Stage* s = stage()) s->announceRemoved(*raw);
  // Handlers may have moved it: find it again.
  const int now = childIndex(raw);
  // A handler already took the child out, so there is nothing left here to hand back.
  if (now < 0) return nullptr;
  // Ownership must move out before the erase, which would otherwise destroy the child.
  std::unique_ptr<DisplayObject> out = std::move(_children[static_cast<std::size_t>(now)]);
  _children.erase(_children.begin() + now);
  out->_parent = nullptr;
  requestRedraw();
  return out;
}

void Container::removeChildren() {
  while (!_children.empty()) removeChildAt(numChildren() - 1);
}

DisplayObject* Container::childAt(int index) const {
  return index >= 0 && index < numChildren() ? _children[static_cast<std::size_t>(index)].get() : nullptr;
}

int Container::childIndex(const DisplayObject* child) const {
  for (std::size_t i = 0; i < _children.size(); ++i)
    if (_children[i].get() == child) return static_cast<int>(i);
  return -1;
}

DisplayObject* Container::childByName(const std::string& name) const {
  for (const auto& c : _children)
    if (c->name() == name) return c.get();
  return nullptr;
}

// A child is compared before its own subtree, and that subtree before the next sibling, so with
// duplicate names the first in this order wins.
DisplayObject* Container::findByName(const std::string& name) const {
  for (const auto& c : _children) {
    if (c->name() == name) return c.get();
    if (auto* k = dynamic_cast<Container*>(c.get()))
      if (DisplayObject* f = k->findByName(name)) return f;
  }
  return nullptr;
}

bool Container::contains(const DisplayObject* o) const {
  // Climbs from the object towards its root, so the cost depends on depth and not on the number of
  // children. Null gives false.
  for (; o != nullptr; o = o->parent())
    if (o == this) return true;
  return false;
}

void Container::setChildIndex(DisplayObject* child, int index) {
  const int from = childIndex(child);
  if (from < 0) return;
  // The index is the final position, counted after the child is taken out: moving a to 2 in a, b,
  // c gives b, c, a.
  index = std::clamp(index, 0, numChildren() - 1);
  if (from == index) return;
  auto owned = std::move(_children[static_cast<std::size_t>(from)]);
  _children.erase(_children.begin() + from);
  _children.insert(_children.begin() + index, std::move(owned));
  requestRedraw();
}

void Container::swapChildren(DisplayObject* a, DisplayObject* b) {
  const int ia = childIndex(a), ib = childIndex(b);
  if (ia < 0 || ib < 0) return;
  std::swap(_children[static_cast<std::size_t>(ia)], _children[static_cast<std::size_t>(ib)]);
  requestRedraw();
}

// The callback must not add, remove or reorder children of this container, since that would
// disturb the running iteration.
void Container::forEachChild(const std::function<void(DisplayObject&)>& fn) const {
  for (const auto& c : _children) fn(*c);
}

Rect Container::getBounds(const DisplayObject* target) const {
  if (_children.empty()) {
    // An empty container still has a place: a rectangle of no size at its own origin, expressed in
    // the target's space.
    const Point p = transformationMatrixTo(target).apply({0, 0});
    return {p.x, p.y, 0, 0};
  }
  // Each child measures itself directly in the target's space, so a rotated container does not box
  // its children once locally and then again, larger, after turning.
  Rect r = _children.front()->getBounds(target);
  for (std::size_t i = 1; i < _children.size(); ++i) r = r.united(_children[i]->getBounds(target));
  return r;
}

DisplayObject* Container::hitTest(Point local) {
  if (!visible() || !touchable()) return nullptr;
  // Back to front, because the last child is drawn on top and must get the touch first.
  for (auto it = _children.rbegin(); it != _children.rend(); ++it) {
    DisplayObject& c = **it;
    if (!c.visible() || !c.touchable()) continue;
    const Point inChild = c.transformationMatrix().inverted().apply(local);
    // Even for a touch group some child has to be hit; gaps between the children let the touch
    // through to whatever lies behind.
    if (DisplayObject* hit = c.hitTest(inChild)) return _touchGroup ? this : hit;
  }
  return nullptr;
}

void Container::render(RenderContext& ctx, const Matrix& toOutput, double alpha) {
  for (const auto& c : _children) {
    if (!c->visible() || c->alpha() <= 0) continue;
    // The child's own transform applies first, then the one down to output pixels. Opacity
    // multiplies along the tree: 0.5 inside 0.5 draws at 0.25.
    c->render(ctx, c->transformationMatrix().then(toOutput), alpha * c->alpha());
  }
}

}  // namespace spider::engine
