// SPDX-License-Identifier: MIT
// The saved-game record: a table's JSON text and its checked decoding.
#include "persistence/SavedGameRecord.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <set>
#include <stdexcept>
#include <vector>

#include "base/Trace.h"
#include "game/GameState.h"
#include "persistence/RecordFields.h"
#include "persistence/ValueLimits.h"

namespace spider::persistence {
namespace {

using game::CardRecord;
using game::CompletedRunRecord;
using game::GameRecord;
using game::PileRecord;
using game::UndoRecord;

// Held as 64-bit because readInteger and the pile positions work in std::int64_t. COLUMNS and
// FOUNDATIONS serve as counts, so the highest position a reader accepts is one less; CARDS is
// itself a valid cardId, since ids start at 1.
constexpr std::int64_t COLUMNS = game::GameState::NUMBER_OF_COLUMNS;
constexpr std::int64_t FOUNDATIONS = game::GameState::NUMBER_OF_FOUNDATIONS;
constexpr std::int64_t CARDS = game::GameState::NUMBER_OF_CARDS;
constexpr std::int64_t MAX_DEALS = 5;
constexpr std::int64_t CARDS_PER_DEAL = 10;
// The trailing underscore keeps these three names apart from the INT32_MIN, INT32_MAX and
// UINT32_MAX macros of <cstdint>, which would otherwise replace them before compilation.
constexpr std::int64_t INT32_MIN_ = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t INT32_MAX_ = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t UINT32_MAX_ = std::numeric_limits<std::uint32_t>::max();

// ---- Writing

void appendNumber(std::string& out, std::int64_t n) {
  // The longest 64-bit number, -9223372036854775808, takes 20 characters, so to_chars always fits
  // in 24 and its error code needs no check. It writes no terminator, hence the append by range.
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  out.append(digits, end);
}
void appendBool(std::string& out, bool b) { out += b ? "true" : "false"; }

// Appends by hand, without escaping: a card holds only numbers and a boolean, and the keys are
// fixed text. The key names must stay those decodeCard asks for.
void appendCard(std::string& out, const CardRecord& card) {
  out += "{\"value\":";
  appendNumber(out, card.value);
  out += ",\"suit\":";
  appendNumber(out, card.suit);
  out += ",\"cardId\":";
  appendNumber(out, card.cardId);
  out += ",\"isFaceUp\":";
  appendBool(out, card.isFaceUp);
  out += '}';
}

void appendCards(std::string& out, const std::vector<CardRecord>& cards) {
  out += '[';
  for (std::size_t i = 0; i < cards.size(); ++i) {
    if (i) out += ',';
    appendCard(out, cards[i]);
  }
  out += ']';
}

// topCard repeats the last card of the list, or is null for an empty column. fromJson takes only
// position and cards, so a change to topCard does not alter what is restored.
std::string columnText(const PileRecord& column) {
  std::string out = "{\"position\":";
  appendNumber(out, column.position);
  out += ",\"cards\":";
  appendCards(out, column.cards);
  out += ",\"topCard\":";
  if (column.cards.empty()) {
    out += "null";
  } else {
    appendCard(out, column.cards.back());
  }
  out += '}';
  return out;
}

std::string foundationText(const PileRecord& foundation) {
  std::string out = "{\"position\":";
  appendNumber(out, foundation.position);
  out += ",\"cards\":";
  appendCards(out, foundation.cards);
  out += '}';
  return out;
}

// Picks a pile's finished text by its place in the record's list; -1, the mark for "no pile", and
// any index past the end give null. The result refers into `texts`, so that vector must outlive it
// and must not grow meanwhile.
const std::string& pileOrNull(const std::vector<std::string>& texts, std::int64_t index) {
  static const std::string NULL_TEXT = "null";
  return index >= 0 && index < static_cast<std::int64_t>(texts.size()) ? texts[static_cast<std::size_t>(index)]
                                                                         : NULL_TEXT;
}

// ---- Reading

std::optional<CardRecord> decodeCard(const Value& object) {
  // The three numbers must be present and in range, or the card is refused. isFaceUp is laxer:
  // when missing, the card is read as face down, and only a value that is not a boolean refuses
  // it.
  if (!object.is_object()) return std::nullopt;
  std::int64_t value = 0, suit = 0, cardId = 0;
  if (readInteger(object, "value", 1, 13, value) != FieldRead::FOUND ||
      readInteger(object, "suit", 1, 4, suit) != FieldRead::FOUND ||
      readInteger(object, "cardId", 1, CARDS, cardId) != FieldRead::FOUND) {
    return std::nullopt;
  }
  bool faceUp = false;
  if (readBoolean(object, "isFaceUp", faceUp) == FieldRead::INVALID) return std::nullopt;
  return CardRecord{static_cast<std::uint32_t>(value), static_cast<std::uint32_t>(suit),
                    static_cast<std::uint32_t>(cardId), faceUp};
}

// Reads the cards of a list, counting the objects that are not cards.
std::vector<CardRecord> decodeCards(const Value& list, std::size_t& skipped) {
  // A refused card leaves no gap: of five entries with the second unreadable, four cards remain
  // and the last three move up one row. The count is added to `skipped`, not reset, so fromJson
  // can pass one counter through all piles and trace once.
  std::vector<CardRecord> cards;
  for (const Value& element : list) {
    if (auto card = decodeCard(element)) {
      cards.push_back(*card);
    } else {
      ++skipped;
    }
  }
  return cards;
}

// A missing key gives the fallback silently, while a value of the wrong kind or range gives it
// with a trace. The fallback is assigned again after a failed read, so the result does not depend
// on what that read left in the variable.
std::int64_t integerOr(const Value& object, const char* key, std::int64_t min, std::int64_t max,
                       std::int64_t fallback) {
  std::int64_t value = fallback;
  if (readInteger(object, key, min, max, value) == FieldRead::INVALID) {
    trace(std::string("saved game: ") + key + " is out of range (" + describe(object.at(key), 40) +
          "); using " + std::to_string(fallback));
    value = fallback;
  }
  return value;
}

// Undo records fail whole: the caller drops the history on the first bad one.
[[noreturn]] void undoError(std::size_t index, const std::string& what) {
  // The exception ends in the catch of fromJson, which traces the text and empties the history.
  // The index is there only for that message, so it counts entries from 0 as the list holds them.
  throw std::runtime_error("undo record " + std::to_string(index) + ": " + what);
}

// A missing key reads as 0 and is no error; only a present but unusable value throws. Fields that
// must be there, such as the type of an undo record, are checked with readInteger directly
// instead.
std::int64_t undoInteger(const Value& object, std::size_t index, const char* key, std::int64_t min,
                         std::int64_t max) {
  std::int64_t value = 0;
  if (readInteger(object, key, min, max, value) == FieldRead::INVALID) {
    undoError(index, std::string(key) + " is out of range");
  }
  return value;
}

bool undoBoolean(const Value& object, std::size_t index, const char* key) {
  bool value = false;
  if (readBoolean(object, key, value) == FieldRead::INVALID) undoError(index, std::string(key) + " is not a boolean");
  return value;
}

// The index of a nested pile object by its position; -1 for missing or null.
std::int64_t undoPile(const Value& object, std::size_t index, const char* key, std::int64_t count) {
  // Only the position inside the pile object matters; its cards may be absent, as parse drops them
  // and undoRow never writes them. With a count of 8 the positions 0 to 7 pass, and an object
  // without a position throws instead of becoming -1.
  auto found = object.find(key);
  if (found == object.end() || found->is_null()) return -1;
  std::int64_t position = 0;
  if (!found->is_object() || readInteger(*found, "position", 0, count - 1, position) != FieldRead::FOUND) {
    undoError(index, std::string(key) + " names no pile of the table");
  }
  return position;
}

// Accepts both the undo objects recordText writes and the shorter ones from undoRow, since they
// share their keys. `type` must be 1 to 3, but originType may also be 0, the value it gets when
// the key is missing.
UndoRecord decodeUndo(const Value& object, std::size_t index) {
  if (!object.is_object()) undoError(index, "not an object");
  UndoRecord undo;
  std::int64_t type = 0;
  if (readInteger(object, "type", 1, 3, type) != FieldRead::FOUND) undoError(index, "type is not 1, 2 or 3");
  undo.type = static_cast<game::UndoKind>(type);
  undo.originType = static_cast<game::UndoKind>(undoInteger(object, index, "originType", 0, 3));
  undo.numberOfCards = static_cast<std::uint32_t>(undoInteger(object, index, "numberOfCards", 0, CARDS));
  undo.isLastCardFlipped = undoBoolean(object, index, "isLastCardFlipped");
  undo.isCardBeforeSequenceFlipped = undoBoolean(object, index, "isCardBeforeSequenceFlipped");
  undo.sequenceInitialPosition =
      static_cast<std::int32_t>(undoInteger(object, index, "sequenceInitialPosition", 0, CARDS));
  undo.foundation = undoPile(object, index, "foundation", FOUNDATIONS);
  undo.originColumn = undoPile(object, index, "originColumn", COLUMNS);
  undo.targetColumn = undoPile(object, index, "targetColumn", COLUMNS);
  // A missing or null list means no further runs. The length is capped at the number of
  // foundations before anything is read, so a damaged record cannot make the vector grow without
  // bound.
  auto runs = object.find(SavedGameRecord::FURTHER_RUNS);
  if (runs != object.end() && !runs->is_null()) {
    if (!runs->is_array() || runs->size() > static_cast<std::size_t>(FOUNDATIONS)) {
      undoError(index, "furtherRuns is not a list of runs");
    }
    for (const Value& run : *runs) {
      if (!run.is_object()) undoError(index, "a further run is not an object");
      CompletedRunRecord record;
      record.foundation = undoPile(run, index, "foundation", FOUNDATIONS);
      record.targetColumn = undoPile(run, index, "targetColumn", COLUMNS);
      record.sequenceInitialPosition =
          static_cast<std::int32_t>(undoInteger(run, index, "sequenceInitialPosition", 0, CARDS));
      record.isCardBeforeSequenceFlipped = undoBoolean(run, index, "isCardBeforeSequenceFlipped");
      undo.furtherRuns.push_back(record);
    }
  }
  return undo;
}

// Starts with a comma, so it may only be called after another member of the object has been
// written. One run and one deal give
// ,"redoMoves":[{"type":1,"column":0,"row":5,"toColumn":3},{"type":2}].
void appendRedo(std::string& out, const std::vector<game::Move>& moves) {
  out += ",\"";
  out += SavedGameRecord::REDO_MOVES;
  out += "\":[";
  for (std::size_t i = 0; i < moves.size(); ++i) {
    const game::Move& m = moves[i];
    if (i) out += ',';
    // Any kind other than MoveRun is written as a deal. A new kind of move would need its own type
    // here and in decodeRedo, or it would come back as a deal.
    if (m.kind != game::MoveKind::MoveRun) {
      out += "{\"type\":2}";
      continue;
    }
    out += "{\"type\":1,\"column\":";
    appendNumber(out, m.column);
    out += ",\"row\":";
    appendNumber(out, m.row);
    out += ",\"toColumn\":";
    appendNumber(out, m.toColumn);
    out += '}';
  }
  out += ']';
}

// The list to redo, or none (traced) when any entry is not a run move or a deal.
std::vector<game::Move> decodeRedo(const Value& object) {
  // A missing or null list is the normal case of nothing to redo and is not traced. Otherwise it
  // is all or nothing: the moves build on one another, so leaving one out would play the others on
  // a different table.
  auto found = object.find(SavedGameRecord::REDO_MOVES);
  if (found == object.end() || found->is_null()) return {};
  std::vector<game::Move> moves;
  bool good = found->is_array();
  for (std::size_t i = 0; good && i < found->size(); ++i) {
    const Value& m = (*found)[i];
    std::int64_t type = 0, column = 0, row = 0, to = 0;
    good = m.is_object() && readInteger(m, "type", 1, 2, type) == FieldRead::FOUND;
    if (good && type == 2) {
      moves.push_back(game::Move::deal());
    } else if (good) {
      // Only the ranges are checked here, not whether the column has that row or the move is
      // allowed on the restored table.
      good = readInteger(m, "column", 0, COLUMNS - 1, column) == FieldRead::FOUND &&
             readInteger(m, "row", 0, CARDS - 1, row) == FieldRead::FOUND &&
             readInteger(m, "toColumn", 0, COLUMNS - 1, to) == FieldRead::FOUND;
      if (good)
        moves.push_back(game::Move::run(static_cast<std::uint32_t>(column), static_cast<std::uint32_t>(row),
                                        static_cast<std::uint32_t>(to)));
    }
  }
  if (!good) {
    trace("saved game: the moves to redo are unreadable; dropped");
    return {};
  }
  return moves;
}

}  // namespace

std::string SavedGameRecord::toJsonText(const GameRecord& record) { return recordText(record, false); }

std::string SavedGameRecord::toStoredText(const GameRecord& record) { return recordText(record, true); }

// Builds the row from the same keys decodeUndo reads, so a field added to one must be added to the
// other. A negative pile index becomes null, which undoPile turns back into -1; index 3 becomes
// {"position": 3}.
Value SavedGameRecord::undoRow(const UndoRecord& undo) {
  auto pile = [](std::int64_t index) { return index < 0 ? Value(nullptr) : Value{{"position", index}}; };
  Value row{{"type", static_cast<std::int32_t>(undo.type)},
            {"originType", static_cast<std::int32_t>(undo.originType)},
            {"numberOfCards", undo.numberOfCards},
            {"isLastCardFlipped", undo.isLastCardFlipped},
            {"isCardBeforeSequenceFlipped", undo.isCardBeforeSequenceFlipped},
            {"sequenceInitialPosition", undo.sequenceInitialPosition},
            {"foundation", pile(undo.foundation)},
            {"originColumn", pile(undo.originColumn)},
            {"targetColumn", pile(undo.targetColumn)}};
  if (!undo.furtherRuns.empty()) {
    // Made an array explicitly, so that push_back adds each braced list of key and value pairs as
    // one object element.
    Value runs = Value::array();
    for (const CompletedRunRecord& run : undo.furtherRuns) {
      runs.push_back({{"foundation", pile(run.foundation)},
                      {"targetColumn", pile(run.targetColumn)},
                      {"sequenceInitialPosition", run.sequenceInitialPosition},
                      {"isCardBeforeSequenceFlipped", run.isCardBeforeSequenceFlipped}});
    }
    row[FURTHER_RUNS] = std::move(runs);
  }
  return row;
}

// Both forms share this one writer, so their common fields cannot drift apart. The pile texts are
// made first because they are used twice: in the table itself and, in the full form, again inside
// each undo record that names the pile.
std::string SavedGameRecord::recordText(const GameRecord& record, bool stored) {
  std::vector<std::string> columns, foundations;
  std::size_t pileBytes = 0;
  for (const PileRecord& column : record.columns) {
    columns.push_back(columnText(column));
    pileBytes += columns.back().size();
  }
  for (const PileRecord& foundation : record.foundations) {
    foundations.push_back(foundationText(foundation));
    pileBytes += foundations.back().size();
  }
  // Undo records repeat whole piles, so they are most of the text; sizing it first keeps
  // the appends from copying megabytes.
  constexpr std::size_t CARD_BYTES = 64, UNDO_BYTES = 256, RUN_BYTES = 128;
  // Only a reservation: a low estimate costs a reallocation, never a wrong text. A card such as
  // value 13, suit 4, cardId 104, face down, takes 51 characters, or 52 with its comma, which
  // CARD_BYTES covers.
  std::size_t size = 1024 + pileBytes + (record.stockCards.size() + record.deckOfCards.size()) * CARD_BYTES;
  for (std::size_t i = 0; !stored && i < record.undoHistory.size(); ++i) {
    const UndoRecord& undo = record.undoHistory[i];
    size += UNDO_BYTES + pileOrNull(foundations, undo.foundation).size() +
            pileOrNull(columns, undo.originColumn).size() + pileOrNull(columns, undo.targetColumn).size();
    for (const CompletedRunRecord& run : undo.furtherRuns) {
      size += RUN_BYTES + pileOrNull(foundations, run.foundation).size() + pileOrNull(columns, run.targetColumn).size();
    }
  }
  std::string out;
  out.reserve(size);

  out += "{\"type\":";
  appendNumber(out, static_cast<std::int32_t>(record.type));
  // Left out rather than written as null when the game has no number; fromJson then finds the key
  // missing and keeps none. Deal 0 is a valid number and is written.
  if (record.deal) {
    out += ",\"deal\":";
    appendNumber(out, *record.deal);
  }
  // Only a game that used hints carries the count, so other records stay as they were.
  if (record.hintsUsed != 0) {
    out += ",\"hintsUsed\":";
    appendNumber(out, record.hintsUsed);
  }
  out += ",\"score\":";
  appendNumber(out, record.score);
  out += ",\"time\":";
  appendNumber(out, record.time);
  out += ",\"moves\":";
  appendNumber(out, record.moves);
  out += ",\"remaingStockDeals\":";
  appendNumber(out, record.remaingStockDeals);
  out += ",\"stockCards\":";
  appendCards(out, record.stockCards);
  out += ",\"columns\":[";
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (i) out += ',';
    out += columns[i];
  }
  out += "],\"foundations\":[";
  for (std::size_t i = 0; i < foundations.size(); ++i) {
    if (i) out += ',';
    out += foundations[i];
  }
  // Either branch closes the foundations array. The stored form then puts the number of undo
  // records in place of the list, while the full form opens the list that is closed after the loop
  // below.
  if (stored) {
    out += "],\"";
    out += UNDO_IN_ROWS;
    out += "\":";
    appendNumber(out, static_cast<std::int64_t>(record.undoHistory.size()));
  } else {
    out += "],\"undoHistory\":[";
  }
  for (std::size_t i = 0; !stored && i < record.undoHistory.size(); ++i) {
    const UndoRecord& undo = record.undoHistory[i];
    if (i) out += ',';
    out += "{\"type\":";
    appendNumber(out, static_cast<std::int32_t>(undo.type));
    out += ",\"originType\":";
    appendNumber(out, static_cast<std::int32_t>(undo.originType));
    out += ",\"numberOfCards\":";
    appendNumber(out, undo.numberOfCards);
    out += ",\"isLastCardFlipped\":";
    appendBool(out, undo.isLastCardFlipped);
    out += ",\"isCardBeforeSequenceFlipped\":";
    appendBool(out, undo.isCardBeforeSequenceFlipped);
    out += ",\"sequenceInitialPosition\":";
    appendNumber(out, undo.sequenceInitialPosition);
    // The piles written here are those of the table now, not as they stood when the move was made.
    // That does no harm on reading, because an undo record takes only their positions.
    out += ",\"foundation\":";
    out += pileOrNull(foundations, undo.foundation);
    out += ",\"originColumn\":";
    out += pileOrNull(columns, undo.originColumn);
    out += ",\"targetColumn\":";
    out += pileOrNull(columns, undo.targetColumn);
    if (!undo.furtherRuns.empty()) {
      out += ",\"";
      out += FURTHER_RUNS;
      out += "\":[";
      for (std::size_t r = 0; r < undo.furtherRuns.size(); ++r) {
        const CompletedRunRecord& run = undo.furtherRuns[r];
        if (r) out += ',';
        out += "{\"foundation\":";
        out += pileOrNull(foundations, run.foundation);
        out += ",\"targetColumn\":";
        out += pileOrNull(columns, run.targetColumn);
        out += ",\"sequenceInitialPosition\":";
        appendNumber(out, run.sequenceInitialPosition);
        out += ",\"isCardBeforeSequenceFlipped\":";
        appendBool(out, run.isCardBeforeSequenceFlipped);
        out += '}';
      }
      out += ']';
    }
    out += '}';
  }
  // Must come before the redo list, which is a member of the record and not of the history. Redo
  // moves go into both forms; the deck order only into the full one.
  if (!stored) out += ']';
  if (!record.redoMoves.empty()) appendRedo(out, record.redoMoves);
  if (!stored) {
    out += ",\"deckOfCards\":";
    appendCards(out, record.deckOfCards);
  }
  out += ",\"inGame\":";
  appendBool(out, record.inGame);
  out += ",\"showNewGameBanner\":";
  appendBool(out, record.showNewGameBanner);
  out += '}';
  return out;
}

