// SPDX-License-Identifier: MIT
// The undo contract: one step takes back a move or deal together with the runs it completed.
#include "game/UndoRule.h"

#include "game/CompleteSequenceToFoundationRule.h"
#include "game/DrawCardsRule.h"
#include "game/GameState.h"
#include "game/MoveCardsRule.h"
#include "game/UndoData.h"

namespace spider::game {
namespace {

// Everything an undo step can change, so that a step refused halfway leaves no trace.
class TableCheckpoint {
 public:
  explicit TableCheckpoint(GameState& gameState)
      : _gameState(gameState),
        _stock(gameState.stockCards()),
        _score(gameState.score()),
        _moves(gameState.moves()),
        _deals(gameState.remaingStockDeals()) {
    for (const Column* column : gameState.columns()) _columns.push_back(column->cards());
    for (const Foundation* foundation : gameState.foundations()) {
      _foundations.push_back(foundation->cards());
    }
    for (const Card* card : gameState.deckOfCards()) _faces.push_back(card->isFaceUp());
  }

  void restore() {
    _gameState.mutableStockCards() = _stock;
    for (std::size_t i = 0; i < _columns.size(); ++i) _gameState.columns()[i]->setCards(_columns[i]);
    for (std::size_t i = 0; i < _foundations.size(); ++i) {
      _gameState.foundations()[i]->setCards(_foundations[i]);
    }
    const auto& deck = _gameState.deckOfCards();
    for (std::size_t i = 0; i < deck.size(); ++i) deck[i]->setIsFaceUp(_faces[i]);
    _gameState.setScore(_score);
    _gameState.setMoves(_moves);
    _gameState.setRemaingStockDeals(_deals);
  }

 private:
  GameState& _gameState;
  std::vector<Card*> _stock;
  std::vector<std::vector<Card*>> _columns;
  std::vector<std::vector<Card*>> _foundations;
  std::vector<bool> _faces;
  std::int32_t _score;
  std::uint32_t _moves;
  std::uint32_t _deals;
};

// Takes back one run; false when it does not fit the table.
bool undoOneRun(const CompletedRun& run, GameState& gameState, UndoResult& result) {
  Card* under = run.isCardBeforeSequenceFlipped && gameState.indexOfColumn(run.targetColumn) >= 0
                    ? run.targetColumn->getTopCard()
                    : nullptr;
  std::vector<Card*> cards = CompleteSequenceToFoundationRule::undoRun(run, gameState);
  if (cards.empty()) return false;
  if (under != nullptr) result.turnedFaceDown.push_back(under);
  result.runs.push_back({run.foundation, run.targetColumn, std::move(cards)});
  return true;
}

bool undoMove(const UndoData& record, GameState& gameState, UndoResult& result) {
  Card* uncovered = record.isLastCardFlipped && gameState.indexOfColumn(record.originColumn) >= 0
                        ? record.originColumn->getTopCard()
                        : nullptr;
  result.movedCards = MoveCardsRule::undo(record, gameState);
  if (result.movedCards.empty()) return false;
  if (uncovered != nullptr) result.turnedFaceDown.push_back(uncovered);
  result.originColumn = record.originColumn;
  result.targetColumn = record.targetColumn;
  return true;
}

bool undoRecord(const UndoData& record, GameState& gameState, UndoResult& result) {
  for (auto it = record.furtherRuns.rbegin(); it != record.furtherRuns.rend(); ++it) {
    if (!undoOneRun(*it, gameState, result)) return false;
  }
  UndoKind stepType = record.type;
  if (record.type == UndoData::SEQUENCE_TO_FOUNDATION) {
    const CompletedRun first{record.foundation, record.targetColumn,
                             record.sequenceInitialPosition, record.isCardBeforeSequenceFlipped};
    if (!undoOneRun(first, gameState, result)) return false;
    stepType = record.originType;
    // A run without a step of its own (0), or the older form of a second run of one
    // deal (3), takes back only the run.
    if (stepType == UndoKind::NONE || stepType == UndoData::SEQUENCE_TO_FOUNDATION) return true;
  }
  if (stepType == UndoData::MOVE_CARDS) return undoMove(record, gameState, result);
  if (stepType == UndoData::DRAW_CARDS) {
    result.dealtCards = DrawCardsRule::undo(gameState);
    return !result.dealtCards.empty();
  }
  return false;
}

}  // namespace

UndoResult UndoRule::undoLastMove(GameState& gameState) {
  const UndoData* last = gameState.getLastUndoData();
  if (last == nullptr) return {};
  const UndoData record = *last;
  TableCheckpoint checkpoint(gameState);
  UndoResult result;
  if (!undoRecord(record, gameState, result)) {
    checkpoint.restore();
    return {};
  }
  result.undone = true;
  result.type = record.type;
  gameState.removeLastUndoData();
  // Saved here too, so a closed app never brings back a step the player took back.
  gameState.saveGame();
  return result;
}

}  // namespace spider::game
