// SPDX-License-Identifier: MIT
// Images of the main menu, new game, end of game and statistics screens. Localised
// images carry the language code as a suffix of their name.
#include "ScreenArt.h"

#include <cmath>

#include "CardFaces.h"
#include "Icons.h"
#include "ScreenTexts.h"
#include "Suits.h"
#include "TableArt.h"

namespace spider::tools {

namespace {

// Prepares the sprite lists for the full-screen pages, one function per page, and paints nothing
// until a sprite's stored function is called. Pictures without words go through sprite(); pictures
// with words go through addLocalized(), which makes one per language from a table of texts. Button
// faces are mostly kept apart from their captions, so that one face serves all languages. The
// backgrounds are built directly because the felt needs the scale. Drawing functions capture by
// value, since they outlive the loops and locals that made them.
const Rgb WHITE = {1, 1, 1};
const Rgb GOLD = hex(0xF0C85A);
const Rgb ORANGE = hex(0xE38B22);
const Rgb BLUE = hex(0x2F6DB8);
const Rgb GREEN = hex(0x3C9A4E);
const Rgb PURPLE = hex(0x7A4BB0);
const Rgb RED = hex(0xC6423A);

// Shared by the sprite's declared size and its drawing function, which must agree.
constexpr int SCORE_AREA_W = 880;
constexpr int SCORE_AREA_H = 400;

Sprite sprite(std::string name, int w, int h, std::function<void(cairo_t*)> draw) {
    return {std::move(name), w, h, [draw](cairo_t* cr, double) { draw(cr); }};
}

// One sprite per language, named prefix + "_" + language (or prefix + language when the
// prefix already ends in "_").
void addLocalized(std::vector<Sprite>& out, const std::string& prefix, int w, int h,
                  const Texts& texts, std::function<void(cairo_t*, const std::string&, int)> draw) {
    // Texts are matched to languages by position alone, so each table must follow the order of
    // LANGUAGES and have an entry for each one.
    for (size_t i = 0; i < LANGUAGES.size(); ++i) {
        // The prefix must not be empty, as back() on an empty string is undefined.
        std::string name = prefix + (prefix.back() == '_' ? "" : "_") + LANGUAGES[i];
        std::string text = texts[i];
        // The index is handed on so that a drawing function can look up a second text in the same
        // language, as the suit line in newGameSprites does.
        int lang = static_cast<int>(i);
        out.push_back({name, w, h, [draw, text, lang](cairo_t* cr, double) { draw(cr, text, lang); }});
    }
}

void tintedFelt(cairo_t* cr, double scale, double w, double h, Rgb tint) {
    drawFelt(cr, scale, w, h, 2.0);
    cairo_save(cr);
    // Multiplying darkens the felt towards the tint while keeping its texture. The paint covers
    // the whole current clip, not just w by h, and the restore brings back normal drawing for
    // whatever follows, such as the rays.
    cairo_set_operator(cr, CAIRO_OPERATOR_MULTIPLY);
    setColor(cr, tint);
    cairo_paint(cr);
    cairo_restore(cr);
}

void lightRays(cairo_t* cr, double cx, double cy, double alpha) {
    // Each index is 20 degrees and every second one is skipped, which gives nine rays with equal
    // gaps.
    for (int i = 0; i < 18; i += 2) {
        double a0 = i * M_PI / 9, a1 = (i + 1) * M_PI / 9;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + 600 * std::cos(a0), cy + 600 * std::sin(a0));
        cairo_line_to(cr, cx + 600 * std::cos(a1), cy + 600 * std::sin(a1));
        cairo_close_path(cr);
    }
    // The light fades to nothing at 300 units, well inside the 600-unit wedges, so their straight
    // outer ends never show. All the wedges are one path, filled once.
    cairo_pattern_t* pat = cairo_pattern_create_radial(cx, cy, 0, cx, cy, 300);
    cairo_pattern_add_color_stop_rgba(pat, 0, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(pat, 1, 1, 1, 1, 0);
    cairo_set_source(cr, pat);
    cairo_fill(cr);
    cairo_pattern_destroy(pat);
}

// The brand mark: a spade in a gold ring beside the name.
void brandLogo(cairo_t* cr) {
    cairo_arc(cr, 22, 22, 18, 0, 2 * M_PI);
    setColor(cr, hex(0x14301E), 0.8);
    cairo_fill_preserve(cr);
    setColor(cr, GOLD);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    drawPip(cr, Suit::Spades, 22, 22, 20, GOLD);
    // The shadow has to be drawn before the name, which then covers most of it. Both use the same
    // limit of 110, so the name ends at 156 at most in the 160-wide sprite.
    cairo_set_source_rgba(cr, 0, 0, 0, 0.4);
    drawText(cr, Font{"DejaVu Serif", true, 19}, "TARVENKO", 47, 23.5, Align::Left, 110);
    setColor(cr, WHITE);
    drawText(cr, Font{"DejaVu Serif", true, 19}, "TARVENKO", 46, 22, Align::Left, 110);
}

void titleLogo(cairo_t* cr, const std::string& subtitle) {
    // A corner of web behind the name.
    cairo_set_source_rgba(cr, 1, 1, 1, 0.22);
    cairo_set_line_width(cr, 1.2);
    // webCorner draws with the colour and line width set just above. The spokes reach 60 units
    // left and up from (60, 100), and the outer ring, at 4 x 13 = 52, stays inside their ends.
    webCorner(cr, 60, 100, 60, 6, 4, 13);
    Font title{"DejaVu Serif", true, 82};
    cairo_set_source_rgba(cr, 0, 0, 0, 0.4);
    // Centred on 220 with a limit of 420, the title keeps within 10 to 430 of the 440 units; the
    // shadow is moved by 3 both ways.
    drawText(cr, title, "Spider", 223, 59, Align::Center, 420);
    setColor(cr, WHITE);
    drawText(cr, title, "Spider", 220, 56, Align::Center, 420);
    setColor(cr, GOLD, 0.85);
    cairo_set_line_width(cr, 1.5);
    cairo_move_to(cr, 90, 104);
    cairo_line_to(cr, 350, 104);
    cairo_stroke(cr);
    fittedCaption(cr, Font{"DejaVu Serif", true, 28}, subtitle, 220, 123, 300, GOLD, 0.4);
}

void difficultyArt(cairo_t* cr, int type) {
    // Cards of one, two or four suits fanned in the top of the tile.
    const Suit suits[3][4] = {{Suit::Spades, Suit::Spades, Suit::Spades, Suit::Spades},
                              {Suit::Spades, Suit::Hearts, Suit::Spades, Suit::Hearts},
                              {Suit::Spades, Suit::Hearts, Suit::Clubs, Suit::Diamonds}};
    const int ranks[4] = {13, 12, 11, 1};
    // The factor i - 1.5 runs from -1.5 to 1.5 and centres the fan: the cards stand at x = 61, 87,
    // 113 and 139 and lean from -0.24 to 0.24 radians. Each later card overlaps the one before it.
    for (int i = 0; i < 4; ++i)
        miniCard(cr, suits[type - 1][i], ranks[i], 100 + (i - 1.5) * 26, 118, 0.7, (i - 1.5) * 0.16);
}

}  // namespace

void miniCard(cairo_t* cr, Suit suit, int rank, double cx, double cy, double scale, double angle) {
    cairo_save(cr);
    // Cairo applies these steps to the card in reverse: its centre moves to the origin, then it is
    // scaled, turned and placed. This makes (cx, cy) both the centre and the pivot; another order
    // would swing the card around its corner.
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -CARD_W / 2.0, -CARD_H / 2.0);
    // The shadow is drawn in the card's own units, so its offset shrinks and turns along with the
    // card.
    roundedRect(cr, 2, 3, CARD_W, CARD_H, CARD_RADIUS);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
    cairo_fill(cr);
    drawCardFace(cr, suit, rank);
    cairo_restore(cr);
}

