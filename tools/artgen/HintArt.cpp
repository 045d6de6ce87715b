// SPDX-License-Identifier: MIT
// The hint icon.
#include "HintArt.h"

#include <cmath>

namespace spider::tools {

void drawHintBulb(cairo_t* cr, double cx, double cy) {
    const double r = 8.5;
    const double by = cy - 3;
    // The glass: a circle narrowing into the neck.
    cairo_new_path(cr);
    cairo_arc(cr, cx, by, r, M_PI * 0.78, M_PI * 2.22);
    cairo_line_to(cr, cx + 4, by + r + 3);
    cairo_line_to(cr, cx - 4, by + r + 3);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    // The screw base.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 2.2);
    for (int i = 0; i < 2; ++i) {
        cairo_move_to(cr, cx - 4, by + r + 6 + i * 3.2);
        cairo_line_to(cr, cx + 4, by + r + 6 + i * 3.2);
    }
    cairo_stroke(cr);
    // A glint inside the glass and rays around it.
    cairo_set_source_rgba(cr, 0.95, 0.75, 0.2, 1);
    cairo_arc(cr, cx - 2.6, by - 2.6, 2.4, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 1.8);
    for (int i = -2; i <= 2; ++i) {
        const double a = -M_PI / 2 + i * 0.55;
        cairo_move_to(cr, cx + (r + 3) * std::cos(a), by + (r + 3) * std::sin(a));
        cairo_line_to(cr, cx + (r + 6.5) * std::cos(a), by + (r + 6.5) * std::sin(a));
    }
    cairo_stroke(cr);
}

}  // namespace spider::tools
