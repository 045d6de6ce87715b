// SPDX-License-Identifier: MIT
// Plain form of a whole table, with piles and cards by position and value: what a saved
// game holds, without any storage format. GameState::toRecord writes it and
// GameState::copyFrom reads it back into the live table.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "game/Card.h"
#include "game/Move.h"
#include "game/UndoData.h"

namespace spider::game {

struct CardRecord {
  std::uint32_t value = 0;
  std::uint32_t suit = 0;
  std::uint32_t cardId = 0;
  bool isFaceUp = false;

  bool operator==(const CardRecord& o) const {
    return value == o.value && suit == o.suit && cardId == o.cardId && isFaceUp == o.isFaceUp;
  }
};

struct PileRecord {
  std::int64_t position = 0;  // column 0..9 or foundation 0..7
  std::vector<CardRecord> cards;  // bottom first (a foundation: King first)

  bool operator==(const PileRecord& o) const {
    return position == o.position && cards == o.cards;
  }
};

// Pile references are indices: column 0..9, foundation 0..7, -1 for none. An index that
// names no pile of the table is read back as none.
struct CompletedRunRecord {
  std::int64_t foundation = -1;
  std::int64_t targetColumn = -1;
  std::int32_t sequenceInitialPosition = 0;
  bool isCardBeforeSequenceFlipped = false;

  bool operator==(const CompletedRunRecord& o) const {
    return foundation == o.foundation && targetColumn == o.targetColumn &&
           sequenceInitialPosition == o.sequenceInitialPosition &&
           isCardBeforeSequenceFlipped == o.isCardBeforeSequenceFlipped;
  }
};

struct UndoRecord {
  UndoKind type = UndoKind::NONE;
  UndoKind originType = UndoKind::NONE;
  std::uint32_t numberOfCards = 0;
  bool isLastCardFlipped = false;
  bool isCardBeforeSequenceFlipped = false;
  std::int32_t sequenceInitialPosition = 0;
  std::int64_t foundation = -1;
  std::int64_t originColumn = -1;
  std::int64_t targetColumn = -1;
  std::vector<CompletedRunRecord> furtherRuns;

  bool operator==(const UndoRecord& o) const {
    return type == o.type && originType == o.originType && numberOfCards == o.numberOfCards &&
           isLastCardFlipped == o.isLastCardFlipped &&
           isCardBeforeSequenceFlipped == o.isCardBeforeSequenceFlipped &&
           sequenceInitialPosition == o.sequenceInitialPosition && foundation == o.foundation &&
           originColumn == o.originColumn && targetColumn == o.targetColumn &&
           furtherRuns == o.furtherRuns;
  }
};

struct GameRecord {
  GameType type = GameType::Normal;
  std::optional<std::uint32_t> deal;  // the deal number; none in records made before them
  std::int32_t score = 0;
  std::uint32_t time = 0;
  std::uint32_t moves = 0;
  std::uint32_t remaingStockDeals = 0;
  std::uint32_t hintsUsed = 0;  // hints asked for in this game; 0 in records made before them
  std::vector<CardRecord> stockCards;  // bottom first; the last is dealt next
  std::vector<PileRecord> columns;     // copyFrom matches each by its position
  std::vector<PileRecord> foundations;  // copyFrom fills foundation i from the i-th entry
  std::vector<UndoRecord> undoHistory;  // oldest first
  std::vector<Move> redoMoves;          // moves and deals to redo, the next one last
  // Written for the stored form only; copyFrom ignores them.
  std::vector<CardRecord> deckOfCards;
  bool inGame = false;
  bool showNewGameBanner = false;

  bool operator==(const GameRecord& o) const {
    return type == o.type && deal == o.deal && score == o.score && time == o.time && moves == o.moves &&
           remaingStockDeals == o.remaingStockDeals && hintsUsed == o.hintsUsed && stockCards == o.stockCards &&
           columns == o.columns && foundations == o.foundations &&
           undoHistory == o.undoHistory && redoMoves == o.redoMoves && deckOfCards == o.deckOfCards &&
           inGame == o.inGame && showNewGameBanner == o.showNewGameBanner;
  }
};

}  // namespace spider::game
