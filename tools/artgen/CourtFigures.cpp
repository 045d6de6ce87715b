// SPDX-License-Identifier: MIT
// Our own double-headed King, Queen and Jack, drawn as vector figures in a framed panel.
//
// Each figure is drawn once as a half in a 100 x 62 box (the panel's centre line at the
// bottom) and repeated turned by 180 degrees, as court cards read from either end.
#include "CourtFigures.h"

#include <algorithm>
#include <cmath>

namespace spider::tools {

namespace {

// Draws a court card's panel by painting the same half figure twice, the second time turned about
// the panel's centre. drawCourtPanel lays the ground, works out the scale, and clips and
// transforms each half; drawHalf then picks a Palette and paints from back to front: robe, head,
// held item, suit sign. The helpers use the half's own coordinates, x from 0 to 100 and y growing
// downwards to the centre line at 62, so they rely on that transform being set. Later shapes hide
// the edges of earlier ones, which makes the order of the drawing calls part of the design.
constexpr double HALF_W = 100;
constexpr double HALF_H = 62;
// The box a half is fitted into: a little headroom above the crown.
constexpr double BOX_H = 65;

// The colours of one figure. Robe and accent follow the suit, hair follows suit and rank, and the
// other four are the same for all courts.
struct Palette {
    Rgb robe, accent, gold, hair, skin, ink, trim;
};

Palette paletteFor(Suit suit, int rank) {
    Palette p;
    p.gold = hex(0xD9A82E);
    p.skin = hex(0xF6DDC0);
    p.ink = hex(0x2A1E1A);
    p.trim = hex(0xFFFDF6);
    switch (suit) {
        case Suit::Hearts: p.robe = hex(0xB5202E); p.accent = hex(0x2B4E9E); break;
        case Suit::Diamonds: p.robe = hex(0xD48A1E); p.accent = hex(0xA81C2A); break;
        case Suit::Spades: p.robe = hex(0x243F86); p.accent = hex(0xB5202E); break;
        case Suit::Clubs: p.robe = hex(0x2C6A47); p.accent = hex(0x283C7A); break;
    }
    const Rgb kingHair[4] = {hex(0xCFC8BA), hex(0xA8A296), hex(0xD8D2C4), hex(0xB8B0A0)};
    const Rgb queenHair[4] = {hex(0xD9A640), hex(0x6B4326), hex(0x8E5A2B), hex(0xC78F3A)};
    const Rgb jackHair[4] = {hex(0x8A4B22), hex(0xD9A640), hex(0x5E3A20), hex(0xA0622E)};
    // The suit's integer value indexes the hair tables, so it must stay within 0 to 3, and
    // reordering the enum would silently swap hair colours. Any rank other than 13 or 12 gets the
    // jack's hair.
    int i = static_cast<int>(suit);
    p.hair = rank == 13 ? kingHair[i] : rank == 12 ? queenHair[i] : jackHair[i];
    return p;
}

// Expects the shape's path to be built already, and outlines it in the palette's ink so that all
// parts share one line colour.
void filled(cairo_t* cr, Rgb fill, const Palette& p, double line = 0.6) {
    fillStroke(cr, fill, p.ink, line);
}

// Maps x to 100 - x, so a shape drawn at 14 lands at 86. It changes the transform for everything
// after it, so callers wrap it in a save and restore.
void mirrorX(cairo_t* cr) {
    cairo_translate(cr, HALF_W, 0);
    cairo_scale(cr, -1, 1);
}

// The outline ends at y = 63, one unit past the centre line, so the stroke along its bottom edge
// falls outside the half's clip and no seam shows between the two figures.
void robePath(cairo_t* cr) {
    cairo_move_to(cr, 6, HALF_H + 1);
    cairo_curve_to(cr, 8, 50, 25, 43, 50, 42);
    cairo_curve_to(cr, 75, 43, 92, 50, 94, HALF_H + 1);
    cairo_close_path(cr);
}

// Cloth: shaded from the shoulders down and sprinkled with small gold lozenges.
void robeCloth(cairo_t* cr, const Palette& p) {
    cairo_save(cr);
    robePath(cr);
    // cairo_clip uses up the path, which is why robePath is called again for the outline.
    cairo_clip(cr);
    cairo_pattern_t* pat = cairo_pattern_create_linear(0, 42, 0, HALF_H + 1);
    Rgb top = lighten(p.robe, 0.12), bottom = darken(p.robe, 0.18);
    cairo_pattern_add_color_stop_rgb(pat, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(pat, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, pat);
    cairo_paint(cr);
    cairo_pattern_destroy(pat);
    setColor(cr, p.gold, 0.55);
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 12; ++col) {
            // Odd rows shift by 4, half the column spacing of 8, to stagger the lozenges. The last
            // columns run beyond the robe and are cut by the clip.
            double x = 9 + col * 8 + (row % 2) * 4, y = 47 + row * 4.5;
            cairo_move_to(cr, x, y - 1.1);
            cairo_line_to(cr, x + 0.8, y);
            cairo_line_to(cr, x, y + 1.1);
            cairo_line_to(cr, x - 0.8, y);
            cairo_close_path(cr);
        }
    }
    cairo_fill(cr);
    cairo_restore(cr);
    // The outline waits until the clip is gone; inside it, the outer half of the stroke would be
    // lost.
    robePath(cr);
    setColor(cr, p.ink);
    cairo_set_line_width(cr, 0.6);
    cairo_stroke(cr);
}

void robe(cairo_t* cr, const Palette& p, int rank) {
    robeCloth(cr, p);

    // Front panel with gold lozenges.
    cairo_move_to(cr, 41, HALF_H + 1);
    cairo_line_to(cr, 44, 44);
    cairo_line_to(cr, 56, 44);
    cairo_line_to(cr, 59, HALF_H + 1);
    cairo_close_path(cr);
    filled(cr, p.accent, p, 0.5);
    // Each lozenge reaches 3 units up and down, so they span 47 to 53 and 54 to 60 and do not
    // touch. The collar painted later may cover the upper one.
    for (double y : {50.0, 57.0}) {
        cairo_move_to(cr, 50, y - 3);
        cairo_line_to(cr, 52.4, y);
        cairo_line_to(cr, 50, y + 3);
        cairo_line_to(cr, 47.6, y);
        cairo_close_path(cr);
        filled(cr, p.gold, p, 0.4);
    }
    // Sleeve folds: thin gold arcs on each shoulder.
    for (int side = 0; side < 2; ++side) {
        cairo_save(cr);
        if (side) mirrorX(cr);
        setColor(cr, p.gold);
        cairo_set_line_width(cr, 1.1);
        // The folds start 6 units apart at the centre line (14, 20, 26) and end 3 apart near the
        // collar (30, 33, 36), so they draw together as they rise.
        for (int k = 0; k < 3; ++k) {
            cairo_move_to(cr, 14 + k * 6, HALF_H);
            cairo_curve_to(cr, 16 + k * 6, 54, 22 + k * 5, 49, 30 + k * 3, 47);
            cairo_stroke(cr);
        }
        cairo_restore(cr);
    }

    if (rank == 13) {
        // Ermine collar: white band with small black tails.
        cairo_move_to(cr, 29, 45);
        cairo_curve_to(cr, 38, 50, 62, 50, 71, 45);
        cairo_line_to(cr, 73, 50);
        cairo_curve_to(cr, 62, 56, 38, 56, 27, 50);
        cairo_close_path(cr);
        filled(cr, p.trim, p, 0.5);
        setColor(cr, p.ink);
        for (double x : {33.0, 41.0, 50.0, 59.0, 67.0}) {
            // The tails follow the dip of the collar: only the one at x = 50 passes the test and
            // sits at 53, the other four at 51.7.
            double y = 50.5 + (std::abs(x - 50) < 1 ? 2.5 : 1.2);
            cairo_move_to(cr, x, y - 1.6);
            cairo_line_to(cr, x + 0.9, y + 0.9);
            cairo_line_to(cr, x - 0.9, y + 0.9);
            cairo_close_path(cr);
            cairo_fill(cr);
        }
    } else if (rank == 12) {
        // Lace collar: a row of gold scallops.
        for (int k = 0; k < 9; ++k) {
            double x = 31 + k * 4.75;
            // The sine lets the row sag like a necklace, from 46.5 at both ends to 48.7 at the
            // fifth scallop.
            double y = 46.5 + 2.2 * std::sin(M_PI * k / 8.0);
            cairo_new_sub_path(cr);
            // With y pointing down, the angles 0 to pi trace the lower half circle, and closing
            // the path adds the flat top. The radius 2.6 is more than half the spacing of 4.75, so
            // neighbours overlap slightly.
            cairo_arc(cr, x, y, 2.6, 0, M_PI);
            cairo_close_path(cr);
            filled(cr, p.gold, p, 0.35);
        }
    } else {
        // Doublet band with buttons.
        cairo_move_to(cr, 33, 45.5);
        cairo_curve_to(cr, 42, 49, 58, 49, 67, 45.5);
        cairo_line_to(cr, 67, 48.5);
        cairo_curve_to(cr, 58, 52, 42, 52, 33, 48.5);
        cairo_close_path(cr);
        filled(cr, p.gold, p, 0.4);
        // Both buttons lie below the band, whose lower edge dips to about 51, and on the front
        // panel's middle line.
        for (double y : {53.5, 58.5}) {
            cairo_arc(cr, 50, y, 1.1, 0, 2 * M_PI);
            filled(cr, p.trim, p, 0.3);
        }
    }
}

// Called after the hair at the sides and before beard, fringe or cap, which overlap the face's
// edge. The neck comes first so that the oval covers its top.
void face(cairo_t* cr, const Palette& p, int rank) {
    cairo_rectangle(cr, 45.5, 35, 9, 9);
    filled(cr, p.skin, p, 0.5);
    ellipsePath(cr, 50, 27, 10.5, 12.5);
    filled(cr, p.skin, p, 0.7);

    // Eyes, brows, nose.
    setColor(cr, p.ink);
    for (double x : {45.6, 54.4}) {
        ellipsePath(cr, x, 26, 1.4, 0.85);
        cairo_fill(cr);
    }
    cairo_set_line_width(cr, 0.6);
    // Both brows go into one path, the second mirroring the first about x = 50: 43.2 becomes 56.8.
    cairo_move_to(cr, 43.2, 23.6);
    cairo_curve_to(cr, 44.5, 22.4, 46.5, 22.4, 47.8, 23.2);
    cairo_move_to(cr, 56.8, 23.6);
    cairo_curve_to(cr, 55.5, 22.4, 53.5, 22.4, 52.2, 23.2);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 0.5);
    cairo_move_to(cr, 50.2, 26.5);
    cairo_curve_to(cr, 49.6, 29.3, 48.7, 30.8, 49.1, 31.6);
    cairo_line_to(cr, 51.2, 31.6);
    cairo_stroke(cr);

