// SPDX-License-Identifier: MIT
// Simple glyph icons for the screens' buttons; each fits a square of `size` units.
#include "Icons.h"

#include <cmath>

namespace spider::tools {

namespace {

// Draws each button glyph as cairo paths around a given centre, mostly on a grid where u is one
// fortieth of the size, so offsets and line widths scale together. Open lines go through one
// round-ended stroke helper, while solid parts are filled directly. Both the stroke and the plain
// fills use up the current path, so the next shape starts afresh. Colour, line width, cap and join
// stay set on the context afterwards. No icon clears the path first, so callers should arrive with
// an empty one.
void strokeRound(cairo_t* cr, Rgb color, double width) {
    setColor(cr, color);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

}  // namespace

// The walls start at cy - 4u, where the roof line runs at about cy - 6.3u, so the two 4u strokes
// overlap and leave no gap at the eaves.
void iconHouse(cairo_t* cr, double cx, double cy, double size, Rgb color) {
    double u = size / 40;
    cairo_move_to(cr, cx - 17 * u, cy - 1 * u);
    cairo_line_to(cr, cx, cy - 16 * u);
    cairo_line_to(cr, cx + 17 * u, cy - 1 * u);
    strokeRound(cr, color, 4 * u);
    cairo_move_to(cr, cx - 11 * u, cy - 4 * u);
    cairo_line_to(cr, cx - 11 * u, cy + 15 * u);
    cairo_line_to(cr, cx + 11 * u, cy + 15 * u);
    cairo_line_to(cr, cx + 11 * u, cy - 4 * u);
    strokeRound(cr, color, 4 * u);
    cairo_rectangle(cr, cx - 4 * u, cy + 5 * u, 8 * u, 10 * u);
    setColor(cr, color);
    cairo_fill(cr);
}

void iconBarChart(cairo_t* cr, double cx, double cy, double size, Rgb color) {
    double u = size / 40;
    setColor(cr, color);
    // Each pair is a bar's left offset and its height. The top is worked out as 15 minus the
    // height, so all bars stand on cy + 15u: {-2, 22} runs from cy - 7u down to there.
    const double bars[3][2] = {{-12, 10}, {-2, 22}, {8, 16}};
    for (auto& b : bars) {
        roundedRect(cr, cx + b[0] * u, cy + (15 - b[1]) * u, 8 * u, b[1] * u, 1.5 * u);
        cairo_fill(cr);
    }
    cairo_move_to(cr, cx - 17 * u, cy + 17 * u);
    cairo_line_to(cr, cx + 19 * u, cy + 17 * u);
    strokeRound(cr, color, 2.5 * u);
}

void iconPersonPlus(cairo_t* cr, double cx, double cy, double size, Rgb color) {
    double u = size / 40;
    setColor(cr, color);
    cairo_arc(cr, cx - 4 * u, cy - 7 * u, 7 * u, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_move_to(cr, cx - 18 * u, cy + 16 * u);
    // The control points pull the curve only three quarters of the way up, so the shoulders peak
    // at cy + 5.5u, clear of the head's lower edge at cy.
    cairo_curve_to(cr, cx - 18 * u, cy + 2 * u, cx + 10 * u, cy + 2 * u, cx + 10 * u, cy + 16 * u);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_move_to(cr, cx + 15 * u, cy - 10 * u);
    cairo_line_to(cr, cx + 15 * u, cy + 2 * u);
    cairo_move_to(cr, cx + 9 * u, cy - 4 * u);
    cairo_line_to(cr, cx + 21 * u, cy - 4 * u);
    strokeRound(cr, color, 3.5 * u);
}

void iconSpeaker(cairo_t* cr, double cx, double cy, double size, Rgb color, bool on) {
    double u = size / 40;
    setColor(cr, color);
    cairo_move_to(cr, cx - 16 * u, cy - 6 * u);
    cairo_line_to(cr, cx - 8 * u, cy - 6 * u);
    cairo_line_to(cr, cx + 2 * u, cy - 15 * u);
    cairo_line_to(cr, cx + 2 * u, cy + 15 * u);
    cairo_line_to(cr, cx - 8 * u, cy + 6 * u);
    cairo_line_to(cr, cx - 16 * u, cy + 6 * u);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_fill(cr);
    if (on) {
        for (int k = 1; k <= 2; ++k) {
            // The radii come to 12u and 18u. Stroking inside the loop matters: an arc added to an
            // unfinished path would be joined to the previous one by a straight line.
            cairo_arc(cr, cx + 2 * u, cy, (6 + 6 * k) * u, -0.8, 0.8);
            strokeRound(cr, color, 3 * u);
        }
    } else {
        iconCross(cr, cx + 13 * u, cy, 14 * u, color, 3.5 * u);
    }
}

// Size and width are both in the caller's units, not grid units. The round caps reach half the
// width beyond the end points.
void iconCross(cairo_t* cr, double cx, double cy, double size, Rgb color, double width) {
    double h = size / 2;
    cairo_move_to(cr, cx - h, cy - h);
    cairo_line_to(cr, cx + h, cy + h);
    cairo_move_to(cr, cx + h, cy - h);
    cairo_line_to(cr, cx - h, cy + h);
    strokeRound(cr, color, width);
}

void iconStopwatch(cairo_t* cr, double cx, double cy, double size, Rgb color) {
    double u = size / 40;
    // The dial's centre sits 2u below cy to make room for the knob, and both hands start from that
    // lowered centre.
    cairo_arc(cr, cx, cy + 2 * u, 15 * u, 0, 2 * M_PI);
    strokeRound(cr, color, 3.2 * u);
    cairo_move_to(cr, cx, cy + 2 * u);
    cairo_line_to(cr, cx, cy - 7 * u);
    cairo_move_to(cr, cx, cy + 2 * u);
    cairo_line_to(cr, cx + 7 * u, cy + 6 * u);
    strokeRound(cr, color, 3 * u);
    setColor(cr, color);
    cairo_rectangle(cr, cx - 4 * u, cy - 19 * u, 8 * u, 4 * u);
    cairo_fill(cr);
}

void iconSpeech(cairo_t* cr, double cx, double cy, double size, Rgb color) {
    double u = size / 40;
    setColor(cr, color);
    roundedRect(cr, cx - 17 * u, cy - 14 * u, 34 * u, 23 * u, 7 * u);
    cairo_fill(cr);
    // The tail's upper corners lie inside the bubble, whose bottom edge is at cy + 9u, so the two
    // fills merge into one outline.
    cairo_move_to(cr, cx - 8 * u, cy + 6 * u);
    cairo_line_to(cr, cx - 12 * u, cy + 16 * u);
    cairo_line_to(cr, cx + 1 * u, cy + 7 * u);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void iconShareNodes(cairo_t* cr, double cx, double cy, double size, Rgb color) {
    double u = size / 40;
    const double pts[3][2] = {{10, -11}, {-10, 0}, {10, 11}};
    cairo_move_to(cr, cx + pts[0][0] * u, cy + pts[0][1] * u);
    cairo_line_to(cr, cx + pts[1][0] * u, cy + pts[1][1] * u);
    cairo_line_to(cr, cx + pts[2][0] * u, cy + pts[2][1] * u);
    strokeRound(cr, color, 3 * u);
    setColor(cr, color);
    for (auto& p : pts) {
        cairo_arc(cr, cx + p[0] * u, cy + p[1] * u, 5.5 * u, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

void iconPeople(cairo_t* cr, double cx, double cy, double size, Rgb color) {
    double u = size / 40;
    for (int k = 0; k < 2; ++k) {
        // The left figure is drawn first at full alpha, the right at 0.75. Their bodies overlap
        // between cx - 4u and cx + 4u, where the same colour on top changes nothing, so the left
        // one appears in front.
        double ox = k ? 7 * u : -7 * u, a = k ? 0.75 : 1.0;
        setColor(cr, color, a);
        cairo_arc(cr, cx + ox, cy - 7 * u, 6 * u, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_move_to(cr, cx + ox - 11 * u, cy + 14 * u);
        cairo_curve_to(cr, cx + ox - 11 * u, cy + 1 * u, cx + ox + 11 * u, cy + 1 * u,
                       cx + ox + 11 * u, cy + 14 * u);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
}

}  // namespace spider::tools
