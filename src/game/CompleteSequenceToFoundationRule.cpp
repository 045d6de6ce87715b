// SPDX-License-Identifier: MIT
// Completed runs to the foundations, and their undo.
#include "game/CompleteSequenceToFoundationRule.h"

#include "game/GameState.h"
#include "game/ScoreManager.h"
#include "game/UndoData.h"

namespace spider::game {
namespace {

// Index of the King of the face-up King-to-Ace run of one suit ending at the column's top,
// or -1. Scans bottom to top keeping the current run, so only a run reaching the top
// survives.
std::ptrdiff_t completedRunStart(const Column& column) {
  const auto& cards = column.cards();
  std::ptrdiff_t start = -1;
  for (std::size_t i = 0; i < cards.size(); ++i) {
    const Card* card = cards[i];
    const Card* previous = i > 0 ? cards[i - 1] : nullptr;
    const bool extends = start >= 0 && previous->isFaceUp() && card->isFaceUp() &&
                         card->value() + 1 == previous->value() &&
                         card->suit() == previous->suit();
    if (!extends) {
      start = card->isFaceUp() && card->value() == Value::KING ? static_cast<std::ptrdiff_t>(i) : -1;
    }
  }
  if (start < 0 || cards.size() - static_cast<std::size_t>(start) !=
                       CompleteSequenceToFoundationRule::NUM_CARDS_IN_COMPLETE_SEQUENCE) {
    return -1;
  }
  return start;
}

}  // namespace

std::vector<Card*> CompleteSequenceToFoundationRule::execute(GameState& gameState,
                                                             Column* targetColumn) {
  if (gameState.indexOfColumn(targetColumn) < 0) return {};
  const std::ptrdiff_t start = completedRunStart(*targetColumn);
  if (start < 0) return {};
  Foundation* foundation = gameState.firstEmptyFoundation();
  if (foundation == nullptr) return {};

  // The run belongs to the step that completed it. Without one (a history lost on
  // restore) it gets a record of its own, so it can still be taken back.
  if (gameState.getLastUndoData() == nullptr) gameState.saveUndodata(UndoData{});
  UndoData& record = *gameState.getLastUndoData();

  std::vector<Card*> run = targetColumn->removeCardsFrom(static_cast<std::size_t>(start));
  foundation->setCards(run);
  bool flipped = false;
  Card* uncovered = targetColumn->getTopCard();
  if (uncovered != nullptr && !uncovered->isFaceUp()) {
    uncovered->setIsFaceUp(true);
    flipped = true;
  }

  // A move completes a run only on its own target column; anything else is a further run.
  const bool firstRun = record.type != UndoData::SEQUENCE_TO_FOUNDATION &&
                        !(record.type == UndoData::MOVE_CARDS &&
                          record.targetColumn != targetColumn);
  const auto position = static_cast<std::int32_t>(start);
  if (firstRun) {
    record.originType = record.type;
    record.type = UndoData::SEQUENCE_TO_FOUNDATION;
    record.foundation = foundation;
    record.targetColumn = targetColumn;
    record.sequenceInitialPosition = position;
    record.isCardBeforeSequenceFlipped = flipped;
  } else {
    record.furtherRuns.push_back({foundation, targetColumn, position, flipped});
  }
  ScoreManager::sequenceToFoundation(gameState, flipped);
  gameState.saveGame();
  return run;
}

std::vector<Card*> CompleteSequenceToFoundationRule::undo(const UndoData& undoData,
                                                          GameState& gameState) {
  if (undoData.type != UndoData::SEQUENCE_TO_FOUNDATION) return {};
  return undoRun({undoData.foundation, undoData.targetColumn, undoData.sequenceInitialPosition,
                  undoData.isCardBeforeSequenceFlipped},
                 gameState);
}

std::vector<Card*> CompleteSequenceToFoundationRule::undoRun(const CompletedRun& run,
                                                             GameState& gameState) {
  Foundation* foundation = run.foundation;
  Column* column = run.targetColumn;
  if (gameState.indexOfFoundation(foundation) < 0 || gameState.indexOfColumn(column) < 0 ||
      foundation->size() != NUM_CARDS_IN_COMPLETE_SEQUENCE || run.sequenceInitialPosition < 0 ||
      static_cast<std::size_t>(run.sequenceInitialPosition) > column->size()) {
    return {};
  }
  Card* uncovered = column->getTopCard();
  if (run.isCardBeforeSequenceFlipped && uncovered == nullptr) return {};

  if (run.isCardBeforeSequenceFlipped) uncovered->setIsFaceUp(false);
  // With every later change undone the column ends where the run started; otherwise the
  // run goes back at its old place, King lowest.
  std::vector<Card*> cards = foundation->cards();
  column->insertCards(static_cast<std::size_t>(run.sequenceInitialPosition), cards);
  foundation->clear();
  ScoreManager::undoSequenceToFoundation(gameState, run.isCardBeforeSequenceFlipped);
  return cards;
}

}  // namespace spider::game
