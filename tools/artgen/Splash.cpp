// SPDX-License-Identifier: MIT
// The start-up picture: a fan of spades on green cloth beside the game's name.
#include "Splash.h"

#include <cairo.h>

#include <cmath>

#include "Atlas.h"
#include "CardFaces.h"
#include "Paint.h"
#include "TableArt.h"

namespace spider::tools {

namespace {

// Paints the start-up picture in landscape stage units and stores it turned a quarter. writeSplash
// prepares the turned, scaled context, then drawLandscape works from back to front: tinted felt,
// web, spider, cards, lettering. That order matters, because later layers cover earlier ones and
// the tint must reach the felt alone. The web spans the quarter circle from straight down to
// straight left of its centre, as y points down.
void drawWebCorner(cairo_t* cr, double cx, double cy, double radius) {
    cairo_set_source_rgba(cr, 1, 1, 1, 0.16);
    cairo_set_line_width(cr, 1.2);
    const int spokes = 7;
    for (int i = 0; i < spokes; ++i) {
        double a = M_PI / 2 + i * (M_PI / 2) / (spokes - 1);
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + radius * std::cos(a), cy + radius * std::sin(a));
    }
    // One stroke for all spokes paints their crowded centre once; separate strokes would add up
    // the 0.16 alpha there.
    cairo_stroke(cr);
    for (int ring = 1; ring <= 7; ++ring) {
        // Dividing by 7.5 keeps the last ring inside the spoke ends: 308 for a radius of 330.
        double r = radius * ring / 7.5;
        for (int i = 0; i + 1 < spokes; ++i) {
            double a0 = M_PI / 2 + i * (M_PI / 2) / (spokes - 1);
            double a1 = M_PI / 2 + (i + 1) * (M_PI / 2) / (spokes - 1);
            double am = (a0 + a1) / 2;
            cairo_move_to(cr, cx + r * std::cos(a0), cy + r * std::sin(a0));
            cairo_curve_to(cr, cx + 0.9 * r * std::cos(am), cy + 0.9 * r * std::sin(am),
                           cx + 0.9 * r * std::cos(am), cy + 0.9 * r * std::sin(am),
                           cx + r * std::cos(a1), cy + r * std::sin(a1));
        }
        cairo_stroke(cr);
    }
}

// A small spider let down from the web on its thread.
void drawHangingSpider(cairo_t* cr, double x, double top, double y) {
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    cairo_set_line_width(cr, 1);
    cairo_move_to(cr, x, top);
    cairo_line_to(cr, x, y - 9);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0.08, 0.08, 0.1);
    cairo_set_line_width(cr, 1.6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int side = -1; side <= 1; side += 2) {
        for (int k = 0; k < 4; ++k) {
            double a = (-0.9 + k * 0.55);
            double kx = x + side * (9 + 2 * k), ky = y - 6 + k * 4 + 6 * std::sin(a);
            cairo_move_to(cr, x + side * 2, y - 1 + k * 1.5);
            cairo_line_to(cr, kx, ky - 5);
            cairo_line_to(cr, kx + side * 5, ky + 4);
        }
    }
    cairo_stroke(cr);
    ellipsePath(cr, x, y - 4, 4.5, 5);
    cairo_fill(cr);
    ellipsePath(cr, x, y + 7, 7, 8.5);
    cairo_fill(cr);
    // A red mark on the back, like the cards' red suits.
    cairo_set_source_rgb(cr, 0.76, 0.08, 0.18);
    cairo_move_to(cr, x, y + 3);
    cairo_line_to(cr, x + 2.5, y + 7);
    cairo_line_to(cr, x, y + 11);
    cairo_line_to(cr, x - 2.5, y + 7);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void drawLandscape(cairo_t* cr, double scale) {
    drawFelt(cr, scale, TABLE_W, TABLE_H);
    cairo_save(cr);
    // Multiplying keeps the weave: a grey of 0.46 becomes about (0.14, 0.42, 0.23). Without the
    // restore, the later layers would be multiplied too.
    cairo_set_operator(cr, CAIRO_OPERATOR_MULTIPLY);
    cairo_set_source_rgb(cr, 0.3, 0.92, 0.5);
    cairo_paint(cr);
    cairo_restore(cr);

    drawWebCorner(cr, TABLE_W, 0, 330);
    // The thread starts at (905, 95), almost on the web's spoke at 120 degrees, so moving the web
    // means moving this point.
    drawHangingSpider(cr, 905, 95, 200);

    // A fan of the spade run, pivoting about a point below the cards.
    const int ranks[5] = {13, 12, 11, 10, 1};
    for (int i = 0; i < 5; ++i) {
        cairo_save(cr);
        // Points pass through these steps from last to first: centred, enlarged, lifted 330 above
        // the pivot, turned, moved. The middle card stays upright, centred on (262, 280).
        cairo_translate(cr, 262, 610);
        cairo_rotate(cr, (i - 2) * 0.2);
        cairo_translate(cr, 0, -330);
        cairo_scale(cr, 1.7, 1.7);
        cairo_translate(cr, -CARD_W / 2.0, -CARD_H / 2.0);
        // A soft shadow on the cloth under each card.
        roundedRect(cr, 2.5, 3, CARD_W, CARD_H, CARD_RADIUS);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.22);
        cairo_fill(cr);
        drawCardFace(cr, Suit::Spades, ranks[i]);
        cairo_restore(cr);
    }

    Font title{"DejaVu Serif", true, 92};
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    drawText(cr, title, "Spider", 708, 293, Align::Center);
    cairo_set_source_rgb(cr, 1, 1, 1);
    drawText(cr, title, "Spider", 705, 290, Align::Center);
    Font sub{"DejaVu Serif", true, 46};
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    drawText(cr, sub, "Tarvenko", 707, 382, Align::Center);
    cairo_set_source_rgb(cr, 0.93, 0.78, 0.38);
    drawText(cr, sub, "Tarvenko", 705, 380, Align::Center);
    cairo_set_source_rgba(cr, 0.93, 0.78, 0.38, 0.8);
    cairo_set_line_width(cr, 1.5);
    cairo_move_to(cr, 585, 335);
    cairo_line_to(cr, 825, 335);
    cairo_stroke(cr);
}

}  // namespace

void writeSplash(const std::string& path, int scale) {
    writePicture(path, CAIRO_FORMAT_RGB24, TABLE_H * scale, TABLE_W * scale, [scale](cairo_t* cr) {
        // Landscape (x, y) lands at portrait (H - y, x).
        cairo_matrix_t m;
        // The offset is in pixels, while the later cairo_scale acts on stage units first. At scale
        // 1 the top right corner (960, 0) lands at (640, 960).
        cairo_matrix_init(&m, 0, 1, -1, 0, TABLE_H * scale, 0);
        cairo_set_matrix(cr, &m);
        cairo_scale(cr, scale, scale);
        drawLandscape(cr, scale);
    });
}

}  // namespace spider::tools
