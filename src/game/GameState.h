// SPDX-License-Identifier: MIT
// The whole table of one game: deck, stock, ten columns, eight foundations, score, time,
// moves, type and the undo history. One instance lives for the whole run.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "game/Card.h"
#include "game/Column.h"
#include "game/GameRecord.h"
#include "game/Move.h"
#include "game/RandomSource.h"
#include "game/UndoData.h"

namespace spider::game {

class GameSaver;

class GameState {
 public:
  static constexpr std::uint32_t NUMBER_OF_COLUMNS = 10;
  static constexpr std::uint32_t NUMBER_OF_FOUNDATIONS = 8;
  static constexpr GameType TYPE_EASY = GameType::Easy;
  static constexpr GameType TYPE_NORMAL = GameType::Normal;
  static constexpr GameType TYPE_HARD = GameType::Hard;
  static constexpr std::uint32_t NUMBER_OF_CARDS = 104;

  GameState();
  GameState(const GameState&) = delete;
  GameState& operator=(const GameState&) = delete;
  ~GameState();

  // Deal numbers run from 0 to 2^31 - 1; each deals the same cards on every machine.
  static constexpr std::uint32_t MAX_DEAL_NUMBER = 2147483647;

  // --- Games
  // Reset to the type, then shuffle and deal the next deal number: the one set by
  // setNextDealNumber, else one drawn from the game's source of deal numbers.
  void newGame(GameType gameType);
  // Reset to the type, then shuffle with this deal number's own shuffle and deal. A
  // number past MAX_DEAL_NUMBER is taken modulo 2^31.
  void newGame(GameType gameType, std::uint32_t dealNumber);
  // Empties every pile and the history, sets score, time and moves to 0 and the remaining
  // deals to 5, and rebuilds the deck for the type in creation order, face down.
  void resetGame(GameType gameType);
  // Replaces the whole table with a stored record: resets to its type (no shuffle), then
  // places each stored card on its pile by value, suit and identifier. A card that matches
  // nothing, or a card already placed, is skipped. Undo records are bound to the live piles
  // by index (an index naming no pile binds none). The redo list is kept only when every
  // move of it plays on the restored table (else it is dropped, traced). Never deals.
  void copyFrom(const GameRecord& source);
  // The table in stored form (deck in its current order, undo piles by index).
  GameRecord toRecord() const;

  // --- Queries
  // The first column holding this very card, or nullptr (stock, foundation, unknown).
  Column* getColumnOfCard(const Card* card) const;
  // The run a touch on this card selects, bottom first; empty when it cannot be selected.
  std::vector<Card*> getAllSelectableCardsBasedOnSingleCard(const Card* card) const;
  // True when the foundations hold as many cards as the deck.
  bool isGameFinished() const;
  // True when every card of the deck lies on exactly one pile once and the piles hold
  // nothing else. A restored record that lost cards fails this.
  bool hasEveryCardOnce() const;
  // Position of one of this table's piles, or -1 for a pile of another table or nullptr.
  std::ptrdiff_t indexOfColumn(const Column* column) const;
  std::ptrdiff_t indexOfFoundation(const Foundation* foundation) const;
  // The first empty foundation in position order, or nullptr.
  Foundation* firstEmptyFoundation() const;

  // --- Undo history
  void saveUndodata(UndoData undoData);
  // The newest record, or nullptr. The pointer is valid until the history changes.
  UndoData* getLastUndoData();
  std::optional<UndoData> removeLastUndoData();
  const std::vector<UndoData>& undoHistory() const { return _undoHistory; }

  // --- Redo
  // The moves and deals that undo took back, the newest last: a redo plays the newest
  // again (Turn). Any other move or deal empties the list, and so does a new game.
  const std::vector<Move>& redoMoves() const { return _redoMoves; }
  void pushRedoMove(const Move& move) { _redoMoves.push_back(move); }
  void popRedoMove() {
    if (!_redoMoves.empty()) _redoMoves.pop_back();
  }
  void clearRedoMoves() { _redoMoves.clear(); }

  // --- Piles
  const std::vector<Card*>& deckOfCards() const { return _deckOfCards; }
  const std::vector<Card*>& stockCards() const { return _stockCards; }
  std::vector<Card*>& mutableStockCards() { return _stockCards; }
  const std::vector<Column*>& columns() const { return _columns; }
  const std::vector<Foundation*>& foundations() const { return _foundations; }

