// SPDX-License-Identifier: MIT
// CPU of the card layer at 60 fps on the headless backend (software rendering), 960 x 640:
// one frame of the animated opening deal, a whole animated deal of ten cards from the
// stock, one frame of a 13-card drag, and for comparison a still table's redraw, the felt
// alone and the card tweens without drawing. Each frame advances the clock and draws.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "cards/CardGroupView.h"
#include "cards/CardView.h"
#include "cards/OffsetAnimationType.h"
#include "engine/AssetManager.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "game/Column.h"
#include "game/GameState.h"
#include "game/Turn.h"
#include "platform/HeadlessBackend.h"
#include "table/CardImageHelper.h"
#include "table/CardModelViewManager.h"
#include "table/ColumnAnimationType.h"
#include "table/DragCardController.h"
#include "table/TableLayout.h"

namespace {
using namespace spider;

constexpr int W = 960, H = 640;
constexpr double FRAME = 1.0 / 60;
constexpr double DURATION = 1;  // the normal animation period
constexpr int DEAL_FRAMES = 62;  // a one-second layout and the frame that settles it
constexpr double FOUNDATION_AREA = 480;

// The felt, ten columns and the stock on a headless stage with the real art.
struct Table {
  platform::HeadlessBackend backend{W, H};
  engine::Engine engine{backend};
  engine::AssetManager assets{engine, SPIDER_ASSETS, 1};
  table::TableLayout layout{W, H, 1, FOUNDATION_AREA};
  std::unique_ptr<table::CardImageHelper> images;
  std::unique_ptr<table::CardModelViewManager> cards;
  game::GameState state;
  engine::Sprite* root = nullptr;
  cards::CardGroupView* stock = nullptr;
  std::vector<cards::CardGroupView*> columns;

  explicit Table(bool withCards = true) {
    assets.enqueue("textures");
    assets.loadQueueNow();
    images = std::make_unique<table::CardImageHelper>(assets, layout.cardScale());
    cards = std::make_unique<table::CardModelViewManager>(engine.juggler(), *images);
    root = engine.stage().add(std::make_unique<engine::Sprite>());
    auto felt = std::make_unique<engine::Image>(assets.getTexture("game_bkg_pb"));
    felt->setSize(W, H);
    felt->setBlendMode(engine::BlendMode::None);
    felt->setColor(0x00FF00);
    root->add(std::move(felt));
    if (!withCards) return;
    for (std::size_t i = 0; i < table::TableLayout::NUMBER_OF_COLUMNS; ++i) {
      auto g = std::make_unique<cards::CardGroupView>(layout.cardWidth(), layout.columnMaxHeight());
      g->setPosition(layout.columnX(i), layout.columnsTop());
      columns.push_back(root->add(std::move(g)));
    }
    auto s = std::make_unique<cards::CardGroupView>(1, 1);
    s->setPosition(layout.stockX(), layout.stockY());
    stock = root->add(std::move(s));
  }

