// SPDX-License-Identifier: MIT
// The sharing, rating and promotion art, in the colours of the menus: cream panels with a
// gold rim, glossy round-cornered buttons, white glyphs.
#include "SocialArt.h"

#include <cmath>

#include "Icons.h"
#include "Paint.h"

namespace spider::tools {
namespace {

const Rgb CREAM = hex(0xFBF6E8);
const Rgb RIM_GOLD = hex(0xC9A13B);
const Rgb STAR_GOLD = hex(0xF0C85A);
const Rgb SLATE_BUTTON = hex(0x56677A);
const Rgb WHITE_GLYPH = {1, 1, 1};

// A glossy rounded tile with a white glyph, as the menu's buttons are drawn.
Sprite iconTile(const char* name, Rgb base, void (*glyph)(cairo_t*, double, double, double, Rgb)) {
    return {name, 56, 56, [base, glyph](cairo_t* cr, double) {
                glossyButton(cr, 2, 2, 52, 52, 12, base);
                glyph(cr, 28, 29, 36, WHITE_GLYPH);
            }};
}

// A round dark button with a gold ring and a white cross.
void closeDisc(cairo_t* cr, double side) {
    const double c = side / 2, r = side / 2 - 2;
    cairo_arc(cr, c, c + 1, r, 0, 2 * M_PI);
    setColor(cr, hex(0x000000), 0.3);
    cairo_fill(cr);
    cairo_arc(cr, c, c, r, 0, 2 * M_PI);
    fillStroke(cr, hex(0x3A3F47), RIM_GOLD, side / 16);
    iconCross(cr, c, c, side / 3, WHITE_GLYPH, side / 12);
}

void star(cairo_t* cr, double cx, double cy, double outer) {
    const double inner = outer * 0.45;
    for (int i = 0; i < 10; ++i) {
        const double a = -M_PI / 2 + i * M_PI / 5, r = i % 2 ? inner : outer;
        if (i == 0) cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

}  // namespace

std::vector<Sprite> shareSprites() {
    const int side = SHARE_BKG_SIDE;
    return {
        {"popup_bkg_9slice", side, side, [side](cairo_t* cr, double) {
             roundedRect(cr, 2, 3, side - 4, side - 4, 10);
             setColor(cr, hex(0x000000), 0.25);
             cairo_fill(cr);
             roundedRect(cr, 1.5, 1.5, side - 3, side - 4, 10);
             fillStroke(cr, CREAM, RIM_GOLD, 2);
         }},
        {"popup_div_9slice", 24, 3, [](cairo_t* cr, double) {
             setColor(cr, RIM_GOLD, 0.55);
             cairo_rectangle(cr, 0, 1, 24, 1);
             cairo_fill(cr);
         }},
        {"popup_btnClose", 48, 48, [](cairo_t* cr, double) { closeDisc(cr, 48); }},
        iconTile("popup_btnFacebook_icon", hex(0x3B5C9E), iconPeople),
        iconTile("popup_btnSMS_icon", hex(0x3C9A4E), iconSpeech),
        iconTile("popup_btnOthers_icon", hex(0xE38B22), iconShareNodes),
    };
}

std::vector<Sprite> socialPromptSprites() {
    return {
        // The rating prompt's quieter buttons beside the green "rate now".
        {"rating_btn_secondary_bkg", 264, 64, [](cairo_t* cr, double) {
             glossyButton(cr, 0, 0, 264, 64, 16, SLATE_BUTTON);
         }},
        {"rating_stars", 260, 48, [](cairo_t* cr, double) {
             for (int i = 0; i < 5; ++i) {
                 star(cr, 26 + i * 52, 25, 22);
                 fillStroke(cr, STAR_GOLD, darken(STAR_GOLD, 0.35), 1.5);
             }
         }},
        // The promotion's close button: drawn large, the picture's scale shrinks it.
        {"promo_btnClose", 80, 80, [](cairo_t* cr, double) { closeDisc(cr, 80); }},
    };
}

}  // namespace spider::tools