bool SavedGameRecord::parse(const std::string& text, Value& out, std::string& why) {
  // Keys of the top level arrive at depth 1; the piles inside an undo record have their
  // keys at depth 4 (6 inside further runs).
  constexpr int TOP_LEVEL = 1;
  // Counted from the record: its keys are at depth 1, the history array adds a level, the undo
  // object has its keys at 3 and a pile in it at 4. A pile in a further run passes through one
  // more array and object, which makes 6.
  constexpr int UNDO_PILE_KEYS = 4;
  bool inHistory = false;
  // Returning false for a key makes the parser drop that key with its whole value. inHistory is
  // set anew at each top-level key, so "cards" is dropped only below undoHistory and the table's
  // own columns and foundations keep theirs.
  auto skipUnread = [&](int depth, Value::parse_event_t event, Value& parsed) {
    if (event != Value::parse_event_t::key) return true;
    const auto& key = parsed.get_ref<const std::string&>();
    if (depth == TOP_LEVEL) {
      inHistory = key == "undoHistory";
      return key != "deckOfCards";
    }
    return !(inHistory && depth >= UNDO_PILE_KEYS && (key == "cards" || key == "topCard"));
  };
  // Measured on the raw text, before a tree is built from it, so text nested too deeply never
  // reaches the parser.
  if (checkJsonDepth(text) == DepthCheck::TooDeep) {
    why = tooDeepMessage();
    return false;
  }
  try {
    out = Value::parse(text, skipUnread);
    return true;
  } catch (const Value::exception& e) {
    why = e.what();
    return false;
  }
}