// Puts a caption on one line if it nearly fits, or else on two lines at a smaller size. The font
// is a copy, so the caller's size stays as it was.
void captionBlock(cairo_t* cr, Font font, const std::string& text, double cx, double cy,
                  double maxWidth, Rgb color) {
    // npos means that no break has been chosen, either because the text is short enough or because
    // it has no blank.
    size_t space = std::string::npos;
    // An overflow of up to 15 % is left to fittedCaption to shrink away: with a limit of 138 the
    // split starts above 158.7. In a text of 10 bytes with blanks at 2 and 7, the blank at 7 wins,
    // being 2 from the middle instead of 3; on a tie the earlier one stays.
    if (textWidth(cr, font, text) > maxWidth * 1.15) {
        // Break at the blank nearest the middle.
        for (size_t i = 0; i < text.size(); ++i)
            if (text[i] == ' ' && (space == std::string::npos ||
                                   std::abs(static_cast<double>(i) - text.size() / 2.0) <
                                       std::abs(static_cast<double>(space) - text.size() / 2.0)))
                space = i;
    }
    // A long text without blanks also ends here and is shrunk and narrowed on a single line.
    if (space == std::string::npos) {
        fittedCaption(cr, font, text, cx, cy, maxWidth, color);
        return;
    }
    // A 21-point face becomes 16.8, and the lines sit 10.08 above and below cy.
    font.size *= 0.8;
    double gap = font.size * 0.6;
    // Each half is fitted by itself, so the longer line can end up smaller than the other. The
    // blank at the break is dropped.
    fittedCaption(cr, font, text.substr(0, space), cx, cy - gap, maxWidth, color);
    fittedCaption(cr, font, text.substr(space + 1), cx, cy + gap, maxWidth, color);
}

