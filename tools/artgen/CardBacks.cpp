// SPDX-License-Identifier: MIT
// The four card backs: a white margin like printed cards and a pattern of their own each.
#include "CardBacks.h"

#include <cmath>
#include <cstdio>

#include "CardFaces.h"
#include "Paint.h"

namespace spider::tools {

namespace {

// Paints the card backs as patterns clipped to the card's inner rectangle and wraps them as
// sprites. cardBackSprites stores a closure for each back; when one runs, drawCardBack lays the
// white body, clips to the inner area, lets one pattern function cover it, then lifts the clip and
// strokes the border. Patterns work in card units around the centre (44, 57) and may overshoot,
// since the clip trims them. They share one cairo context, where a stroke or fill empties the path
// while colour and line width stay set for the next shape.
constexpr double MARGIN = 4;
constexpr double INNER_X = MARGIN, INNER_Y = MARGIN;
constexpr double INNER_W = CARD_W - 2 * MARGIN, INNER_H = CARD_H - 2 * MARGIN;
constexpr double CX = CARD_W / 2.0, CY = CARD_H / 2.0;

// The clip lasts until cairo_restore, so the caller must save the context first. The corner radius
// comes to 6 - 2.5 = 3.5.
void innerClip(cairo_t* cr) {
    roundedRect(cr, INNER_X, INNER_Y, INNER_W, INNER_H, CARD_RADIUS - 2.5);
    cairo_clip(cr);
}

void frameLine(cairo_t* cr, double inset, Rgb c, double alpha, double width) {
    roundedRect(cr, INNER_X + inset, INNER_Y + inset, INNER_W - 2 * inset, INNER_H - 2 * inset,
                std::max(1.0, CARD_RADIUS - 2.5 - inset * 0.5));
    setColor(cr, c, alpha);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// Crimson: a fine diagonal lattice with pearls at the crossings and an oval cartouche.
void backLattice(cairo_t* cr) {
    Rgb base = hex(0x9C1C26), line = hex(0xD2585E);
    setColor(cr, base);
    cairo_paint(cr);
    const double step = 7;
    cairo_set_line_width(cr, 0.7);
    setColor(cr, line, 0.9);
    // Each k starts two 45-degree lines at the top edge, one running right and one left. The first
    // kind needs k from -114 to reach the lower left corner, the second needs k up to 88 + 114 =
    // 202 to reach the lower right.
    for (double k = -CARD_H; k < CARD_W + CARD_H; k += step) {
        cairo_move_to(cr, k, 0);
        cairo_line_to(cr, k + CARD_H, CARD_H);
        cairo_move_to(cr, k, 0);
        cairo_line_to(cr, k - CARD_H, CARD_H);
    }
    // A single stroke for the whole lattice keeps the 0.9 alpha from building up where lines
    // cross.
    cairo_stroke(cr);
    setColor(cr, hex(0xF3C9B8));
    // Both loops start a whole number of steps from the centre, at x = -26 and y = -48, so the
    // visible grid is symmetrical about the card's middle.
    for (double yy = CY - 15 * step; yy < CARD_H + step; yy += step) {
        for (double xx = CX - 10 * step; xx < CARD_W + step; xx += step) {
            cairo_arc(cr, xx, yy, 0.75, 0, 2 * M_PI);
            cairo_fill(cr);
        }
    }
    ellipsePath(cr, CX, CY, 18, 24);
    // Filling with the base colour hides the lattice under the cartouche; the preserved path then
    // serves for the outline.
    setColor(cr, base);
    cairo_fill_preserve(cr);
    setColor(cr, hex(0xF3C9B8));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    ellipsePath(cr, CX, CY, 14.5, 20.5);
    cairo_set_line_width(cr, 0.6);
    cairo_stroke(cr);
    // A four-petal rosette in the cartouche.
    for (int i = 0; i < 4; ++i) {
        // Each petal is drawn pointing up from the origin and turned into place. Without the save
        // and restore the turns and shifts would add up.
        cairo_save(cr);
        cairo_translate(cr, CX, CY);
        cairo_rotate(cr, i * M_PI / 2);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, 5, -4, 4, -11, 0, -14);
        cairo_curve_to(cr, -4, -11, -5, -4, 0, 0);
        setColor(cr, hex(0xF3C9B8));
        cairo_fill(cr);
        cairo_restore(cr);
    }
    cairo_arc(cr, CX, CY, 2.2, 0, 2 * M_PI);
    setColor(cr, base);
    cairo_fill(cr);
    frameLine(cr, 2.5, hex(0xF3C9B8), 0.9, 0.8);
}

// Navy: a spider's web spun from the centre, fitting for the game.
void backWeb(cairo_t* cr) {
    Rgb base = hex(0x1B2F5E), silk = hex(0x9DB7E0);
    // The gradient ends at radius 70, beyond the inner area's corners, which lie about 66.4 from
    // the centre.
    cairo_pattern_t* pat = cairo_pattern_create_radial(CX, CY, 4, CX, CY, 70);
    cairo_pattern_add_color_stop_rgb(pat, 0, 0.17, 0.27, 0.5);
    cairo_pattern_add_color_stop_rgb(pat, 1, base.r, base.g, base.b);
    cairo_set_source(cr, pat);
    cairo_paint(cr);
    cairo_pattern_destroy(pat);
    const int spokes = 16;
    setColor(cr, silk, 0.75);
    cairo_set_line_width(cr, 0.6);
    for (int i = 0; i < spokes; ++i) {
        double a = i * 2 * M_PI / spokes;
        cairo_move_to(cr, CX, CY);
        cairo_line_to(cr, CX + 90 * std::cos(a), CY + 90 * std::sin(a));
    }
    cairo_stroke(cr);
    // Rings sag a little between spokes, as silk does.
    for (int ring = 1; ring <= 12; ++ring) {
        // The square term widens the gaps outwards: the radii are 5.65 and 11.6 for the first two
        // rings, 78.65 and 87.6 for the last two.
        double r = 5.5 * ring + 0.15 * ring * ring;
        for (int i = 0; i < spokes; ++i) {
            double a0 = i * 2 * M_PI / spokes, a1 = (i + 1) * 2 * M_PI / spokes;
            // Both control points sit at 0.9 r, halfway between the spokes, which pulls the curve
            // in to about 0.92 r there; a straight thread would pass at 0.98 r.
            double am = (a0 + a1) / 2, rm = r * 0.9;
            double x0 = CX + r * std::cos(a0), y0 = CY + r * std::sin(a0);
            double x1 = CX + r * std::cos(a1), y1 = CY + r * std::sin(a1);
            double xm = CX + rm * std::cos(am), ym = CY + rm * std::sin(am);
            cairo_move_to(cr, x0, y0);
            cairo_curve_to(cr, xm, ym, xm, ym, x1, y1);
        }
        // Stroking ring by ring lets the outer ones, from the ninth on, be fainter.
        setColor(cr, silk, ring < 9 ? 0.7 : 0.45);
        cairo_set_line_width(cr, 0.55);
        cairo_stroke(cr);
    }
    cairo_arc(cr, CX, CY, 3, 0, 2 * M_PI);
    setColor(cr, silk);
    cairo_fill(cr);
    frameLine(cr, 2.5, silk, 0.9, 0.8);
    frameLine(cr, 4.5, silk, 0.5, 0.5);
}

// Black: interlocking silver rings like a tiled floor, inside a gold frame.
void backRings(cairo_t* cr) {
    Rgb base = hex(0x1C1F24), ring = hex(0x7C8794), gold = hex(0xE0BB5A);
    setColor(cr, base);
    cairo_paint(cr);
    const double step = 9;
    setColor(cr, ring, 0.85);
    cairo_set_line_width(cr, 0.8);
    for (double yy = CY - 7 * step; yy < CARD_H + step; yy += step) {
        for (double xx = CX - 5 * step; xx < CARD_W + step; xx += step) {
            // The rings gather in one path, so each needs its own sub-path; otherwise cairo_arc
            // would join it to the previous ring with a line. Radius 5.58 against a step of 9
            // makes neighbours overlap by 2.16.
            cairo_new_sub_path(cr);
            cairo_arc(cr, xx, yy, step * 0.62, 0, 2 * M_PI);
        }
    }
    cairo_stroke(cr);
    setColor(cr, gold, 0.9);
    for (double yy = CY - 7 * step; yy < CARD_H + step; yy += step) {
        for (double xx = CX - 5 * step; xx < CARD_W + step; xx += step) {
            // The dot's centre is 6.36 from the four nearest ring centres, just outside their
            // radius of 5.58.
            cairo_arc(cr, xx + step / 2, yy + step / 2, 0.8, 0, 2 * M_PI);
            cairo_fill(cr);
        }
    }
    frameLine(cr, 3, gold, 1, 1.4);
    frameLine(cr, 5.5, gold, 0.6, 0.6);
    // Diamond medallion.
    cairo_move_to(cr, CX, CY - 17);
    cairo_line_to(cr, CX + 12, CY);
    cairo_line_to(cr, CX, CY + 17);
    cairo_line_to(cr, CX - 12, CY);
    cairo_close_path(cr);
    setColor(cr, base);
    cairo_fill_preserve(cr);
    setColor(cr, gold);
    cairo_set_line_width(cr, 1.1);
    cairo_stroke(cr);
    // Gold is still the source here, so the inner diamond needs no colour of its own.
    cairo_move_to(cr, CX, CY - 10);
    cairo_line_to(cr, CX + 7, CY);
    cairo_line_to(cr, CX, CY + 10);
    cairo_line_to(cr, CX - 7, CY);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// Violet: a sunburst of rays behind a gold rosette.
void backSunburst(cairo_t* cr) {
    Rgb a = hex(0x4B2468), b = hex(0x5E3285), gold = hex(0xE6C36A);
    setColor(cr, a);
    cairo_paint(cr);
    const int rays = 36;
    setColor(cr, b);
    // The circle is cut into 36 sectors of 10 degrees and every second one is filled, leaving 18
    // gaps in the ground colour.
    for (int i = 0; i < rays; i += 2) {
        double a0 = i * 2 * M_PI / rays, a1 = (i + 1) * 2 * M_PI / rays;
        cairo_move_to(cr, CX, CY);
        cairo_line_to(cr, CX + 100 * std::cos(a0), CY + 100 * std::sin(a0));
        cairo_line_to(cr, CX + 100 * std::cos(a1), CY + 100 * std::sin(a1));
        cairo_close_path(cr);
    }
    cairo_fill(cr);
    for (int k = 0; k < 3; ++k) {
        cairo_arc(cr, CX, CY, 22 + k * 9, 0, 2 * M_PI);
        // Alpha falls with the radius: 0.55 at 22, 0.40 at 31, 0.25 at 40.
        setColor(cr, gold, 0.55 - k * 0.15);
        cairo_set_line_width(cr, 0.7);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 12; ++i) {
        cairo_save(cr);
        cairo_translate(cr, CX, CY);
        cairo_rotate(cr, i * M_PI / 6);
        cairo_move_to(cr, 0, -4);
        cairo_curve_to(cr, 4.5, -8, 3, -15, 0, -17);
        cairo_curve_to(cr, -3, -15, -4.5, -8, 0, -4);
        setColor(cr, gold, 0.95);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // This disc reaches 5 units out and so covers the petals' inner tips, which start at 4.
    cairo_arc(cr, CX, CY, 5, 0, 2 * M_PI);
    setColor(cr, gold);
    cairo_fill(cr);
    cairo_arc(cr, CX, CY, 2.5, 0, 2 * M_PI);
    setColor(cr, a);
    cairo_fill(cr);
    frameLine(cr, 2.5, gold, 0.95, 0.9);
    // Corner fleurons.
    for (int i = 0; i < 4; ++i) {
        // The low bit of i picks left or right and the high bit top or bottom, giving (12, 12),
        // (76, 12), (12, 102) and (76, 102).
        double fx = i % 2 ? CARD_W - 12 : 12, fy = i / 2 ? CARD_H - 12 : 12;
        cairo_arc(cr, fx, fy, 2.2, 0, 2 * M_PI);
        setColor(cr, gold);
        cairo_fill(cr);
    }
}

}  // namespace

void drawCardBack(cairo_t* cr, int index) {
    drawCardBody(cr, hex(0xFFFFFF), hex(0xF1EFE8));
    cairo_save(cr);
    innerClip(cr);
    switch (index) {
        case 1: backLattice(cr); break;
        case 2: backWeb(cr); break;
        case 3: backRings(cr); break;
        // Back 4 comes through here, as would any index outside 1 to 3.
        default: backSunburst(cr); break;
    }
    // The clip must go before the border is stroked, because the border lies outside the inner
    // area.
    cairo_restore(cr);
    drawCardBorder(cr);
}

std::vector<Sprite> cardBackSprites() {
    std::vector<Sprite> out;
    for (int i = 1; i <= CARD_BACK_COUNT; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "card_back_%02d", i);
        Sprite s;
        s.name = name;
        s.w = CARD_W;
        s.h = CARD_H;
        // The index is captured by value, since the closure outlives the loop variable.
        s.draw = [i](cairo_t* cr, double) { drawCardBack(cr, i); };
        out.push_back(std::move(s));
    }
    return out;
}

}  // namespace spider::tools
