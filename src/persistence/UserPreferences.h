// SPDX-License-Identifier: MIT
// The player's settings: sound, animation speed, card back, table colour, first start.
#pragma once

#include <cstdint>

#include "persistence/LocalStorage.h"
#include "persistence/Speed.h"

namespace spider::persistence {

class UserPreferences {
 public:
  static constexpr const char* STORE_NAME = "com.tarvenko.spider.preferences";

  static constexpr Speed SPEED_SLOW = Speed::Slow;
  static constexpr Speed SPEED_NORMAL = Speed::Normal;
  static constexpr Speed SPEED_FAST = Speed::Fast;
  static constexpr std::int32_t DECK_RED = 1;
  static constexpr std::int32_t DECK_BLUE = 2;
  static constexpr std::int32_t DECK_BLACK = 3;
  static constexpr std::int32_t DECK_PURPLE = 4;
  static constexpr std::int32_t TABLE_GREEN = 1;
  static constexpr std::int32_t TABLE_RED = 2;
  static constexpr std::int32_t TABLE_BLUE = 3;
  static constexpr std::int32_t TABLE_PINK = 4;
  static constexpr std::int32_t DIFFICULT_EASY = 1;
  static constexpr std::int32_t DIFFICULT_NORMAL = 2;
  static constexpr std::int32_t DIFFICULT_HARD = 3;

  // Loads the stored record; no record, or one that is not a JSON object, keeps the
  // defaults (traced when broken).
  explicit UserPreferences(LocalStorage& storage);

  // Takes the seven fields from the keys of the same names. A missing boolean reads as
  // false. An id that is missing or names no choice (there is no card back 0) keeps
  // its default, and a value of the wrong type keeps the field's default; both traced.
  void populateFromObject(const Value& object);
  // Writes the seven fields and commits; false when the commit failed (traced).
  bool save();
  // The record's JSON form: the five first keys and, beside them, the solver's two.
  Value toJson() const;

  bool isSoundEnabled = true;
  Speed speedId = SPEED_NORMAL;
  std::int32_t deckId = DECK_RED;
  std::int32_t tableBackgroundId = TABLE_GREEN;
  bool firstMatchStart = true;
  // The solver's: the "winnable from here?" mark in the header, and new games dealt only
  // from deals it has won. Both off unless chosen (a record without them reads false).
  bool showWinnable = false;
  bool winnableDealsOnly = false;

 private:
  LocalStorage& _storage;
};

}  // namespace spider::persistence
