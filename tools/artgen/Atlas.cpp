// SPDX-License-Identifier: MIT
// Packs named drawings into texture atlases and writes each one as PNG + JSON per scale.
#include "Atlas.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <numeric>
#include <stdexcept>

namespace spider::tools {

namespace {

// The packed outline of a page: segments of constant height from left to right.
struct Segment {
    // y is the first free row over the columns from x up to x + w, so a larger y means a fuller
    // stretch.
    int x, y, w;
};

// The segments stay sorted by x and join without gaps from the left padding to the right edge.
// find and place both rely on this.
class Skyline {
public:
    // An empty page is one segment starting at the padding on both axes. Its width is side minus
    // the padding, so it ends exactly at side.
    explicit Skyline(int side) : _side(side), _segments{{ATLAS_PADDING, ATLAS_PADDING, side - ATLAS_PADDING}} {}

    // Lowest, then leftmost, place for a footprint of fw x fh; false when none fits.
    bool find(int fw, int fh, int& outX, int& outY) const {
        // One more than the largest bottom that fits, so the first fit replaces it, and its
        // survival at the end means nothing fitted.
        int bestBottom = _side + 1, bestX = 0, bestY = 0;
        for (size_t i = 0; i < _segments.size(); ++i) {
            int x = _segments[i].x;
            // Segments run left to right, so once one starts too far right the later ones do as
            // well.
            if (x + fw > _side) break;
            int y = 0, covered = 0;
            // The footprint may span several segments and has to rest on the fullest of them,
            // hence the maximum of their y. Space beneath it over emptier segments is given up.
            for (size_t j = i; j < _segments.size() && covered < fw; ++j) {
                y = std::max(y, _segments[j].y);
                covered += _segments[j].w;
            }
            if (y + fh > _side) continue;
            // The strict comparison keeps the earlier, more leftward place when two bottoms are
            // equal.
            if (y + fh < bestBottom) {
                bestBottom = y + fh;
                bestX = x;
                bestY = y;
            }
        }
        if (bestBottom > _side) return false;
        outX = bestX;
        outY = bestY;
        return true;
    }

    // Expects a place returned by find. On a page of side 100, a 30 x 20 footprint at (2, 2) turns
    // the segment {2, 2, 98} into {2, 22, 30} and {32, 2, 68}.
    void place(int x, int y, int fw, int fh) {
        std::vector<Segment> next;
        for (const Segment& s : _segments) {
            int end = s.x + s.w;
            if (end <= x || s.x >= x + fw) {
                next.push_back(s);
                continue;
            }
            if (s.x < x) next.push_back({s.x, s.y, x - s.x});
            // Adds the raised segment once, at the first old segment it overlaps. After that the
            // last entry ends beyond x, so further overlapped segments add nothing here.
            if (next.empty() || next.back().x + next.back().w <= x) next.push_back({x, y + fh, fw});
            // What sticks out to the right of the footprint keeps its old height.
            if (end > x + fw) next.push_back({x + fw, s.y, end - x - fw});
        }
        // Merge neighbours of the same height.
        _segments.clear();
        for (const Segment& s : next) {
            // Placing 20 x 20 at (32, 2) next gives {2, 22, 30} and {32, 22, 20}, which join into
            // {2, 22, 50}. find then has fewer starting points to try.
            if (!_segments.empty() && _segments.back().y == s.y) _segments.back().w += s.w;
            else _segments.push_back(s);
        }
    }

private:
    int _side;
    std::vector<Segment> _segments;
};

}  // namespace

std::vector<Placement> packSprites(const std::vector<Sprite>& sprites, int maxSide,
                                   std::vector<PageSize>& pages) {
    // Indices are sorted instead of sprites, so results can be stored in the caller's order.
    std::vector<size_t> order(sprites.size());
    std::iota(order.begin(), order.end(), 0);
    // Tallest first, then widest; ties by name keep the layout stable.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (sprites[a].h != sprites[b].h) return sprites[a].h > sprites[b].h;
        if (sprites[a].w != sprites[b].w) return sprites[a].w > sprites[b].w;
        return sprites[a].name < sprites[b].name;
    });
    std::vector<Placement> out(sprites.size());
    // Drops whatever the caller had in pages and starts with one page, so even an empty list of
    // sprites yields a page of size 0 x 0.
    pages.assign(1, PageSize{});
    Skyline sky(maxSide);
    for (size_t i : order) {
        const Sprite& s = sprites[i];
        // Each picture keeps its padding to the right and below; the page edge gives the rest.
        const int fw = s.w + ATLAS_PADDING, fh = s.h + ATLAS_PADDING;
        // The footprint already holds one padding and the page's left or top edge needs another.
        // With a side of 1024 the largest sprite is therefore 1020 x 1020.
        if (fw + ATLAS_PADDING > maxSide || fh + ATLAS_PADDING > maxSide)
            throw std::runtime_error("sprite too large for an atlas: " + s.name);
        int x = 0, y = 0;
        // Only the newest page is tried; earlier pages are not revisited once a new one is opened.
        if (!sky.find(fw, fh, x, y)) {
            pages.push_back(PageSize{});
            sky = Skyline(maxSide);
            // The result can be ignored: the size check above guarantees that the footprint fits
            // on an empty page.
            sky.find(fw, fh, x, y);
        }
        sky.place(x, y, fw, fh);
        // Stored under the sprite's original index, so out[i] belongs to sprites[i] whatever the
        // packing order.
        out[i] = {static_cast<int>(pages.size()) - 1, x, y};
        PageSize& p = pages.back();
        // The page shrinks to what is used, right and bottom padding included. A single 88 x 114
        // sprite at (2, 2) gives 92 x 118.
        p.w = std::max(p.w, x + fw);
        p.h = std::max(p.h, y + fh);
    }
    // Even sides, so that every 2x page is exactly twice the 1x page.
    for (PageSize& p : pages) {
        p.w += p.w % 2;
        p.h += p.h % 2;
    }
    return out;
}

