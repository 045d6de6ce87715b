// SPDX-License-Identifier: MIT
#include "engine/Touch.h"

#include "engine/Container.h"
#include "engine/DisplayObject.h"

namespace spider::engine {

// Converts touch positions into an object's local space and matches a touch to an object by
// walking up the parents of its target.
Point Touch::location(const DisplayObject* space) const {
  return space ? space->globalToLocal({globalX, globalY}) : Point{globalX, globalY};
}

Point Touch::previousLocation(const DisplayObject* space) const {
  return space ? space->globalToLocal({previousGlobalX, previousGlobalY}) : Point{previousGlobalX, previousGlobalY};
}

// The phase filter applies even when object is null, which otherwise matches any target.
const Touch* TouchEvent::getTouch(const DisplayObject* object, std::optional<TouchPhase> phase) const {
  if (phase && *phase != _touch.phase) return nullptr;
  if (object == nullptr) return &_touch;
  for (const DisplayObject* o = _touch.target; o != nullptr; o = o->parent())
    if (o == object) return &_touch;
  return nullptr;
}

}  // namespace spider::engine
