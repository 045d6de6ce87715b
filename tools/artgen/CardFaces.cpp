// SPDX-License-Identifier: MIT
// The 52 card faces: body, corner indices, pip layouts and the court panels.
#include "CardFaces.h"

#include <cmath>

#include "CourtFigures.h"

namespace spider::tools {

namespace {

// Pip field: three columns and rows from the top pip centre to the bottom one. The field
// stays clear of the corner indices, which the stacked columns leave visible.
constexpr double PIP_COLUMNS[3] = {27, 44, 61};
constexpr double PIP_TOP = 31;
constexpr double PIP_BOTTOM = 83;
// The index's middle, high enough for the tail of the Q to end above CARD_INDEX_BOTTOM;
// the court panels start below it.
constexpr double INDEX_CENTRE_Y = 9.5;
constexpr double COURT_PANEL_Y = CARD_INDEX_BOTTOM + 1;

struct PipSpot {
    int column;
    double t;  // 0 = top row, 1 = bottom row
};

std::vector<PipSpot> pipLayout(int rank) {
    const std::vector<PipSpot> sides6 = {{0, 0}, {2, 0}, {0, 0.5}, {2, 0.5}, {0, 1}, {2, 1}};
    const std::vector<PipSpot> sides8 = {{0, 0},       {0, 1.0 / 3}, {0, 2.0 / 3}, {0, 1},
                                         {2, 0},       {2, 1.0 / 3}, {2, 2.0 / 3}, {2, 1}};
    std::vector<PipSpot> out;
    switch (rank) {
        case 2: return {{1, 0}, {1, 1}};
        case 3: return {{1, 0}, {1, 0.5}, {1, 1}};
        case 4: return {{0, 0}, {2, 0}, {0, 1}, {2, 1}};
        case 5: return {{0, 0}, {2, 0}, {0, 1}, {2, 1}, {1, 0.5}};
        case 6: return sides6;
        case 7:
            out = sides6;
            out.push_back({1, 0.25});
            return out;
        case 8:
            out = sides6;
            out.push_back({1, 0.25});
            out.push_back({1, 0.75});
            return out;
        case 9:
            out = sides8;
            out.push_back({1, 0.5});
            return out;
        case 10:
            out = sides8;
            out.push_back({1, 1.0 / 6});
            out.push_back({1, 5.0 / 6});
            return out;
        default: return {};
    }
}

void drawAce(cairo_t* cr, Suit suit) {
    Rgb ink = suitInk(suit);
    if (suit == Suit::Spades) {
        // The ace of spades is the deck's signature card: a larger pip in an engraved ring.
        cairo_set_line_width(cr, 0.8);
        setColor(cr, ink, 0.55);
        cairo_arc(cr, 44, 57, 29, 0, 2 * M_PI);
        cairo_stroke(cr);
        setColor(cr, ink, 0.3);
        cairo_arc(cr, 44, 57, 26.5, 0, 2 * M_PI);
        cairo_stroke(cr);
        for (int i = 0; i < 12; ++i) {
            double a = i * M_PI / 6;
            setColor(cr, ink, 0.55);
            cairo_arc(cr, 44 + 29 * std::cos(a), 57 + 29 * std::sin(a), 1.1, 0, 2 * M_PI);
            cairo_fill(cr);
        }
        drawPip(cr, suit, 44, 57, 38, ink);
        return;
    }
    drawPip(cr, suit, 44, 57, 34, ink);
}

}  // namespace

// Rank over a small suit sign, side by side, so that the narrow strip a fanned column
// shows of each card still names it.
void drawCardIndex(cairo_t* cr, Suit suit, int rank) {
    Rgb ink = suitInk(suit);
    std::string text = rankIndex(rank);
    setColor(cr, ink);
    Font font{"Liberation Sans", true, 17.5};
    drawText(cr, font, text, 11.5, INDEX_CENTRE_Y, Align::Center, 14.5);
    drawPip(cr, suit, 25.5, INDEX_CENTRE_Y, 11, ink);
}

void drawCardBody(cairo_t* cr, Rgb top, Rgb bottom) {
    roundedRect(cr, 0.5, 0.5, CARD_W - 1, CARD_H - 1, CARD_RADIUS);
    cairo_pattern_t* pat = cairo_pattern_create_linear(0, 0, 0, CARD_H);
    cairo_pattern_add_color_stop_rgb(pat, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(pat, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, pat);
    cairo_fill(cr);
    cairo_pattern_destroy(pat);
}

void drawCardBorder(cairo_t* cr) {
    // A firm outer line keeps stacked white cards apart; a faint inner one softens the edge.
    roundedRect(cr, 0.5, 0.5, CARD_W - 1, CARD_H - 1, CARD_RADIUS);
    cairo_set_source_rgba(cr, 0.1, 0.1, 0.12, 0.62);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    roundedRect(cr, 1.5, 1.5, CARD_W - 3, CARD_H - 3, CARD_RADIUS - 1);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.07);
    cairo_stroke(cr);
}

void drawCardFace(cairo_t* cr, Suit suit, int rank) {
    drawCardBody(cr, hex(0xFFFFFF), hex(0xF3F1EA));
    drawCardIndex(cr, suit, rank);
    cairo_save(cr);
    cairo_translate(cr, CARD_W, CARD_H);
    cairo_rotate(cr, M_PI);
    drawCardIndex(cr, suit, rank);
    cairo_restore(cr);

    if (rank == 1) {
        drawAce(cr, suit);
    } else if (rank >= 11) {
        drawCourtPanel(cr, suit, rank, 13, COURT_PANEL_Y, 62, CARD_H - 2 * COURT_PANEL_Y);
    } else {
        double size = rank >= 9 ? 14.5 : 16;
        for (const PipSpot& p : pipLayout(rank)) {
            double y = PIP_TOP + (PIP_BOTTOM - PIP_TOP) * p.t;
            drawPip(cr, suit, PIP_COLUMNS[p.column], y, size, suitInk(suit), p.t > 0.5);
        }
    }
    drawCardBorder(cr);
}

std::vector<Sprite> cardFaceSprites() {
    std::vector<Sprite> out;
    for (Suit suit : ALL_SUITS) {
        for (int rank = 1; rank <= 13; ++rank) {
            Sprite s;
            s.name = std::string("card_") + suitWord(suit) + "_" + rankCode(rank);
            s.w = CARD_W;
            s.h = CARD_H;
            s.draw = [suit, rank](cairo_t* cr, double) { drawCardFace(cr, suit, rank); };
            out.push_back(std::move(s));
        }
    }
    return out;
}

}  // namespace spider::tools