std::vector<Sprite> screenBackgroundSprites() {
    std::vector<Sprite> out;
    // The inner function copies tint and rays, because this helper's parameters are gone by the
    // time it runs.
    auto bkg = [](std::string name, Rgb tint, double rays) {
        Sprite s{std::move(name), SCREEN_BKG_W, SCREEN_BKG_H,
                 [tint, rays](cairo_t* cr, double scale) {
                     tintedFelt(cr, scale, SCREEN_BKG_W, SCREEN_BKG_H, tint);
                     // A strength of 0 leaves the rays out, as on the statistics page; the others
                     // start 40 units below the top edge.
                     if (rays > 0) lightRays(cr, SCREEN_BKG_W / 2.0, 40, rays);
                 }};
        s.extrudeEdges = true;
        return s;
    };
    // The tint is a multiplier per channel, so values below 1 darken: this one keeps most of the
    // green and under a third of the red.
    out.push_back(bkg("main_bkg", {0.3, 0.95, 0.5}, 0.07));
    out.push_back(bkg("endgame_score_bkg", {0.35, 0.6, 1.0}, 0.12));
    out.push_back(bkg("statistics_bkg", {0.45, 0.6, 0.85}, 0));
    return out;
}

std::vector<Sprite> mainMenuSprites() {
    std::vector<Sprite> out;
    out.push_back(sprite("main_tarvenko_logo", 160, 44, brandLogo));
    addLocalized(out, "main_logo", 440, 140, TEXT_SOLITAIRE,
                 [](cairo_t* cr, const std::string& t, int) { titleLogo(cr, t); });
    out.push_back(sprite("main_btnPlay_bkg", 300, 90, [](cairo_t* cr) {
        glossyButton(cr, 0, 0, 300, 90, 22, ORANGE);
    }));
    // The text sprite has the size of the face, so the two line up when laid over each other. The
    // caption's centre at 44 is near the middle of the face, which ends 1.5 units above the bottom
    // edge.
    addLocalized(out, "main_btnPlay_txt", 300, 90, TEXT_PLAY, [](cairo_t* cr, const std::string& t, int) {
        fittedCaption(cr, Font{"Liberation Sans", true, 46}, t, 150, 44, 250, WHITE);
    });
    out.push_back(sprite("main_btnStats", 90, 80, [](cairo_t* cr) {
        glossyButton(cr, 0, 0, 90, 80, 16, BLUE);
        iconBarChart(cr, 45, 38, 40, WHITE);
    }));
    out.push_back(sprite("main_btnInviteFriends", 204, 80, [](cairo_t* cr) {
        glossyButton(cr, 0, 0, 204, 80, 16, GREEN);
    }));
    // The prefix repeats the name of the face above; the language suffix keeps the names apart.
    // The caption spans at most 59 to 197, which leaves the left part to the icon centred at 34.
    addLocalized(out, "main_btnInviteFriends", 204, 80, TEXT_INVITE,
                 [](cairo_t* cr, const std::string& t, int) {
                     iconPersonPlus(cr, 34, 38, 36, WHITE);
                     captionBlock(cr, Font{"Liberation Sans", true, 21}, t, 128, 38, 138, WHITE);
                 });
    // Here the face is painted into each language's sprite, unlike the play and invite buttons, so
    // no separate background is needed.
    addLocalized(out, "btnMoreGames_", 150, 44, TEXT_MORE_GAMES, [](cairo_t* cr, const std::string& t, int) {
        glossyButton(cr, 0, 0, 150, 44, 12, PURPLE);
        fittedCaption(cr, Font{"Liberation Sans", true, 19}, t, 75, 21, 132, WHITE);
    });
    return out;
}

