// SPDX-License-Identifier: MIT
// Simple white glyph icons for the screens' buttons, drawn around a centre point.
#pragma once

#include <cairo.h>

#include "Paint.h"

namespace spider::tools {

void iconHouse(cairo_t* cr, double cx, double cy, double size, Rgb color);
void iconBarChart(cairo_t* cr, double cx, double cy, double size, Rgb color);
void iconPersonPlus(cairo_t* cr, double cx, double cy, double size, Rgb color);
void iconSpeaker(cairo_t* cr, double cx, double cy, double size, Rgb color, bool on);
void iconCross(cairo_t* cr, double cx, double cy, double size, Rgb color, double width);
void iconStopwatch(cairo_t* cr, double cx, double cy, double size, Rgb color);
void iconSpeech(cairo_t* cr, double cx, double cy, double size, Rgb color);
void iconShareNodes(cairo_t* cr, double cx, double cy, double size, Rgb color);
void iconPeople(cairo_t* cr, double cx, double cy, double size, Rgb color);

}  // namespace spider::tools
