// SPDX-License-Identifier: MIT
// Small drawing helpers over cairo shared by all the art: colours, shapes, text.
#pragma once

#include <cairo.h>

#include <string>

namespace spider::tools {

struct Rgb {
    double r, g, b;
};

// 0xRRGGBB to a colour.
Rgb hex(unsigned rgb);
Rgb mix(Rgb a, Rgb b, double t);
Rgb lighten(Rgb c, double t);
Rgb darken(Rgb c, double t);

void setColor(cairo_t* cr, Rgb c, double alpha = 1.0);

// Adds a closed rounded rectangle to the current path.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);

// Fills the current path and then strokes it, keeping neither.
void fillStroke(cairo_t* cr, Rgb fill, Rgb stroke, double lineWidth, double alpha = 1.0);

enum class Align { Left, Center, Right };

struct Font {
    const char* family = "Liberation Sans";
    bool bold = true;
    double size = 16;
};

// Width of the text's ink and advance box in user units.
double textWidth(cairo_t* cr, const Font& font, const std::string& text);

// Draws text with its cap height centred on cy; x is the left, centre or right edge.
// When maxWidth > 0 the text is narrowed horizontally to fit.
void drawText(cairo_t* cr, const Font& font, const std::string& text, double x, double cy,
              Align align, double maxWidth = 0);

// Adds the text outline to the path instead of filling it (for outlined captions).
void textPath(cairo_t* cr, const Font& font, const std::string& text, double x, double cy,
              Align align, double maxWidth = 0);

}  // namespace spider::tools

namespace spider::tools {

// A raised rounded button face in the given colour: lighter top, darker bottom, a thin
// dark rim and a soft highlight along the top.
void glossyButton(cairo_t* cr, double x, double y, double w, double h, double r, Rgb base);

// A colour with its opacity.
struct Shade {
    Rgb color;
    double alpha = 1.0;
};

// A rounded rectangle filled with a vertical gradient from top to bottom and outlined
// with the rim.
void gradientPanel(cairo_t* cr, double x, double y, double w, double h, double r, Shade top, Shade bottom,
                   Shade rim, double rimWidth);

// The corner of a web in the current colour and line width: spokes of the given length
// spread over the quarter up and left of (cx, cy), crossed by rings ringStep apart.
void webCorner(cairo_t* cr, double cx, double cy, double length, int spokes, int rings, double ringStep);

// A dark translucent panel with a light rim, as the menus and popups use.
void darkPanel(cairo_t* cr, double x, double y, double w, double h, double r, double alpha = 0.92);

// Text centred on (cx, cy) that shrinks until it fits maxWidth, with a soft drop shadow.
void fittedCaption(cairo_t* cr, Font font, const std::string& text, double cx, double cy,
                   double maxWidth, Rgb color, double shadowAlpha = 0.45);

}  // namespace spider::tools