std::vector<Sprite> newGameSprites() {
    std::vector<Sprite> out;
    // The three arrays are read with the same index, type - 1, and their order must also match the
    // suit rows in difficultyArt.
    const Rgb colors[3] = {hex(0x3E9B52), hex(0x2F6DB8), hex(0xB8483E)};
    const Texts* names[3] = {&TEXT_EASY, &TEXT_NORMAL, &TEXT_HARD};
    const Texts* suits[3] = {&TEXT_ONE_SUIT, &TEXT_TWO_SUITS, &TEXT_FOUR_SUITS};
    for (int type = 1; type <= 3; ++type) {
        Rgb c = colors[type - 1];
        std::string id = "main_btnGameType_0" + std::to_string(type);
        // The colour and type are copied because both change with each turn of the loop.
        out.push_back(sprite(id + "_bkg", 200, 180, [c, type](cairo_t* cr) {
            glossyButton(cr, 0, 0, 200, 180, 20, c);
            difficultyArt(cr, type);
        }));
        // Capturing this reference by value copies the whole table into the closure, so the
        // closure does not depend on the loop's local name.
        const Texts& sub = *suits[type - 1];
        // The caption sits at the top of the tile: a composite button draws its foreground
        // at the top-left, so it only needs to be as tall as the words.
        addLocalized(out, id + "_txt", 200, 64, *names[type - 1],
                     [sub](cairo_t* cr, const std::string& t, int lang) {
                         // Two captions share the tile: the difficulty at y = 24 and, below it at
                         // y = 50, the number of suits.
                         fittedCaption(cr, Font{"Liberation Sans", true, 30}, t, 100, 24, 180, WHITE);
                         fittedCaption(cr, Font{"Liberation Sans", true, 16}, sub[lang], 100, 50, 170,
                                       hex(0xFFF2C8));
                     });
    }
    out.push_back(sprite("main_btnMenu", 90, 80, [](cairo_t* cr) {
        glossyButton(cr, 0, 0, 90, 80, 16, BLUE);
        iconHouse(cr, 45, 39, 40, WHITE);
    }));
    return out;
}

