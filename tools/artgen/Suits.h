// SPDX-License-Identifier: MIT
// The four suit symbols as filled paths, and the ranks as the cards name them.
#pragma once

#include <cairo.h>

#include <string>

#include "Paint.h"

namespace spider::tools {

enum class Suit { Hearts, Spades, Diamonds, Clubs };

constexpr Suit ALL_SUITS[] = {Suit::Hearts, Suit::Spades, Suit::Diamonds, Suit::Clubs};

const char* suitWord(Suit suit);
bool isRed(Suit suit);
// The ink of a suit: a deep red or an almost black.
Rgb suitInk(Suit suit);

// Rank 1..13 to the code of the texture name ("a", "2".."10", "j", "q", "k") and to the
// corner index text ("A", "2".."10", "J", "Q", "K").
std::string rankCode(int rank);
std::string rankIndex(int rank);

// Fills a suit symbol of the given height centred on (cx, cy); upsideDown turns it by
// 180 degrees as the lower pips of a card are.
void drawPip(cairo_t* cr, Suit suit, double cx, double cy, double size, Rgb ink,
             bool upsideDown = false);

}  // namespace spider::tools