    if (rank != 13) {
        // Cheeks and mouth; the king's are under his beard.
        cairo_set_source_rgba(cr, 0.9, 0.45, 0.45, 0.28);
        for (double x : {44.2, 55.8}) {
            cairo_arc(cr, x, 31, 2.4, 0, 2 * M_PI);
            cairo_fill(cr);
        }
        // The queen's mouth is red and thicker; the jack's is a thin ink line.
        setColor(cr, rank == 12 ? hex(0xB3262E) : p.ink);
        cairo_set_line_width(cr, rank == 12 ? 1.0 : 0.6);
        cairo_move_to(cr, 47.6, 35);
        cairo_curve_to(cr, 49, 36, 51, 36, 52.4, 35);
        cairo_stroke(cr);
    }
}

// Each court holds something of its own per suit, as printed decks vary their figures.
const Rgb STEEL = hex(0xDDE2E8);
const Rgb WOOD = hex(0x7A5230);

// Items call this last, so that the hand lies over the shaft, stem or orb it holds.
void hand(cairo_t* cr, const Palette& p, double x, double y) {
    ellipsePath(cr, x, y, 3.2, 2.7);
    filled(cr, p.skin, p, 0.5);
}

// The parts are stacked along x = 82: blade down to 46, guard to 48.6, grip to 56.1, then the
// pommel, whose top at 55.7 overlaps the grip. The hand at 52 closes over the grip.
void kingSword(cairo_t* cr, const Palette& p) {
    cairo_move_to(cr, 80.6, 46);
    cairo_line_to(cr, 80.6, 7);
    cairo_line_to(cr, 82, 2.5);
    cairo_line_to(cr, 83.4, 7);
    cairo_line_to(cr, 83.4, 46);
    cairo_close_path(cr);
    filled(cr, STEEL, p, 0.5);
    setColor(cr, hex(0x9AA3AE));
    cairo_set_line_width(cr, 0.4);
    cairo_move_to(cr, 82, 8);
    cairo_line_to(cr, 82, 45);
    cairo_stroke(cr);
    cairo_rectangle(cr, 75.5, 46, 13, 2.6);
    filled(cr, p.gold, p, 0.4);
    cairo_rectangle(cr, 81, 48.6, 2, 7.5);
    filled(cr, hex(0x5A3A22), p, 0.3);
    cairo_arc(cr, 82, 57.5, 1.8, 0, 2 * M_PI);
    filled(cr, p.gold, p, 0.4);
    hand(cr, p, 82, 52);
}

