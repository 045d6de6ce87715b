// SPDX-License-Identifier: MIT
// Test helpers for building tables and comparing them.
#include "TestTable.h"

#include <map>
#include <sstream>
#include <stdexcept>

namespace spider::game::test {
namespace {

// The position in the list plus one is the rank: A gives 1, T gives 10, K gives 13. Ten is written
// T so that each card text is exactly two characters.
std::uint32_t parseValue(char c) {
  const std::string ranks = "A23456789TJQK";
  const auto at = ranks.find(c);
  if (at == std::string::npos) throw std::invalid_argument(std::string("bad rank ") + c);
  return static_cast<std::uint32_t>(at + 1);
}

std::uint32_t parseSuit(char c) {
  switch (c) {
    case 'H': return Suit::HEARTS;
    case 'S': return Suit::SPADES;
    case 'D': return Suit::DIAMONDS;
    case 'C': return Suit::CLUBS;
    default: throw std::invalid_argument(std::string("bad suit ") + c);
  }
}

// Hands out the cards of a real deck of the given type, so the records carry identifiers that
// belong to that deck. _used runs parallel to _cards and keeps a card from being placed twice.
class DeckPicker {
 public:
  explicit DeckPicker(GameType type) {
    GameState deck;
    deck.resetGame(type);
    // Copied into records because the local deck ends with the constructor. They start face down,
    // which rest() relies on.
    for (const Card* c : deck.deckOfCards()) _cards.push_back({c->value(), c->suit(), c->cardId(), false});
    _used.assign(_cards.size(), false);
  }

  // Takes the first unused match, so writing the same card twice yields two cards with different
  // identifiers. It throws once the copies run out, which stops a table the deck cannot form.
  CardRecord take(std::uint32_t value, std::uint32_t suit, bool faceUp) {
    for (std::size_t i = 0; i < _cards.size(); ++i) {
      if (!_used[i] && _cards[i].value == value && _cards[i].suit == suit) {
        _used[i] = true;
        CardRecord card = _cards[i];
        card.isFaceUp = faceUp;
        return card;
      }
    }
    throw std::invalid_argument("no card left of that rank and suit");
  }

  std::vector<CardRecord> parse(const std::string& text) {
    std::vector<CardRecord> cards;
    std::istringstream in(text);
    std::string token;
    while (in >> token) {
      const bool faceDown = token[0] == '#';
      const std::string card = faceDown ? token.substr(1) : token;
      // Also catches a lone "#", which leaves an empty card text.
      if (card.size() != 2) throw std::invalid_argument("bad card " + token);
      cards.push_back(take(parseValue(card[0]), parseSuit(card[1]), !faceDown));
    }
    return cards;
  }

  // A whole King-to-Ace run of the first suit that still has one.
  std::vector<CardRecord> takeRun() {
    for (std::uint32_t suit : Suit::getValuesArray()) {
      int available = 0;
      for (std::uint32_t v = Value::ACE; v <= Value::KING; ++v) {
        for (std::size_t i = 0; i < _cards.size(); ++i) {
          if (!_used[i] && _cards[i].value == v && _cards[i].suit == suit) {
            ++available;
            // Counts a rank once however many copies are free, so 13 means that every rank is
            // there.
            break;
          }
        }
      }
      // All ranks are checked before any card is taken; otherwise a suit with a gap would lose
      // cards to a run that can't be finished.
      if (available != 13) continue;
      std::vector<CardRecord> run;
      for (std::uint32_t v = Value::KING; v >= Value::ACE; --v) run.push_back(take(v, suit, true));
      return run;
    }
    throw std::invalid_argument("no complete run left");
  }

  // Does not mark the cards as used, so it must come after every other pick.
  std::vector<CardRecord> rest() {
    std::vector<CardRecord> cards;
    for (std::size_t i = 0; i < _cards.size(); ++i) {
      if (!_used[i]) cards.push_back(_cards[i]);
    }
    return cards;
  }

