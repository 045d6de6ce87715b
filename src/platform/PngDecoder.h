// SPDX-License-Identifier: MIT
// PNG reading and writing through libpng. Atlases are decoded row by row, straight into
// their pixels or resized on the way, so that no whole decoded copy exists beside them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Bitmap.h"

namespace spider::platform {

// False (with `error`) for unreadable, broken or non-PNG files; interlaced images go
// through the whole-image decoder instead.
bool decodePngScaled(const std::string& path, double factor, engine::Bitmap& out, std::string& error);

// Hands the RGBA rows of a PNG to `row` one at a time after `start` got its size (an
// interlaced one is decoded whole first).
bool decodePngRows(const std::string& path, const std::function<void(int width, int height)>& start,
                   const std::function<void(const std::uint8_t* rgba)>& row, std::string& error);

// Reads only the header of a PNG file: its size, without decoding a pixel. False (with
// `error`) for unreadable files, other formats and impossible headers.
bool readPngSize(const std::string& path, int& width, int& height, std::string& error);

}  // namespace spider::platform
