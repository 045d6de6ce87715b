// SPDX-License-Identifier: MIT
// Drawing the demo table through the display list against a floor of replaying the same
// draws with no display list; one frame of 104 running tweens; an idle frame. Prints the
// ratios at the end and exits 1 when the display list costs more than 1.3 floors. Also
// what bringing back a 1 MB atlas that was let go costs, in whole table redraws.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "app/Demo.h"
#include "engine/AssetManager.h"
#include "engine/Atlas.h"
#include "engine/FileRead.h"
#include "engine/Image.h"
#include "engine/Juggler.h"
#include "engine/Quad.h"
#include "platform/HeadlessBackend.h"
#include "platform/IndexedPicture.h"
#include "platform/SdlRenderer.h"

namespace {
using namespace spider;

constexpr int W = 1280, H = 800;
constexpr double FRAME = 1.0 / 60;
constexpr double RATIO_LIMIT = 1.3;
constexpr double TWEEN_BUDGET_NS = 1e6;

// Passes draws through and keeps a copy of the last frame's quads.
class Recorder : public engine::Renderer {
 public:
  explicit Recorder(engine::Renderer& r) : _r(r) {}
  std::unique_ptr<engine::NativeTexture> createTexture(const engine::Bitmap& p) override { return _r.createTexture(p); }
  bool updateTexture(engine::NativeTexture& t, const engine::Bitmap& p) override { return _r.updateTexture(t, p); }
  void beginFrame(engine::Color c) override {
    quads.clear();
    _r.beginFrame(c);
  }
  void draw(const engine::DrawQuad& q) override {
    quads.push_back(q);
    _r.draw(q);
  }
  void endFrame() override { _r.endFrame(); }
  bool readFrame(engine::Bitmap& out) override { return _r.readFrame(out); }
  std::vector<engine::DrawQuad> quads;