std::vector<Sprite> endGameSprites() {
    std::vector<Sprite> out;
    // Wide enough that the clock, at a fifth of the panel, stays left of the time text at
    // 0.27 of the stage; the lower part, below the texts, holds a fan of the four aces.
    out.push_back(sprite("endgame_score_area", SCORE_AREA_W, SCORE_AREA_H, [](cairo_t* cr) {
        const double w = SCORE_AREA_W, h = SCORE_AREA_H;
        // The shadow is as large as the panel but lies 1 unit right and 3 down, so it shows along
        // the right and bottom edges. The panel is drawn smaller than the sprite to leave room for
        // it.
        roundedRect(cr, 2, 4, w - 4, h - 6, 18);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
        cairo_fill(cr);
        roundedRect(cr, 1, 1, w - 4, h - 6, 18);
        cairo_pattern_t* pat = cairo_pattern_create_linear(0, 0, 0, h);
        cairo_pattern_add_color_stop_rgb(pat, 0, 1, 0.99, 0.96);
        cairo_pattern_add_color_stop_rgb(pat, 1, 0.93, 0.9, 0.83);
        cairo_set_source(cr, pat);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(pat);
        setColor(cr, hex(0xB8923A));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        // The inner line runs 8 units inside the panel's edge on all four sides.
        roundedRect(cr, 9, 9, w - 20, h - 22, 12);
        setColor(cr, hex(0xB8923A), 0.5);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        const Suit aces[4] = {Suit::Spades, Suit::Hearts, Suit::Clubs, Suit::Diamonds};
        // i % 2 picks the right side and i / 2 the lower half, so the aces go top left, top right,
        // bottom left and bottom right. The lower two also pass 1 as the last argument.
        for (int i = 0; i < 4; ++i)
            drawPip(cr, aces[i], i % 2 ? w - 32 : 28, i / 2 ? h - 34 : 28, 18, suitInk(aces[i]), i / 2);
        // On the 880 by 400 panel the cards stand at x = 389, 423, 457 and 491, all at y = 320,
        // and lean from -0.3 to 0.3 radians.
        for (int i = 0; i < 4; ++i)
            miniCard(cr, aces[i], 1, w / 2 + (i - 1.5) * 34, h * 0.8, 0.72, (i - 1.5) * 0.2);
    }));
    addLocalized(out, "endgame_youWin_txt", 480, 64, TEXT_YOU_WIN, [](cairo_t* cr, const std::string& t, int) {
        // The size is fitted here because fittedCaption fills its text at once, while this caption
        // needs an outline. The face shrinks in half steps down to 30, and textPath narrows what
        // is still wider than 450.
        Font f{"Liberation Sans", true, 50};
        while (f.size > 30 && textWidth(cr, f, t) > 450) f.size -= 0.5;
        textPath(cr, f, t, 240, 32, Align::Center, 450);
        setColor(cr, hex(0x7A4E0E));
        // The stroke comes first and the fill then covers its inner half, so 2 of the 4 units
        // remain visible around the letters. The path must be preserved for that fill.
        cairo_set_line_width(cr, 4);
        // Round joins keep the thick outline from growing spikes at the letters' sharp corners.
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
        // The gradient spans 24 units above and below the text's centre at 32, so the letters show
        // most of the change from light to dark gold.
        cairo_pattern_t* pat = cairo_pattern_create_linear(0, 8, 0, 56);
        cairo_pattern_add_color_stop_rgb(pat, 0, 1, 0.88, 0.45);
        cairo_pattern_add_color_stop_rgb(pat, 1, 0.88, 0.6, 0.12);
        cairo_set_source(cr, pat);
        cairo_fill(cr);
        cairo_pattern_destroy(pat);
    });
    out.push_back(sprite("endgame_clock", 40, 40, [](cairo_t* cr) { iconStopwatch(cr, 20, 20, 36, hex(0x222222)); }));
    // The label (150 wide) is centred on the button; the icon keeps to the margin left of it.
    out.push_back(sprite("endgame_btnShare_bkg", 250, 80, [](cairo_t* cr) {
        glossyButton(cr, 0, 0, 250, 80, 16, BLUE);
        iconShareNodes(cr, 27, 39, 28, WHITE);
    }));
    // Centred on the 250-wide face, this sprite covers 50 to 200, clear of the icon's centre at
    // 27.
    addLocalized(out, "endgame_btnShare_txt_", 150, 50, TEXT_SHARE, [](cairo_t* cr, const std::string& t, int) {
        fittedCaption(cr, Font{"Liberation Sans", true, 28}, t, 75, 25, 146, WHITE);
    });
    out.push_back(sprite("endgame_btnMenu", 90, 80, [](cairo_t* cr) {
        glossyButton(cr, 0, 0, 90, 80, 16, BLUE);
        iconHouse(cr, 45, 39, 40, WHITE);
    }));
    out.push_back(sprite("endgame_btnPlayAgain_bkg", 316, 84, [](cairo_t* cr) {
        glossyButton(cr, 0, 0, 316, 84, 20, ORANGE);
    }));
    // The sprite is smaller than its 316 by 84 face, so the caption is centred on the sprite's own
    // middle, (145, 28).
    addLocalized(out, "endgame_btnPlayAgain_txt_", 290, 56, TEXT_PLAY_AGAIN,
                 [](cairo_t* cr, const std::string& t, int) {
                     fittedCaption(cr, Font{"Liberation Sans", true, 34}, t, 145, 28, 284, WHITE);
                 });
    return out;
}

