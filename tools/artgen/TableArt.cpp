// SPDX-License-Identifier: MIT
// The play table's pieces: felt, empty places, foundation area, badges and header.
#include "TableArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "CardFaces.h"
#include "Paint.h"

namespace spider::tools {

namespace {

double hash2(int x, int y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xFFFFFF) / 16777215.0;
}

// Smooth value noise in [0, 1].
double valueNoise(double x, double y, uint32_t seed) {
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    double fx = x - x0, fy = y - y0;
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    double a = hash2(x0, y0, seed), b = hash2(x0 + 1, y0, seed);
    double c = hash2(x0, y0 + 1, seed), d = hash2(x0 + 1, y0 + 1, seed);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

void whiteOutline(cairo_t* cr, double alphaFill, double alphaLine) {
    roundedRect(cr, 1.5, 1.5, CARD_W - 3, CARD_H - 3, CARD_RADIUS);
    cairo_set_source_rgba(cr, 1, 1, 1, alphaFill);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, alphaLine);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

void drawCardPlace(cairo_t* cr) {
    whiteOutline(cr, 0.08, 0.42);
    roundedRect(cr, 5, 5, CARD_W - 10, CARD_H - 10, CARD_RADIUS - 2);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.14);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
}

// The stock's place once every deal is made: an empty place, a little fainter than a
// column's (Spider never deals the stock again).
void drawDealPlace(cairo_t* cr) {
    whiteOutline(cr, 0.06, 0.3);
    roundedRect(cr, 5, 5, CARD_W - 10, CARD_H - 10, CARD_RADIUS - 2);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.1);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
}

void drawFoundationArea(cairo_t* cr) {
    double w = FOUNDATION_AREA_W, h = CARD_H;
    roundedRect(cr, 1, 1, w - 2, h - 2, CARD_RADIUS + 1);
    cairo_pattern_t* pat = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(pat, 0, 0, 0, 0, 0.22);
    cairo_pattern_add_color_stop_rgba(pat, 1, 0, 0, 0, 0.12);
    cairo_set_source(cr, pat);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(pat);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.3);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // Faint tabs where each of the eight runs will rest.
    const double spacing = (w - CARD_W) / 7;
    for (int i = 0; i < 8; ++i) {
        double x = i * spacing;
        roundedRect(cr, x + 4, 4, i == 7 ? CARD_W - 8 : spacing - 6, h - 8, CARD_RADIUS - 2);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.06);
        cairo_fill(cr);
    }
}

void drawDealBadge(cairo_t* cr, int deals) {
    double c = DEAL_BADGE_SIZE / 2.0;
    cairo_arc(cr, c, c + 0.6, c - 1, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    cairo_fill(cr);
    cairo_arc(cr, c, c, c - 1.5, 0, 2 * M_PI);
    cairo_pattern_t* pat = cairo_pattern_create_linear(0, 0, 0, DEAL_BADGE_SIZE);
    cairo_pattern_add_color_stop_rgb(pat, 0, 0.9, 0.25, 0.22);
    cairo_pattern_add_color_stop_rgb(pat, 1, 0.66, 0.08, 0.1);
    cairo_set_source(cr, pat);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(pat);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    drawText(cr, Font{"Liberation Sans", true, 16}, std::to_string(deals), c, c, Align::Center);
}

void drawHeader(cairo_t* cr) {
    cairo_pattern_t* pat = cairo_pattern_create_linear(0, 0, 0, HEADER_H);
    cairo_pattern_add_color_stop_rgba(pat, 0, 0, 0, 0, 0.6);
    cairo_pattern_add_color_stop_rgba(pat, 1, 0, 0, 0, 0.38);
    cairo_set_source(cr, pat);
    cairo_rectangle(cr, 0, 0, TABLE_W, HEADER_H - 1);
    cairo_fill(cr);
    cairo_pattern_destroy(pat);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.18);
    cairo_rectangle(cr, 0, HEADER_H - 1, TABLE_W, 1);
    cairo_fill(cr);
}

