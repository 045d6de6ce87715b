// SPDX-License-Identifier: MIT
// Redo: every kind of step an undo takes back plays again through the turn, scoring what
// it scored the first time; a new move or deal ends the list; the list survives the
// stored form and is dropped when it no longer fits the table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestTable.h"
#include "base/Trace.h"
#include "game/Turn.h"

namespace spider::game {
namespace {

using test::snapshot;
using test::TableSetup;

// One step to play, undo, redo and undo again, with the table it starts from and what it should
// leave behind.
struct RedoCase {
  const char* what;
  TableSetup table;
  Move move;
  UndoKind recordType;  // the undo record the move leaves
  std::size_t runs;     // runs the move completes
};

std::vector<RedoCase> redoCases() {
  const std::string k2 = test::KING_TO_TWO, k2h = test::KING_TO_TWO_H;
  // Move::run takes the origin column, the row counted from 0 at the bottom, and the target
  // column, so run(0, 1, 1) lifts 5H off 6S and puts it on 6D. In the deals that complete runs the
  // stock text ends in AH AS: AS reaches column 0 and closes the spade run, while AH reaches
  // column 1 and closes a run only where hearts wait there.
  return {
      {"a move", {3, {"6S 5H", "6D"}}, Move::run(0, 1, 1), UndoKind::MOVE_CARDS, 0},
      {"a move that turns a card", {3, {"#9S 6S 5H", "6D"}}, Move::run(0, 2, 1), UndoKind::MOVE_CARDS, 0},
      {"a deal", {3, {"6S", "", "5H"}, "", 0, true}, Move::deal(), UndoKind::DRAW_CARDS, 0},
      {"a move completing a run", {1, {"#9S " + k2, "#4S AS"}}, Move::run(1, 1, 0),
       UndoKind::SEQUENCE_TO_FOUNDATION, 1},
      {"a deal completing a run", {2, {"#7S " + k2, "#8H 4H"}, "5S 5S 5S 6S 6S 6S 8S 8S AH AS", 0, true},
       Move::deal(), UndoKind::SEQUENCE_TO_FOUNDATION, 1},
      {"a deal completing two runs", {2, {"#7S " + k2, "#8H " + k2h}, "5S 5S 5S 6S 6S 6S 8S 8S AH AS", 0, true},
       Move::deal(), UndoKind::SEQUENCE_TO_FOUNDATION, 2},
  };
}

TEST(RedoTest, RedoAfterUndoOfEachRecordKindPlaysTheStepAgain) {
  for (const RedoCase& c : redoCases()) {
    SCOPED_TRACE(c.what);
    GameState state;
    test::load(state, c.table);
    state.setScore(1000);
    const auto start = snapshot(state);
    const TurnResult first = play(state, c.move);
    ASSERT_TRUE(first);
    ASSERT_EQ(state.undoHistory().back().type, c.recordType);
    ASSERT_EQ(first.completedRuns.size(), c.runs);
    const auto played = snapshot(state);
    // A step played for the first time leaves nothing to redo; only an undo fills the list.
    EXPECT_FALSE(canRedo(state));

    ASSERT_TRUE(play(state, Move::undo()));
    ASSERT_TRUE(canRedo(state));
    // Only the piles are compared with the start, since an undo brings the cards back but not the
    // score or the move count.
    EXPECT_TRUE(snapshot(state).samePiles(start));
    const auto undone = snapshot(state);

    // The saver is attached after the first play and the undo, so its count covers the redo alone,
    // which must save exactly once even when it also completes runs.
    test::CountingSaver saver;
    state.setGameSaver(&saver);
    const TurnResult again = play(state, Move::redo());
    ASSERT_TRUE(again);
    EXPECT_TRUE(again.redone);
    // The result names the kind of the step that was repeated, not redo itself; the redone flag
    // tells the two apart.
    EXPECT_EQ(again.kind, c.move.kind);
    EXPECT_EQ(again.moved.size(), first.moved.size());
    EXPECT_EQ(again.completedRuns.size(), c.runs);
    EXPECT_EQ(saver.calls, 1);
    EXPECT_TRUE(snapshot(state).samePiles(played));
    // The redo leaves an undo record just as the first play did, so the history is as long as
    // before and ends in the same kind.
    EXPECT_EQ(state.undoHistory().size(), played.history);
    EXPECT_EQ(state.undoHistory().back().type, c.recordType);
    // It costs what the move cost; the undo's penalty stays paid.
    EXPECT_EQ(state.score(), undone.score + (played.score - start.score));
    // Undo and redo together add two to the move count instead of winding it back.
    EXPECT_EQ(state.moves(), played.moves + 2);
    EXPECT_FALSE(canRedo(state));
    // With the list used up, a further redo is refused.
    EXPECT_FALSE(play(state, Move::redo()));
    // And it can be taken back again like the first time.
    ASSERT_TRUE(play(state, Move::undo()));
    EXPECT_TRUE(snapshot(state).samePiles(start));
  }
}

TEST(RedoTest, WhatEndsTheListAndWhatKeepsIt) {
  struct Case {
    const char* what;
    // Returns true if the step went as its case expects, so the refused move returns the negated
    // result.
    bool (*after)(GameState&);  // played after three moves and two undos
    std::size_t left;           // moves left to redo
  };
  // The first case plays 4C onto 5D, a move that is itself in the list, but not the next one due.
  // Played as a new move, it still empties the list. A refused move changes nothing and so leaves
  // both entries.
  const Case cases[] = {
      {"another move", [](GameState& s) { return static_cast<bool>(play(s, Move::run(2, 0, 3))); }, 0},
      {"a deal", [](GameState& s) { return static_cast<bool>(play(s, Move::deal())); }, 0},
      {"a refused move", [](GameState& s) { return !play(s, Move::run(0, 0, 0)); }, 2},
      {"a third undo", [](GameState& s) { return static_cast<bool>(play(s, Move::undo())); }, 3},
      {"one redo", [](GameState& s) { return static_cast<bool>(play(s, Move::redo())); }, 1},
      {"a new game", [](GameState& s) {
         s.newGame(GameType::Easy, 5);
         return true;
       }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameState state;
    test::load(state, {3, {"6S 5H", "6D", "4C", "5D", "9H 8H", "7S"}, "", 0, true});
    ASSERT_TRUE(play(state, Move::run(0, 1, 1)));  // 5H onto 6D
    ASSERT_TRUE(play(state, Move::run(5, 0, 4)));  // 7S onto 8H
    ASSERT_TRUE(play(state, Move::run(2, 0, 3)));  // 4C onto 5D
    ASSERT_TRUE(play(state, Move::undo()));
    ASSERT_TRUE(play(state, Move::undo()));
    // The undos took back 4C and then 7S, so 7S onto 8H is the next to redo. From these two, a
    // third undo makes three and one redo leaves one.
    ASSERT_EQ(state.redoMoves().size(), 2u);
    ASSERT_TRUE(c.after(state));
    EXPECT_EQ(state.redoMoves().size(), c.left);
  }
}

TEST(RedoTest, UndoneStepsComeBackNewestFirstInTheirOrder) {
  GameState state;
  state.newGame(GameType::Easy, 2026);
  // Entry 0 is the table before any move, and entry i is the table after i moves.
  std::vector<test::Snapshot> seen{snapshot(state)};
  for (int i = 0; i < 6; ++i) {
    const std::vector<Move> moves = legalMoves(state);
    ASSERT_FALSE(moves.empty());
    // Stepping by seven, wrapped to the number of legal moves, varies the choice while the fixed
    // deal keeps the game repeatable.
    ASSERT_TRUE(play(state, moves[static_cast<std::size_t>(i * 7) % moves.size()]));
    seen.push_back(snapshot(state));
  }
  for (int i = 0; i < 6; ++i) ASSERT_TRUE(play(state, Move::undo()));
  EXPECT_TRUE(snapshot(state).samePiles(seen.front()));
  // The last step undone is the first to return, so redo i must rebuild the table that followed
  // move i.
  for (std::size_t i = 1; i < seen.size(); ++i) {
    ASSERT_TRUE(play(state, Move::redo()));
    EXPECT_TRUE(snapshot(state).samePiles(seen[i])) << "redo " << i;
  }
  EXPECT_FALSE(canRedo(state));
}

// A stored run with no step of its own cannot be repeated: taking it back ends the list,
// since what was undone after it was played on top of it.
TEST(RedoTest, UndoOfARecordNoMoveRepeatsEndsTheList) {
  GameRecord record = test::makeRecord({1, {"4S", "6S"}, "", 1, false});
  record.undoHistory.push_back(test::runOnlyRecord(UndoKind::NONE));
  GameState state;
  state.copyFrom(record);
  // Puts a move in the list by hand; with an empty list the final check would hold whatever the
  // undo did.
  state.pushRedoMove(Move::run(1, 0, 2));
  ASSERT_TRUE(play(state, Move::undo()));
  EXPECT_FALSE(canRedo(state));
}

TEST(RedoTest, TheListSurvivesTheStoredFormWhenItFits) {
  struct Case {
    const char* what;
    // Changes the stored record between saving and restoring.
    void (*bend)(GameRecord&);
    bool kept;
  };
  // The back of the list is the next move to redo and the front is the last one. A misfit at
  // either end drops the whole list, so the restore has to follow the moves through and not just
  // test the next one.
  const Case cases[] = {
      {"as stored", [](GameRecord&) {}, true},
      {"a record without the list", [](GameRecord& r) { r.redoMoves.clear(); }, false},
      {"a run from a row the column does not have", [](GameRecord& r) { r.redoMoves.back() = Move::run(r.redoMoves.back().column, 40, 0); }, false},
      {"a later move that no longer fits", [](GameRecord& r) { r.redoMoves.front() = Move::run(0, 0, 0); }, false},
      {"a deal from an empty stock", [](GameRecord& r) {
         r.stockCards.clear();
         r.redoMoves.insert(r.redoMoves.begin(), Move::deal());
       }, false},
      {"an undo in the list", [](GameRecord& r) { r.redoMoves.push_back(Move::undo()); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameState live;
    live.newGame(GameType::Easy, 77);
    // Four moves and three undos leave one step in the history and three in the list.
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(play(live, legalMoves(live).front()));
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(play(live, Move::undo()));
    GameRecord record = live.toRecord();
    ASSERT_EQ(record.redoMoves.size(), 3u);
    c.bend(record);

    GameState restored;
    TraceCapture log;
    restored.copyFrom(record);
    if (!c.kept) {
      EXPECT_FALSE(canRedo(restored));
      // A list that was already empty drops nothing, so no message is expected for it.
      if (!record.redoMoves.empty()) {
        EXPECT_TRUE(log.contains("do not fit the table; dropped")) << log.text();
      }
      continue;
    }
    EXPECT_EQ(restored.redoMoves(), live.redoMoves());
    // The live and the restored table redo in step, so a difference shows at the move that causes
    // it.
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(play(live, Move::redo()));
      ASSERT_TRUE(play(restored, Move::redo()));
      EXPECT_TRUE(snapshot(restored).samePiles(snapshot(live)));
    }
    EXPECT_EQ(restored.score(), live.score());
  }
}

}  // namespace
}  // namespace spider::game
