// SPDX-License-Identifier: MIT
// Small drawing helpers over cairo shared by all the art.
#include "Paint.h"

#include <algorithm>
#include <cmath>

namespace spider::tools {

// Turns colours, shapes and text into cairo calls for the other drawing code. The helpers keep no
// state of their own: the path, colour, line width and clip all live in the cairo context passed
// in. The path builders only add an outline, which the caller must then fill or stroke, while the
// button and panel painters use up the path they make. Colour and line width are often left
// changed afterwards, so callers set their own before each drawing step. Colour channels run from
// 0 to 1.
Rgb hex(unsigned rgb) {
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0};
}

// Moves each channel the fraction t of the way from a to b; t is not clamped, so it should stay
// within 0 and 1. Lightening a channel of 0.2 by 0.25 gives 0.4, and darkening by 0.22 leaves 78 %
// of it.
Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb lighten(Rgb c, double t) { return mix(c, {1, 1, 1}, t); }
Rgb darken(Rgb c, double t) { return mix(c, {0, 0, 0}, t); }

void setColor(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side, or the corner arcs would overlap. A 64 by 64
    // glossyButton with radius 32 has a 63 by 62 face, so its radius becomes 31.
    r = std::min({r, w / 2, h / 2});
    // Without a new sub-path the first arc would be joined by a line to any point left over, such
    // as the one cairo_show_text leaves behind. The straight sides come from the lines cairo_arc
    // adds between the corners.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    // Restoring before the caller strokes keeps the line width even all round; the path itself
    // survives the restore. Both radii must be non-zero, since a zero scale puts the context into
    // an error state.
    cairo_restore(cr);
}

// The stroke is centred on the outline, so its inner half lies over the fill and, with alpha below
// 1, blends with it.
void fillStroke(cairo_t* cr, Rgb fill, Rgb stroke, double lineWidth, double alpha) {
    setColor(cr, fill, alpha);
    cairo_fill_preserve(cr);
    setColor(cr, stroke, alpha);
    cairo_set_line_width(cr, lineWidth);
    cairo_stroke(cr);
}

static void selectFont(cairo_t* cr, const Font& font) {
    cairo_select_font_face(cr, font.family, CAIRO_FONT_SLANT_NORMAL,
                           font.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, font.size);
}

double textWidth(cairo_t* cr, const Font& font, const std::string& text) {
    cairo_save(cr);
    selectFont(cr, font);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    cairo_restore(cr);
    // This is the width of the ink, not the advance, so it matches what placeText measures and
    // squeezes.
    return ext.width;
}

// Places the text's ink box by the alignment and the cap height of the face, so that
// digits and capitals of different fonts line up the same way.
static void placeText(cairo_t* cr, const Font& font, const std::string& text, double x,
                      double cy, Align align, double maxWidth, bool fill) {
    cairo_save(cr);
    selectFont(cr, font);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    cairo_text_extents_t cap;
    // A capital H gives the same baseline for every string in a face, whether or not the string
    // has descenders.
    cairo_text_extents(cr, "H", &cap);
    double squeeze = 1.0;
    // Ink 500 wide with a limit of 400 gives a squeeze of 0.8; the height is untouched. A limit of
    // 0 turns this off.
    if (maxWidth > 0 && ext.width > maxWidth) squeeze = maxWidth / ext.width;
    double w = ext.width * squeeze;
    double left = align == Align::Left ? x : align == Align::Center ? x - w / 2 : x - w;
    // With a bearing of -60 the baseline lands 30 below cy, so capitals reach from 30 above it to
    // 30 below.
    double baseline = cy - (cap.y_bearing / 2);  // y_bearing is negative: cap top
    cairo_translate(cr, left, baseline);
    cairo_scale(cr, squeeze, 1.0);
    // Cancels the gap before the first glyph so that the ink, not the text origin, starts at the
    // left edge.
    cairo_move_to(cr, -ext.x_bearing, 0);
    if (fill) {
        cairo_show_text(cr, text.c_str());
    } else {
        cairo_text_path(cr, text.c_str());
    }
    // Brings back the font and matrix but not the path, which is why textPath's outline is still
    // there for the caller.
    cairo_restore(cr);
}

void drawText(cairo_t* cr, const Font& font, const std::string& text, double x, double cy,
              Align align, double maxWidth) {
    placeText(cr, font, text, x, cy, align, maxWidth, true);
}

void textPath(cairo_t* cr, const Font& font, const std::string& text, double x, double cy,
              Align align, double maxWidth) {
    placeText(cr, font, text, x, cy, align, maxWidth, false);
}

}  // namespace spider::tools

