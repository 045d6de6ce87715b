// SPDX-License-Identifier: MIT
// The words drawn into the localised images, in the six languages of the game.
#pragma once

#include <array>
#include <string>

namespace spider::tools {

// Holds parallel word tables: one index picks the same language in LANGUAGES and in each Texts
// array. A new language needs a slot in every table here, a larger size in both array types, and
// an entry in the separate code list that main.cpp matches against the endings of region names.
constexpr std::array<const char*, 6> LANGUAGES = {"pt", "en", "de", "fr", "es", "it"};

// One text per language, in the order of LANGUAGES.
using Texts = std::array<const char*, 6>;

// Index 2 is "de" in LANGUAGES, so TEXT_PLAY[2] is "SPIELEN". A list with fewer than six entries
// still compiles and leaves null pointers at its end.
const Texts TEXT_PLAY = {"JOGAR", "PLAY", "SPIELEN", "JOUER", "JUGAR", "GIOCA"};
const Texts TEXT_INVITE = {"CONVIDAR AMIGOS", "INVITE FRIENDS", "FREUNDE EINLADEN",
                           "INVITER DES AMIS", "INVITAR A AMIGOS", "INVITA AMICI"};
const Texts TEXT_MORE_GAMES = {"MAIS JOGOS", "MORE GAMES", "MEHR SPIELE",
                               "PLUS DE JEUX", "MÁS JUEGOS", "ALTRI GIOCHI"};
const Texts TEXT_EASY = {"FÁCIL", "EASY", "LEICHT", "FACILE", "FÁCIL", "FACILE"};
// Equal words keep their own slots, since the position alone carries the language.
const Texts TEXT_NORMAL = {"NORMAL", "NORMAL", "NORMAL", "NORMAL", "NORMAL", "NORMALE"};
const Texts TEXT_HARD = {"DIFÍCIL", "HARD", "SCHWER", "DIFFICILE", "DIFÍCIL", "DIFFICILE"};
const Texts TEXT_ONE_SUIT = {"1 NAIPE", "1 SUIT", "1 FARBE", "1 COULEUR", "1 PALO", "1 SEME"};
const Texts TEXT_TWO_SUITS = {"2 NAIPES", "2 SUITS", "2 FARBEN", "2 COULEURS", "2 PALOS", "2 SEMI"};
const Texts TEXT_FOUR_SUITS = {"4 NAIPES", "4 SUITS", "4 FARBEN", "4 COULEURS", "4 PALOS", "4 SEMI"};
const Texts TEXT_YOU_WIN = {"VOCÊ VENCEU!", "YOU WIN!", "GEWONNEN!", "VOUS AVEZ GAGNÉ !",
                            "¡HAS GANADO!", "HAI VINTO!"};
const Texts TEXT_SHARE = {"COMPARTILHAR", "SHARE", "TEILEN", "PARTAGER", "COMPARTIR", "CONDIVIDI"};
const Texts TEXT_PLAY_AGAIN = {"JOGAR DE NOVO", "PLAY AGAIN", "NOCHMAL SPIELEN", "REJOUER",
                               "JUGAR DE NUEVO", "GIOCA ANCORA"};
const Texts TEXT_CLEAR_STATS = {"LIMPAR ESTATÍSTICAS", "CLEAR STATS", "STATISTIK LÖSCHEN",
                                "EFFACER LES STATS", "BORRAR ESTADÍSTICAS", "AZZERA STATISTICHE"};
const Texts TEXT_SOLITAIRE = {"Paciência", "Solitaire", "Solitär", "Patience", "Solitario", "Solitario"};

}  // namespace spider::tools