std::vector<Sprite> statisticsSprites() {
    std::vector<Sprite> out;
    out.push_back(sprite("statistics_btnHome", 90, 80, [](cairo_t* cr) {
        glossyButton(cr, 0, 0, 90, 80, 16, BLUE);
        iconHouse(cr, 45, 39, 40, WHITE);
    }));
    out.push_back(sprite("statistics_btnClearStats_bkg", 270, 80, [](cairo_t* cr) {
        glossyButton(cr, 0, 0, 270, 80, 16, RED);
    }));
    addLocalized(out, "statistics_btnClearStats_txt_", 250, 60, TEXT_CLEAR_STATS,
                 [](cairo_t* cr, const std::string& t, int) {
                     // If the caption splits, its face of 26 becomes 20.8 and the lines sit at
                     // about 17.5 and 42.5, within the height of 60.
                     captionBlock(cr, Font{"Liberation Sans", true, 26}, t, 125, 30, 240, WHITE);
                 });
    out.push_back(sprite("statistics_content_bkg", 800, 150, [](cairo_t* cr) {
        darkPanel(cr, 0, 0, 800, 150, 16, 0.78);
        setColor(cr, WHITE, 0.12);
        // A divider one unit wide that stops 14 units short of the panel's top and bottom (14 +
        // 122 = 136 of 150).
        cairo_rectangle(cr, 232, 14, 1, 122);
        cairo_fill(cr);
    }));
    const Suit sets[3][4] = {{Suit::Spades}, {Suit::Spades, Suit::Hearts},
                             {Suit::Spades, Suit::Hearts, Suit::Clubs, Suit::Diamonds}};
    // Tells how many entries of each row above are real; the rest are zero-filled and must not be
    // drawn.
    const int counts[3] = {1, 2, 4};
    for (int type = 1; type <= 3; ++type) {
        // The closure copies the arrays and the type, since all of them are gone when it runs.
        out.push_back(sprite("statistics_content_type_0" + std::to_string(type), 64, 64, [=](cairo_t* cr) {
            cairo_arc(cr, 32, 32, 30, 0, 2 * M_PI);
            setColor(cr, hex(0xFBF6E9));
            cairo_fill_preserve(cr);
            setColor(cr, GOLD);
            cairo_set_line_width(cr, 2.5);
            cairo_stroke(cr);
            int n = counts[type - 1];
            for (int i = 0; i < n; ++i) {
                // One pip sits in the middle at 32, two stand side by side at 21 and 43, and four
                // fill a 2 by 2 grid in reading order: i = 2 gives column 21, row 43.
                double cx = n == 1 ? 32 : n == 2 ? 21 + i * 22 : 21 + (i % 2) * 22;
                double cy = n == 4 ? 21 + (i / 2) * 22 : 32;
                Suit s = sets[type - 1][i];
                // A lone pip is drawn at 32; two or four drop to 19 to fit beside each other
                // within the ring.
                drawPip(cr, s, cx, cy, n == 1 ? 32 : 19, suitInk(s));
            }
        }));
    }
    return out;
}

}  // namespace spider::tools