  // --- Properties
  std::int32_t score() const { return _score; }
  void setScore(std::int32_t score) { _score = score; }
  std::uint32_t time() const { return _time; }
  void setTime(std::uint32_t time) { _time = time; }
  std::uint32_t moves() const { return _moves; }
  void setMoves(std::uint32_t moves) { _moves = moves; }
  std::uint32_t remaingStockDeals() const { return _remaingStockDeals; }
  void setRemaingStockDeals(std::uint32_t deals) { _remaingStockDeals = deals; }
  GameType type() const { return _type; }
  // Hints the player asked for in this game (they cost no points; the end of the game
  // says how many).
  std::uint32_t hintsUsed() const { return _hintsUsed; }
  void setHintsUsed(std::uint32_t hints) { _hintsUsed = hints; }
  // The deal number of this game; none for a table that was reset, or restored from a
  // record made before games had numbers.
  std::optional<std::uint32_t> dealNumber() const { return _dealNumber; }

  // Written into the saved game; nothing reads it.
  bool inGame = false;
  // Set by the in-game menu's new-game button; read by the new-game confirmation.
  bool showNewGameBanner = false;

  // --- Saving and dealing sources
  // Non-owning; nullptr (the default) means the game is not saved.
  void setGameSaver(GameSaver* saver) { _saver = saver; }
  GameSaver* gameSaver() const { return _saver; }
  // Saves through the saver, when one is set. Called by the rules after each change.
  void saveGame() const;
  // While one lives, the rules' saves are held; when the outermost one ends it saves once
  // if any save was asked for, so a turn of several rule steps writes the store once.
  class SaveBatch {
   public:
    explicit SaveBatch(const GameState& state);
    ~SaveBatch();
    SaveBatch(const SaveBatch&) = delete;
    SaveBatch& operator=(const SaveBatch&) = delete;

   private:
    const GameState& _state;
  };
  // Fixes the deals of the following games (tests, --seed): the next game deals number
  // seed modulo 2^31, and the games after it draw their numbers from a source seeded so.
  void setRandomSeed(std::uint64_t seed);
  // The next new game deals this number (modulo 2^31); later ones draw theirs again.
  void setNextDealNumber(std::uint32_t dealNumber) { _nextDealNumber = dealNumber & MAX_DEAL_NUMBER; }
  // The number set for the next new game, if one is.
  std::optional<std::uint32_t> nextDealNumber() const { return _nextDealNumber; }

 private:
  static constexpr std::uint32_t MAX_STOCK_DEALS = 5;
  static constexpr std::uint32_t EASY_SUIT = 2;
  static constexpr std::uint32_t NORMAL_SUIT_ONE = 2;
  static constexpr std::uint32_t NORMAL_SUIT_TWO = 1;
  static constexpr std::uint32_t DEALING_INITIAL_NUMBER = 4;

  struct Quiet {};
  explicit GameState(Quiet);  // a scratch table: no trace of its making
  // Whether the moves, played newest first on a copy of this table, are all accepted.
  bool redoFits(const std::vector<Move>& redo) const;
  void dealCards();
  void createDeckOfCards();
  void shuffleDeck(RandomSource& random);
  // The card of the deck with this value, suit and identifier, or nullptr.
  Card* getCardFromObject(const CardRecord& cardObj) const;

  std::vector<std::unique_ptr<Card>> _ownedCards;
  std::vector<Card*> _deckOfCards;
  std::vector<Card*> _stockCards;
  std::array<std::unique_ptr<Column>, NUMBER_OF_COLUMNS> _ownedColumns;
  std::array<std::unique_ptr<Foundation>, NUMBER_OF_FOUNDATIONS> _ownedFoundations;
  std::vector<Column*> _columns;
  std::vector<Foundation*> _foundations;
  std::int32_t _score = 0;
  std::uint32_t _time = 0;
  std::uint32_t _moves = 0;
  std::uint32_t _remaingStockDeals = 0;
  GameType _type = TYPE_NORMAL;
  std::optional<std::uint32_t> _dealNumber;
  std::uint32_t _hintsUsed = 0;
  std::optional<std::uint32_t> _nextDealNumber;
  std::vector<UndoData> _undoHistory;
  std::vector<Move> _redoMoves;
  GameSaver* _saver = nullptr;
  mutable std::uint32_t _saveHolds = 0;
  mutable bool _savePending = false;
  RandomSource _random;  // draws the deal numbers
};

}  // namespace spider::game