 private:
  engine::Renderer& _r;
};

class RecordingBackend : public platform::HeadlessBackend {
 public:
  RecordingBackend() : HeadlessBackend(W, H), recorder(HeadlessBackend::renderer()) {}
  engine::Renderer& renderer() override { return recorder; }
  Recorder recorder;
};

struct DemoFixture {
  RecordingBackend backend;
  engine::Engine engine{backend};
  app::DemoTable demo{engine, SPIDER_ASSETS};
};

DemoFixture& demoFixture() {
  static DemoFixture f;
  return f;
}

void BM_DemoTableDisplayList(benchmark::State& state) {
  DemoFixture& f = demoFixture();
  for (auto _ : state) f.engine.renderNow();
  state.counters["objects"] = static_cast<double>(f.engine.lastDrawCalls());
}
BENCHMARK(BM_DemoTableDisplayList)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(false);

void BM_DemoTableBlitFloor(benchmark::State& state) {
  DemoFixture& f = demoFixture();
  f.engine.renderNow();
  const std::vector<engine::DrawQuad> quads = f.backend.recorder.quads;
  engine::Renderer& direct = f.backend.HeadlessBackend::renderer();
  for (auto _ : state) {
    direct.beginFrame(f.engine.stage().color());
    for (const auto& q : quads) direct.draw(q);
    direct.endFrame();
  }
  state.counters["draws"] = static_cast<double>(quads.size());
}
BENCHMARK(BM_DemoTableBlitFloor)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(false);

// A frame of the animated demo (runs moving between columns) with the engine's partial
// redraws; `full` counts frames that had to redraw the whole table.
void BM_DemoAnimatedFrame(benchmark::State& state) {
  platform::HeadlessBackend backend(W, H);
  engine::Engine engine(backend);
  app::DemoTable demo(engine, SPIDER_ASSETS);
  demo.startAnimation();
  double pixels = 0;
  for (auto _ : state) {
    backend.advance(FRAME);
    engine.advanceFrame(FRAME);
    pixels += engine.lastRedrawnPixels();
  }
  state.counters["redrawnShare"] = pixels / state.iterations() / (double(W) * H);
}
BENCHMARK(BM_DemoAnimatedFrame)->Unit(benchmark::kMicrosecond);

void BM_Tweens104OneFrame(benchmark::State& state) {
  engine::Juggler juggler;
  std::vector<std::unique_ptr<engine::Image>> cards;
  for (int i = 0; i < 104; ++i) {
    cards.push_back(std::make_unique<engine::Image>(engine::TextureRegion{}));
    // Long enough never to finish while measured.
    juggler.tween(cards.back().get(), 1e9, engine::Transition::EaseOut)
        ->moveTo(1000, 700)
        .animate(engine::Property::Rotation, 1);
  }
  for (auto _ : state) juggler.advanceTime(FRAME);
}
BENCHMARK(BM_Tweens104OneFrame)->Unit(benchmark::kMicrosecond);

void BM_IdleEngineFrame(benchmark::State& state) {
  DemoFixture& f = demoFixture();
  f.engine.renderNow();
  for (auto _ : state) {
    f.backend.advance(FRAME);
    f.engine.advanceFrame(FRAME);
  }
  state.counters["framesDrawn"] = static_cast<double>(f.engine.framesDrawn());
}
BENCHMARK(BM_IdleEngineFrame)->Unit(benchmark::kMicrosecond);

// A 1 MB caption atlas that was let go, drawn again: decoding its PNG and uploading it.
void BM_AtlasPageIn(benchmark::State& state) {
  platform::HeadlessBackend backend(W, H);
  engine::Engine engine(backend);
  engine::AssetManager assets(engine, SPIDER_ASSETS, 1);
  assets.setAtlasFilter({"text_en"});
  assets.enqueue("textures");
  assets.loadQueueNow();
  const std::vector<std::string> names = assets.textureNames();
  if (names.empty()) {
    state.SkipWithError("no text_en atlas");
    return;
  }
  auto* caption = engine.stage().add(std::make_unique<engine::Image>(assets.getTexture(names.front())));
  auto* other = engine.stage().add(std::make_unique<engine::Quad>(4, 4, 0xFFFFFF));
  for (auto _ : state) {
    state.PauseTiming();
    caption->setVisible(false);
    other->setX(other->x() + 1);
    engine.renderNow();  // a frame without the caption: now it may go
    engine.graphics().evictIdle(0, 0);
    caption->setVisible(true);
    state.ResumeTiming();
    benchmark::DoNotOptimize(caption->texture().texture->use());
  }
  state.counters["bytes"] = static_cast<double>(caption->texture().texture->pixelBytes());
}
BENCHMARK(BM_AtlasPageIn)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(false);

// A suit's face page at the scale a 1280 x 800 window draws cards (1.31), let go and
// drawn again: decoded, resized region by region and uploaded (0), or also quantised into
// a palette (1), which the software renderer keeps instead of its RGBA pixels.
void BM_FacePagePageIn(benchmark::State& state) {
  constexpr double CARD_SCALE = 1.31;
  platform::HeadlessBackend backend(W, H);
  engine::Engine engine(backend);
  engine::AssetManager assets(engine, SPIDER_ASSETS, CARD_SCALE);
  assets.setAtlasFilter({"cards_hearts"});
  assets.setAtlasScale("cards_hearts", CARD_SCALE);
  assets.enqueue("textures");
  assets.loadQueueNow();
  if (!assets.hasTexture("card_hearts_k")) {
    state.SkipWithError("no hearts face page");
    return;
  }
  auto* face = engine.stage().add(std::make_unique<engine::Image>(assets.getTexture("card_hearts_k")));
  auto* other = engine.stage().add(std::make_unique<engine::Quad>(4, 4, 0xFFFFFF));
  face->texture().texture->setIndexed(state.range(0) == 1);
  for (auto _ : state) {
    state.PauseTiming();
    face->setVisible(false);
    other->setX(other->x() + 1);
    engine.renderNow();
    engine.graphics().evictIdle(0, 0);
    face->setVisible(true);
    state.ResumeTiming();
    benchmark::DoNotOptimize(face->texture().texture->use());
  }
  state.counters["texels"] = static_cast<double>(face->texture().texture->pixelBytes() / 4);
}
BENCHMARK(BM_FacePagePageIn)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(false);

// The quantiser alone on that page as it comes in (the hearts' faces at 1.31).
void BM_QuantiseFacePage(benchmark::State& state) {
  constexpr double CARD_SCALE = 1.31;
  const std::string dir = std::string(SPIDER_ASSETS) + "/textures/2x/";
  engine::Bitmap page;
  std::string error;
  const engine::FileReadResult json = engine::readWholeFile(dir + "cards_hearts.json", 1 << 20);
  const auto atlas = json.ok() ? engine::parseAtlas(json.data, error) : std::nullopt;
  if (!atlas || !platform::decodeImageFile(dir + atlas->image, page, error)) {
    state.SkipWithError("no hearts face page");
    return;
  }
  const double k = CARD_SCALE / atlas->scale;
  std::vector<engine::Rect> regions, places;
  for (const auto& entry : atlas->regions) {
    regions.push_back(entry.second);
    places.push_back(engine::keptRegion(entry.second, k));
  }
  const engine::PackedPage packed = engine::packRegions(places, 4096);
  const engine::Bitmap kept = engine::placeRegions(page, regions, packed.places, packed.width, packed.height);
  platform::IndexedPicture picture;
  for (auto _ : state) benchmark::DoNotOptimize(picture.quantise(kept));
  state.counters["colours"] = picture.colours();
  state.counters["psnr_db"] = picture.psnr();
}
BENCHMARK(BM_QuantiseFacePage)->Unit(benchmark::kMillisecond);

// Keeps each benchmark's best real time per iteration over its repetitions, in
// nanoseconds: on a shared machine the fastest run is the one least disturbed.
class Collector : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
      const double t = r.GetAdjustedRealTime() * 1e9 / benchmark::GetTimeUnitMultiplier(r.time_unit);
      const std::string name = r.run_name.function_name + (r.run_name.args.empty() ? "" : "/" + r.run_name.args);
      auto it = ns.find(name);
      if (it == ns.end() || t < it->second) ns[name] = t;
    }
  }
  std::map<std::string, double> ns;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Collector collector;
  benchmark::RunSpecifiedBenchmarks(&collector);
  benchmark::Shutdown();
  int code = 0;
  const auto& ns = collector.ns;
  if (ns.count("BM_DemoTableDisplayList") && ns.count("BM_DemoTableBlitFloor")) {
    const double ratio = ns.at("BM_DemoTableDisplayList") / ns.at("BM_DemoTableBlitFloor");
    std::printf("ratio display list / blit floor: %.3f (limit %.1f)\n", ratio, RATIO_LIMIT);
    if (ratio > RATIO_LIMIT) code = 1;
  }
  if (ns.count("BM_DemoAnimatedFrame") && ns.count("BM_DemoTableDisplayList"))
    std::printf("animated demo frame with partial redraws: %.2f ms (a whole redraw: %.2f ms)\n",
                ns.at("BM_DemoAnimatedFrame") / 1e6, ns.at("BM_DemoTableDisplayList") / 1e6);
  if (ns.count("BM_AtlasPageIn") && ns.count("BM_DemoTableDisplayList"))
    std::printf("bringing back a 1 MB atlas: %.2f ms = %.1f whole table redraws\n", ns.at("BM_AtlasPageIn") / 1e6,
                ns.at("BM_AtlasPageIn") / ns.at("BM_DemoTableDisplayList"));
  if (ns.count("BM_FacePagePageIn/0") && ns.count("BM_FacePagePageIn/1"))
    std::printf("a face page paged in at 1.31: %.2f ms in RGBA, %.2f ms in a palette (quantising %.2f ms)\n",
                ns.at("BM_FacePagePageIn/0") / 1e6, ns.at("BM_FacePagePageIn/1") / 1e6,
                (ns.at("BM_FacePagePageIn/1") - ns.at("BM_FacePagePageIn/0")) / 1e6);
  if (ns.count("BM_Tweens104OneFrame")) {
    const double share = ns.at("BM_Tweens104OneFrame") / TWEEN_BUDGET_NS;
    std::printf("104 tweens, one frame: %.1f us = %.4f of 1 ms\n", ns.at("BM_Tweens104OneFrame") / 1e3, share);
    if (share > 1) code = 1;
  }
  return code;
}