// The caller owns the returned surface and must destroy it.
cairo_surface_t* renderSprite(const Sprite& sprite, int scale) {
    cairo_surface_t* surf =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sprite.w * scale, sprite.h * scale);
    cairo_t* cr = cairo_create(surf);
    cairo_scale(cr, scale, scale);
    sprite.draw(cr, scale);
    // A cairo context keeps its first error, so one check after drawing covers all the calls made
    // on it.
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
    // Covers the picture and a border of pad pixels. Neighbours lie one padding apart, so the
    // border reaches up to the next picture without entering it.
    for (int yy = y - pad; yy < y + h + pad; ++yy) {
        if (yy < 0 || yy >= ah) continue;
        // Clamping picks the nearest picture pixel: with x at 2, columns 0 and 1 both copy column
        // 2, and the corner areas repeat the corner pixel.
        int sy = std::clamp(yy, y, y + h - 1);
        for (int xx = x - pad; xx < x + w + pad; ++xx) {
            if (xx < 0 || xx >= aw) continue;
            if (xx >= x && xx < x + w && yy >= y && yy < y + h) continue;
            int sx = std::clamp(xx, x, x + w - 1);
            *px(xx, yy) = *px(sx, sy);
        }
    }
}

// A page whose pictures are all opaque is made opaque throughout (the space between
// pictures is never sampled): the game then keeps it in the screen's own format and
// stretches it without a scratch copy.
static void fillAroundOpaquePictures(cairo_surface_t* atlas, const std::vector<std::array<int, 4>>& placed) {
    cairo_surface_flush(atlas);
    auto* data = cairo_image_surface_get_data(atlas);
    const int stride = cairo_image_surface_get_stride(atlas);
    const auto alpha = [&](int x, int y) { return reinterpret_cast<const uint32_t*>(data + y * stride)[x] >> 24; };
    // A single pixel that is not opaque ends the work here, before anything on the page has been
    // changed.
    for (const auto& [x, y, w, h] : placed)
        for (int yy = y; yy < y + h; ++yy)
            for (int xx = x; xx < x + w; ++xx)
                if (alpha(xx, yy) != 0xFF) return;
    const int aw = cairo_image_surface_get_width(atlas), ah = cairo_image_surface_get_height(atlas);
    for (int yy = 0; yy < ah; ++yy) {
        auto* row = reinterpret_cast<uint32_t*>(data + yy * stride);
        for (int xx = 0; xx < aw; ++xx)
            if ((row[xx] >> 24) != 0xFF) row[xx] = 0xFF000000u;  // premultiplied: transparent is 0, now black
    }
    // Tells cairo that the pixels were changed directly, before the page is written out.
    cairo_surface_mark_dirty(atlas);
}

