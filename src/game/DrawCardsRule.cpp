// SPDX-License-Identifier: MIT
// Dealing from the stock, and its undo.
#include "game/DrawCardsRule.h"

#include "game/GameState.h"
#include "game/ScoreManager.h"
#include "game/UndoData.h"

namespace spider::game {

bool DrawCardsRule::execute(GameState& gameState) {
  std::vector<Card*>& stock = gameState.mutableStockCards();
  // A restored stock may be short; a partial deal would leave columns unevenly fed and
  // could not be undone as one deal.
  if (stock.size() < GameState::NUMBER_OF_COLUMNS) return false;

  UndoData undoData;
  undoData.type = UndoData::DRAW_CARDS;
  for (Column* column : gameState.columns()) {
    Card* card = stock.back();
    stock.pop_back();
    card->setIsFaceUp(true);
    column->addCard(card);
  }
  if (gameState.remaingStockDeals() > 0) {
    gameState.setRemaingStockDeals(gameState.remaingStockDeals() - 1);
  }
  gameState.setMoves(gameState.moves() + 1);
  gameState.saveUndodata(std::move(undoData));
  gameState.saveGame();
  return true;
}

std::vector<Card*> DrawCardsRule::undo(GameState& gameState) {
  const auto& columns = gameState.columns();
  for (const Column* column : columns) {
    if (column->empty()) return {};
  }
  std::vector<Card*> returned;
  std::vector<Card*>& stock = gameState.mutableStockCards();
  for (auto it = columns.rbegin(); it != columns.rend(); ++it) {
    Card* card = (*it)->removeTopCard();
    card->setIsFaceUp(false);
    stock.push_back(card);
    returned.push_back(card);
  }
  gameState.setRemaingStockDeals(gameState.remaingStockDeals() + 1);
  gameState.setMoves(gameState.moves() + 1);
  ScoreManager::undo(gameState, false);
  return returned;
}

}  // namespace spider::game