 private:
  std::vector<CardRecord> _cards;
  std::vector<bool> _used;
};

// Card 7 is stored as 15 face up and 14 face down. The closing 0 can be told from a card only
// while identifiers start at 1.
void appendPile(std::vector<std::uint32_t>& out, const std::vector<Card*>& cards) {
  for (const Card* c : cards) out.push_back(c->cardId() * 2 + (c->isFaceUp() ? 1 : 0));
  out.push_back(0);
}

}  // namespace

// Columns pick first, then foundations, then the stock. Cards named in a column are therefore no
// longer free for the foundation runs.
GameRecord makeRecord(const TableSetup& setup) {
  DeckPicker picker(setup.type);
  GameRecord record;
  record.type = setup.type;
  record.remaingStockDeals = 5;
  for (std::size_t i = 0; i < GameState::NUMBER_OF_COLUMNS; ++i) {
    PileRecord column;
    column.position = static_cast<std::int64_t>(i);
    if (i < setup.columns.size()) column.cards = picker.parse(setup.columns[i]);
    record.columns.push_back(column);
  }
  for (int i = 0; i < static_cast<int>(GameState::NUMBER_OF_FOUNDATIONS); ++i) {
    PileRecord foundation;
    foundation.position = i;
    if (i < setup.fullFoundations) foundation.cards = picker.takeRun();
    record.foundations.push_back(foundation);
  }
  std::vector<CardRecord> top = picker.parse(setup.stock);
  // Stock cards lie face down even when the text has no '#'.
  for (CardRecord& card : top) card.isFaceUp = false;
  // Called only after the stock text is parsed, or the named cards would be in the stock twice.
  if (setup.restInStock) record.stockCards = picker.rest();
  // Named cards go last because the end of the stock is dealt first.
  record.stockCards.insert(record.stockCards.end(), top.begin(), top.end());
  return record;
}

void load(GameState& state, const TableSetup& setup) { state.copyFrom(makeRecord(setup)); }

Snapshot snapshot(const GameState& state) {
  Snapshot s;
  // One closing 0 for each pile: 1 stock + 10 columns + 8 foundations = 19.
  s.piles.reserve(GameState::NUMBER_OF_CARDS + 19);
  appendPile(s.piles, state.stockCards());
  for (const Column* column : state.columns()) appendPile(s.piles, column->cards());
  for (const Foundation* f : state.foundations()) appendPile(s.piles, f->cards());
  s.score = state.score();
  s.moves = state.moves();
  s.deals = state.remaingStockDeals();
  s.history = state.undoHistory().size();
  return s;
}

std::string Snapshot::describe() const {
  std::ostringstream out;
  int pile = 0;
  auto name = [](int i) {
    // Follows the pile order of snapshot(): 0 is the stock, 1 to 10 are columns 0 to 9, and 12 is
    // foundation 1.
    return i == 0 ? std::string("stock") : i <= 10 ? "column " + std::to_string(i - 1)
                                                   : "foundation " + std::to_string(i - 11);
  };
  out << name(0) << ":";
  for (std::size_t i = 0; i < piles.size(); ++i) {
    if (piles[i] == 0) {
      out << '\n';
      // The last 0 has no pile after it, so no further name is printed.
      if (i + 1 < piles.size()) out << name(++pile) << ":";
      continue;
    }
    out << ' ' << (piles[i] % 2 == 1 ? "" : "#") << piles[i] / 2;
  }
  out << "score " << score << " moves " << moves << " deals " << deals << " history " << history;
  return out.str();
}

bool everyCardOnce(const GameState& state) {
  std::map<const Card*, int> seen;
  for (const Card* c : state.deckOfCards()) seen[c] = 0;
  // Fails if the deck is short or lists one card object twice, since the map is keyed by pointer.
  if (seen.size() != GameState::NUMBER_OF_CARDS) return false;
  bool ok = true;
  auto count = [&](const std::vector<Card*>& cards) {
    for (const Card* c : cards) {
      auto it = seen.find(c);
      // A card object from another deck fails here, even if its rank and suit match.
      if (it == seen.end()) ok = false;
      else ++it->second;
    }
  };
  count(state.stockCards());
  for (const Column* column : state.columns()) count(column->cards());
  for (const Foundation* f : state.foundations()) count(f->cards());
  // Cards found in no pile still have the 0 they were seeded with and fail, as do those counted
  // twice.
  for (const auto& entry : seen) ok = ok && entry.second == 1;
  return ok;
}

std::string columnText(const GameState& state, std::size_t column) {
  std::string out;
  for (const Card* c : state.columns()[column]->cards()) {
    if (!out.empty()) out += ' ';
    if (!c->isFaceUp()) out += '#';
    out += Value::toString(c->value()) + Suit::toString(c->suit());
  }
  return out;
}

}  // namespace spider::game::test
