// SPDX-License-Identifier: MIT
// Desktop play's buttons, field and keypad, and the program's icon.
#include "DesktopArt.h"

#include <cmath>

#include "CardBacks.h"
#include "Paint.h"
#include "Suits.h"

namespace spider::tools {

namespace {

const Rgb SLATE = hex(0x34506E);
const Rgb GOLD = hex(0xF0C85A);
const Rgb FELT = hex(0x1E6B34);

Sprite sprite(std::string name, int w, int h, std::function<void(cairo_t*)> draw) {
    return {std::move(name), w, h, [draw](cairo_t* cr, double) { draw(cr); }};
}

// The field the typed number shows in: dark, sunk into the popup, with a gold rim.
void numberField(cairo_t* cr, double w, double h) {
    gradientPanel(cr, 1.5, 1.5, w - 3, h - 3, 10, {{0.02, 0.03, 0.05}, 0.95}, {{0.08, 0.1, 0.14}, 0.95}, {GOLD, 0.8}, 2);
}

// Erase to the left: a key cap pointing left with a cross in it.
void eraseIcon(cairo_t* cr, double w, double h) {
    const double l = 4, r = w - 4, t = 4, b = h - 4, m = h / 2;
    cairo_move_to(cr, l, m);
    cairo_line_to(cr, l + (b - t) / 2, t);
    cairo_line_to(cr, r, t);
    cairo_line_to(cr, r, b);
    cairo_line_to(cr, l + (b - t) / 2, b);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 3);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    const double cx = (l + (b - t) / 2 + r) / 2 + 1, d = (b - t) * 0.22;
    cairo_move_to(cr, cx - d, m - d);
    cairo_line_to(cr, cx + d, m + d);
    cairo_move_to(cr, cx + d, m - d);
    cairo_line_to(cr, cx - d, m + d);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// The icon on a square of side 1: a card of the game's face on the felt, a big spade on
// it and the corner of a web, so it reads as Spider at 16 pixels as at 512.
void drawIcon(cairo_t* cr, int size) {
    roundedRect(cr, 0.02, 0.02, 0.96, 0.96, 0.18);
    cairo_pattern_t* felt = cairo_pattern_create_radial(0.5, 0.4, 0.05, 0.5, 0.5, 0.75);
    const Rgb light = lighten(FELT, 0.25), dark = darken(FELT, 0.35);
    cairo_pattern_add_color_stop_rgb(felt, 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(felt, 1, dark.r, dark.g, dark.b);
    cairo_set_source(cr, felt);
    cairo_fill(cr);
    cairo_pattern_destroy(felt);
    if (size >= 48) {
        cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
        cairo_set_line_width(cr, 0.012);
        webCorner(cr, 0.95, 0.95, 0.5, 5, 3, 0.13);
    }
    cairo_save(cr);
    cairo_translate(cr, 0.5, 0.5);
    cairo_rotate(cr, -0.12);
    roundedRect(cr, -0.3, -0.4, 0.6, 0.8, 0.07);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_save(cr);
    cairo_translate(cr, 0.02, 0.03);
    cairo_fill(cr);
    cairo_restore(cr);
    roundedRect(cr, -0.3, -0.4, 0.6, 0.8, 0.07);
    cairo_set_source_rgb(cr, 0.99, 0.98, 0.95);
    cairo_fill_preserve(cr);
    setColor(cr, GOLD);
    cairo_set_line_width(cr, size >= 32 ? 0.025 : 0.04);
    cairo_stroke(cr);
    drawPip(cr, Suit::Spades, 0, 0.02, 0.5, suitInk(Suit::Spades));
    cairo_restore(cr);
}

}  // namespace

std::vector<Sprite> desktopSprites() {
    return {
        sprite("desk_btn_text_bkg", 320, 54, [](cairo_t* cr) { glossyButton(cr, 0, 0, 320, 54, 14, SLATE); }),
        sprite("desk_key_bkg", 80, 66, [](cairo_t* cr) { glossyButton(cr, 0, 0, 80, 66, 12, SLATE); }),
        sprite("desk_key_erase", 46, 32, [](cairo_t* cr) { eraseIcon(cr, 46, 32); }),
        sprite("desk_field_bkg", 280, 70, [](cairo_t* cr) { numberField(cr, 280, 70); }),
    };
}

void writeIcon(const std::string& path, int size) {
    writePicture(path, CAIRO_FORMAT_ARGB32, size, size, [size](cairo_t* cr) {
        cairo_scale(cr, size, size);
        drawIcon(cr, size);
    });
}

}  // namespace spider::tools
