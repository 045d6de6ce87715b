// SPDX-License-Identifier: MIT
// Packs named drawings into texture atlases and writes each one as PNG + JSON per scale.
#include "Atlas.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <numeric>
#include <stdexcept>

namespace spider::tools {

std::vector<Placement> packSprites(const std::vector<Sprite>& sprites, int maxSide,
                                   int& atlasW, int& atlasH) {
    std::vector<size_t> order(sprites.size());
    std::iota(order.begin(), order.end(), 0);
    // Tallest first keeps shelves tight; ties by name keep the layout stable.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (sprites[a].h != sprites[b].h) return sprites[a].h > sprites[b].h;
        return sprites[a].name < sprites[b].name;
    });
    std::vector<Placement> out(sprites.size());
    int x = ATLAS_PADDING, y = ATLAS_PADDING, shelfH = 0, usedW = 0;
    for (size_t i : order) {
        const Sprite& s = sprites[i];
        if (s.w + 2 * ATLAS_PADDING > maxSide || s.h + 2 * ATLAS_PADDING > maxSide)
            throw std::runtime_error("sprite too large for an atlas: " + s.name);
        if (x + s.w + ATLAS_PADDING > maxSide) {
            x = ATLAS_PADDING;
            y += shelfH + ATLAS_PADDING;
            shelfH = 0;
        }
        if (y + s.h + ATLAS_PADDING > maxSide)
            throw std::runtime_error("atlas full at sprite " + s.name);
        out[i] = {x, y};
        x += s.w + ATLAS_PADDING;
        shelfH = std::max(shelfH, s.h);
        usedW = std::max(usedW, x);
    }
    atlasW = usedW;
    atlasH = y + shelfH + ATLAS_PADDING;
    // Keep sides even so that every 2x page is exactly twice the 1x page.
    atlasW += atlasW % 2;
    atlasH += atlasH % 2;
    return out;
}

cairo_surface_t* renderSprite(const Sprite& sprite, int scale) {
    cairo_surface_t* surf =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sprite.w * scale, sprite.h * scale);
    cairo_t* cr = cairo_create(surf);
    cairo_scale(cr, scale, scale);
    sprite.draw(cr, scale);
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cairo error drawing " + sprite.name + ": " +
                                 cairo_status_to_string(cairo_status(cr)));
    cairo_destroy(cr);
    cairo_surface_flush(surf);
    return surf;
}

// Copies the outermost rows and columns of a placed picture into its padding.
static void extrude(cairo_surface_t* atlas, int x, int y, int w, int h, int pad) {
    auto* data = cairo_image_surface_get_data(atlas);
    int stride = cairo_image_surface_get_stride(atlas);
    int aw = cairo_image_surface_get_width(atlas);
    int ah = cairo_image_surface_get_height(atlas);
    auto px = [&](int px, int py) -> uint32_t* {
        return reinterpret_cast<uint32_t*>(data + py * stride) + px;
    };
    for (int yy = y - pad; yy < y + h + pad; ++yy) {
        if (yy < 0 || yy >= ah) continue;
        int sy = std::clamp(yy, y, y + h - 1);
        for (int xx = x - pad; xx < x + w + pad; ++xx) {
            if (xx < 0 || xx >= aw) continue;
            if (xx >= x && xx < x + w && yy >= y && yy < y + h) continue;
            int sx = std::clamp(xx, x, x + w - 1);
            *px(xx, yy) = *px(sx, sy);
        }
    }
}

void writeAtlas(const AtlasSpec& spec, const std::string& dir, int scale) {
    int w1 = 0, h1 = 0;
    std::vector<Placement> places = packSprites(spec.sprites, ATLAS_MAX_SIDE_1X, w1, h1);
    cairo_surface_t* atlas = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w1 * scale, h1 * scale);
    cairo_t* cr = cairo_create(atlas);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    nlohmann::json regions = nlohmann::json::object();
    for (size_t i = 0; i < spec.sprites.size(); ++i) {
        const Sprite& s = spec.sprites[i];
        cairo_surface_t* pic = renderSprite(s, scale);
        int x = places[i].x * scale, y = places[i].y * scale;
        cairo_set_source_surface(cr, pic, x, y);
        cairo_rectangle(cr, x, y, s.w * scale, s.h * scale);
        cairo_fill(cr);
        cairo_surface_destroy(pic);
        if (s.extrudeEdges) {
            cairo_surface_flush(atlas);
            extrude(atlas, x, y, s.w * scale, s.h * scale, ATLAS_PADDING * scale);
            cairo_surface_mark_dirty(atlas);
        }
        regions[s.name] = {{"x", x}, {"y", y}, {"w", s.w * scale}, {"h", s.h * scale}};
    }
    cairo_destroy(cr);
    std::string png = dir + "/" + spec.name + ".png";
    if (cairo_surface_write_to_png(atlas, png.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + png);
    cairo_surface_destroy(atlas);

    nlohmann::json doc = {{"scale", scale}, {"image", spec.name + ".png"}, {"regions", regions}};
    std::string jsonPath = dir + "/" + spec.name + ".json";
    std::ofstream out(jsonPath);
    out << doc.dump(1) << "\n";
    if (!out) throw std::runtime_error("cannot write " + jsonPath);
}

}  // namespace spider::tools
