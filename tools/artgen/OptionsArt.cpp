// SPDX-License-Identifier: MIT
// Images of the slide-up menus, the confirmation popups and the invitation popup.
#include "OptionsArt.h"

#include <cmath>
#include <string>

#include "CardBacks.h"
#include "CardFaces.h"
#include "Icons.h"
#include "Paint.h"
#include "Suits.h"
#include "TableArt.h"

namespace spider::tools {

namespace {

// Prepares lists of named sprites, each pairing a name and a pixel size with a function that
// paints the picture at the origin of a cairo context. Building a list paints nothing; the stored
// functions run later, so they copy the values they need. Most entries go through sprite(), which
// hides the scale argument, while the table swatches keep it because the felt is drawn for a given
// scale. Chosen options have a separate hollow frame sprite instead of a second version of the
// button face.
const Rgb WHITE = {1, 1, 1};
const Rgb GOLD = hex(0xF0C85A);
const Rgb SLATE = hex(0x34506E);

// Adapts a drawing function that ignores the scale to the two-argument form a Sprite stores. The
// function is copied into the closure, so it stays valid after this call returns.
Sprite sprite(std::string name, int w, int h, std::function<void(cairo_t*)> draw) {
    return {std::move(name), w, h, [draw](cairo_t* cr, double) { draw(cr); }};
}

// The marker of the chosen button: a gold frame with a soft glow, hollow inside.
void selectionFrame(cairo_t* cr, double w, double h) {
    // The glow is built from the outside in: k = 3 strokes a ring 1 unit from the edge at opacity
    // 0.12, k = 1 a ring 3 units in at 0.36.
    for (int k = 3; k >= 1; --k) {
        roundedRect(cr, 4 - k, 4 - k, w - 8 + 2 * k, h - 8 + 2 * k, 14 + k);
        setColor(cr, GOLD, 0.12 * (4 - k));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
    // Drawn last so the solid line covers the inner glow; at an inset of 3.5 and a width of 3.5 it
    // spans 1.75 to 5.25 units from the edge.
    roundedRect(cr, 3.5, 3.5, w - 7, h - 7, 13);
    setColor(cr, GOLD);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
}

void suitRow(cairo_t* cr, const Suit* suits, int n, double cx, double cy, double size) {
    // The row is centred on cx. With four suits at size 26 the step is 27.3, so around cx = 60 the
    // centres run from 19.05 to 100.95, and the discs of radius 15.6 still fit a sprite 120 wide.
    // Neighbouring discs overlap slightly.
    double step = size * 1.05;
    for (int i = 0; i < n; ++i) {
        double x = cx + (i - (n - 1) / 2.0) * step;
        cairo_arc(cr, x, cy, size * 0.6, 0, 2 * M_PI);
        setColor(cr, hex(0xFBF6E9));
        cairo_fill(cr);
        drawPip(cr, suits[i], x, cy, size * 0.72, suitInk(suits[i]));
    }
}

void tableSwatch(cairo_t* cr, double scale, Rgb tint) {
    const double w = 64, h = 44;
    // The save and restore confine both the clip and the multiply operator; without them the white
    // rim below would be clipped and multiplied too.
    cairo_save(cr);
    roundedRect(cr, 0, 0, w, h, 8);
    cairo_clip(cr);
    drawFelt(cr, scale, w, h);
    // Multiplying keeps the felt's texture and scales each channel by the tint, so a pure green
    // tint leaves just the green channel. The paint has no bounds of its own and relies on the
    // clip.
    cairo_set_operator(cr, CAIRO_OPERATOR_MULTIPLY);
    setColor(cr, tint);
    cairo_paint(cr);
    cairo_restore(cr);
    roundedRect(cr, 0.75, 0.75, w - 1.5, h - 1.5, 8);
    setColor(cr, WHITE, 0.6);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

}  // namespace

std::vector<Sprite> optionsSprites() {
    std::vector<Sprite> out;
    // The corner radius of 24 stays within the 32-unit corners of the nine-slice (32 + 52 + 32 =
    // 116 wide, 32 + 590 + 32 = 654 high), so stretching the centre does not distort the rounding.
    out.push_back(sprite("options_bkg", OPTIONS_BKG_W, OPTIONS_BKG_H, [](cairo_t* cr) {
        darkPanel(cr, 0, 0, OPTIONS_BKG_W, OPTIONS_BKG_H, 24, 0.95);
    }));
    out.push_back(sprite("options_btnClose", 56, 56, [](cairo_t* cr) {
        cairo_arc(cr, 28, 29, 25, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
        cairo_fill(cr);
        cairo_arc(cr, 28, 28, 25, 0, 2 * M_PI);
        setColor(cr, hex(0xC6423A));
        cairo_fill_preserve(cr);
        setColor(cr, WHITE);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        iconCross(cr, 28, 28, 20, WHITE, 4.5);
    }));
    out.push_back(sprite("options_div", 820, 4, [](cairo_t* cr) {
        cairo_pattern_t* pat = cairo_pattern_create_linear(0, 0, 820, 0);
        cairo_pattern_add_color_stop_rgba(pat, 0, 1, 1, 1, 0);
        cairo_pattern_add_color_stop_rgba(pat, 0.1, 1, 1, 1, 0.4);
        cairo_pattern_add_color_stop_rgba(pat, 0.9, 1, 1, 1, 0.4);
        cairo_pattern_add_color_stop_rgba(pat, 1, 1, 1, 1, 0);
        cairo_set_source(cr, pat);
        cairo_rectangle(cr, 0, 1, 820, 2);
        cairo_fill(cr);
        cairo_pattern_destroy(pat);
    }));
    for (bool on : {true, false}) {
        out.push_back(sprite(on ? "options_btnSound_on" : "options_btnSound_off", 64, 64, [on](cairo_t* cr) {
            glossyButton(cr, 0, 0, 64, 64, 32, on ? hex(0x3C9A4E) : hex(0x7A7F88));
            iconSpeaker(cr, 30, 31, 38, WHITE, on);
        }));
    }
    out.push_back(sprite("options_btnGameType_bkg_on", 150, 96, [](cairo_t* cr) {
        glossyButton(cr, 0, 0, 150, 96, 14, SLATE);
    }));
    // Entries not listed are zero-filled, so counts must tell suitRow how many of each row are
    // real.
    const Suit sets[3][4] = {{Suit::Spades}, {Suit::Spades, Suit::Hearts},
                             {Suit::Spades, Suit::Hearts, Suit::Clubs, Suit::Diamonds}};
    const int counts[3] = {1, 2, 4};
    for (int i = 0; i < 3; ++i) {
        // The closure copies both arrays and i, as it runs after the loop and this function have
        // ended.
        out.push_back(sprite("options_btnGameType_img" + std::to_string(i + 1), 120, 36, [=](cairo_t* cr) {
            suitRow(cr, sets[i], counts[i], 60, 18, 26);
        }));
    }
    out.push_back(sprite("options_btnSpeed_bkg_on", 150, 56, [](cairo_t* cr) {
        glossyButton(cr, 0, 0, 150, 56, 14, SLATE);
    }));
    out.push_back(sprite("options_btnCardBkg_bkg_on", 100, 80, [](cairo_t* cr) {
        glossyButton(cr, 0, 0, 100, 80, 14, SLATE);
    }));
    out.push_back(sprite("options_btnBkg_bkg_on", 100, 80, [](cairo_t* cr) {
        glossyButton(cr, 0, 0, 100, 80, 14, SLATE);
    }));
    for (int i = 1; i <= 4; ++i) {
        out.push_back(sprite("options_btnCardBkg_img" + std::to_string(i), 44, 57, [i](cairo_t* cr) {
            // At half scale the 44 by 57 sprite covers 88 by 114 units of the card back.
            cairo_scale(cr, 0.5, 0.5);
            drawCardBack(cr, i);
        }));
    }
    // The order matters: the index plus one becomes the number in the sprite's name.
    const unsigned tints[4] = {0x00FF00, 0xFF3333, 0x00BFFF, 0xFF1493};
    for (int i = 0; i < 4; ++i) {
        Rgb tint = hex(tints[i]);
        out.push_back({"options_btnBkg_img" + std::to_string(i + 1), 64, 44,
                       [tint](cairo_t* cr, double scale) { tableSwatch(cr, scale, tint); }});
    }
    // Each frame must keep the size of the matching button face above, so that it lines up when
    // laid over it.
    out.push_back(sprite("options_btnGameType_bkg_selected", 150, 96, [](cairo_t* cr) { selectionFrame(cr, 150, 96); }));
    out.push_back(sprite("options_btnSpeed_bkg_selected", 150, 56, [](cairo_t* cr) { selectionFrame(cr, 150, 56); }));
    out.push_back(sprite("options_btnCardBkg_bkg_selected", 100, 80, [](cairo_t* cr) { selectionFrame(cr, 100, 80); }));
    out.push_back(sprite("options_btnBkg_bkg_select", 100, 80, [](cairo_t* cr) { selectionFrame(cr, 100, 80); }));
    return out;
}

// Two buttons of 264 take 528 of the roughly 558 units that 0.97 of the popup's width gives, which
// leaves about 30 for the gap.
std::vector<Sprite> popupSprites() {
    return {
        sprite("popup_bkg", 576, 384, [](cairo_t* cr) {
            darkPanel(cr, 0, 0, 576, 384, 22, 0.96);
            roundedRect(cr, 8, 8, 560, 368, 16);
            setColor(cr, GOLD, 0.35);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        }),
        // As wide as two fit side by side in the popup (0.97 of 576 with a small gap), for
        // captions such as "Nouvelle partie" in a 32-point face.
        sprite("popup_btn_bkg", 264, 64, [](cairo_t* cr) { glossyButton(cr, 0, 0, 264, 64, 16, hex(0x3C9A4E)); }),
    };
}

}  // namespace spider::tools
