// SPDX-License-Identifier: MIT
// Whatever a restored record produced, the rules refuse rather than crash, read out of
// range or duplicate a card, and a refused step leaves the table untouched.
#include <gtest/gtest.h>

#include <functional>

#include "TestTable.h"
#include "base/Trace.h"
#include "game/CompleteSequenceToFoundationRule.h"
#include "game/DrawCardsRule.h"
#include "game/MoveCardsRule.h"
#include "game/UndoRule.h"

namespace spider::game {
namespace {

using test::load;
using test::snapshot;
using test::TableSetup;

// A complete spade run from king to ace, thirteen cards, ready to leave for a foundation.
const char* const FULL_RUN = "KS QS JS TS 9S 8S 7S 6S 5S 4S 3S 2S AS";

// Stored records name columns by position, and the restore turns these into pointers. Positions
// are signed, so a case can pass -1 for no column.
UndoRecord moveRecord(std::int64_t origin, std::int64_t target, std::uint32_t count,
                      bool flipped = false) {
  UndoRecord r;
  r.type = UndoData::MOVE_CARDS;
  r.originColumn = origin;
  r.targetColumn = target;
  r.numberOfCards = count;
  r.isLastCardFlipped = flipped;
  return r;
}

// The start is the index in the column where the run goes back, so it may be at most the number of
// cards there. On a column holding just 7D, 1 puts the run on top of it and 2 is out of range.
UndoRecord runRecord(UndoKind originType, std::int64_t foundation, std::int64_t column,
                     std::int32_t start) {
  UndoRecord r;
  r.type = UndoData::SEQUENCE_TO_FOUNDATION;
  r.originType = originType;
  r.foundation = foundation;
  r.targetColumn = column;
  r.sequenceInitialPosition = start;
  return r;
}

// A stored table with one undo record on top of its history.
GameRecord withRecord(TableSetup setup, const UndoRecord& undo) {
  GameRecord record = test::makeRecord(setup);
  record.undoHistory.push_back(undo);
  record.score = 500;
  return record;
}

TEST(RobustnessTest, UndoOfARecordThatDoesNotFitIsRefusedWhole) {
  struct Case {
    const char* what;
    GameRecord record;
  };
  UndoRecord unknownType;
  unknownType.type = static_cast<UndoKind>(7);
  UndoRecord deal;
  deal.type = UndoData::DRAW_CARDS;
  UndoRecord runThenBadMove = runRecord(UndoData::MOVE_CARDS, 0, 0, 1);
  runThenBadMove.originColumn = 1;  // the move part: more cards than the column will hold
  // The run alone would fit: 7D and thirteen cards make fourteen, still fewer than the twenty the
  // move part wants back. The undo must find this out before it returns the run.
  runThenBadMove.numberOfCards = 20;
  UndoRecord badFurtherRun = runRecord(UndoData::DRAW_CARDS, 0, 0, 1);
  // A further run lists its foundation, column, start and flip flag. The main run fits here, so
  // the refusal has to come from this second entry.
  badFurtherRun.furtherRuns.push_back({1, 0, 1, false});  // foundation 1 is empty
  UndoRecord runFlagOnEmpty = runRecord(UndoKind::NONE, 0, 1, 0);
  // The flag asks for the card under the run to be turned down again, but a run starting at 0 has
  // no card under it.
  runFlagOnEmpty.isCardBeforeSequenceFlipped = true;

  // The first table has two short columns for the move cases. The second has one full foundation
  // to take a run back from, a column with one card and an empty one.
  const TableSetup two{3, {"5H 4H", "9C 8D"}, "", 0, true};
  const TableSetup run{3, {"7D", ""}, "", 1, true};
  // A flipped flag needs a face-up card on top of the origin column to turn down again, so an
  // empty column and a face-down top are both refused. Undoing a deal takes one card from each of
  // the ten columns, so a single empty column is enough to refuse it, even after a run that fits.
  const Case cases[] = {
      {"move of more cards than the target holds", withRecord(two, moveRecord(0, 1, 5))},
      {"move of no cards", withRecord(two, moveRecord(0, 1, 0))},
      {"move without columns", withRecord(two, moveRecord(-1, -1, 1))},
      {"move naming a column past the table", withRecord(two, moveRecord(0, 10, 1))},
      {"move onto its own column", withRecord(two, moveRecord(1, 1, 1))},
      {"move flag with nothing under", withRecord({3, {"", "9C 8D"}, "", 0, true}, moveRecord(0, 1, 1, true))},
      {"move flag on a face-down card", withRecord({3, {"#3C", "9C 8D"}, "", 0, true}, moveRecord(0, 1, 1, true))},
      {"deal with an empty column", withRecord({3, {"AS", "2S"}, "", 0, true}, deal)},
      {"unknown record type", withRecord(two, unknownType)},
      {"run with an empty foundation", withRecord({3, {"7D"}, "", 0, true}, runRecord(UndoKind::NONE, 0, 0, 1))},
      {"run without a foundation", withRecord(run, runRecord(UndoKind::NONE, -1, 0, 1))},
      {"run past the column's top", withRecord(run, runRecord(UndoKind::NONE, 0, 0, 2))},
      {"run at a negative place", withRecord(run, runRecord(UndoKind::NONE, 0, 0, -1))},
      {"run without a column", withRecord(run, runRecord(UndoKind::NONE, 0, -1, 0))},
      {"run flag on an empty column", withRecord(run, runFlagOnEmpty)},
      {"run with an unknown step type", withRecord(run, runRecord(static_cast<UndoKind>(9), 0, 0, 1))},
      {"run that fits, then a move that does not", withRecord({3, {"7D", "9C 8D"}, "", 1, true}, runThenBadMove)},
      {"run that fits, then a deal that does not", withRecord(run, runRecord(UndoData::DRAW_CARDS, 0, 0, 1))},
      {"further run that does not fit", withRecord({3, {"7D"}, "", 1, true}, badFurtherRun)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameState state;
    test::CountingSaver saver;
    state.copyFrom(c.record);
    // Attached after the restore, so any call counted comes from the undo; a refused undo must not
    // save.
    state.setGameSaver(&saver);
    const bool wholeBefore = test::everyCardOnce(state);
    const auto before = snapshot(state);

    const UndoResult result = UndoRule::undoLastMove(state);

    EXPECT_FALSE(result.undone);
    // The result must not report cards or runs either, since a caller could act on them although
    // nothing moved.
    EXPECT_TRUE(result.runs.empty() && result.movedCards.empty() && result.dealtCards.empty());
    // The full comparison is used here, not just the piles: a refusal must leave no trace at all.
    EXPECT_EQ(snapshot(state), before) << snapshot(state).describe();
    EXPECT_EQ(test::everyCardOnce(state), wholeBefore);
    EXPECT_EQ(saver.calls, 0);
  }
}

// The rules' own undo operations check the record before touching anything.
TEST(RobustnessTest, SingleUndoOperationsRefuseWithoutChange) {
  GameState state, other;
  load(state, {3, {"5H 4H", "", "7D"}, "", 1, true});
  other.newGame(GameState::TYPE_HARD);
  const auto before = snapshot(state);

  // A bound record holds pointers, so it can name a pile of another table. The count and the
  // target are plausible here, and only the origin is foreign.
  UndoData foreign;
  foreign.type = UndoData::MOVE_CARDS;
  foreign.originColumn = other.columns()[0];
  foreign.targetColumn = state.columns()[0];
  foreign.numberOfCards = 1;
  EXPECT_TRUE(MoveCardsRule::undo(foreign, state).empty());

  EXPECT_TRUE(DrawCardsRule::undo(state).empty());  // column 1 is empty

  UndoData foreignRun;
  foreignRun.type = UndoData::SEQUENCE_TO_FOUNDATION;
  foreignRun.foundation = other.foundations()[0];
  foreignRun.targetColumn = state.columns()[2];
  foreignRun.sequenceInitialPosition = 1;
  EXPECT_TRUE(CompleteSequenceToFoundationRule::undo(foreignRun, state).empty());
  // Now the foundation belongs to this table and only the record type is wrong, so the type check
  // is tested alone.
  foreignRun.foundation = state.foundations()[0];
  foreignRun.type = UndoData::MOVE_CARDS;  // not a run record
  EXPECT_TRUE(CompleteSequenceToFoundationRule::undo(foreignRun, state).empty());

  EXPECT_EQ(snapshot(state), before);
}

TEST(RobustnessTest, ForwardRulesRefusePilesOfAnotherTable) {
  // Both tables hold the same cards, so the rules can tell them apart only by the identity of the
  // objects, not by rank or suit.
  GameState state, other;
  load(state, {3, {"5H", "6S", FULL_RUN}, "", 0, true});
  load(other, {3, {"5H", "6S", FULL_RUN}, "", 0, true});
  const auto before = snapshot(state);
  Column* a = state.columns()[0];
  Column* b = state.columns()[1];
  // 5H onto 6S is a legal move on this table, so each refusal below comes from the one argument
  // that is foreign, null or misplaced.
  EXPECT_TRUE(MoveCardsRule::execute(state, other.columns()[0]->topCard(), a, b).empty());
  EXPECT_TRUE(MoveCardsRule::execute(state, a->topCard(), other.columns()[0], b).empty());
  EXPECT_TRUE(MoveCardsRule::execute(state, a->topCard(), a, other.columns()[1]).empty());
  EXPECT_TRUE(MoveCardsRule::execute(state, nullptr, a, b).empty());
  EXPECT_TRUE(MoveCardsRule::execute(state, b->topCard(), a, b).empty());  // not in origin
  // The foreign column does hold a complete run, so it is refused for its owner and not for its
  // cards.
  EXPECT_TRUE(CompleteSequenceToFoundationRule::execute(state, other.columns()[2]).empty());
  EXPECT_TRUE(CompleteSequenceToFoundationRule::execute(state, nullptr).empty());
  EXPECT_EQ(snapshot(state), before);
}

TEST(RobustnessTest, RunWithoutAFreeFoundationStays) {
  GameRecord record = test::makeRecord({3, {FULL_RUN}, "", 0, true});
  // Every foundation holds a stray card, as a broken record could leave them.
  for (std::size_t i = 0; i < 8; ++i) {
    // The card is copied and then taken off the stock, which moves it; without the removal the
    // restore would meet it twice.
    record.foundations[i].cards.push_back(record.stockCards.back());
    record.stockCards.pop_back();
  }
  GameState state;
  state.copyFrom(record);
  const auto before = snapshot(state);
  // A run needs an empty foundation. One stray card is enough to block one, and with all eight
  // blocked the run stays on its column.
  EXPECT_TRUE(CompleteSequenceToFoundationRule::execute(state, state.columns()[0]).empty());
  EXPECT_EQ(snapshot(state), before);
}

TEST(RobustnessTest, RestoreSkipsUnknownAndRepeatedCards) {
  GameRecord record = test::makeRecord({3, {"5H 4H", "9C"}, "", 0, false});
  const CardRecord fiveOfHearts = record.columns[0].cards[0];
  // The stock is restored before the columns, so this entry claims the card and both later ones,
  // in columns 0 and 1, are skipped.
  record.stockCards.push_back(fiveOfHearts);         // placed in the stock first...
  record.columns[1].cards.push_back(fiveOfHearts);   // ...so never again
  record.columns[1].cards.push_back({Value::KING, Suit::HEARTS, 200, true});  // no such card
  record.columns[1].cards.push_back({Value::KING, Suit::CLUBS, 1, true});     // wrong id
  record.columns.push_back({10, {record.columns[1].cards[0]}});  // no column 10
  record.columns.push_back({-1, {record.columns[1].cards[0]}});
  record.foundations.resize(9);
  record.foundations[8].cards.push_back(record.columns[1].cards[0]);  // no foundation 8
  // Each position in this record lies outside the table: columns 12, -7 and 10, and foundations 8
  // and 99.
  UndoRecord undo = moveRecord(12, -7, 1);
  undo.foundation = 8;
  undo.furtherRuns.push_back({99, 10, 0, false});
  record.undoHistory.push_back(undo);

  GameState state;
  TraceCapture capture;
  state.copyFrom(record);
  // The four are the two repeats of 5H, the card with identifier 200, which is past the deck, and
  // the king of clubs under identifier 1, which belongs to the ace of hearts. Cards in columns or
  // foundations that do not exist are not part of this count.
  EXPECT_TRUE(capture.contains("skipped 4 card objects"));

  ASSERT_EQ(state.stockCards().size(), 1u);
  EXPECT_EQ(state.stockCards()[0]->toString(), "5H9");
  EXPECT_EQ(test::columnText(state, 0), "4H");
  EXPECT_EQ(test::columnText(state, 1), "9C");
  for (const Foundation* f : state.foundations()) EXPECT_TRUE(f->empty());
  // The record stays in the history with its unknown piles bound to null, so the undo rule has to
  // cope with null and refuse, as the last check shows.
  const UndoData& bound = state.undoHistory().back();
  EXPECT_EQ(bound.originColumn, nullptr);
  EXPECT_EQ(bound.targetColumn, nullptr);
  EXPECT_EQ(bound.foundation, nullptr);
  EXPECT_EQ(bound.furtherRuns[0].foundation, nullptr);
  EXPECT_EQ(bound.furtherRuns[0].targetColumn, nullptr);
  EXPECT_FALSE(state.hasEveryCardOnce());  // most of the deck is on no pile
  EXPECT_FALSE(test::everyCardOnce(state));
  EXPECT_FALSE(UndoRule::undoLastMove(state).undone);
}

TEST(RobustnessTest, RepeatedColumnPositionKeepsTheLastAndFreesTheFirst) {
  GameRecord record = test::makeRecord({3, {"5H 4H"}, "", 0, false});
  // Entries are applied in order: column 0 receives 5H 4H, this second entry for position 0
  // empties it again, and the freed cards can then be placed on column 3. If they still counted as
  // used, column 3 would stay empty.
  record.columns.push_back({0, {record.columns[1].cards}});  // position 0 again, empty
  record.columns.back().cards = {};
  record.columns.push_back({3, {record.columns[0].cards}});   // the same cards on column 3
  GameState state;
  state.copyFrom(record);
  EXPECT_EQ(test::columnText(state, 0), "");
  EXPECT_EQ(test::columnText(state, 3), "5H 4H");
}

TEST(RobustnessTest, WholeCheckAgreesWithTheTable) {
  GameState state;
  state.newGame(GameState::TYPE_NORMAL);
  EXPECT_TRUE(state.hasEveryCardOnce());
  GameRecord record = state.toRecord();
  // Removing one card leaves 49 in the stock, and the table's own check must notice the loss.
  record.stockCards.pop_back();
  state.copyFrom(record);
  EXPECT_FALSE(state.hasEveryCardOnce());
  EXPECT_EQ(state.stockCards().size(), 49u);
  // A short stock still deals four times, then refuses.
  for (int deal = 0; deal < 4; ++deal) EXPECT_TRUE(DrawCardsRule::execute(state));
  // Four deals use 40 of the 49 cards. The nine left cannot cover ten columns, so the deal is
  // refused as a whole and they stay in the stock.
  EXPECT_FALSE(DrawCardsRule::execute(state));
  EXPECT_EQ(state.stockCards().size(), 9u);
}

TEST(RobustnessTest, UnknownTypeRestoresAFourSuitDeck) {
  GameRecord record;
  record.type = static_cast<GameType>(0);
  GameState state;
  state.copyFrom(record);
  EXPECT_EQ(state.deckOfCards()[26]->suit(), Suit::SPADES);
  // The last card decides the case: index 26 is a spade in the one-suit and two-suit decks as
  // well, but only the four-suit deck ends in clubs.
  EXPECT_EQ(state.deckOfCards()[103]->suit(), Suit::CLUBS);
}

}  // namespace
}  // namespace spider::game