void writeAtlas(const AtlasPlan& plan, const std::string& dir, int scale) {
    std::vector<PageSize> pages;
    // Packing is done in 1x units whatever the scale and multiplied afterwards, so both scales
    // share one layout: a picture at x 92 at 1x lies at 184 at 2x.
    std::vector<Placement> places = packSprites(plan.sprites, ATLAS_MAX_SIDE_1X, pages);
    for (size_t page = 0; page < pages.size(); ++page) {
        std::string name = page == 0 ? plan.name : plan.name + "_" + std::to_string(page + 1);
        cairo_surface_t* atlas = cairo_image_surface_create(
            CAIRO_FORMAT_ARGB32, pages[page].w * scale, pages[page].h * scale);
        cairo_t* cr = cairo_create(atlas);
        // SOURCE copies colour and alpha as they are instead of blending them over the page.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        nlohmann::json regions = nlohmann::json::object();
        std::vector<std::array<int, 4>> placed;
        for (size_t i = 0; i < plan.sprites.size(); ++i) {
            if (places[i].page != static_cast<int>(page)) continue;
            const Sprite& s = plan.sprites[i];
            cairo_surface_t* pic = renderSprite(s, scale);
            int x = places[i].x * scale, y = places[i].y * scale;
            // The source is offset by the same x and y as the rectangle, so pixels map one to one
            // and are not resampled.
            cairo_set_source_surface(cr, pic, x, y);
            cairo_rectangle(cr, x, y, s.w * scale, s.h * scale);
            cairo_fill(cr);
            cairo_surface_destroy(pic);
            if (s.extrudeEdges) {
                // extrude works on the raw pixels, so pending drawing must be flushed first and
                // the change reported afterwards, as cairo goes on drawing to this page.
                cairo_surface_flush(atlas);
                extrude(atlas, x, y, s.w * scale, s.h * scale, ATLAS_PADDING * scale);
                cairo_surface_mark_dirty(atlas);
            }
            regions[s.name] = {{"x", x}, {"y", y}, {"w", s.w * scale}, {"h", s.h * scale}};
            placed.push_back({x, y, s.w * scale, s.h * scale});
        }
        cairo_destroy(cr);
        fillAroundOpaquePictures(atlas, placed);
        std::string png = dir + "/" + name + ".png";
        cairo_status_t st = cairo_surface_write_to_png(atlas, png.c_str());
        cairo_surface_destroy(atlas);
        // The status was saved so that the surface is released before the throw.
        if (st != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot write " + png);

        nlohmann::json doc = {{"scale", scale}, {"image", name + ".png"}, {"regions", regions}};
        if (plan.indexed) doc["indexed"] = true;
        std::string jsonPath = dir + "/" + name + ".json";
        std::ofstream out(jsonPath);
        out << doc.dump(1) << "\n";
        // A failed open also leaves the stream in a failed state, so this check catches that as
        // well.
        if (!out) throw std::runtime_error("cannot write " + jsonPath);
    }
}

void writePicture(const std::string& path, cairo_format_t format, int w, int h,
                  const std::function<void(cairo_t*)>& draw) {
    // Unlike renderSprite, this sets no scale, so draw works directly in output pixels.
    cairo_surface_t* surf = cairo_image_surface_create(format, w, h);
    cairo_t* cr = cairo_create(surf);
    draw(cr);
    const cairo_status_t st = cairo_status(cr);
    cairo_destroy(cr);
    // The && skips writing when drawing failed, so a broken picture does not replace the file.
    const bool written = st == CAIRO_STATUS_SUCCESS && cairo_surface_write_to_png(surf, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surf);
    if (!written) throw std::runtime_error("cannot write " + path);
}

}  // namespace spider::tools