  // A seeded deal: every view in the stock, then the dealt ones moved to their columns
  // (still at the stock's place on screen until laid out).
  void newDeal() {
    for (auto* g : columns) g->removeAll();
    stock->removeAll();
    state.setRandomSeed(5);
    state.newGame(game::GameState::TYPE_HARD);
    cards->init(state.deckOfCards());
    for (game::Card* c : state.deckOfCards()) stock->insert(cards->takeView(cards->viewOfModel(c)));
    layOutStock();
    for (std::size_t i = 0; i < columns.size(); ++i)
      for (auto* v : cards->getCardViewsOfModels(state.columns()[i]->cards())) columns[i]->insert(stock->remove(v));
  }
  void layOutStock() { stock->animate(cards::OffsetAnimationType(0, 0, -0.002, 0, 0, 0, cards::CARD_FACE_DOWN)); }
  void layOut(std::size_t i, double duration) {
    columns[i]->animate(table::ColumnAnimationType(*cards, duration, layout.cardWidth(), layout.cardHeight()));
  }
  void layOutAll(double duration) {
    for (std::size_t i = 0; i < columns.size(); ++i) layOut(i, duration);
  }
  void frame() { engine.advanceFrame(FRAME); }
};

// One frame while the 54 dealt cards fly in and turn: the busiest frames of a game.
void BM_OpeningDealFrame(benchmark::State& st) {
  Table t;
  int frames = 0;
  for (auto _ : st) {
    if (frames++ % (DEAL_FRAMES - 2) == 0) {
      st.PauseTiming();
      t.newDeal();
      t.layOutAll(DURATION);
      st.ResumeTiming();
    }
    t.frame();
  }
  st.counters["drawCalls"] = t.engine.lastDrawCalls();
}
BENCHMARK(BM_OpeningDealFrame)->Unit(benchmark::kMicrosecond);

// A whole deal of ten cards from the stock, from the turn to the last card landed.
void BM_WholeStockDeal(benchmark::State& st) {
  Table t;
  for (auto _ : st) {
    st.PauseTiming();
    t.newDeal();
    t.layOutAll(0);
    t.frame();
    st.ResumeTiming();
    const bool dealt = game::play(t.state, game::Move::deal()).played;
    for (std::size_t i = t.columns.size(); i-- > 0;) {
      game::Card* card = t.state.columns()[i]->cards().back();
      t.columns[i]->insert(t.stock->remove(t.cards->viewOfModel(card)));
      t.layOut(i, DURATION);
    }
    for (int f = 0; f < DEAL_FRAMES; ++f) t.frame();
    benchmark::DoNotOptimize(dealt);
  }
  st.counters["frames"] = DEAL_FRAMES;
}
BENCHMARK(BM_WholeStockDeal)->Unit(benchmark::kMillisecond);

// One frame of a King-to-Ace run following the finger.
void BM_DragFrame13(benchmark::State& st) {
  Table t;
  t.newDeal();
  // Column 0 becomes a face-up King-to-Ace run of spades; its dealt cards go to the stock.
  game::Column& column = *t.state.columns()[0];
  for (game::Card* c : column.cards()) t.stock->insert(t.cards->takeView(t.cards->viewOfModel(c)));
  std::vector<game::Card*> run;
  for (std::uint32_t v = game::Value::KING; v >= game::Value::ACE; --v) {
    for (game::Card* c : t.state.deckOfCards()) {
      if (c->value() != v || c->suit() != game::Suit::SPADES) continue;
      if (std::find(run.begin(), run.end(), c) != run.end()) continue;
      if (game::Column* other = t.state.getColumnOfCard(c); other != nullptr && other != &column) {
        auto rest = other->cards();
        rest.erase(std::find(rest.begin(), rest.end(), c));
        other->setCards(rest);
      }
      auto& stockCards = t.state.mutableStockCards();
      stockCards.erase(std::remove(stockCards.begin(), stockCards.end(), c), stockCards.end());
      c->setIsFaceUp(true);
      run.push_back(c);
      t.columns[0]->insert(t.cards->takeView(t.cards->viewOfModel(c)));
      break;
    }
  }
  column.setCards(run);
  t.layOutAll(0);
  t.frame();

  table::DragCardController drag(t.state, t.engine.juggler(), t.engine.bus());
  drag.setupDragSettings(*t.cards, t.columns, [](std::uint32_t) {});
  const cards::Point begin = *t.columns[0]->visiblePointOfCard(0);
  drag.registerPoint(begin, table::DragCardController::TOUCH_POINT_TYPE_BEGAN);
  drag.registerPoint({begin.x + 50, begin.y}, table::DragCardController::TOUCH_POINT_TYPE_MOVED);
  if (drag.startDrag() == nullptr || drag.draggedViews().size() != run.size()) {
    st.SkipWithError("the run cannot be dragged");
    return;
  }
  double x = begin.x;
  for (auto _ : st) {
    x = x > W - 200 ? begin.x : x + 3;
    drag.tweenTo({x, begin.y + 20});
    t.frame();
  }
  st.counters["dragged"] = static_cast<double>(drag.draggedViews().size());
}
BENCHMARK(BM_DragFrame13)->Unit(benchmark::kMicrosecond);

// For comparison: a still dealt table drawn again, the felt alone, and the deal's tweens
// advanced without drawing (the card layer's own share of a deal frame).
void BM_StillTableRedraw(benchmark::State& st) {
  Table t;
  t.newDeal();
  t.layOutAll(0);
  for (auto _ : st) t.engine.renderNow();
  st.counters["drawCalls"] = t.engine.lastDrawCalls();
}
BENCHMARK(BM_StillTableRedraw)->Unit(benchmark::kMicrosecond);

void BM_FeltRedraw(benchmark::State& st) {
  Table t(false);
  for (auto _ : st) t.engine.renderNow();
}
BENCHMARK(BM_FeltRedraw)->Unit(benchmark::kMicrosecond);

void BM_OpeningDealTweensOnly(benchmark::State& st) {
  Table t;
  int frames = 0;
  for (auto _ : st) {
    if (frames++ % (DEAL_FRAMES - 2) == 0) {
      st.PauseTiming();
      t.newDeal();
      t.layOutAll(DURATION);
      st.ResumeTiming();
    }
    t.engine.juggler().advanceTime(FRAME);
  }
}
BENCHMARK(BM_OpeningDealTweensOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
