// SPDX-License-Identifier: MIT
// The turn: a request, its rule, the completed runs that follow, one save.
#include "game/Turn.h"

#include "game/CompleteSequenceToFoundationRule.h"
#include "game/DrawCardsRule.h"
#include "game/GameState.h"
#include "game/MoveCardsRule.h"

namespace spider::game {
namespace {

void takeCompletedRun(GameState& state, std::uint32_t column, TurnResult& result) {
  std::vector<Card*> run = CompleteSequenceToFoundationRule::execute(state, state.columns()[column]);
  if (run.empty()) return;
  TakenRun taken;
  taken.column = column;
  for (const Foundation* f : state.foundations())
    if (f->indexOf(run.front()) >= 0) taken.foundation = static_cast<std::uint32_t>(f->position());
  taken.cards = std::move(run);
  result.completedRuns.push_back(std::move(taken));
}

bool playRun(GameState& state, const Move& move, TurnResult& result) {
  const auto& columns = state.columns();
  if (move.column >= columns.size() || move.toColumn >= columns.size()) return false;
  Column* origin = columns[move.column];
  if (move.row >= origin->size()) return false;
  result.moved = MoveCardsRule::execute(state, origin->cards()[move.row], origin, columns[move.toColumn]);
  if (result.moved.empty()) return false;
  takeCompletedRun(state, move.toColumn, result);
  return true;
}

bool playDeal(GameState& state, TurnResult& result) {
  if (!DrawCardsRule::execute(state)) return false;
  for (const Column* c : state.columns()) result.moved.push_back(c->getTopCard());
  for (std::uint32_t c = GameState::NUMBER_OF_COLUMNS; c-- > 0;) takeCompletedRun(state, c, result);
  return true;
}

}  // namespace

std::string toString(const Move& move) {
  switch (move.kind) {
    case MoveKind::MoveRun:
      return "move " + std::to_string(move.column) + " " + std::to_string(move.row) + " " +
             std::to_string(move.toColumn);
    case MoveKind::Deal:
      return "deal";
    case MoveKind::Undo:
      return "undo";
  }
  return "?";
}

TurnResult play(GameState& state, const Move& move) {
  const GameState::SaveBatch oneSave(state);
  TurnResult result;
  result.kind = move.kind;
  switch (move.kind) {
    case MoveKind::MoveRun:
      result.played = playRun(state, move, result);
      break;
    case MoveKind::Deal:
      result.played = playDeal(state, result);
      break;
    case MoveKind::Undo:
      result.undone = UndoRule::undoLastMove(state);
      result.played = result.undone.undone;
      break;
  }
  return result;
}

bool canPickUp(const GameState& state, std::uint32_t column, std::uint32_t row) {
  if (column >= state.columns().size()) return false;
  const Column& c = *state.columns()[column];
  return row < c.size() && c.isOrderedBelowCard(c.cards()[row]);
}

bool canUndo(const GameState& state) { return !state.undoHistory().empty(); }

std::vector<Move> legalMoves(const GameState& state) {
  std::vector<Move> moves;
  const auto& columns = state.columns();
  const auto count = static_cast<std::uint32_t>(columns.size());
  for (std::uint32_t from = 0; from < count; ++from) {
    const auto& cards = columns[from]->cards();
    // A run may be picked up from its lowest pickable card up to the top; find that card
    // once from the top instead of asking every row.
    auto row = static_cast<std::uint32_t>(cards.size());
    while (row > 0 && canPickUp(state, from, row - 1)) --row;
    for (; row < cards.size(); ++row) {
      for (std::uint32_t to = 0; to < count; ++to) {
        const Card* onto = columns[to]->getTopCard();
        if (to != from && (onto == nullptr || onto->value() == cards[row]->value() + 1))
          moves.push_back(Move::run(from, row, to));
      }
    }
  }
  if (state.stockCards().size() >= GameState::NUMBER_OF_COLUMNS) moves.push_back(Move::deal());
  return moves;
}

}  // namespace spider::game
