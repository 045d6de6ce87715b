// SPDX-License-Identifier: MIT
// CPU cost of the play screen's frames at 960 x 640, drawn in software: a frame of the
// animated deal from the stock, a whole deal, a frame of a 13-card drag, and one second
// of an idle table whose clock runs. The deal frames of a four-suit game are measured
// twice in one run: with the solver searching on its worker the whole time (the winnable
// mark on) and without it. The whole deal also in a 1280 x 800 window (under Xvfb when
// there is no display), drawn in software and through GL (Mesa's on a machine without a
// GPU), with the CPU of every thread of the process counted.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "cards/CardGroupView.h"
#include "cards/CardView.h"
#include "engine/AssetManager.h"
#include "engine/Engine.h"
#include "game/GameState.h"
#include "persistence/LocalStorage.h"
#include "persistence/SaveGameManager.h"
#include "persistence/StatisticsManager.h"
#include "persistence/StoreDatabase.h"
#include "persistence/UserPreferences.h"
#include "table/WonGameRecord.h"
#include "platform/HeadlessBackend.h"
#include "platform/WindowBackend.h"
#include "shell/SingletonContainer.h"
#include "shell/ViewContext.h"
#include "table/DragCardController.h"
#include "table/GameTableMediator.h"
#include "table/GameTableView.h"
#include "table/HintController.h"
#include "table/SoundEffectsController.h"
#include "table/TableAutomation.h"

namespace {

using namespace spider;
constexpr double TICK = 1.0 / 60.0;

struct Screen {
  Screen() : Screen(std::make_unique<platform::HeadlessBackend>(960, 640)) {}
  // A window's backend, or null (with the reason) when none opens.
  static std::unique_ptr<engine::Backend> window(platform::RendererKind kind, std::string& error) {
    return platform::WindowBackend::create("Spider Tarvenko bench", 1280, 800, true, error, kind);
  }
  explicit Screen(std::unique_ptr<engine::Backend> b)
      : backendOwned(std::move(b)),
        backend(*backendOwned),
        engine(backend),
        assets(engine, SPIDER_BENCH_ASSET_DIR, backend.contentScale()),
        views(engine, &assets, "en"),
        container(engine.bus(), engine.stage(), engine.stage()),
        storage(database),
        saver(storage),
        statistics(storage),
        preferences(storage),
        wonGame(database, saver, statistics),
        sound(engine.audio()),
        drag(state, engine.juggler(), engine.bus()) {
    assets.setAtlasFilter(table::GameTableView::atlasNames());
    const engine::Size stage = backend.stageSize();
    table::GameTableView::keepCardsAtTheirScale(assets, backend.contentScale(), stage.width, stage.height,
                                                shell::ViewContext::drawScaleFor(stage.width, stage.height));
    assets.enqueue("textures");
    assets.loadQueueNow();
    table::GameTableServices s(engine, state, saver, statistics, preferences, sound, drag, wonGame);
    mediator = std::make_unique<table::GameTableMediator>(std::move(s), &container);
  }
  void show(std::uint64_t seed, game::GameType type = game::GameState::TYPE_EASY) {
    state.setRandomSeed(seed);
    state.newGame(type);
    view = engine.stage().add(std::make_unique<table::GameTableView>(views));
    run(2.5);
  }
  void frame() {
    if (auto* headless = dynamic_cast<platform::HeadlessBackend*>(&backend)) headless->advance(TICK);
    engine.advanceFrame(TICK);
  }
  void run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / TICK + 0.5); ++i) frame();
  }
  void touch(engine::TouchPhase phase, cards::Point p) { engine.onTouch(7, phase, p.x, p.y); }

  std::unique_ptr<engine::Backend> backendOwned;
  engine::Backend& backend;
  engine::Engine engine;
  engine::AssetManager assets;
  shell::ViewContext views;
  shell::SingletonContainer container;
  persistence::StoreDatabase database;
  persistence::LocalStorage storage;
  persistence::SaveGameManager saver;
  persistence::StatisticsManager statistics;
  persistence::UserPreferences preferences;
  table::WonGameRecord wonGame;
  game::GameState state;
  table::SoundEffectsController sound;
  table::DragCardController drag;
  std::unique_ptr<table::GameTableMediator> mediator;
  std::unique_ptr<table::HintController> hints;
  table::GameTableView* view = nullptr;

  // The winnable mark on: every table the deal leaves starts a search, and a budget far
  // longer than the benchmark keeps the worker searching while the frames are measured.
  void withSolver() {
    preferences.showWinnable = true;
    table::HintServices h(engine, state, preferences);
    h.budget.time = std::chrono::minutes(10);
    hints = std::make_unique<table::HintController>(std::move(h), &container);
  }
};

