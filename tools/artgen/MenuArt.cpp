// SPDX-License-Identifier: MIT
// The in-game menu: its opening button, the bar and the six icon buttons. Captions are
// drawn by the game over the lower part of each button (up to two lines), so the icons keep
// to the top.
#include "MenuArt.h"

#include <cmath>

#include "HintArt.h"
#include "Paint.h"
#include "TableArt.h"

namespace spider::tools {

namespace {

// The icon area: the tile above the caption.
constexpr double ICON_CX = MENU_BUTTON_W / 2.0;
constexpr double ICON_CY = MENU_BUTTON_H * MENU_CAPTION_TOP / 2 + 2;
constexpr double ICON_ZOOM = 1.3;

void whiteStroke(cairo_t* cr, double width) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void drawOpenButton(cairo_t* cr) {
    const double w = 60, h = 42;
    roundedRect(cr, 1, 3, w - 2, h - 6, 8);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.14);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    for (int i = 0; i < 3; ++i) {
        double y = h / 2 - 8 + i * 8;
        cairo_move_to(cr, w / 2 - 12, y);
        cairo_line_to(cr, w / 2 + 12, y);
    }
    whiteStroke(cr, 3.2);
}

// The bar and the row under it: a dark glass of the given height.
void drawBar(cairo_t* cr, double h) {
    gradientPanel(cr, 1, 1, MENU_BAR_W - 2, h - 2, h > MENU_STRIP_H ? 14 : 12, {{0.16, 0.2, 0.26}, 0.94},
                  {{0.08, 0.1, 0.14}, 0.94}, {{1, 1, 1}, 0.28}, 1.5);
}

// A button's tile: a faint light glass, inset and rounded by the given amounts.
void buttonTile(cairo_t* cr, double w, double h, double inset, double radius) {
    gradientPanel(cr, inset, inset, w - 2 * inset, h - 2 * inset, radius, {{1, 1, 1}, 0.16},
                  {{1, 1, 1}, 0.05}, {{1, 1, 1}, 0.22}, 1);
}

void iconNewGame(cairo_t* cr) {
    const double cx = ICON_CX, cy = ICON_CY;
    for (int i = 0; i < 2; ++i) {
        cairo_save(cr);
        cairo_translate(cr, cx - 4 + i * 8, cy);
        cairo_rotate(cr, (i ? 0.18 : -0.18));
        roundedRect(cr, -9, -12.5, 18, 25, 2.5);
        cairo_set_source_rgba(cr, 1, 1, 1, i ? 1.0 : 0.55);
        cairo_fill_preserve(cr);
        cairo_set_source_rgba(cr, 0.1, 0.14, 0.2, 1);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    // A spark in the front card: a fresh deal.
    cairo_save(cr);
    cairo_translate(cr, cx + 4.5, cy + 0.5);
    cairo_move_to(cr, 0, -7);
    for (int i = 1; i <= 8; ++i) {
        double a = -M_PI / 2 + i * M_PI / 4, r = i % 2 ? 2.2 : 7;
        cairo_line_to(cr, r * std::cos(a), r * std::sin(a));
    }
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.85, 0.2, 0.2);
    cairo_fill(cr);
    cairo_restore(cr);
}

// The undo arrow about the centre of its arc.
void undoArrow(cairo_t* cr, double ax, double ay) {
    cairo_arc(cr, ax, ay, 11, -M_PI * 0.95, M_PI * 0.55);
    whiteStroke(cr, 4);
    double a = -M_PI * 0.95, tx = ax + 11 * std::cos(a), ty = ay + 11 * std::sin(a);
    cairo_move_to(cr, tx - 7, ty - 1);
    cairo_line_to(cr, tx + 6, ty - 5);
    cairo_line_to(cr, tx + 2, ty + 8);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
}

void iconUndo(cairo_t* cr) { undoArrow(cr, ICON_CX + 2, ICON_CY + 2); }

void iconHome(cairo_t* cr) {
    const double cx = ICON_CX, cy = ICON_CY + 1;
    cairo_move_to(cr, cx - 15, cy - 1);
    cairo_line_to(cr, cx, cy - 14);
    cairo_line_to(cr, cx + 15, cy - 1);
    whiteStroke(cr, 3.5);
    cairo_move_to(cr, cx - 10, cy - 4);
    cairo_line_to(cr, cx - 10, cy + 13);
    cairo_line_to(cr, cx + 10, cy + 13);
    cairo_line_to(cr, cx + 10, cy - 4);
    whiteStroke(cr, 3.5);
    cairo_rectangle(cr, cx - 3.5, cy + 4, 7, 9);
    cairo_fill(cr);
}

void iconHelp(cairo_t* cr) {
    const double cx = ICON_CX, cy = ICON_CY;
    cairo_arc(cr, cx, cy, 15, 0, 2 * M_PI);
    whiteStroke(cr, 3);
    cairo_set_source_rgb(cr, 1, 1, 1);
    drawText(cr, Font{"DejaVu Sans", true, 22}, "?", cx, cy, Align::Center);
}

void iconConfig(cairo_t* cr) {
    const double cx = ICON_CX, cy = ICON_CY;
    const int teeth = 8;
    cairo_new_path(cr);
    for (int i = 0; i < teeth * 4; ++i) {
        double a = i * 2 * M_PI / (teeth * 4);
        double r = (i % 4 < 2) ? 15.5 : 11.5;
        double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, cx, cy, 5, 2 * M_PI, 0);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
}

// The second row under the bar holds compact tiles with a small icon at their left; the
// game writes the caption to its right.
// The undo arrow turned the other way.
void iconRedo(cairo_t* cr, double cx, double cy) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, -0.62, 0.62);
    undoArrow(cr, 2, 2);
    cairo_restore(cr);
}

