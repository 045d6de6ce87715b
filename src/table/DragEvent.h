// SPDX-License-Identifier: MIT
// The two drag notifications sent on the bus around a drop: the catalogue's own class.
#pragma once

#include "shell/Events.h"

namespace spider::table {

using DragEvent = shell::DragEvent;

}  // namespace spider::table