// A gold rod crowned with a fleur and an orb.
void sceptre(cairo_t* cr, const Palette& p, double x, double top, double bottom, double handY) {
    // The rod starts 6 below top, behind the orb, and ends exactly at bottom. For the king, with
    // top 4 and bottom 58, it runs from 10 to 58, with bands at 18 and 52.
    cairo_rectangle(cr, x - 1, top + 6, 2, bottom - top - 6);
    filled(cr, p.gold, p, 0.35);
    for (double y : {top + 14, bottom - 6}) {
        cairo_rectangle(cr, x - 1.8, y, 3.6, 1.6);
        filled(cr, p.gold, p, 0.3);
    }
    cairo_arc(cr, x, top + 4.5, 2.6, 0, 2 * M_PI);
    filled(cr, p.accent, p, 0.4);
    cairo_move_to(cr, x, top - 1.5);
    cairo_curve_to(cr, x + 2.2, top + 0.5, x + 1.2, top + 2, x, top + 2.2);
    cairo_curve_to(cr, x - 1.2, top + 2, x - 2.2, top + 0.5, x, top - 1.5);
    filled(cr, p.gold, p, 0.3);
    hand(cr, p, x, handY);
}

void kingAxe(cairo_t* cr, const Palette& p) {
    cairo_rectangle(cr, 81, 4, 2.2, 54);
    filled(cr, WOOD, p, 0.35);
    // The blade starts at x = 83, just inside the shaft's right edge at 83.2, so no gap opens
    // between them.
    cairo_move_to(cr, 83, 6);
    cairo_curve_to(cr, 90, 5, 93, 10, 92, 18);
    cairo_curve_to(cr, 89, 15, 86, 14.5, 83, 15);
    cairo_close_path(cr);
    filled(cr, STEEL, p, 0.45);
    cairo_move_to(cr, 81, 8);
    cairo_line_to(cr, 77.5, 10.5);
    cairo_line_to(cr, 81, 12.5);
    cairo_close_path(cr);
    filled(cr, STEEL, p, 0.4);
    hand(cr, p, 82.1, 50);
}