// A card under a circling arrow: the same deal from its start.
void iconRestart(cairo_t* cr, double cx, double cy) {
    roundedRect(cr, cx - 5, cy - 7, 10, 14, 1.5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, 11, -M_PI * 0.35, M_PI * 1.45);
    whiteStroke(cr, 2.6);
    const double a = -M_PI * 0.35, tx = cx + 11 * std::cos(a), ty = cy + 11 * std::sin(a);
    cairo_move_to(cr, tx + 4.5, ty - 4);
    cairo_line_to(cr, tx + 2.5, ty + 5.5);
    cairo_line_to(cr, tx - 6, ty + 0.5);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
}

Sprite smallMenuButton(const char* name, void (*icon)(cairo_t*, double, double)) {
    return {name, MENU_SMALL_BUTTON_W, MENU_SMALL_BUTTON_H, [icon](cairo_t* cr, double) {
                buttonTile(cr, MENU_SMALL_BUTTON_W, MENU_SMALL_BUTTON_H, 3, 8);
                icon(cr, MENU_SMALL_ICON_CX, MENU_SMALL_BUTTON_H / 2.0);
            }};
}

void iconHint(cairo_t* cr) { drawHintBulb(cr, ICON_CX, ICON_CY); }

Sprite menuButton(const char* name, void (*icon)(cairo_t*)) {
    return {name, MENU_BUTTON_W, MENU_BUTTON_H, [icon](cairo_t* cr, double) {
                buttonTile(cr, MENU_BUTTON_W, MENU_BUTTON_H, 5, 10);
                // Icons are drawn for a 30-unit square; shown a little larger about their centre.
                cairo_save(cr);
                cairo_translate(cr, ICON_CX, ICON_CY);
                cairo_scale(cr, ICON_ZOOM, ICON_ZOOM);
                cairo_translate(cr, -ICON_CX, -ICON_CY);
                icon(cr);
                cairo_restore(cr);
            }};
}

}  // namespace

Sprite gameMenuOpenButtonSprite() {
    return {"game_menu_btn", 60, 42, [](cairo_t* cr, double) { drawOpenButton(cr); }};
}

std::vector<Sprite> gameMenuSprites() {
    return {
        {"game_menu_bkg", MENU_BAR_W, MENU_BAR_H, [](cairo_t* cr, double) { drawBar(cr, MENU_BAR_H); }},
        menuButton("game_menu_btn_newGame", iconNewGame),
        menuButton("game_menu_btn_undo", iconUndo),
        menuButton("game_menu_btn_home", iconHome),
        menuButton("game_menu_btn_help", iconHelp),
        menuButton("game_menu_btn_config", iconConfig),
        menuButton("game_menu_btn_hint", iconHint),
        {"game_menu_strip_bkg", MENU_BAR_W, MENU_STRIP_H, [](cairo_t* cr, double) { drawBar(cr, MENU_STRIP_H); }},
        smallMenuButton("game_menu_btn_restart", iconRestart),
        smallMenuButton("game_menu_btn_redo", iconRedo),
    };
}

}  // namespace spider::tools
