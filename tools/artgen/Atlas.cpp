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
                                   std::vector<PageSize>& pages) {
    std::vector<size_t> order(sprites.size());
    std::iota(order.begin(), order.end(), 0);
    // Tallest first keeps shelves tight; ties by name keep the layout stable.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (sprites[a].h != sprites[b].h) return sprites[a].h > sprites[b].h;
        return sprites[a].name < sprites[b].name;
    });
    std::vector<Placement> out(sprites.size());
    pages.assign(1, PageSize{});
    int x = ATLAS_PADDING, y = ATLAS_PADDING, shelfH = 0;
    auto closePage = [&] {
        PageSize& p = pages.back();
        p.h = y + shelfH + ATLAS_PADDING;
        // Even sides, so that every 2x page is exactly twice the 1x page.
        p.w += p.w % 2;
        p.h += p.h % 2;
    };
    for (size_t i : order) {
        const Sprite& s = sprites[i];
        if (s.w + 2 * ATLAS_PADDING > maxSide || s.h + 2 * ATLAS_PADDING > maxSide)
            throw std::runtime_error("sprite too large for an atlas: " + s.name);
        if (x + s.w + ATLAS_PADDING > maxSide) {
            x = ATLAS_PADDING;
            y += shelfH + ATLAS_PADDING;
            shelfH = 0;
        }
        if (y + s.h + ATLAS_PADDING > maxSide) {
            closePage();
            pages.push_back(PageSize{});
            x = y = ATLAS_PADDING;
            shelfH = 0;
        }
        out[i] = {static_cast<int>(pages.size()) - 1, x, y};
        x += s.w + ATLAS_PADDING;
        shelfH = std::max(shelfH, s.h);
        pages.back().w = std::max(pages.back().w, x);
    }
    closePage();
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
    std::vector<PageSize> pages;
    std::vector<Placement> places = packSprites(spec.sprites, ATLAS_MAX_SIDE_1X, pages);
    for (size_t page = 0; page < pages.size(); ++page) {
        std::string name = page == 0 ? spec.name : spec.name + "_" + std::to_string(page + 1);
        cairo_surface_t* atlas = cairo_image_surface_create(
            CAIRO_FORMAT_ARGB32, pages[page].w * scale, pages[page].h * scale);
        cairo_t* cr = cairo_create(atlas);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        nlohmann::json regions = nlohmann::json::object();
        for (size_t i = 0; i < spec.sprites.size(); ++i) {
            if (places[i].page != static_cast<int>(page)) continue;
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
        std::string png = dir + "/" + name + ".png";
        cairo_status_t st = cairo_surface_write_to_png(atlas, png.c_str());
        cairo_surface_destroy(atlas);
        if (st != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot write " + png);

        nlohmann::json doc = {{"scale", scale}, {"image", name + ".png"}, {"regions", regions}};
        std::string jsonPath = dir + "/" + name + ".json";
        std::ofstream out(jsonPath);
        out << doc.dump(1) << "\n";
        if (!out) throw std::runtime_error("cannot write " + jsonPath);
    }
}

}  // namespace spider::tools