// Failures come in two grades. What makes the table unusable returns nothing and sets `why`; what
// only costs a detail is traced and replaced by a default or left out. The type and the lists are
// checked first, so a refused record has decoded no cards.
std::optional<GameRecord> SavedGameRecord::fromJson(const Value& object, std::string& why) {
  if (!object.is_object()) {
    why = "the record is not an object";
    return std::nullopt;
  }
  GameRecord record;
  std::int64_t type = 0;
  if (readInteger(object, "type", 1, 3, type) != FieldRead::FOUND) {
    why = "its type is not 1, 2 or 3";
    return std::nullopt;
  }
  record.type = static_cast<game::GameType>(type);

  // A null result has two meanings, told apart by `why`: still empty, an optional list is just
  // missing; filled, the record is refused. The caller must therefore pass `why` in empty, or a
  // record without stockCards is refused too.
  auto list = [&](const char* key, bool required) -> const Value* {
    auto found = object.find(key);
    if (found == object.end()) {
      if (required) why = std::string("it has no ") + key;
      return nullptr;
    }
    if (!found->is_array()) {
      why = std::string(key) + " is not a list";
      return nullptr;
    }
    return &*found;
  };
  const Value* stock = list("stockCards", false);
  if (!stock && !why.empty()) return std::nullopt;
  const Value* columns = list("columns", true);
  if (!columns) return std::nullopt;
  const Value* foundations = list("foundations", true);
  if (!foundations) return std::nullopt;

  std::int64_t deal = 0;
  // A null deal also arrives as INVALID but is not traced, as it merely says there is no number.
  // In each case other than FOUND, record.deal stays unset.
  switch (readInteger(object, SavedGameRecord::DEAL, 0, game::GameState::MAX_DEAL_NUMBER, deal)) {
    case FieldRead::FOUND:
      record.deal = static_cast<std::uint32_t>(deal);
      break;
    case FieldRead::INVALID:
      // The game plays on without its number; only restarting it by number is lost.
      if (!object.at(SavedGameRecord::DEAL).is_null()) trace("saved game: the deal number is not one; the game keeps none");
      break;
    case FieldRead::MISSING:
      break;
  }
  record.hintsUsed =
      static_cast<std::uint32_t>(integerOr(object, SavedGameRecord::HINTS_USED, 0, UINT32_MAX_, 0));
  record.score = static_cast<std::int32_t>(integerOr(object, "score", INT32_MIN_, INT32_MAX_, 0));
  record.time = static_cast<std::uint32_t>(integerOr(object, "time", 0, UINT32_MAX_, 0));
  record.moves = static_cast<std::uint32_t>(integerOr(object, "moves", 0, UINT32_MAX_, 0));

  std::size_t skippedCards = 0;
  if (stock) record.stockCards = decodeCards(*stock, skippedCards);
  // The stock always holds ten cards a deal, so it tells how many are left.
  const std::int64_t dealsInStock =
      std::min<std::int64_t>(MAX_DEALS, static_cast<std::int64_t>(record.stockCards.size()) / CARDS_PER_DEAL);
  // The count in the record wins when it is between 0 and 5; the stock's size is only the
  // fallback. With 23 readable cards that gives 2 deals, with 60 it is held at 5, and without a
  // stock it is 0.
  record.remaingStockDeals =
      static_cast<std::uint32_t>(integerOr(object, "remaingStockDeals", 0, MAX_DEALS, dealsInStock));

  std::set<std::int64_t> seenColumns;
  for (const Value& element : *columns) {
    std::int64_t position = 0;
    auto cards = element.is_object() ? element.find("cards") : element.end();
    // The order of the tests matters: the position is entered in seenColumns last, so a column
    // without cards does not claim its place and a later good one with the same position is still
    // taken. Of two good ones the first wins.
    if (!element.is_object() || readInteger(element, "position", 0, COLUMNS - 1, position) != FieldRead::FOUND ||
        cards == element.end() || !cards->is_array() || !seenColumns.insert(position).second) {
      trace("saved game: a column object is unreadable or repeats a position; skipped");
      continue;
    }
    // Columns stay in the order of the list and there may be fewer than COLUMNS, so `position`,
    // not the index, tells which one an entry is.
    record.columns.push_back({position, decodeCards(*cards, skippedCards)});
  }
  for (const Value& element : *foundations) {
    if (record.foundations.size() == static_cast<std::size_t>(FOUNDATIONS)) {
      trace("saved game: more than eight foundations; the rest are ignored");
      break;
    }
    PileRecord foundation;
    // The place in the list decides, and a position written in the object is not looked at. An
    // unreadable foundation is kept as an empty one, since skipping it would shift those after it
    // and undo records name foundations by number.
    foundation.position = static_cast<std::int64_t>(record.foundations.size());
    auto cards = element.is_object() ? element.find("cards") : element.end();
    if (element.is_object() && cards != element.end() && cards->is_array()) {
      foundation.cards = decodeCards(*cards, skippedCards);
    } else {
      trace("saved game: foundation " + std::to_string(foundation.position) + " is unreadable; left empty");
    }
    record.foundations.push_back(std::move(foundation));
  }
  if (skippedCards > 0) {
    trace("saved game: " + std::to_string(skippedCards) + " card objects are unreadable; skipped");
  }

  auto history = object.find("undoHistory");
  // A record without undoHistory is valid and restores with nothing to undo. The try block covers
  // the whole loop, so a bad tenth record also drops the nine before it, while the table decoded
  // above stays as it is.
  if (history != object.end()) {
    try {
      if (!history->is_array()) throw std::runtime_error("undoHistory is not a list");
      std::size_t index = 0;
      for (const Value& element : *history) record.undoHistory.push_back(decodeUndo(element, index++));
    } catch (const std::exception& e) {
      trace(std::string("load error: ") + e.what());
      record.undoHistory.clear();
    }
  }
  record.redoMoves = decodeRedo(object);
  return record;
}

}  // namespace spider::persistence
