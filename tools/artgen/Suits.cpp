// SPDX-License-Identifier: MIT
// The four suit symbols as filled paths, and the ranks as the cards name them.
#include "Suits.h"

#include <cmath>

namespace spider::tools {

// Turns suits and ranks into names, inks and filled shapes. The path helpers only lay down
// outlines in unit coordinates; drawPip places, turns and scales that unit box, sets the ink, then
// fills the parts of the chosen suit. A new suit needs its own case in both switches, and isRed
// decides its ink.
const char* suitWord(Suit suit) {
    switch (suit) {
        case Suit::Hearts: return "hearts";
        case Suit::Spades: return "spades";
        case Suit::Diamonds: return "diamonds";
        case Suit::Clubs: return "clubs";
    }
    return "";
}

bool isRed(Suit suit) { return suit == Suit::Hearts || suit == Suit::Diamonds; }

Rgb suitInk(Suit suit) { return isRed(suit) ? hex(0xC3142D) : hex(0x16161C); }

// The range is not checked: 1 gives "a", 10 gives "10", and 14 would give "14".
std::string rankCode(int rank) {
    switch (rank) {
        case 1: return "a";
        case 11: return "j";
        case 12: return "q";
        case 13: return "k";
        default: return std::to_string(rank);
    }
}

std::string rankIndex(int rank) {
    switch (rank) {
        case 1: return "A";
        case 11: return "J";
        case 12: return "Q";
        case 13: return "K";
        default: return std::to_string(rank);
    }
}

// All shapes are drawn in a unit box [-0.5, 0.5] with y pointing down.
static void heartPath(cairo_t* cr) {
    cairo_move_to(cr, 0, -0.25);
    cairo_curve_to(cr, 0.06, -0.47, 0.5, -0.52, 0.5, -0.14);
    cairo_curve_to(cr, 0.5, 0.1, 0.2, 0.26, 0, 0.48);
    cairo_curve_to(cr, -0.2, 0.26, -0.5, 0.1, -0.5, -0.14);
    cairo_curve_to(cr, -0.5, -0.52, -0.06, -0.47, 0, -0.25);
    cairo_close_path(cr);
}

static void diamondPath(cairo_t* cr) {
    cairo_move_to(cr, 0, -0.5);
    // The control points lie inside the straight edges, so the sides curve inwards. The width is
    // 0.76 of the height.
    cairo_curve_to(cr, 0.1, -0.32, 0.24, -0.14, 0.38, 0);
    cairo_curve_to(cr, 0.24, 0.14, 0.1, 0.32, 0, 0.5);
    cairo_curve_to(cr, -0.1, 0.32, -0.24, 0.14, -0.38, 0);
    cairo_curve_to(cr, -0.24, -0.14, -0.1, -0.32, 0, -0.5);
    cairo_close_path(cr);
}

// A flared foot shared by spades and clubs.
static void footPath(cairo_t* cr) {
    // The foot starts at 0.12, inside the spade's body and just inside the club's centre disc,
    // which ends at 0.13, so no gap shows.
    cairo_move_to(cr, -0.035, 0.12);
    cairo_curve_to(cr, -0.04, 0.3, -0.1, 0.42, -0.2, 0.5);
    cairo_line_to(cr, 0.2, 0.5);
    cairo_curve_to(cr, 0.1, 0.42, 0.04, 0.3, 0.035, 0.12);
    cairo_close_path(cr);
}

static void spadeBodyPath(cairo_t* cr) {
    cairo_move_to(cr, 0, -0.5);
    cairo_curve_to(cr, 0.14, -0.3, 0.5, -0.12, 0.5, 0.1);
    cairo_curve_to(cr, 0.5, 0.34, 0.2, 0.4, 0.03, 0.24);
    cairo_line_to(cr, -0.03, 0.24);
    cairo_curve_to(cr, -0.2, 0.4, -0.5, 0.34, -0.5, 0.1);
    cairo_curve_to(cr, -0.5, -0.12, -0.14, -0.3, 0, -0.5);
    cairo_close_path(cr);
}

void drawPip(cairo_t* cr, Suit suit, double cx, double cy, double size, Rgb ink,
             bool upsideDown) {
    // Saving covers the matrix, ink and fill rule but not the current path, so callers must arrive
    // with an empty path or it is filled too.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    if (upsideDown) cairo_rotate(cr, M_PI);
    // The size must not be zero: cairo rejects such a matrix and the context then stays in an
    // error state.
    cairo_scale(cr, size, size);
    setColor(cr, ink);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    switch (suit) {
        case Suit::Hearts:
            heartPath(cr);
            cairo_fill(cr);
            break;
        case Suit::Diamonds:
            diamondPath(cr);
            cairo_fill(cr);
            break;
        case Suit::Spades:
            spadeBodyPath(cr);
            cairo_fill(cr);
            footPath(cr);
            cairo_fill(cr);
            break;
        case Suit::Clubs: {
            const double r = 0.205;
            const double lobes[3][2] = {{0, -0.27}, {-0.255, 0.07}, {0.255, 0.07}};
            for (auto& l : lobes) {
                cairo_new_sub_path(cr);
                cairo_arc(cr, l[0], l[1], r, 0, 2 * M_PI);
                cairo_fill(cr);
            }
            // The lower lobes end 0.05 short of the middle line on each side; this disc closes the
            // hole between the three lobes.
            cairo_arc(cr, 0, 0.0, 0.13, 0, 2 * M_PI);
            cairo_fill(cr);
            footPath(cr);
            cairo_fill(cr);
            break;
        }
    }
    cairo_restore(cr);
}

}  // namespace spider::tools
