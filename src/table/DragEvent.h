// SPDX-License-Identifier: MIT
// The two drag notifications sent on the bus around a drop.
#pragma once

#include "engine/Event.h"

namespace spider::table {

class DragEvent : public engine::Event {
 public:
  static constexpr const char* DRAG_MOVEMENT_BEGIN = "drag_movement_begin";
  static constexpr const char* DRAG_MOVEMENT_COMPLETE = "drag_movement_complete";

  explicit DragEvent(const char* type) : engine::Event(type) {}
};

}  // namespace spider::table
