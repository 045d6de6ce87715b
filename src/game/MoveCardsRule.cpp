// SPDX-License-Identifier: MIT
// Moving a run between columns, and its undo.
#include "game/MoveCardsRule.h"

#include "game/GameState.h"
#include "game/ScoreManager.h"
#include "game/UndoData.h"

namespace spider::game {

std::vector<Card*> MoveCardsRule::execute(GameState& gameState, Card* card, Column* originColumn,
                                          Column* targetColumn) {
  if (card == nullptr || gameState.indexOfColumn(originColumn) < 0 ||
      gameState.indexOfColumn(targetColumn) < 0 || originColumn == targetColumn) {
    return {};
  }
  // indexOf gives a negative result when the card is not in the origin column, which has to be
  // ruled out before k is cast to an unsigned index below.
  const std::ptrdiff_t k = originColumn->indexOf(card);
  // The rule decides legality itself: only a selectable run may be picked up.
  if (k < 0 || !originColumn->isOrderedBelowCard(card)) return {};
  // An empty column takes any run. Otherwise only the run's first card is compared: a run starting
  // with a 6 needs a 7 on top.
  const Card* onto = targetColumn->getTopCard();
  if (onto != nullptr && card->value() + 1 != onto->value()) return {};

  UndoData undoData;
  undoData.type = UndoData::MOVE_CARDS;
  undoData.originColumn = originColumn;
  undoData.targetColumn = targetColumn;
  std::vector<Card*> moved = originColumn->removeCardsFrom(static_cast<std::size_t>(k));
  // The undo finds the run again only by this count, taken from the top of the target.
  undoData.numberOfCards = static_cast<std::uint32_t>(moved.size());
  for (Card* c : moved) targetColumn->addCard(c);

  // Read after the run has left, so this is the card that lay under it. If it was already face up
  // the flag stays false and an undo leaves it face up.
  Card* uncovered = originColumn->getTopCard();
  if (uncovered != nullptr && !uncovered->isFaceUp()) {
    uncovered->setIsFaceUp(true);
    undoData.isLastCardFlipped = true;
  }
  gameState.setMoves(gameState.moves() + 1);
  ScoreManager::move(gameState, undoData.isLastCardFlipped);
  // The record is moved away here, so the scoring above must read its flag first. Saving comes
  // last, to include the record.
  gameState.saveUndodata(std::move(undoData));
  gameState.saveGame();
  return moved;
}

std::vector<Card*> MoveCardsRule::undo(const UndoData& undoData, GameState& gameState) {
  Column* origin = undoData.originColumn;
  Column* target = undoData.targetColumn;
  const std::size_t count = undoData.numberOfCards;
  if (gameState.indexOfColumn(origin) < 0 || gameState.indexOfColumn(target) < 0 ||
      origin == target || count == 0 || target->size() < count) {
    return {};
  }
  // The card the move uncovered must still be the origin's face-up top.
  Card* uncovered = origin->getTopCard();
  // Checked before anything changes, and it also guarantees that the pointer used below is not
  // null.
  if (undoData.isLastCardFlipped && (uncovered == nullptr || !uncovered->isFaceUp())) return {};

  if (undoData.isLastCardFlipped) uncovered->setIsFaceUp(false);
  // With 9 cards on the target and a count of 3, the cards from index 6 up go back. The size check
  // above keeps this subtraction from wrapping.
  std::vector<Card*> returned = target->removeCardsFrom(target->size() - count);
  for (Card* c : returned) origin->addCard(c);
  gameState.setMoves(gameState.moves() + 1);
  ScoreManager::undo(gameState, undoData.isLastCardFlipped);
  return returned;
}

}  // namespace spider::game
