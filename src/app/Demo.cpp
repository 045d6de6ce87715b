// SPDX-License-Identifier: MIT
#include "app/Demo.h"

#include <algorithm>
#include <cmath>

#include "base/Trace.h"
#include "engine/TextField.h"

namespace spider::app {
namespace {
using namespace spider::engine;

// Layout in card units on a 960 x 640 reference stage, as the play screen lays it out.
constexpr double REF_W = 960, REF_H = 640;
constexpr double CARD_W = 88, CARD_H = 114;
// A fraction of the stage height, whereas the two steps below are fractions of the card height.
constexpr double COLUMNS_TOP = 0.092;
constexpr double HIDDEN_STEP = 0.07, SHOWN_STEP = 0.5;
// A fraction of the card width; being negative, it sets each further stock card slightly to the
// left.
constexpr double STOCK_STEP = -0.002;
constexpr int COLUMNS = 10;
// Together with FACE_UP this deals 44 + 37 = 81 of the 104 cards in two decks.
constexpr int FACE_DOWN[COLUMNS] = {5, 5, 5, 5, 4, 4, 4, 4, 4, 4};
constexpr int FACE_UP[COLUMNS] = {3, 5, 2, 6, 4, 5, 3, 4, 2, 3};
constexpr int STOCK = 10;
// Longer than MOVE_DURATION, so one timed move has landed before the next begins.
constexpr double MOVE_INTERVAL = 0.7;
constexpr double MOVE_DURATION = 0.5;
constexpr double FLIP_DURATION = 0.3;
constexpr double FLIP_SQUEEZE = 0.05;
constexpr Color TABLE_TINT = 0x00FF00;
constexpr double HEADER_FONT = 30;

const char* const SUITS[4] = {"hearts", "spades", "diamonds", "clubs"};
const char* const RANKS[13] = {"a", "2", "3", "4", "5", "6", "7", "8", "9", "10", "j", "q", "k"};

// Compares stage diagonals: 1920x1280 gives 2, and 1280x800 gives about 1.308.
double drawScale(double w, double h) { return std::hypot(w, h) / std::hypot(REF_W, REF_H); }

std::string faceName(int suit, int rank) { return std::string("card_") + SUITS[suit] + "_" + RANKS[rank]; }
}  // namespace

// The texture scale is fixed from the stage size at this moment. A resize reuses the loaded
// textures, and because _random carries on from its last state, it also deals a different table.
DemoTable::DemoTable(Engine& engine, const std::string& assetRoot, unsigned seed)
    : _engine(engine),
      _assets(std::make_unique<AssetManager>(
          engine, assetRoot, engine.contentScale() * drawScale(engine.stage().stageWidth(), engine.stage().stageHeight()))),
      _random(seed) {
  // Only the table's art: the demo has no other screens.
  _assets->setAtlasFilter({"cards_hearts", "cards_spades", "cards_diamonds", "cards_clubs", "card_backs", "table",
                           "background"});
  _assets->enqueue("textures");
  // build fetches textures straight away, so loading has to finish first.
  _assets->loadQueueNow();
  build();
  // The stage follows the window: lay the table out again for the new size.
  _engine.stage().addEventListener(events::RESIZE, [this](Event&) {
    _root->removeFromParent();
    _cards.clear();
    _columns.clear();
    build();
  }, this);
}

DemoTable::~DemoTable() {
  // The resize listener captures this, so it must be gone before the object is; it is found by the
  // owner given at registration.
  _engine.stage().removeEventListeners(this);
  if (_root) _root->removeFromParent();
}

// Sets the metrics first, since layoutColumn reads them from the fields, then adds children from
// back to front: background, header, places, cards, badge.
void DemoTable::build() {
  Stage& stage = _engine.stage();
  const double W = stage.stageWidth(), H = stage.stageHeight();
  _scale = drawScale(W, H);
  _cardW = CARD_W * _scale;
  _cardH = CARD_H * _scale;
  // Ten columns leave eleven gaps, counting both margins. At 960x640 that is (960 - 880) / 11,
  // about 7.27.
  _gap = (W - COLUMNS * _cardW) / (COLUMNS + 1);
  _top = COLUMNS_TOP * H;
  const double bottomRow = H - _cardH;
  // The room from the column tops down to the bottom row, which layoutColumn must not overrun.
  _columnHeight = bottomRow - _top;

  _root = stage.add(std::make_unique<Sprite>());
  _root->setName("DemoTable");
  const auto image = [this](const std::string& name, double x, double y) {
    auto img = std::make_unique<Image>(_assets->getTexture(name));
    img->setScale(_scale);
    img->setPosition(x, y);
    img->setName(name);
    img->setTouchable(false);
    return _root->add(std::move(img));
  };
  Image* bkg = _root->add(std::make_unique<Image>(_assets->getTexture("game_bkg_pb")));
  bkg->setSize(W, H);
  bkg->setBlendMode(BlendMode::None);
  bkg->setColor(TABLE_TINT);
  bkg->setName("game_bkg_pb");
  Image* header = image("game_top_bkg", 0, 0);
  header->setWidth(W + 1);
  const double headerH = header->height();
  Image* clock = image("game_top_clock", 0.02 * W, 0);
  clock->setY((headerH - clock->height()) / 2);
  TextFormat f;
  f.font = "Arial";
  f.size = std::floor(HEADER_FONT * _scale);
  f.color = WHITE;
  f.bold = true;
  f.vAlign = VAlign::Center;
  const std::pair<double, const char*> texts[] = {
      {clock->x() + 1.5 * clock->width(), "04:12"}, {0.28 * W, "Points: 512"}, {0.58 * W, "Moves: 38"}};
  for (const auto& [x, label] : texts) {
    auto t = std::make_unique<TextField>(_engine.text(), _engine.graphics(), 0.3 * W, headerH, label, f);
    t->setPixelScale(_engine.contentScale());
    t->setPosition(x, 0);
    t->setTouchable(false);
    _root->add(std::move(t));
  }
  Image* area = image("game_doneCards_bkg", _gap, bottomRow);
  const double areaW = area->width();
  Image* stockPlace = image("game_dealNew_bkg", _gap + _gap + areaW, bottomRow);
  for (int c = 0; c < COLUMNS; ++c) image("game_card_place", _gap + c * (_cardW + _gap), _top);

  // Two decks, shuffled with the seed.
  std::vector<std::pair<int, int>> deck;
  for (int d = 0; d < 2; ++d)
    for (int s = 0; s < 4; ++s)
      for (int r = 0; r < 13; ++r) deck.emplace_back(s, r);
  std::shuffle(deck.begin(), deck.end(), _random);

  auto cardsLayer = std::make_unique<Sprite>();
  cardsLayer->setName("cards");
  Sprite* layer = _root->add(std::move(cardsLayer));
  const TextureRegion back = _assets->getTexture("card_back_01");
  std::size_t next = 0;
  // Gives the sprite to the layer and keeps plain pointers in the Card. The face texture is
  // fetched for hidden cards too, so a later flip only swaps textures.
  const auto makeCard = [&](int suit, int rank, bool up) {
    auto card = std::make_unique<Card>();
    card->face = _assets->getTexture(faceName(suit, rank));
    card->back = back;
    card->faceUp = up;
    auto sprite = std::make_unique<Sprite>();
    sprite->setName(faceName(suit, rank));
    auto img = std::make_unique<Image>(up ? card->face : card->back);
    // An image without width keeps scale 1 instead of dividing by zero.
    const double k = img->imageWidth() > 0 ? _cardW / img->imageWidth() : 1;
    // The pivot in the middle makes a flip squeeze toward the card's centre, and it is why card
    // positions below are centres.
    img->setPivotX(img->imageWidth() / 2);
    img->setPivotY(img->imageHeight() / 2);
    card->image = sprite->add(std::move(img));
    card->image->setScale(k);
    card->view = layer->add(std::move(sprite));
    // Each Card has its own allocation, so the pointers in _columns stay valid while _cards grows.
    _cards.push_back(std::move(card));
    return _cards.back().get();
  };

  _columns.assign(COLUMNS, {});
  for (int c = 0; c < COLUMNS; ++c)
    for (int i = 0; i < FACE_DOWN[c] + FACE_UP[c]; ++i) {
      const auto [s, r] = deck[next++];
      // Column 0 has 5 hidden cards, so indexes 0 to 4 lie face down and 5 to 7 face up.
      _columns[static_cast<std::size_t>(c)].push_back(makeCard(s, r, i >= FACE_DOWN[c]));
    }
  // One completed run on the first foundation, King on top.
  for (int r = 0; r < 13; ++r) {
    // These thirteen are made in addition to the shuffled deck and, like the stock, join no
    // column, so tapped finds no match for them.
    Card* card = makeCard(1, r, true);
    card->view->setPosition(_gap + _cardW / 2, bottomRow + _cardH / 2);
  }
  const double stockX = _gap + _gap + areaW;
  for (int i = 0; i < STOCK; ++i) {
    // With the present counts the stock takes deck entries 81 to 90; the remainder matters only if
    // the counts grow past 104.
    const auto [s, r] = deck[next++ % deck.size()];
    Card* card = makeCard(s, r, false);
    card->view->setPosition(stockX + _cardW / 2 + i * STOCK_STEP * _cardW, bottomRow + _cardH / 2);
  }
  // A tap on a face-up card sends its run to another column; the back key ends the demo.
  layer->addEventListener(events::TOUCH, [this](Event& e) {
    const Touch* t = static_cast<TouchEvent&>(e).getTouch(nullptr, TouchPhase::Ended);
    if (t && t->target) tapped(t->target);
  });
  Image* badge = image("game_cardToDeal_x1", 0, bottomRow);
  badge->setX(stockPlace->x() + _cardW - badge->width());
  for (int c = 0; c < COLUMNS; ++c) layoutColumn(c, 0);
}

// Places a column from its current order and faceUp flags, at once when duration is 0 and
// otherwise by tween. Call it after each change to a column.
void DemoTable::layoutColumn(int column, double duration) {
  auto& cards = _columns[static_cast<std::size_t>(column)];
  const double x = _gap + column * (_cardW + _gap) + _cardW / 2;
  const double hidden = HIDDEN_STEP * _cardH;
  std::size_t firstUp = cards.size();
  for (std::size_t i = 0; i < cards.size(); ++i)
    if (cards[i]->faceUp) {
      firstUp = i;
      break;
    }
  const double top = firstUp * hidden;
  // The step between shown cards shrinks when the column would get too long. At 960x640 with 4
  // hidden cards, 5 shown ones use the full 57, while 10 shown ones get (467.12 - 114 - 31.92) /
  // 10, about 32.1. With no shown card the step is unused.
  const double shown = firstUp < cards.size()
                           ? std::min(SHOWN_STEP * _cardH, (_columnHeight - _cardH - top) / double(cards.size() - firstUp))
                           : 0;
  for (std::size_t i = 0; i < cards.size(); ++i) {
    const double y = _top + _cardH / 2 + (i <= firstUp ? i * hidden : top + (i - firstUp) * shown);
    Sprite* v = cards[i]->view;
    // Bringing each card to the front in turn leaves the last one on top, and lifts cards that
    // arrive from another column above those already there.
    v->parent()->setChildIndex(v, v->parent()->numChildren() - 1);
    if (duration <= 0) {
      v->setPosition(x, y);
    } else {
      // An earlier move still running would pull the sprite elsewhere. Flips animate the image
      // inside it and carry on.
      _engine.juggler().removeTweens(v);
      _engine.juggler().tween(v, duration, Transition::EaseOut)->moveTo(x, y);
    }
  }
}

// faceUp changes at once, but the picture changes halfway, when the image is at 5% of its width.
// moveCards flips only hidden cards and nothing turns them back, so a card flips at most once.
void DemoTable::flip(Card& card, bool up, double duration) {
  card.faceUp = up;
  Image* img = card.image;
  const double rest = img->scaleX();
  Card* c = &card;
  _engine.juggler()
      .tween(img, duration / 2, Transition::EaseIn)
      ->animate(Property::ScaleX, rest * FLIP_SQUEEZE)
      .onComplete([this, c, img, rest, duration] {
        img->setTexture(c->faceUp ? c->face : c->back);
        _engine.juggler().tween(img, duration / 2, Transition::EaseOut)->animate(Property::ScaleX, rest);
      });
}

void DemoTable::tapped(DisplayObject* target) {
  for (int c = 0; c < COLUMNS; ++c) {
    auto& col = _columns[static_cast<std::size_t>(c)];
    for (std::size_t i = 0; i < col.size(); ++i)
      if (col[i]->view == target || col[i]->view == target->parent()) {
        if (!col[i]->faceUp) return;
        // Read before the move, because moveCards takes this card out of col.
        const std::string name = col[i]->view->name();
        // The tapped card and all cards after it: index 6 of 8 gives 2.
        const std::size_t n = col.size() - i;
        const int to = moveCards(c, n);
        spider::trace("demo: tapped " + name + ", " + std::to_string(n) + " cards from column " + std::to_string(c) +
                      " to " + std::to_string(to));
        return;
      }
  }
}

// Picks a random column that ends in a face-up card and moves one to three cards from its end.
// Suits and ranks are not compared. Does nothing when there is no such column.
void DemoTable::moveRun() {
  std::vector<int> sources;
  for (int c = 0; c < COLUMNS; ++c) {
    const auto& col = _columns[static_cast<std::size_t>(c)];
    if (!col.empty() && col.back()->faceUp) sources.push_back(c);
  }
  if (sources.empty()) return;
  const int from = sources[std::uniform_int_distribution<std::size_t>(0, sources.size() - 1)(_random)];
  const auto& src = _columns[static_cast<std::size_t>(from)];
  // Counts the face-up cards at the end; the choice of source guarantees at least one, so the
  // range below is not empty.
  std::size_t up = 0;
  while (up < src.size() && src[src.size() - 1 - up]->faceUp) ++up;
  moveCards(from, std::uniform_int_distribution<std::size_t>(1, std::min<std::size_t>(3, up))(_random));
}

// Moves the last n cards of a column to a random other one and returns its index; n must be from 1
// to the column's size.
int DemoTable::moveCards(int from, std::size_t n) {
  int to = std::uniform_int_distribution<int>(0, COLUMNS - 2)(_random);
  // Skips the source: from column 3, draws 0 to 2 stay and 3 to 8 become 4 to 9. The insert below
  // relies on two different vectors.
  if (to >= from) ++to;
  auto& src = _columns[static_cast<std::size_t>(from)];
  auto& dst = _columns[static_cast<std::size_t>(to)];
  dst.insert(dst.end(), src.end() - static_cast<long>(n), src.end());
  src.erase(src.end() - static_cast<long>(n), src.end());
  // Must come before the layout, which then already counts the uncovered card as shown.
  if (!src.empty() && !src.back()->faceUp) flip(*src.back(), true, FLIP_DURATION);
  layoutColumn(from, MOVE_DURATION);
  layoutColumn(to, MOVE_DURATION);
  return to;
}

// The table stays still until this is called, apart from taps. Each call adds another repeating
// move.
void DemoTable::startAnimation() {
  _engine.juggler().repeatCall(MOVE_INTERVAL, [this] { moveRun(); });
}

}  // namespace spider::app