void drawClock(cairo_t* cr) {
    const double c = 15;
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 2.4);
    cairo_arc(cr, c, c + 1, 11.5, 0, 2 * M_PI);
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, c, c + 1);
    cairo_line_to(cr, c, c - 6);
    cairo_move_to(cr, c, c + 1);
    cairo_line_to(cr, c + 5, c + 4);
    cairo_stroke(cr);
    // Crown and button of a stopwatch.
    cairo_rectangle(cr, c - 2.5, 0.5, 5, 2.5);
    cairo_fill(cr);
}

}  // namespace

void drawFelt(cairo_t* cr, double scale, double w, double h, double cloth) {
    int pw = static_cast<int>(std::lround(w * scale)), ph = static_cast<int>(std::lround(h * scale));
    cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_RGB24, pw, ph);
    cairo_surface_flush(surf);
    unsigned char* data = cairo_image_surface_get_data(surf);
    int stride = cairo_image_surface_get_stride(surf);
    for (int py = 0; py < ph; ++py) {
        auto* row = reinterpret_cast<uint32_t*>(data + py * stride);
        for (int px = 0; px < pw; ++px) {
            // Work in 1x units so both scales show the same cloth; `cloth` turns them into
            // stage units for pictures that are stretched.
            double x1 = (px + 0.5) / scale, y1 = (py + 0.5) / scale;
            double dx = (x1 - w / 2) / (w / 2), dy = (y1 - h / 2) / (h / 2);
            double u = x1 * cloth, v = y1 * cloth;
            double vignette = std::pow((dx * dx + dy * dy) / 2, 1.3);
            // Mid grey: multiplied by the saturated table colours it gives a deep cloth.
            double level = 0.46 - 0.14 * vignette;
            level += 0.03 * (valueNoise(u / 70, v / 70, 1) - 0.5);
            level += 0.025 * (valueNoise(u / 9, v / 9, 2) - 0.5);
            // Fibres run along the cloth: stretched noise, then a fine grain.
            level += 0.025 * (valueNoise(u / 1.6, v / 7, 3) - 0.5);
            // The finest grain only where a pixel is small enough to show it.
            if (cloth * 1.0 / scale < 1.5) level += 0.035 * (valueNoise(u * 0.9, v * 0.9, 4) - 0.5);
            int g = static_cast<int>(std::lround(std::clamp(level, 0.0, 1.0) * 255));
            row[px] = 0xFF000000u | (g << 16) | (g << 8) | g;
        }
    }
    cairo_surface_mark_dirty(surf);
    cairo_save(cr);
    cairo_scale(cr, 1 / scale, 1 / scale);
    cairo_set_source_surface(cr, surf, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(surf);
}

std::vector<Sprite> tableBackgroundSprites() {
    Sprite s;
    // Half the stage, stretched over it: soft cloth loses nothing and the texture takes a
    // quarter of the memory.
    s.name = "game_bkg_pb";
    s.w = TABLE_W / 2;
    s.h = TABLE_H / 2;
    s.extrudeEdges = true;
    s.draw = [](cairo_t* cr, double scale) { drawFelt(cr, scale, TABLE_W / 2.0, TABLE_H / 2.0, 2.0); };
    return {s};
}

std::vector<Sprite> tablePieceSprites() {
    std::vector<Sprite> out;
    out.push_back({"game_card_place", CARD_W, CARD_H, [](cairo_t* cr, double) { drawCardPlace(cr); }});
    out.push_back({"game_dealNew_bkg", CARD_W, CARD_H, [](cairo_t* cr, double) { drawDealPlace(cr); }});
    out.push_back({"game_doneCards_bkg", FOUNDATION_AREA_W, CARD_H,
                   [](cairo_t* cr, double) { drawFoundationArea(cr); }});
    for (int i = 1; i <= 5; ++i) {
        out.push_back({"game_cardToDeal_x" + std::to_string(i), DEAL_BADGE_SIZE, DEAL_BADGE_SIZE,
                       [i](cairo_t* cr, double) { drawDealBadge(cr, i); }});
    }
    Sprite header{"game_top_bkg", TABLE_W, HEADER_H, [](cairo_t* cr, double) { drawHeader(cr); }};
    header.extrudeEdges = true;  // stretched to the stage width
    out.push_back(header);
    out.push_back({"game_top_clock", 30, 30, [](cairo_t* cr, double) { drawClock(cr); }});
    return out;
}

}  // namespace spider::tools
