// SPDX-License-Identifier: MIT
// Packs named drawings into texture atlases and writes each one as PNG + JSON per scale.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace spider::tools {

// One named picture. Sizes are in 1x pixels; the drawing gets a context already scaled
// to the output scale, so it always draws in 1x units.
struct Sprite {
    std::string name;
    int w = 0;
    int h = 0;
    std::function<void(cairo_t*, double scale)> draw;
    // Opaque pictures that get stretched repeat their edge pixels into the padding so
    // that filtering never blends in the transparent gap.
    bool extrudeEdges = false;
};

struct AtlasPlan {
    std::string name;
    std::vector<Sprite> sprites;
    // Flat art of few colours: the game may keep its pages in a palette of 256 colours.
    bool indexed = false;
};

struct Placement {
    int page = 0;
    int x = 0, y = 0;
};

struct PageSize {
    int w = 0, h = 0;
};

constexpr int ATLAS_PADDING = 2;
constexpr int ATLAS_MAX_SIDE_1X = 1024;  // so the 2x page stays within 2048

// Shelf packing in 1x units, opening a new page when one is full; throws
// std::runtime_error when a sprite is larger than a page.
std::vector<Placement> packSprites(const std::vector<Sprite>& sprites, int maxSide,
                                   std::vector<PageSize>& pages);

// Draws and writes "<dir>/<name>.png" and "<dir>/<name>.json" at the given scale; further
// pages of the same atlas are "<name>_2", "<name>_3", ...
void writeAtlas(const AtlasPlan& plan, const std::string& dir, int scale);

// Draws one sprite alone into a new surface of its size at the scale.
cairo_surface_t* renderSprite(const Sprite& sprite, int scale);

// Draws into a new w x h pixel picture of the format and writes it as a PNG; throws
// std::runtime_error when drawing or writing fails.
void writePicture(const std::string& path, cairo_format_t format, int w, int h,
                  const std::function<void(cairo_t*)>& draw);

}  // namespace spider::tools
