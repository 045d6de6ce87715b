// SPDX-License-Identifier: MIT
// Each shipped language loaded through the engine's clock and file reads, its help
// paragraph rendered headless at 2x into the help box and written as a screenshot.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Quad.h"
#include "locale/EngineLocaleServices.h"
#include "locale/LocaleManager.h"
#include "locale/RenderedTextSprite.h"
#include "locale/Utils.h"
#include "platform/HeadlessBackend.h"

namespace spider::locale {
namespace {

constexpr int STAGE_W = 960, STAGE_H = 640;
constexpr double SCALE = 2;
constexpr double FRAME = 1.0 / 60;

// Loads a bundle the way start-up does and runs frames until its callback arrives.
bool loadThroughEngine(engine::Engine& engine, platform::HeadlessBackend& backend, LocaleManager& manager,
                       const std::string& lang, int& calls) {
  bool ok = false;
  manager.initDeviceLocaleManager(lang, true, [&](const std::string&, const std::string&, bool success) {
    ++calls;
    ok = success;
  });
  for (int i = 0; i < 30 && calls == 0; ++i) {
    backend.advance(FRAME);
    engine.advanceFrame(FRAME);
  }
  return ok;
}

long long totalInk(const engine::Bitmap& b) {
  long long sum = 0;
  for (std::size_t i = 3; i < b.rgba.size(); i += 4) sum += b.rgba[i];
  return sum;
}

// Ink that drawing at the content's exact size loses against drawing with a margin: any
// glyph part outside the content bounds (an accent above a capital, a descender).
long long inkCut(engine::TextSystem& text, engine::TextLayout layout, const engine::TextFormat& format) {
  const long long tight = totalInk(text.render(layout, format, 4096));
  constexpr double MARGIN = 4;  // units; a whole number of pixels, so glyphs land alike
  layout.bounds = {layout.bounds.x - MARGIN, layout.bounds.y - MARGIN, layout.bounds.width + 2 * MARGIN,
                   layout.bounds.height + 2 * MARGIN};
  return totalInk(text.render(layout, format, 8192)) - tight;
}

TEST(RenderedTextShots, HelpParagraphInEveryLanguage) {
  const std::filesystem::path shots = SPIDER_SHOT_DIR;
  std::filesystem::create_directories(shots);
  for (const auto lang : Utils::SUPPORTED_LANGUAGES) {
    SCOPED_TRACE(std::string(lang));
    platform::HeadlessBackend backend(STAGE_W, STAGE_H, SCALE);
    engine::Engine engine(backend);
    EngineLocaleServices services(engine);
    LocaleManager manager(SPIDER_SOURCE_ASSETS, services.scheduler, services.reader);
    int calls = 0;
    ASSERT_TRUE(loadThroughEngine(engine, backend, manager, std::string(lang), calls));
    for (int i = 0; i < 10; ++i) engine.advanceFrame(FRAME);
    EXPECT_EQ(calls, 1);

    // The help menu's box: 0.9 x 0.71 of the stage, Verdana 26, white, left and top.
    const double boxW = 0.9 * STAGE_W, boxH = 0.71 * STAGE_H;
    engine::Stage& stage = engine.stage();
    stage.add(std::make_unique<engine::Quad>(STAGE_W, STAGE_H, 0x0B5D2A));
    TextStyle title;
    title.fontFamily = "Verdana";
    title.fontSize = 36;
    title.bold = true;
    title.color = engine::WHITE;
    const TextRenderContext ctx{engine.text(), engine.graphics(), engine.contentScale()};
    auto* heading = stage.add(RenderedTextSprite::fromPlainText(ctx, manager.getString("help"), title, boxW, 60));
    heading->setHAlign("left");
    heading->setPosition(0.05 * STAGE_W, 0.06 * STAGE_H);

    TextStyle body;
    body.fontFamily = "Verdana";
    body.fontSize = 26;
    body.color = engine::WHITE;
    const std::string rules = manager.getString("rules_text");
    auto owned = RenderedTextSprite::fromPlainText(ctx, rules, body, boxW, boxH);
    owned->setCompositionWidth(boxW);
    owned->setHAlign("left");
    owned->setVAlign("top");
    auto* paragraph = stage.add(std::move(owned));
    paragraph->setPosition(0.05 * STAGE_W, 0.18 * STAGE_H);

    // The invitation rows' labels: short texts in narrow boxes shrink to fit, never grow.
    TextStyle label;
    label.fontFamily = "Arial";
    label.fontSize = 34;
    label.bold = true;
    label.color = 0xFFE08A;
    const double labelW = 150, labelH = 50;
    std::vector<RenderedTextSprite*> labels;
    for (const char* key : {"share.share_title", "share.sms_title", "share.others_title", "share.button"}) {
      auto* l = stage.add(RenderedTextSprite::fromPlainText(ctx, manager.getString(key), label, labelW, labelH));
      l->setBorder(true);
      l->setPosition(0.05 * STAGE_W + static_cast<double>(labels.size()) * (labelW + 60), 0.9 * STAGE_H);
      labels.push_back(l);
    }
    engine.renderNow();
    for (auto* l : labels) {
      ASSERT_NE(l->image(), nullptr);
      const double shown = l->image()->texture().width() * l->image()->scaleX();
      EXPECT_LE(shown, labelW + 1e-9) << l->text();
      EXPECT_LE(l->image()->scaleX(), 1.0) << l->text();
      EXPECT_DOUBLE_EQ(l->image()->scaleX(), l->image()->scaleY()) << l->text();
    }

    ASSERT_NE(paragraph->image(), nullptr);
    const auto& texture = *paragraph->image()->texture().texture;
    EXPECT_EQ(texture.scale(), SCALE) << "drawn at the screen's scale";
    EXPECT_DOUBLE_EQ(paragraph->image()->scaleX(), 1) << "wrapped to the box, not shrunk";
    EXPECT_LE(paragraph->image()->texture().height(), boxH) << "the rules fit the help box";

    // The same layout the sprite drew, checked for cut glyphs.
    engine::TextFormat format = body.resolve();
    const engine::TextLayout layout = engine.text().layout(rules, format, boxW, SCALE);
    EXPECT_EQ(inkCut(engine.text(), layout, format), 0) << "no glyph is cut";
    engine::TextLayout narrowed = layout;
    narrowed.bounds.x += 3;
    EXPECT_GT(inkCut(engine.text(), narrowed, format), 0) << "the cut detector sees a cut";
    int blankLines = 0;
    for (const auto& line : layout.lines) blankLines += line.text.empty();
    EXPECT_EQ(blankLines, 2) << "three paragraphs";

    engine::Bitmap frame;
    ASSERT_TRUE(backend.renderer().readFrame(frame));
    std::string error;
    const std::string file = (shots / ("rules_" + std::string(lang) + ".png")).string();
    EXPECT_TRUE(backend.writePng(frame, file, error)) << error;
  }
}

}  // namespace
}  // namespace spider::locale
