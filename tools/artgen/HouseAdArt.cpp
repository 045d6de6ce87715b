// SPDX-License-Identifier: MIT
// House ads: the game's cards, suits and felt on a few banner shapes.
#include "HouseAdArt.h"

#include <cmath>
#include <string>

#include "CardFaces.h"
#include "Paint.h"
#include "ScreenArt.h"
#include "Suits.h"
#include "TableArt.h"

namespace spider::tools {
namespace {

const Rgb GOLD = hex(0xEDC761);
const Rgb BACKGROUNDS[] = {hex(0x1F6B3A), hex(0x1D3F73), hex(0x6E1F2E)};

// A card face of the given height, its centre at (cx, cy), turned by angle.
void card(cairo_t* cr, Suit suit, int rank, double cx, double cy, double height, double angle) {
    miniCard(cr, suit, rank, cx, cy, height / CARD_H, angle);
}

// The game's name in the splash's serif, white and gold, centred on (cx, cy).
void name(cairo_t* cr, double cx, double cy, double size) {
    Font title{"DejaVu Serif", true, size};
    Font sub{"DejaVu Serif", true, size * 0.62};
    const double gap = size * 0.42;
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    drawText(cr, title, "Spider", cx + 1.5, cy - gap + 1.5, Align::Center);
    cairo_set_source_rgb(cr, 1, 1, 1);
    drawText(cr, title, "Spider", cx, cy - gap, Align::Center);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    drawText(cr, sub, "Tarvenko", cx + 1.5, cy + gap + 1.5, Align::Center);
    setColor(cr, GOLD);
    drawText(cr, sub, "Tarvenko", cx, cy + gap, Align::Center);
}

// A rounded field of the design's colour with a gold rim, lighter at the top.
void field(cairo_t* cr, double w, double h, Rgb base) {
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, 0, 0, h);
    const Rgb top = lighten(base, 0.25), bottom = darken(base, 0.25);
    cairo_pattern_add_color_stop_rgb(shade, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(shade, 1, bottom.r, bottom.g, bottom.b);
    roundedRect(cr, 1, 1, w - 2, h - 2, std::fmin(8, h / 6));
    cairo_set_source(cr, shade);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(shade);
    setColor(cr, GOLD, 0.9);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// A play triangle in a gold circle: the banner's call to action.
void playMark(cairo_t* cr, double cx, double cy, double r) {
    ellipsePath(cr, cx, cy, r, r);
    fillStroke(cr, GOLD, darken(GOLD, 0.4), 1.5);
    cairo_move_to(cr, cx - r * 0.32, cy - r * 0.48);
    cairo_line_to(cr, cx + r * 0.55, cy);
    cairo_line_to(cr, cx - r * 0.32, cy + r * 0.48);
    cairo_close_path(cr);
    setColor(cr, hex(0x3A2A08));
    cairo_fill(cr);
}

// Design 0 fans a spade run, 1 lines up the four suits, 2 lays a run of hearts.
void banner(cairo_t* cr, int design, double w, double h) {
    field(cr, w, h, BACKGROUNDS[design]);
    const double cardH = h * 0.8;
    if (design == 0) {
        const int ranks[] = {13, 12, 11, 1};
        for (int i = 0; i < 4; ++i) card(cr, Suit::Spades, ranks[i], h * 0.75 + i * cardH * 0.32, h / 2, cardH, (i - 1.5) * 0.12);
    } else if (design == 1) {
        for (int i = 0; i < 4; ++i) {
            const Suit suit = ALL_SUITS[i];
            const double cx = h * 0.55 + i * h * 0.7;
            ellipsePath(cr, cx, h / 2, h * 0.3, h * 0.3);
            fillStroke(cr, hex(0xF7F3E8), GOLD, 1.5);
            drawPip(cr, suit, cx, h / 2, h * 0.36, suitInk(suit));
        }
    } else {
        for (int i = 0; i < 5; ++i) card(cr, Suit::Hearts, 13 - i * 3, h * 0.6 + i * cardH * 0.45, h / 2, cardH, 0);
    }
    name(cr, w * (w < 400 ? 0.66 : 0.62), h / 2, h * 0.36);
    playMark(cr, w - h * 0.55, h / 2, h * 0.3);
}

void mediumRectangle(cairo_t* cr, double w, double h) {
    field(cr, w, h, BACKGROUNDS[0]);
    const int ranks[] = {13, 12, 11, 10, 1};
    for (int i = 0; i < 5; ++i) card(cr, Suit::Spades, ranks[i], w / 2 + (i - 2) * 34, h * 0.62, 120, (i - 2) * 0.16);
    name(cr, w / 2, h * 0.2, 34);
}

void fullscreen(cairo_t* cr, double scale, double w, double h) {
    drawFelt(cr, scale, w, h);
    // The felt is drawn grey for the table's tints; this one is the green table.
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_MULTIPLY);
    cairo_set_source_rgb(cr, 0.3, 0.92, 0.5);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_pattern_t* glow = cairo_pattern_create_radial(w / 2, h * 0.45, 40, w / 2, h * 0.45, w * 0.7);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, 0.12);
    cairo_pattern_add_color_stop_rgba(glow, 1, 0, 0, 0, 0.45);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    // Four runs fanned from the foot of the picture, one per suit.
    for (int s = 0; s < 4; ++s)
        for (int i = 0; i < 3; ++i)
            card(cr, ALL_SUITS[s], 13 - i, w * (0.2 + s * 0.2) + i * 26, h * 0.66 + i * 20, 170, (s - 1.5) * 0.1);
    name(cr, w / 2, h * 0.2, 84);
    for (int s = 0; s < 4; ++s) drawPip(cr, ALL_SUITS[s], w / 2 + (s - 1.5) * 56, h * 0.36, 30, GOLD);
    playMark(cr, w / 2, h * 0.9, 30);
}

void closeButton(cairo_t* cr, double side) {
    const double c = side / 2, r = side / 2 - 2;
    ellipsePath(cr, c, c, r, r);
    fillStroke(cr, hex(0x202020), hex(0xF2F2F2), 2.5, 0.92);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, side * 0.1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const double d = r * 0.45;
    cairo_move_to(cr, c - d, c - d);
    cairo_line_to(cr, c + d, c + d);
    cairo_move_to(cr, c + d, c - d);
    cairo_line_to(cr, c - d, c + d);
    cairo_stroke(cr);
}

}  // namespace

std::vector<Sprite> houseAdSprites() {
    std::vector<Sprite> sprites;
    for (int design = 0; design < 3; ++design) {
        sprites.push_back({"house_banner_" + std::to_string(design), 320, 50,
                           [design](cairo_t* cr, double) { banner(cr, design, 320, 50); }});
        sprites.push_back({"house_leaderboard_" + std::to_string(design), 728, 90,
                           [design](cairo_t* cr, double) { banner(cr, design, 728, 90); }});
    }
    sprites.push_back({"house_mrect", 300, 250, [](cairo_t* cr, double) { mediumRectangle(cr, 300, 250); }});
    Sprite full{"house_fullscreen", 960, 640, [](cairo_t* cr, double scale) { fullscreen(cr, scale, 960, 640); }};
    full.extrudeEdges = true;
    sprites.push_back(std::move(full));
    sprites.push_back({"house_close", 48, 48, [](cairo_t* cr, double) { closeButton(cr, 48); }});
    return sprites;
}

}  // namespace spider::tools