// An orb with a cross, held before the chest.
void kingOrb(cairo_t* cr, const Palette& p) {
    cairo_arc(cr, 78, 40, 5.2, 0, 2 * M_PI);
    filled(cr, p.gold, p, 0.5);
    // The bands are a full line across the orb and a vertical one through its lower half only,
    // each ending on the circle of radius 5.2.
    setColor(cr, p.ink, 0.7);
    cairo_set_line_width(cr, 0.4);
    cairo_move_to(cr, 72.8, 40);
    cairo_line_to(cr, 83.2, 40);
    cairo_move_to(cr, 78, 40);
    cairo_line_to(cr, 78, 45.2);
    cairo_stroke(cr);
    // The upright ends at y = 35, slightly inside the orb's top at 34.8, so the cross stands on it
    // without a gap.
    cairo_rectangle(cr, 77.3, 31, 1.4, 4);
    filled(cr, p.gold, p, 0.3);
    cairo_rectangle(cr, 76, 32.2, 4, 1.3);
    filled(cr, p.gold, p, 0.3);
    hand(cr, p, 78, 47);
}

// Every king's item stays on the right side of the half, because drawHalf puts the king's suit
// sign on the left.
void kingItem(cairo_t* cr, const Palette& p, Suit suit) {
    switch (suit) {
        case Suit::Hearts: kingSword(cr, p); break;
        case Suit::Spades: sceptre(cr, p, 82, 4, 58, 50); break;
        case Suit::Diamonds: kingAxe(cr, p); break;
        case Suit::Clubs: kingOrb(cr, p); break;
    }
}

void leafPair(cairo_t* cr, const Palette& p, Rgb leaf, double x, double y) {
    for (int side = 0; side < 2; ++side) {
        cairo_save(cr);
        // The left leaf is rooted 8 units lower than the right one, which staggers them on the
        // stem. The two rotations tilt both leaves outwards and down.
        cairo_translate(cr, side ? x + 2.5 : x + 0.5, side ? y : y + 8);
        cairo_rotate(cr, side ? 0.7 : -0.9);
        ellipsePath(cr, side ? 4 : -4, 0, 4.2, 1.8);
        filled(cr, leaf, p, 0.35);
        cairo_restore(cr);
    }
}

// The bloom is painted after the stem, whose end at y = 19 it hides. Hearts has a robe with red
// 0.71 and green 0.13, so its rose turns pink; the diamonds robe has green 0.54 and fails the
// test, so that rose is crimson.
void queenRose(cairo_t* cr, const Palette& p) {
    Rgb leaf = hex(0x3C7A3A);
    setColor(cr, leaf);
    cairo_set_line_width(cr, 1.2);
    cairo_move_to(cr, 18, 52);
    cairo_curve_to(cr, 16, 40, 22, 30, 20, 19);
    cairo_stroke(cr);
    leafPair(cr, p, leaf, 18, 30);
    // The rose stays a rose colour whatever the palette: crimson, or pink beside a red robe.
    Rgb rose = p.robe.r > 0.6 && p.robe.g < 0.3 ? hex(0xE0607A) : hex(0xC02438);
    cairo_arc(cr, 20, 16, 5, 0, 2 * M_PI);
    filled(cr, rose, p, 0.5);
    setColor(cr, lighten(rose, 0.35));
    cairo_set_line_width(cr, 0.7);
    // The arcs stop short of a full turn, and the gaps make them read as folded petals rather than
    // rings.
    cairo_arc(cr, 20, 16, 3, 0.3, 2 * M_PI - 0.4);
    cairo_stroke(cr);
    cairo_arc(cr, 20.2, 16, 1.3, 0, 1.5 * M_PI);
    cairo_stroke(cr);
    hand(cr, p, 18, 50);
}

