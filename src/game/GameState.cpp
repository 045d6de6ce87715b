// SPDX-License-Identifier: MIT
// The table of one game: reset, deck, shuffle, initial deal, queries and restore.
#include "game/GameState.h"

#include <algorithm>
#include <string>
#include <unordered_set>

#include "base/Trace.h"
#include "game/GameSaver.h"
#include "game/Turn.h"

namespace spider::game {

// Holds one table: it builds and shuffles the deck, deals it, answers queries about it and
// converts it to and from a GameRecord. Both newGame and copyFrom start with resetGame, which
// empties the piles and makes a fresh deck; one then shuffles and deals, the other places cards as
// the record says. Piles, stock and deck share raw pointers to cards owned here, so a reset
// invalidates every Card* held elsewhere. Columns and foundations live as long as the table, which
// lets undo records point at them. Saves go through saveGame, which a SaveBatch can postpone.
GameState::GameState() : GameState(Quiet{}) { trace("gamestate created"); }

// Each pile is created with its own index as position. toRecord writes that position and copyFrom
// uses it as an index again, so the two must stay equal.
GameState::GameState(Quiet) {
  for (std::uint32_t i = 0; i < NUMBER_OF_COLUMNS; ++i) {
    _ownedColumns[i] = std::make_unique<Column>(i);
    _columns.push_back(_ownedColumns[i].get());
  }
  for (std::uint32_t i = 0; i < NUMBER_OF_FOUNDATIONS; ++i) {
    _ownedFoundations[i] = std::make_unique<Foundation>(static_cast<std::int32_t>(i));
    _foundations.push_back(_ownedFoundations[i].get());
  }
}

GameState::~GameState() = default;

void GameState::newGame(GameType gameType) {
  std::uint32_t number = 0;
  // A number set in advance serves one game; clearing it makes the following game draw its own.
  if (_nextDealNumber) {
    number = *_nextDealNumber;
    _nextDealNumber.reset();
  } else {
    // The + 1 makes MAX_DEAL_NUMBER itself reachable, since the draw stays below 1. It is added as
    // a double, so it cannot wrap in 32 bits.
    number = static_cast<std::uint32_t>(_random.nextUnit() * (static_cast<double>(MAX_DEAL_NUMBER) + 1));
  }
  newGame(gameType, number);
}

void GameState::newGame(GameType gameType, std::uint32_t dealNumber) {
  // The reset must come first: it clears the deal number and puts the deck back in creation order,
  // the fixed starting point that lets a number reproduce its deal.
  resetGame(gameType);
  _dealNumber = dealNumber & MAX_DEAL_NUMBER;
  // The shuffle has its own source, seeded by the deal number alone, so earlier draws from _random
  // do not affect the cards.
  RandomSource shuffle(*_dealNumber);
  shuffleDeck(shuffle);
  dealCards();
}

// Fixes the next game through its deal number and the later ones through _random, so a whole
// series of games repeats for one seed.
void GameState::setRandomSeed(std::uint64_t seed) {
  _random.setSeed(seed);
  setNextDealNumber(static_cast<std::uint32_t>(seed & MAX_DEAL_NUMBER));
}

void GameState::resetGame(GameType gameType) {
  _type = gameType;
  _remaingStockDeals = MAX_STOCK_DEALS;
  _score = 0;
  _time = 0;
  _moves = 0;
  _dealNumber.reset();
  _hintsUsed = 0;
  _stockCards.clear();
  _undoHistory.clear();
  _redoMoves.clear();
  // The piles let go of their cards before createDeckOfCards destroys them; otherwise they would
  // hold dangling pointers. That call also reads _type, which is why the type is set at the top.
  for (Column* column : _columns) column->clear();
  for (Foundation* foundation : _foundations) foundation->clear();
  createDeckOfCards();
}

void GameState::createDeckOfCards() {
  // The new cards are made while the old ones still exist, so no card of the new deck
  // can share an address with one of the previous game.
  std::vector<std::unique_ptr<Card>> owned;
  // Filled in step with the owning list. Shuffling reorders this list only, and ownership is
  // unaffected.
  std::vector<Card*> deck;
  std::uint32_t counter = 0;
  auto append = [&](std::uint32_t value, std::uint32_t suit) {
    owned.push_back(std::make_unique<Card>(value, suit, ++counter));
    deck.push_back(owned.back().get());
  };
  // Four suits times thirteen ranks times two cards gives 104 for every type. With one suit the
  // outer loop merely repeats, making eight cards of each rank. Identifiers follow this order: in
  // a four-suit game the Kings of hearts get 25 and 26, the Aces of spades 27 and 28.
  for (std::uint32_t s : Suit::getValuesArray()) {
    for (std::uint32_t v : Value::getValuesArray()) {
      switch (_type) {
        case TYPE_EASY:
          append(v, EASY_SUIT);
          append(v, EASY_SUIT);
          break;
        case TYPE_NORMAL:
          append(v, NORMAL_SUIT_ONE);
          append(v, NORMAL_SUIT_TWO);
          break;
        // Any type other than the two above gets all four suits.
        default:
          append(v, s);
          append(v, s);
          break;
      }
    }
  }
  _ownedCards = std::move(owned);
  _deckOfCards = std::move(deck);
}

void GameState::shuffleDeck(RandomSource& random) {
  // The partner is drawn from [0, i), so every card but the first is moved at least once.
  for (std::size_t i = _deckOfCards.size(); i-- > 0;) {
    // Truncation gives an index below i: for i = 103 a draw of 0.5 gives 51.5, so 51. The result
    // depends on the loop direction and on one draw per step, so changing either changes the cards
    // behind every deal number.
    auto j = static_cast<std::size_t>(random.nextUnit() * static_cast<double>(i));
    if (j > i) j = i;  // cannot happen for r < 1; keeps the index in range regardless
    std::swap(_deckOfCards[i], _deckOfCards[j]);
  }
}

void GameState::dealCards() {
  // Cards are taken from the front of the shuffled deck. With N for DEALING_INITIAL_NUMBER, the
  // first N columns end with N + 2 cards and the others with N + 1, each with its top card face
  // up. The rest becomes the stock, whose back is dealt next, so the deck's last card leaves the
  // stock first.
  std::size_t k = 0;
  auto next = [&]() { return _deckOfCards[k++]; };
  for (std::uint32_t pass = 0; pass < DEALING_INITIAL_NUMBER; ++pass) {
    for (Column* column : _columns) column->addCard(next());
  }
  for (std::uint32_t i = 0; i < DEALING_INITIAL_NUMBER; ++i) _columns[i]->addCard(next());
  for (std::uint32_t i = DEALING_INITIAL_NUMBER; i < NUMBER_OF_COLUMNS; ++i) {
    Card* card = next();
    card->setIsFaceUp(true);
    _columns[i]->addCard(card);
  }
  for (std::uint32_t i = 0; i < DEALING_INITIAL_NUMBER; ++i) {
    Card* card = next();
    card->setIsFaceUp(true);
    _columns[i]->addCard(card);
  }
  while (k < _deckOfCards.size()) _stockCards.push_back(next());
}

Card* GameState::getCardFromObject(const CardRecord& cardObj) const {
  auto matches = [&](const Card* card) {
    return card->value() == cardObj.value && card->suit() == cardObj.suit &&
           card->cardId() == cardObj.cardId;
  };
  // Identifiers are unique and, in creation order, a card's identifier is its place + 1.
  if (cardObj.cardId >= 1 && cardObj.cardId <= _deckOfCards.size()) {
    Card* card = _deckOfCards[cardObj.cardId - 1];
    // An identifier found at its expected place settles the answer: if value or suit differ, no
    // other card can match.
    if (card->cardId() == cardObj.cardId) return matches(card) ? card : nullptr;
  }
  // Needed once the deck has been shuffled, when place and identifier no longer agree.
  for (Card* card : _deckOfCards) {
    if (card->value() == cardObj.value && card->suit() == cardObj.suit &&
        card->cardId() == cardObj.cardId) {
      return card;
    }
  }
  return nullptr;
}

void GameState::copyFrom(const GameRecord& source) {
  // Resetting first gives a face-down deck in creation order, which makes the lookup by identifier
  // direct. It also zeroes the counters, so they are copied afterwards.
  resetGame(source.type);
  _dealNumber = source.deal;
  _hintsUsed = source.hintsUsed;
  _score = source.score;
  _time = source.time;
  _moves = source.moves;
  _remaingStockDeals = source.remaingStockDeals;

  // A card the record names twice is placed once: the later mention is skipped.
  std::unordered_set<const Card*> placed;
  std::size_t skipped = 0;
  // The face is set only when a card is placed, so a skipped repeat cannot turn the card already
  // on the table. The stock is read first, then columns, then foundations: a card named in both
  // stock and a column stays in the stock.
  auto take = [&](const CardRecord& object) -> Card* {
    Card* card = getCardFromObject(object);
    if (card == nullptr || !placed.insert(card).second) {
      ++skipped;
      return nullptr;
    }
    card->setIsFaceUp(object.isFaceUp);
    return card;
  };

  for (const CardRecord& object : source.stockCards) {
    if (Card* card = take(object)) _stockCards.push_back(card);
  }
  for (const PileRecord& object : source.columns) {
    if (object.position < 0 || object.position >= static_cast<std::int64_t>(NUMBER_OF_COLUMNS)) {
      continue;
    }
    Column* column = _columns[static_cast<std::size_t>(object.position)];
    // A second entry for the same column replaces the first. Its cards are released here so that
    // the new entry, or a later pile, may name them again.
    for (const Card* card : column->cards()) placed.erase(card);
    column->clear();
    for (const CardRecord& cardObject : object.cards) {
      if (Card* card = take(cardObject)) column->addCard(card);
    }
  }
  for (std::size_t i = 0; i < source.foundations.size() && i < NUMBER_OF_FOUNDATIONS; ++i) {
    for (const CardRecord& cardObject : source.foundations[i].cards) {
      if (Card* card = take(cardObject)) _foundations[i]->addCard(card);
    }
  }

  // The -1 that toRecord writes for no pile, like any index out of range, becomes a null pointer.
  auto columnAt = [this](std::int64_t index) -> Column* {
    return index >= 0 && index < static_cast<std::int64_t>(NUMBER_OF_COLUMNS)
               ? _columns[static_cast<std::size_t>(index)]
               : nullptr;
  };
  auto foundationAt = [this](std::int64_t index) -> Foundation* {
    return index >= 0 && index < static_cast<std::int64_t>(NUMBER_OF_FOUNDATIONS)
               ? _foundations[static_cast<std::size_t>(index)]
               : nullptr;
  };
  for (const UndoRecord& object : source.undoHistory) {
    UndoData data;
    data.type = object.type;
    data.originType = object.originType;
    data.numberOfCards = object.numberOfCards;
    data.isLastCardFlipped = object.isLastCardFlipped;
    data.isCardBeforeSequenceFlipped = object.isCardBeforeSequenceFlipped;
    data.sequenceInitialPosition = object.sequenceInitialPosition;
    data.foundation = foundationAt(object.foundation);
    data.originColumn = columnAt(object.originColumn);
    data.targetColumn = columnAt(object.targetColumn);
    for (const CompletedRunRecord& run : object.furtherRuns) {
      data.furtherRuns.push_back({foundationAt(run.foundation), columnAt(run.targetColumn),
                                  run.sequenceInitialPosition, run.isCardBeforeSequenceFlipped});
    }
    _undoHistory.push_back(std::move(data));
  }
  if (skipped > 0) {
    trace("gamestate restore: skipped " + std::to_string(skipped) +
          " card objects that match no card or repeat one");
  }
  // Checked last, because redoFits works on a copy of the table as restored so far. The list is
  // kept or dropped whole, as each move builds on the result of the one before.
  if (!source.redoMoves.empty()) {
    if (redoFits(source.redoMoves)) {
      _redoMoves = source.redoMoves;
    } else {
      trace("gamestate restore: the " + std::to_string(source.redoMoves.size()) +
            " moves to redo do not fit the table; dropped");
    }
  }
}

// Tries the moves on a scratch table, so the live one is not changed by the test.
bool GameState::redoFits(const std::vector<Move>& redo) const {
  GameRecord table = toRecord();
  table.undoHistory.clear();
  // Without this the scratch table's copyFrom would call redoFits again for the same moves, and so
  // on without end.
  table.redoMoves.clear();
  GameState scratch{Quiet{}};
  scratch.copyFrom(table);
  // Runs backwards because the next move to redo is stored last.
  for (auto it = redo.rbegin(); it != redo.rend(); ++it) {
    if (it->kind != MoveKind::MoveRun && it->kind != MoveKind::Deal) return false;
    if (!play(scratch, *it)) return false;
  }
  return true;
}

// Copies everything by value and turns pile pointers into indices, so the record stays valid after
// this table changes or is destroyed.
GameRecord GameState::toRecord() const {
  auto cardsOf = [](const std::vector<Card*>& cards) {
    std::vector<CardRecord> out;
    out.reserve(cards.size());
    for (const Card* c : cards) out.push_back({c->value(), c->suit(), c->cardId(), c->isFaceUp()});
    return out;
  };
  GameRecord record;
  record.type = _type;
  record.deal = _dealNumber;
  record.hintsUsed = _hintsUsed;
  record.score = _score;
  record.time = _time;
  record.moves = _moves;
  record.remaingStockDeals = _remaingStockDeals;
  record.stockCards = cardsOf(_stockCards);
  for (const Column* column : _columns) {
    record.columns.push_back({column->position(), cardsOf(column->cards())});
  }
  for (const Foundation* foundation : _foundations) {
    record.foundations.push_back({foundation->position(), cardsOf(foundation->cards())});
  }
  for (const UndoData& data : _undoHistory) {
    UndoRecord object;
    object.type = data.type;
    object.originType = data.originType;
    object.numberOfCards = data.numberOfCards;
    object.isLastCardFlipped = data.isLastCardFlipped;
    object.isCardBeforeSequenceFlipped = data.isCardBeforeSequenceFlipped;
    object.sequenceInitialPosition = data.sequenceInitialPosition;
    object.foundation = indexOfFoundation(data.foundation);
    object.originColumn = indexOfColumn(data.originColumn);
    object.targetColumn = indexOfColumn(data.targetColumn);
    for (const CompletedRun& run : data.furtherRuns) {
      object.furtherRuns.push_back({indexOfFoundation(run.foundation),
                                    indexOfColumn(run.targetColumn), run.sequenceInitialPosition,
                                    run.isCardBeforeSequenceFlipped});
    }
    record.undoHistory.push_back(std::move(object));
  }
  record.redoMoves = _redoMoves;
  record.deckOfCards = cardsOf(_deckOfCards);
  record.inGame = inGame;
  record.showNewGameBanner = showNewGameBanner;
  return record;
}

Column* GameState::getColumnOfCard(const Card* card) const {
  if (card == nullptr) return nullptr;
  for (Column* column : _columns) {
    if (column->indexOf(card) >= 0) return column;
  }
  return nullptr;
}

std::vector<Card*> GameState::getAllSelectableCardsBasedOnSingleCard(const Card* card) const {
  const Column* column = getColumnOfCard(card);
  // isOrderedBelowCard also refuses a face-down card, so the result is either empty or a run that
  // starts with the given card and reaches the top.
  if (column == nullptr || !column->isOrderedBelowCard(card)) return {};
  const auto& cards = column->cards();
  return {cards.begin() + column->indexOf(card), cards.end()};
}

bool GameState::isGameFinished() const {
  std::size_t onFoundations = 0;
  for (const Foundation* foundation : _foundations) onFoundations += foundation->size();
  // Before the first reset there is no deck, and 0 == 0 would otherwise count as a finished game.
  return !_deckOfCards.empty() && onFoundations == _deckOfCards.size();
}

bool GameState::hasEveryCardOnce() const {
  if (_deckOfCards.size() != NUMBER_OF_CARDS) return false;
  // Identifiers 1..104 name the deck's cards one to one; count each object through it.
  std::array<const Card*, NUMBER_OF_CARDS + 1> byId{};
  for (const Card* card : _deckOfCards) {
    const std::uint32_t id = card->cardId();
    // Proves the identifiers unique and in range, which the counting below relies on.
    if (id < 1 || id > NUMBER_OF_CARDS || byId[id] != nullptr) return false;
    byId[id] = card;
  }
  std::array<std::uint8_t, NUMBER_OF_CARDS + 1> seen{};
  std::size_t total = 0;
  auto count = [&](const std::vector<Card*>& cards) {
    for (const Card* card : cards) {
      const std::uint32_t id = card->cardId();
      // The range test must precede the array accesses. Comparing addresses rejects a foreign card
      // that carries a known identifier, and the counter rejects a second appearance.
      if (id < 1 || id > NUMBER_OF_CARDS || byId[id] != card || seen[id]++ != 0) return false;
      ++total;
    }
    return true;
  };
  if (!count(_stockCards)) return false;
  for (const Column* column : _columns) {
    if (!count(column->cards())) return false;
  }
  for (const Foundation* foundation : _foundations) {
    if (!count(foundation->cards())) return false;
  }
  // Catches missing cards, which the checks above cannot see: a restore that skipped one card ends
  // with 103.
  return total == NUMBER_OF_CARDS;
}

std::ptrdiff_t GameState::indexOfColumn(const Column* column) const {
  auto it = std::find(_columns.begin(), _columns.end(), column);
  return column == nullptr || it == _columns.end() ? -1 : it - _columns.begin();
}

std::ptrdiff_t GameState::indexOfFoundation(const Foundation* foundation) const {
  auto it = std::find(_foundations.begin(), _foundations.end(), foundation);
  return foundation == nullptr || it == _foundations.end() ? -1 : it - _foundations.begin();
}

Foundation* GameState::firstEmptyFoundation() const {
  for (Foundation* foundation : _foundations) {
    if (foundation->empty()) return foundation;
  }
  return nullptr;
}

void GameState::saveUndodata(UndoData undoData) { _undoHistory.push_back(std::move(undoData)); }

// The pointer allows the newest record to be edited in place, as CompleteSequenceToFoundationRule
// does. It goes stale when the history grows or shrinks, so it must not be kept across such a
// call.
UndoData* GameState::getLastUndoData() {
  return _undoHistory.empty() ? nullptr : &_undoHistory.back();
}

std::optional<UndoData> GameState::removeLastUndoData() {
  if (_undoHistory.empty()) return std::nullopt;
  UndoData last = std::move(_undoHistory.back());
  _undoHistory.pop_back();
  return last;
}

void GameState::saveGame() const {
  // While a batch is open a request is only noted, however many arrive.
  if (_saveHolds > 0) {
    _savePending = true;
    return;
  }
  if (_saver != nullptr) _saver->saveGameState(*this);
}

// Batches nest by counting, and the table must outlive them because they keep a reference to it.
GameState::SaveBatch::SaveBatch(const GameState& state) : _state(state) { ++_state._saveHolds; }

GameState::SaveBatch::~SaveBatch() {
  // Only the outermost batch saves, and only if a save was asked for: two nested batches with
  // three requests end in one save, when the count falls from 1 to 0.
  if (--_state._saveHolds > 0 || !_state._savePending) return;
  // Cleared before saving, so a later batch without changes does not save again.
  _state._savePending = false;
  _state.saveGame();
}

}  // namespace spider::game
