// SPDX-License-Identifier: MIT
// Decodes a PNG while resizing it, row by row, so that a large atlas drawn at 2x and kept
// at 1.4x never exists in memory at full size.
#pragma once

#include <string>

#include "engine/Bitmap.h"

namespace spider::platform {

// False (with `error`) for unreadable or broken files; interlaced and non-PNG images go
// through the whole-image decoder instead.
bool decodePngScaled(const std::string& path, double factor, engine::Bitmap& out, std::string& error);

}  // namespace spider::platform