void queenTulip(cairo_t* cr, const Palette& p) {
    Rgb leaf = hex(0x3C7A3A);
    setColor(cr, leaf);
    cairo_set_line_width(cr, 1.2);
    cairo_move_to(cr, 18, 52);
    cairo_curve_to(cr, 19, 40, 17, 30, 19, 20);
    cairo_stroke(cr);
    leafPair(cr, p, leaf, 17, 32);
    Rgb petal = hex(0xE7A93B);
    // Three petal tips at y = 13, 12 and 13, with notches at 16.5 between them. The cup reaches
    // down to 22 and so covers the stem's end at 20.
    cairo_move_to(cr, 14.5, 13);
    cairo_line_to(cr, 16.5, 16.5);
    cairo_line_to(cr, 19, 12);
    cairo_line_to(cr, 21.5, 16.5);
    cairo_line_to(cr, 23.5, 13);
    cairo_curve_to(cr, 24, 19, 22, 22, 19, 22);
    cairo_curve_to(cr, 16, 22, 14, 19, 14.5, 13);
    cairo_close_path(cr);
    filled(cr, petal, p, 0.5);
    hand(cr, p, 18, 50);
}

// Queens hold their items on the left, opposite their suit sign. The sceptre is the king's, moved
// to x = 18 and starting 4 units lower.
void queenItem(cairo_t* cr, const Palette& p, Suit suit) {
    switch (suit) {
        case Suit::Hearts:
        case Suit::Diamonds: queenRose(cr, p); break;
        case Suit::Spades: sceptre(cr, p, 18, 8, 58, 50); break;
        case Suit::Clubs: queenTulip(cr, p); break;
    }
}

void jackHalberd(cairo_t* cr, const Palette& p) {
    // The height makes the shaft end at 7 + 56 = 63, just past the centre line, so the clip cuts
    // it off and no end is seen.
    cairo_rectangle(cr, 15, 7, 2.2, HALF_H - 6);
    filled(cr, WOOD, p, 0.35);
    cairo_move_to(cr, 16.1, 0.5);
    cairo_line_to(cr, 19, 7.5);
    cairo_line_to(cr, 16.1, 12);
    cairo_line_to(cr, 13.2, 7.5);
    cairo_close_path(cr);
    filled(cr, STEEL, p, 0.45);
    cairo_move_to(cr, 15, 11);
    cairo_curve_to(cr, 9, 10.5, 6, 14.5, 7, 20);
    cairo_curve_to(cr, 9.5, 17, 12.5, 16.5, 15, 17);
    cairo_close_path(cr);
    filled(cr, STEEL, p, 0.45);
    hand(cr, p, 16.1, 50);
}

void jackSpear(cairo_t* cr, const Palette& p) {
    cairo_rectangle(cr, 15, 9, 2.2, HALF_H - 8);
    filled(cr, WOOD, p, 0.35);
    // The point is painted over the shaft's top at y = 9, reaching down to 11 to cover it.
    cairo_move_to(cr, 16.1, 0.5);
    cairo_curve_to(cr, 19.5, 5, 19.5, 8, 16.1, 11);
    cairo_curve_to(cr, 12.7, 8, 12.7, 5, 16.1, 0.5);
    filled(cr, STEEL, p, 0.45);
    // A pennant below the point.
    cairo_move_to(cr, 17.2, 12);
    cairo_curve_to(cr, 22, 12, 25, 14, 28, 13);
    cairo_curve_to(cr, 25, 16, 22, 18, 17.2, 18.5);
    cairo_close_path(cr);
    // The pennant takes the robe's colour, so it changes with the suit.
    filled(cr, p.robe, p, 0.4);
    hand(cr, p, 16.1, 50);
}

