// SPDX-License-Identifier: MIT
// The turn: a request, its rule, the completed runs that follow, one save.
#include "game/Turn.h"

#include <optional>

#include "base/Trace.h"
#include "game/CompleteSequenceToFoundationRule.h"
#include "game/DrawCardsRule.h"
#include "game/GameState.h"
#include "game/MoveCardsRule.h"

namespace spider::game {
namespace {

// Adds to the result only when the rule really took a run, so it can be called on a column without
// knowing whether one is complete there.
void takeCompletedRun(GameState& state, std::uint32_t column, TurnResult& result) {
  std::vector<Card*> run = CompleteSequenceToFoundationRule::execute(state, state.columns()[column]);
  if (run.empty()) return;
  TakenRun taken;
  taken.column = column;
  // The rule returns only the cards, so the foundation is found afterwards by looking for the
  // run's first card. This has to happen before the run is moved into the result.
  for (const Foundation* f : state.foundations())
    if (f->indexOf(run.front()) >= 0) taken.foundation = static_cast<std::uint32_t>(f->position());
  taken.cards = std::move(run);
  result.completedRuns.push_back(std::move(taken));
}

// Checks only that the positions exist, since a move may come from a stored list; whether the run
// may move is left to the rule. Only the target column gained cards, so only it is checked for a
// completed run.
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
  // Read before any completed run is taken, while each column's top is still the card just dealt.
  // The cards are listed from column 0 upward.
  for (const Column* c : state.columns()) result.moved.push_back(c->getTopCard());
  // The decrement sits in the condition so that the unsigned counter visits 9 down to 0 and stops
  // without wrapping.
  for (std::uint32_t c = GameState::NUMBER_OF_COLUMNS; c-- > 0;) takeCompletedRun(state, c, result);
  return true;
}

// The move that plays the newest undo record again, as it will read once the record is
// taken back: a moved run starts where the origin column ends now. None for a record that
// holds only a run (an older stored form), which no move can repeat.
std::optional<Move> againOf(GameState& state) {
  const UndoData* last = state.getLastUndoData();
  if (last == nullptr) return std::nullopt;
  // When a completed run followed the move, the newest record is of the foundation type and
  // originType tells which step led to it.
  const UndoKind step = last->type == UndoData::SEQUENCE_TO_FOUNDATION ? last->originType : last->type;
  if (step == UndoData::DRAW_CARDS) return Move::deal();
  if (step != UndoData::MOVE_CARDS) return std::nullopt;
  const std::ptrdiff_t from = state.indexOfColumn(last->originColumn);
  const std::ptrdiff_t to = state.indexOfColumn(last->targetColumn);
  if (from < 0 || to < 0) return std::nullopt;
  // If 4 cards remain in the origin column, the returned run will start at index 4, so that is the
  // row to replay.
  return Move::run(static_cast<std::uint32_t>(from), static_cast<std::uint32_t>(last->originColumn->size()),
                   static_cast<std::uint32_t>(to));
}

bool playUndo(GameState& state, TurnResult& result) {
  // Has to be worked out before the undo, which takes the record away and puts the cards back.
  const std::optional<Move> again = againOf(state);
  result.undone = UndoRule::undoLastMove(state);
  if (!result.undone.undone) return false;
  if (again) {
    state.pushRedoMove(*again);
  } else {
    // What was undone after it cannot be played again without it.
    state.clearRedoMoves();
  }
  return true;
}

bool playRedo(GameState& state, TurnResult& result) {
  if (state.redoMoves().empty()) return false;
  const Move again = state.redoMoves().back();
  // The result takes the kind of the replayed move, with redone telling it apart from a fresh one.
  // Both are set even if the replay is then refused.
  result.kind = again.kind;
  result.redone = true;
  const bool played = again.kind == MoveKind::MoveRun ? playRun(state, again, result)
                      : again.kind == MoveKind::Deal  ? playDeal(state, result)
                                                      : false;
  // The older entries were undone after this one and build on its outcome, so when it fails the
  // whole list goes.
  if (!played) {
    trace("turn: the move to redo (" + toString(again) + ") does not fit the table; nothing to redo");
    state.clearRedoMoves();
    return false;
  }
  // Only the replayed entry is dropped. After two undos the list holds two moves, and one redo
  // leaves the other ready to play.
  state.popRedoMove();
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
    case MoveKind::Redo:
      return "redo";
  }
  return "?";
}

TurnResult play(GameState& state, const Move& move) {
  // Holds the saves the rules ask for until this function returns, by which time the redo list has
  // been updated too.
  const GameState::SaveBatch oneSave(state);
  TurnResult result;
  result.kind = move.kind;
  switch (move.kind) {
    case MoveKind::MoveRun:
      result.played = playRun(state, move, result);
      // A refused move changes nothing on the table, so the redo list still fits and is kept.
      if (result.played) state.clearRedoMoves();
      break;
    case MoveKind::Deal:
      result.played = playDeal(state, result);
      if (result.played) state.clearRedoMoves();
      break;
    case MoveKind::Undo:
      result.played = playUndo(state, result);
      break;
    // The list is not cleared here: playRedo calls the same helpers as a fresh move but manages
    // the list itself, so the remaining entries survive.
    case MoveKind::Redo:
      result.played = playRedo(state, result);
      break;
  }
  return result;
}

// Uses the same ordering test as MoveCardsRule::execute. The row is checked first, so the card is
// never read out of range.
bool canPickUp(const GameState& state, std::uint32_t column, std::uint32_t row) {
  if (column >= state.columns().size()) return false;
  const Column& c = *state.columns()[column];
  return row < c.size() && c.isOrderedBelowCard(c.cards()[row]);
}

bool canUndo(const GameState& state) { return !state.undoHistory().empty(); }

bool canRedo(const GameState& state) { return !state.redoMoves().empty(); }

// Lists the moves by origin column, then row, then target, with the deal last. If the top three
// cards at rows 4 to 6 form a run, rows 4, 5 and 6 are each tried as a start.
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
        // This repeats the target test of MoveCardsRule::execute and must change together with it,
        // or the list would offer moves the rule refuses.
        if (to != from && (onto == nullptr || onto->value() == cards[row]->value() + 1))
          moves.push_back(Move::run(from, row, to));
      }
    }
  }
  // A deal is offered only while the stock can give one card to each of the ten columns.
  if (state.stockCards().size() >= GameState::NUMBER_OF_COLUMNS) moves.push_back(Move::deal());
  return moves;
}

}  // namespace spider::game
