// SPDX-License-Identifier: MIT
// The saved-game record: a table's JSON text and its checked decoding.
#pragma once

#include <optional>
#include <string>

#include "game/GameRecord.h"
#include "persistence/StoreDatabase.h"

namespace spider::persistence {

// The JSON form of a game state, one key per public property: cards as
// {value, suit, cardId, isFaceUp}, columns as {position, cards, topCard}, foundations as
// {position, cards}, undo records with their piles written whole. A deal that completed
// more than one run adds "furtherRuns" to its undo record; records with one run keep
// exactly the plain form.
class SavedGameRecord {
 public:
  // Key of the extra runs of a multi-run undo record.
  static constexpr const char* FURTHER_RUNS = "furtherRuns";
  // Key of the game's deal number; records made before deal numbers have none.
  static constexpr const char* DEAL = "deal";
  static constexpr const char* HINTS_USED = "hintsUsed";
  // Key of the moves and deals an undo took back, the next to redo last: objects
  // {"type": 1, "column", "row", "toColumn"} for a run and {"type": 2} for a deal. Written
  // only when there is something to redo; an unreadable list is dropped (traced).
  static constexpr const char* REDO_MOVES = "redoMoves";

  // In the stored form, the count of undo records kept in rows of their own (see
  // undoRow); such a text has no undoHistory and no deckOfCards, which is never read back.
  static constexpr const char* UNDO_IN_ROWS = "undoInRows";

  // Written straight into text: undo records repeat whole columns, and each pile's text
  // is built once per save.
  static std::string toJsonText(const game::GameRecord& record);
  // The table as stored: the whole record but for the undo history and the deck order,
  // so its size does not grow with the game's length.
  static std::string toStoredText(const game::GameRecord& record);
  // One undo record as its own stored row: the plain undo object with each pile given by
  // its position only (a restore reads nothing else of it).
  static Value undoRow(const game::UndoRecord& undo);

  // Parses a stored text, leaving out what a restore never reads (the deck order and the
  // cards of the piles inside undo records), which is most of a long game's text.
  static bool parse(const std::string& text, Value& out, std::string& why);

  // Decodes a parsed record. Nothing (with `why`) when it is not a saved game: not an
  // object, a type outside 1 to 3, or columns / foundations / stock that are not lists.
  // Within a game, unreadable cards and piles are skipped and bad numbers read as 0
  // (traced); an unreadable undo history traces "load error: ..." and is emptied, the
  // table standing.
  static std::optional<game::GameRecord> fromJson(const Value& object, std::string& why);

 private:
  static std::string recordText(const game::GameRecord& record, bool stored);
};

}  // namespace spider::persistence