void jackTorch(cairo_t* cr, const Palette& p) {
    cairo_move_to(cr, 14.5, 14);
    cairo_line_to(cr, 17.7, 14);
    cairo_line_to(cr, 16.8, 56);
    cairo_line_to(cr, 15.4, 56);
    cairo_close_path(cr);
    filled(cr, WOOD, p, 0.35);
    // The gold ring spans y = 12 to 15 and hides the top of the handle at 14.
    cairo_rectangle(cr, 13.5, 12, 5.2, 3);
    filled(cr, p.gold, p, 0.35);
    cairo_move_to(cr, 16.1, 1);
    cairo_curve_to(cr, 21, 6, 20, 11, 16.1, 12);
    cairo_curve_to(cr, 12.2, 11, 11.2, 6, 16.1, 1);
    filled(cr, hex(0xF08A24), p, 0.4);
    cairo_move_to(cr, 16.1, 5);
    cairo_curve_to(cr, 18.3, 8, 17.8, 10.5, 16.1, 11);
    cairo_curve_to(cr, 14.4, 10.5, 13.9, 8, 16.1, 5);
    // The inner flame gets a plain fill without the ink outline, so it glows inside the orange one
    // instead of looking like a separate piece.
    setColor(cr, hex(0xFFE07A));
    cairo_fill(cr);
    hand(cr, p, 16.1, 50);
}

// Hearts and clubs share the halberd; their palettes still tell the two jacks apart. Jacks hold
// their items on the left, like the queens.
void jackItem(cairo_t* cr, const Palette& p, Suit suit) {
    switch (suit) {
        case Suit::Hearts:
        case Suit::Clubs: jackHalberd(cr, p); break;
        case Suit::Spades: jackSpear(cr, p); break;
        case Suit::Diamonds: jackTorch(cr, p); break;
    }
}

void king(cairo_t* cr, const Palette& p, Suit suit) {
    // Hair at the sides, then the face, beard and crown over it.
    for (int side = 0; side < 2; ++side) {
        cairo_save(cr);
        if (side) mirrorX(cr);
        cairo_move_to(cr, 40, 16);
        cairo_curve_to(cr, 36, 23, 36.5, 32, 38.5, 38);
        cairo_line_to(cr, 42.5, 34);
        cairo_line_to(cr, 42.5, 17);
        cairo_close_path(cr);
        filled(cr, p.hair, p, 0.5);
        cairo_restore(cr);
    }
    face(cr, p, 13);
    // The beard begins beside the cheeks at y = 28.5 and hangs to 51.5, over the neck and the
    // collar that robe has already painted.
    cairo_move_to(cr, 39.5, 28.5);
    cairo_curve_to(cr, 39, 42, 45, 50.5, 50, 51.5);
    cairo_curve_to(cr, 55, 50.5, 61, 42, 60.5, 28.5);
    cairo_curve_to(cr, 57.5, 35.5, 54, 36.5, 50, 35.5);
    cairo_curve_to(cr, 46, 36.5, 42.5, 35.5, 39.5, 28.5);
    cairo_close_path(cr);
    filled(cr, p.hair, p, 0.5);
    // Beard strands.
    setColor(cr, darken(p.hair, 0.3));
    cairo_set_line_width(cr, 0.4);
    for (double x : {45.0, 50.0, 55.0}) {
        cairo_move_to(cr, x, 38);
        // The strands draw together towards the tip: the one starting at x = 45 ends at 50 - 5 *
        // 0.3 = 48.5, the middle one stays at 50.
        cairo_curve_to(cr, x, 42, (x + 50) / 2, 46, 50 + (x - 50) * 0.3, 49);
        cairo_stroke(cr);
    }
    cairo_move_to(cr, 44, 33.6);
    cairo_curve_to(cr, 47, 31.4, 49, 32, 50, 33);
    cairo_curve_to(cr, 51, 32, 53, 31.4, 56, 33.6);
    cairo_curve_to(cr, 53, 34.8, 51, 34.6, 50, 34.1);
    cairo_curve_to(cr, 49, 34.6, 47, 34.8, 44, 33.6);
    cairo_close_path(cr);
    // The moustache goes on after the beard and is a little darker, so it stands out against hair
    // of the same colour.
    filled(cr, darken(p.hair, 0.15), p, 0.4);

    // Crown: five points with pearls on a jewelled band.
    cairo_move_to(cr, 37.5, 14);
    cairo_line_to(cr, 37.5, 5);
    cairo_line_to(cr, 42.5, 10);
    cairo_line_to(cr, 46, 2);
    cairo_line_to(cr, 50, 9);
    cairo_line_to(cr, 54, 2);
    cairo_line_to(cr, 57.5, 10);
    cairo_line_to(cr, 62.5, 5);
    cairo_line_to(cr, 62.5, 14);
    cairo_close_path(cr);
    filled(cr, p.gold, p, 0.6);
    // The band is painted over the crown's lower edge at y = 14 and the hair's top.
    cairo_rectangle(cr, 37, 13, 26, 4.5);
    filled(cr, p.gold, p, 0.6);
    for (double x : {37.5, 46.0, 54.0, 62.5}) {
        // The pearls sit on the crown's tips, at y = 2 for the inner pair and 5 for the outer.
        // Comparing doubles exactly works here because the same literals are in the list.
        cairo_arc(cr, x, x == 46.0 || x == 54.0 ? 2 : 5, 1.3, 0, 2 * M_PI);
        filled(cr, p.trim, p, 0.3);
    }
    int k = 0;
    for (double x : {42.0, 50.0, 58.0}) {
        cairo_arc(cr, x, 15.25, 1.4, 0, 2 * M_PI);
        // The counter alternates the jewels: accent, robe, accent.
        filled(cr, (k++ % 2) ? p.robe : p.accent, p, 0.3);
    }

    kingItem(cr, p, suit);
}

