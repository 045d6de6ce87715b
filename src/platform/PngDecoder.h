// SPDX-License-Identifier: MIT
// PNG reading and writing through libpng. Atlases are decoded row by row, straight into
// their pixels or resized on the way, so that no whole decoded copy exists beside them.
#pragma once

#include <string>

#include "engine/Bitmap.h"

namespace spider::platform {

// False (with `error`) for unreadable, broken or non-PNG files; interlaced images go
// through the whole-image decoder instead.
bool decodePngScaled(const std::string& path, double factor, engine::Bitmap& out, std::string& error);

// Reads only the header of a PNG file: its size, without decoding a pixel. False (with
// `error`) for unreadable files, other formats and impossible headers.
bool readPngSize(const std::string& path, int& width, int& height, std::string& error);

}  // namespace spider::platform