// Frames while ten dealt cards fly (a deal lasts about 1.4 s at normal speed): a tap on the
// stock every 60 frames, a new game of the type when the stock is out. Returns the longest.
double dealFrames(benchmark::State& st, Screen& s, game::GameType type) {
  s.show(1, type);
  int frames = 0;
  double longest = 0;
  for (auto _ : st) {
    if (frames == 0) {
      st.PauseTiming();
      if (s.state.stockCards().empty()) {
        s.engine.stage().removeChild(s.view);
        s.show(1, type);
      }
      const cards::Point p = table::TableAutomation::stockPoint(*s.view);
      s.touch(engine::TouchPhase::Began, p);
      s.touch(engine::TouchPhase::Ended, p);
      st.ResumeTiming();
    }
    const auto started = std::chrono::steady_clock::now();
    s.frame();
    longest = std::max(longest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
    frames = (frames + 1) % 60;
  }
  return longest;
}

// One frame of a one-suit deal.
void BM_DealFrame(benchmark::State& st) {
  Screen s;
  dealFrames(st, s, game::GameState::TYPE_EASY);
}
BENCHMARK(BM_DealFrame);

// A frame of a four-suit deal, the solver searching or not (argument 1: searching).
void BM_HardDealFrame(benchmark::State& st) {
  Screen s;
  if (st.range(0) == 1) s.withSolver();
  st.counters["longest_ms"] = dealFrames(st, s, game::GameState::TYPE_HARD);
  if (s.hints) st.counters["searching"] = s.hints->isSearching() ? 1 : 0;
}
BENCHMARK(BM_HardDealFrame)->Arg(0)->Arg(1);

// Whole animated deals: the tap and every frame until the cards rest; a new table when
// the stock is out.
void wholeDeals(benchmark::State& st, Screen& s) {
  s.show(2);
  for (auto _ : st) {
    if (s.state.stockCards().empty()) {
      st.PauseTiming();
      s.engine.stage().removeChild(s.view);
      s.show(2);
      st.ResumeTiming();
    }
    const cards::Point p = table::TableAutomation::stockPoint(*s.view);
    s.touch(engine::TouchPhase::Began, p);
    s.touch(engine::TouchPhase::Ended, p);
    s.run(1.4);
  }
}

void BM_WholeDeal(benchmark::State& st) {
  Screen s;
  wholeDeals(st, s);
}
BENCHMARK(BM_WholeDeal)->Unit(benchmark::kMillisecond);

// The same deal in a 1280 x 800 window, frames drawn back to back: software (0) or GL (1).
void BM_WholeDealWindow(benchmark::State& st) {
  if (!std::getenv("DISPLAY")) {
    st.SkipWithError("no DISPLAY: run under xvfb-run for the window figures");
    return;
  }
  const auto kind = st.range(0) == 1 ? platform::RendererKind::Gpu : platform::RendererKind::Software;
  std::string error;
  auto backend = Screen::window(kind, error);
  if (!backend) {
    st.SkipWithError(error.c_str());
    return;
  }
  const std::string drawing = static_cast<platform::WindowBackend&>(*backend).rendererName();
  if ((kind == platform::RendererKind::Gpu) != (drawing == "gpu")) {
    st.SkipWithError("no GL driver");
    return;
  }
  Screen s(std::move(backend));
  wholeDeals(st, s);
  st.SetLabel(drawing);
}
BENCHMARK(BM_WholeDealWindow)->Arg(0)->Arg(1)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// One frame of a drag of a 13-card run following the finger.
void BM_Drag13Frame(benchmark::State& st) {
  Screen s;
  s.show(3);
  // Build a run of 13 face-up cards on column 0.
  game::Column& c = *s.state.columns()[0];
  std::vector<game::Card*> run;
  for (std::uint32_t v = 13; v >= 1; --v)
    for (game::Card* card : s.state.deckOfCards())
      if (card->value() == v && std::find(run.begin(), run.end(), card) == run.end()) {
        run.push_back(card);
        break;
      }
  for (game::Column* col : s.state.columns()) {
    auto cards = col->cards();
    cards.erase(std::remove_if(cards.begin(), cards.end(),
                               [&](game::Card* k) { return std::find(run.begin(), run.end(), k) != run.end(); }),
                cards.end());
    col->setCards(cards);
  }
  auto& stock = s.state.mutableStockCards();
  stock.erase(std::remove_if(stock.begin(), stock.end(),
                             [&](game::Card* k) { return std::find(run.begin(), run.end(), k) != run.end(); }),
              stock.end());
  for (game::Card* k : run) k->setIsFaceUp(true);
  auto bottom = c.cards();
  bottom.insert(bottom.end(), run.begin(), run.end());
  c.setCards(bottom);
  s.engine.stage().removeChild(s.view);
  s.view = s.engine.stage().add(std::make_unique<table::GameTableView>(s.views));
  s.run(2.5);
  const cards::Point from = *table::TableAutomation::cardPoint(*s.view, 0, bottom.size() - 13);
  s.touch(engine::TouchPhase::Began, from);
  s.touch(engine::TouchPhase::Moved, {from.x + 60, from.y + 10});
  if (!s.drag.isDragModeOn()) st.SkipWithError("the run did not start a drag");
  double dx = 0;
  for (auto _ : st) {
    dx = dx > 300 ? 0 : dx + 3;
    s.touch(engine::TouchPhase::Moved, {from.x + 60 + dx, from.y + 10 + dx / 3});
    s.frame();
  }
  st.counters["dragged"] = static_cast<double>(s.drag.draggedViews().size());
}
BENCHMARK(BM_Drag13Frame);

// One second of an idle table: the clock ticks once, so one small redraw.
void BM_IdleSecond(benchmark::State& st) {
  Screen s;
  s.show(4);
  const auto drawnBefore = s.engine.framesDrawn();
  const auto clockBefore = s.state.time();
  std::int64_t seconds = 0;
  for (auto _ : st) {
    s.run(1);
    ++seconds;
  }
  st.counters["clockTicksPerSecond"] = static_cast<double>(s.state.time() - clockBefore) / static_cast<double>(seconds);
  st.counters["drawsPerSecond"] = static_cast<double>(s.engine.framesDrawn() - drawnBefore) / static_cast<double>(seconds);
}
BENCHMARK(BM_IdleSecond)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