// The long locks hang to about y = 55, in front of the robe, and are mirrored for the other side.
// The face then covers their inner edges, and the fringe and tiara follow on top.
void queen(cairo_t* cr, const Palette& p, Suit suit) {
    for (int side = 0; side < 2; ++side) {
        cairo_save(cr);
        if (side) mirrorX(cr);
        cairo_move_to(cr, 40, 17);
        cairo_curve_to(cr, 34, 28, 34.5, 44, 29, 55);
        cairo_curve_to(cr, 34, 56.5, 39.5, 54, 42, 49);
        cairo_curve_to(cr, 40.5, 40, 40.5, 30, 41.5, 20);
        cairo_close_path(cr);
        filled(cr, p.hair, p, 0.5);
        cairo_restore(cr);
    }
    face(cr, p, 12);
    // Fringe parted in the middle.
    cairo_move_to(cr, 39.4, 25);
    cairo_curve_to(cr, 39.5, 16, 45.5, 13, 50, 13);
    cairo_curve_to(cr, 54.5, 13, 60.5, 16, 60.6, 25);
    cairo_curve_to(cr, 57.5, 19.5, 53.5, 18, 50, 19);
    cairo_curve_to(cr, 46.5, 18, 42.5, 19.5, 39.4, 25);
    cairo_close_path(cr);
    filled(cr, p.hair, p, 0.5);

    // Tiara: a curved band with three fleurons.
    cairo_move_to(cr, 40.5, 14.5);
    cairo_curve_to(cr, 45, 12, 55, 12, 59.5, 14.5);
    cairo_line_to(cr, 59.5, 16.6);
    cairo_curve_to(cr, 55, 14.3, 45, 14.3, 40.5, 16.6);
    cairo_close_path(cr);
    filled(cr, p.gold, p, 0.5);
    // Each row holds the middle x, the base y and the half width. The tip rises 3.2 half widths
    // above the base: to 11.6 - 7.68 = 3.92 in the middle and 7.48 at the sides.
    const double fleurons[3][3] = {{44, 12.6, 1.6}, {50, 11.6, 2.4}, {56, 12.6, 1.6}};
    for (auto& f : fleurons) {
        cairo_move_to(cr, f[0] - f[2], f[1] + 0.6);
        cairo_line_to(cr, f[0], f[1] - 3.2 * f[2]);
        cairo_line_to(cr, f[0] + f[2], f[1] + 0.6);
        cairo_close_path(cr);
        filled(cr, p.gold, p, 0.4);
        cairo_arc(cr, f[0], f[1] - 3.2 * f[2], 0.5 + 0.4 * f[2], 0, 2 * M_PI);
        // Only the middle fleuron is wider than 2, so it alone carries an accent jewel, with
        // radius 1.46 against 1.14 for the others.
        filled(cr, f[2] > 2 ? p.accent : p.trim, p, 0.3);
    }

    queenItem(cr, p, suit);
}

void jack(cairo_t* cr, const Palette& p, Suit suit) {
    for (int side = 0; side < 2; ++side) {
        cairo_save(cr);
        if (side) mirrorX(cr);
        // Three curls of radius 3.1 stand 5.5 apart, so they overlap and form one mass down the
        // side of the head.
        for (double y : {22.0, 27.5, 33.0}) {
            cairo_arc(cr, 40.2, y, 3.1, 0, 2 * M_PI);
            filled(cr, p.hair, p, 0.45);
        }
        cairo_restore(cr);
    }
    face(cr, p, 11);
    // Cap with a brim and a long plume.
    cairo_move_to(cr, 58.5, 12);
    cairo_curve_to(cr, 64, 3.5, 72, 0.5, 80, 1.5);
    cairo_curve_to(cr, 73, 3.5, 67, 8, 61, 15);
    cairo_close_path(cr);
    filled(cr, p.trim, p, 0.5);
    setColor(cr, p.ink);
    cairo_set_line_width(cr, 0.35);
    cairo_move_to(cr, 60, 13.5);
    cairo_curve_to(cr, 65, 6, 71, 2.8, 78.5, 2);
    cairo_stroke(cr);
    // The cap is painted after the plume to hide its root, and the gold brim then covers the cap's
    // lower edge at y = 18.5.
    cairo_move_to(cr, 38, 18.5);
    cairo_curve_to(cr, 37, 6.5, 63, 6.5, 62, 18.5);
    cairo_close_path(cr);
    filled(cr, p.accent, p, 0.6);
    cairo_rectangle(cr, 37.5, 16, 25, 3.2);
    filled(cr, p.gold, p, 0.5);
    cairo_arc(cr, 50, 11.5, 1.5, 0, 2 * M_PI);
    filled(cr, p.gold, p, 0.35);

    jackItem(cr, p, suit);
}