namespace spider::tools {

void glossyButton(cairo_t* cr, double x, double y, double w, double h, double r, Rgb base) {
    // The shadow is the face moved down by one unit. Both are two units shorter than the button,
    // so the shadow ends within its height.
    roundedRect(cr, x + 0.5, y + 1.5, w - 1, h - 2, r);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    cairo_fill(cr);
    roundedRect(cr, x + 0.5, y + 0.5, w - 1, h - 2, r);
    cairo_pattern_t* pat = cairo_pattern_create_linear(0, y, 0, y + h);
    Rgb top = lighten(base, 0.25), bottom = darken(base, 0.22);
    cairo_pattern_add_color_stop_rgb(pat, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(pat, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, pat);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the source pattern, so this releases just the local
    // one.
    cairo_pattern_destroy(pat);
    setColor(cr, darken(base, 0.45));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // The gloss keeps inside the button's outline (a round button's stuck out of it).
    cairo_save(cr);
    // The stroke used up the outline, so it is built again to serve as the clip.
    roundedRect(cr, x + 0.5, y + 0.5, w - 1, h - 2, r);
    cairo_clip(cr);
    roundedRect(cr, x + 2.5, y + 2.5, w - 5, (h - 2) * 0.45, std::max(1.0, r - 2));
    cairo_set_source_rgba(cr, 1, 1, 1, 0.16);
    cairo_fill(cr);
    cairo_restore(cr);
}

void gradientPanel(cairo_t* cr, double x, double y, double w, double h, double r, Shade top, Shade bottom,
                   Shade rim, double rimWidth) {
    // The rim is centred on this outline, so half of rimWidth falls outside the given rectangle
    // and the caller must leave room for it.
    roundedRect(cr, x, y, w, h, r);
    cairo_pattern_t* pat = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgba(pat, 0, top.color.r, top.color.g, top.color.b, top.alpha);
    cairo_pattern_add_color_stop_rgba(pat, 1, bottom.color.r, bottom.color.g, bottom.color.b, bottom.alpha);
    cairo_set_source(cr, pat);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(pat);
    setColor(cr, rim.color, rim.alpha);
    cairo_set_line_width(cr, rimWidth);
    cairo_stroke(cr);
}

void webCorner(cairo_t* cr, double cx, double cy, double length, int spokes, int rings, double ringStep) {
    for (int i = 0; i < spokes; ++i) {
        // Angles run from left (pi) to straight up (1.5 pi), as y points down. Six spokes are 18
        // degrees apart; at least two are needed, because the quarter turn is divided by spokes -
        // 1.
        const double a = M_PI + i * (M_PI / 2) / (spokes - 1);
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + length * std::cos(a), cy + length * std::sin(a));
    }
    cairo_stroke(cr);
    for (int r = 1; r <= rings; ++r) {
        cairo_arc(cr, cx, cy, r * ringStep, M_PI, 1.5 * M_PI);
        cairo_stroke(cr);
    }
}

void darkPanel(cairo_t* cr, double x, double y, double w, double h, double r, double alpha) {
    // The one-unit inset keeps the 1.5-wide rim inside the rectangle. The alpha applies to the
    // fill alone; the rim's opacity is fixed.
    roundedRect(cr, x + 1, y + 1, w - 2, h - 2, r);
    cairo_pattern_t* pat = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgba(pat, 0, 0.15, 0.19, 0.25, alpha);
    cairo_pattern_add_color_stop_rgba(pat, 1, 0.07, 0.09, 0.13, alpha);
    cairo_set_source(cr, pat);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(pat);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.3);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// The font is passed by value, so shrinking it does not affect the caller. A face of 46 stops at
// 32, the first half step not above 32.2. maxWidth must be positive, since 0 would shrink the face
// fully and then switch the narrowing off.
void fittedCaption(cairo_t* cr, Font font, const std::string& text, double cx, double cy,
                   double maxWidth, Rgb color, double shadowAlpha) {
    // Shrink the face first (down to 70 %), then narrow what still overflows.
    double base = font.size;
    while (font.size > base * 0.7 && textWidth(cr, font, text) > maxWidth) font.size -= 0.5;
    double off = std::max(1.0, font.size / 18);
    cairo_set_source_rgba(cr, 0, 0, 0, shadowAlpha);
    // The shadow gets the same font and limit as the text, so both are narrowed alike and stay
    // aligned.
    drawText(cr, font, text, cx + off * 0.4, cy + off, Align::Center, maxWidth);
    setColor(cr, color);
    drawText(cr, font, text, cx, cy, Align::Center, maxWidth);
}

}  // namespace spider::tools