// The robe must come first, since beard, locks and held items lie over it. Ranks other than 13 and
// 12 are drawn as a jack.
void drawHalf(cairo_t* cr, Suit suit, int rank) {
    Palette p = paletteFor(suit, rank);
    robe(cr, p, rank);
    if (rank == 13) king(cr, p, suit);
    else if (rank == 12) queen(cr, p, suit);
    else jack(cr, p, suit);
    // The suit in the panel's corner, opposite the held item.
    double px = rank == 13 ? 8 : 92;
    // Kings hold their item near x = 82 and get the sign at 8; the others hold theirs near 17 and
    // get it at 92. In the turned half the sign ends up upside down in the opposite corner.
    drawPip(cr, suit, px, 10, 11, suitInk(suit));
}

}  // namespace

// The rectangle is given in the caller's units. Clip and transform are restored before the frame
// is drawn, but the source colour and line width stay changed on return.
void drawCourtPanel(cairo_t* cr, Suit suit, int rank, double x, double y, double w, double h) {
    Rgb ink = suitInk(suit);
    cairo_save(cr);
    roundedRect(cr, x, y, w, h, 2);
    setColor(cr, hex(0xFBF5E6));
    // The path is kept so that the same rounded shape becomes the clip for the hatching and
    // figures.
    cairo_fill_preserve(cr);
    cairo_clip(cr);
    // A faint engraved hatching behind the figures.
    setColor(cr, ink, 0.07);
    cairo_set_line_width(cr, 0.5);
    // The lines slope at 45 degrees from the top to the bottom edge. Starting at -h lets them fill
    // the lower left corner, and the clip trims what falls outside.
    for (double k = -h; k < w; k += 3) {
        cairo_move_to(cr, x + k, y);
        cairo_line_to(cr, x + k + h, y + h);
    }
    cairo_stroke(cr);

    // The tighter direction sets the scale. For the 62 x 73 card panel, width allows 0.62 but
    // height only 36.5 / 65 = 0.56, so the height decides and the half is centred in a box about
    // 110 units wide.
    double s = std::min(w / HALF_W, h / 2 / BOX_H);
    double boxW = w / s, halfH = h / 2 / s;
    for (int turn = 0; turn < 2; ++turn) {
        cairo_save(cr);
        // Each half is clipped to its own side of the centre line, set in panel units before
        // scaling. This cuts off the robe and shafts that run past y = 62.
        cairo_rectangle(cr, x, y + turn * h / 2, w, h / 2);
        cairo_clip(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, s, s);
        if (turn) {
            // Together these map (u, v) to (boxW - u, 2 * halfH - v), so the centre line at v =
            // halfH stays where it is and the two halves meet there.
            cairo_translate(cr, boxW, 2 * halfH);
            cairo_rotate(cr, M_PI);
        }
        // The half is centred sideways and pushed down until its y = 62 meets the centre line; at
        // the card's size that leaves 65 - 62 = 3 units above it.
        cairo_translate(cr, (boxW - HALF_W) / 2, halfH - HALF_H);
        drawHalf(cr, suit, rank);
        cairo_restore(cr);
    }
    // Dropping the panel's clip here lets the frame keep the full width of its stroke, half of
    // which lies outside the panel's edge.
    cairo_restore(cr);

    // Centre line and a double frame in the suit's ink.
    setColor(cr, ink, 0.8);
    cairo_set_line_width(cr, 0.6);
    // Drawn after both halves, the line covers the join between them.
    cairo_move_to(cr, x, y + h / 2);
    cairo_line_to(cr, x + w, y + h / 2);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 1);
    roundedRect(cr, x, y, w, h, 2);
    cairo_stroke(cr);
    setColor(cr, ink, 0.35);
    cairo_set_line_width(cr, 0.5);
    roundedRect(cr, x + 1.6, y + 1.6, w - 3.2, h - 3.2, 1.5);
    cairo_stroke(cr);
}

}  // namespace spider::tools
