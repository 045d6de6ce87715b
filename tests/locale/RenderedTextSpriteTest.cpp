// SPDX-License-Identifier: MIT
// Rendered text: sizing, fit and alignment in the box, redraw rules, cut and recovery.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/Container.h"
#include "engine/Event.h"
#include "engine/Texture.h"
#include "FakeGraphics.h"
#include "locale/RenderedTextSprite.h"

namespace spider::locale {
namespace {

using testing::BoxFonts;
using testing::MemoryRenderer;
using testing::MemoryTexture;

// Size 10 at scale 1: every character 5 units wide, lines 12 units high.
TextStyle tenPoint() {
  TextStyle s;
  s.fontFamily = "Arial";
  s.fontSize = 10;
  s.color = 0x336699;
  return s;
}

// Member order matters: text is built from fonts and graphics from renderer, so those two come
// first. Destruction runs backwards, so parent and the sprites it owns go before the graphics and
// renderer they were drawn with.
struct Scene {
  MemoryRenderer renderer;
  BoxFonts fonts;
  engine::TextSystem text{fonts};
  engine::GraphicsContext graphics{renderer};
  engine::Sprite parent;

  TextRenderContext context(double scale = 1) { return {text, graphics, scale}; }
  // Ownership moves to parent; the returned pointer is only for looking at the sprite and must not
  // outlive the scene. Adding the sprite also triggers its first render, so image() can be read
  // straight afterwards.
  RenderedTextSprite* show(std::unique_ptr<RenderedTextSprite> sprite) { return parent.add(std::move(sprite)); }
  // Stands in for one engine frame. Changes made through setters such as setColor wait for this
  // call before they show in the image.
  void draw() {
    engine::RenderContext ctx{renderer};
    renderer.beginFrame(engine::BLACK);
    parent.render(ctx, engine::Matrix{}, 1);
  }
};

TEST(RenderedTextSprite, FitsAndAlignsInItsBox) {
  // "abcd" measures 20 by 12, so centred in 100 by 50 it lands at (100 - 20) / 2 = 40 and (50 -
  // 12) / 2 = 19. Forty characters measure 200, so the scale is 100 / 200 = 0.5 and the height 6,
  // giving y = (50 - 6) / 2 = 22. In the box 2 high the bottom edge still lines up, so y = 2 - 6 =
  // -4 and the text sticks out at the top.
  const struct {
    const char* label;
    std::string text;
    double boxW, boxH;
    const char* hAlign;
    const char* vAlign;
    double x, y, scale;
  } cases[] = {
      {"narrow label is not enlarged", "abcd", 100, 50, "center", "middle", 40, 19, 1},
      {"wide label shrinks to the box width", std::string(40, 'w'), 100, 50, "center", "middle", 0, 22, 0.5},
      {"top", "abcd", 100, 50, "left", "top", 0, 0, 1},
      {"center means middle", "abcd", 100, 50, "right", "center", 80, 19, 1},
      {"unknown means middle", "abcd", 100, 50, "centre", "upwards", 40, 19, 1},
      {"bottom", "abcd", 100, 50, "left", "bottom", 0, 38, 1},
      {"wide and bottom: height is never constrained", std::string(40, 'w'), 100, 2, "left", "bottom", 0, -4, 0.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Scene scene;
    auto* sprite = scene.show(RenderedTextSprite::fromPlainText(scene.context(), c.text, tenPoint(), c.boxW, c.boxH));
    // The image already exists by now, so these calls also prove that a later alignment change
    // moves it.
    sprite->setHAlign(c.hAlign);
    sprite->setVAlign(c.vAlign);
    scene.draw();
    ASSERT_NE(sprite->image(), nullptr);
    EXPECT_DOUBLE_EQ(sprite->image()->x(), c.x);
    EXPECT_DOUBLE_EQ(sprite->image()->y(), c.y);
    EXPECT_DOUBLE_EQ(sprite->image()->scaleX(), c.scale);
    EXPECT_DOUBLE_EQ(sprite->image()->scaleY(), c.scale) << "proportions kept";
    // The sprite reports the size of its box, not of the text: 100 wide even when the image inside
    // is only 20.
    EXPECT_DOUBLE_EQ(sprite->width(), c.boxW);
    EXPECT_DOUBLE_EQ(sprite->height(), c.boxH);
    EXPECT_FALSE(sprite->image()->touchable());
  }
  Scene scene;
  auto* sprite = scene.show(RenderedTextSprite::fromPlainText(scene.context(), "x", tenPoint(), 100, 50));
  sprite->setVAlign("center");
  // The alias is replaced when it is set, so the getter returns "middle" and never "center".
  EXPECT_EQ(sprite->vAlign(), "middle");
}

TEST(RenderedTextSprite, RendersAtTheScreenScale) {
  for (const double scale : {1.0, 2.0, 3.0}) {
    SCOPED_TRACE(scale);
    Scene scene;
    auto* sprite = scene.show(RenderedTextSprite::fromPlainText(scene.context(scale), "abcd", tenPoint(), 100, 50));
    const auto& tex = sprite->image()->texture();
    // At scale 3 the 20 units become 60 texels, while width() and the position stay in units and
    // keep their values from scale 1.
    EXPECT_EQ(tex.texture->pixelWidth(), static_cast<int>(20 * scale)) << "one texel per output pixel";
    EXPECT_DOUBLE_EQ(tex.width(), 20);
    EXPECT_DOUBLE_EQ(sprite->image()->x(), 40);
  }
}

TEST(RenderedTextSprite, ContentIsCutAt2048) {
  // The limit is 2048 units, so it doubles to 4096 pixels at 2x. 500 characters would need 2500
  // units on one line, and 200 lines of 12 units need 2400, so each case really exceeds it.
  const struct {
    const char* label;
    std::string text;
    double scale;
    int maxW, maxH;
  } cases[] = {
      {"long word wraps inside 2048", std::string(500, 'm'), 1, 2048, 2048},
      {"200 lines cut at 2048", [] {
         std::string t;
         for (int i = 0; i < 200; ++i) t += "line\n";
         return t + "end";
       }(), 1, 2048, 2048},
      {"cut in units at 2x", [] {
         std::string t;
         for (int i = 0; i < 200; ++i) t += "line\n";
         return t;
       }(), 2, 4096, 4096},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Scene scene;
    auto* sprite = scene.show(RenderedTextSprite::fromPlainText(scene.context(c.scale), c.text, tenPoint()));
    const auto& tex = *sprite->image()->texture().texture;
    EXPECT_LE(tex.pixelWidth(), c.maxW);
    EXPECT_LE(tex.pixelHeight(), c.maxH);
    // Guards against passing with next to nothing drawn: a single line of "line" would give only
    // 12 + 20 at scale 1. The sum must exceed the limit, which needs a texture that is nearly full
    // in one direction.
    EXPECT_GT(tex.pixelHeight() + tex.pixelWidth(), c.maxH) << "something was cut, not dropped";
  }
}

TEST(RenderedTextSprite, RendersOncePerChangeJustBeforeDrawing) {
  Scene scene;
  bool parentSawAdded = false;
  // Registered before the sprite is shown, because the notification is sent during that call and a
  // later listener would miss it whatever the sprite did.
  scene.parent.addEventListener(engine::events::ADDED, [&](engine::Event&) { parentSawAdded = true; });
  auto owned = RenderedTextSprite::fromPlainText(scene.context(), "Hello", tenPoint(), 200, 40);
  EXPECT_TRUE(owned->needsRedraw());
  EXPECT_EQ(owned->renderCount(), 0);
  EXPECT_TRUE(owned->getBounds(nullptr).isEmpty()) << "no image yet";
  auto* sprite = scene.show(std::move(owned));
  EXPECT_EQ(sprite->renderCount(), 1) << "rendered on arrival";
  EXPECT_FALSE(parentSawAdded) << "the added notification stops at the sprite";
  // Bounds follow the image, not the 200 by 40 box: five characters of 5 units make 25.
  EXPECT_DOUBLE_EQ(sprite->getBounds(sprite).width, 25);

  scene.draw();
  scene.draw();
  EXPECT_EQ(sprite->renderCount(), 1);

  // MAX_SIZE is also the width the sprite starts with, so this sets an equal value, which must not
  // mark it for redraw.
  sprite->setCompositionWidth(RenderedTextSprite::MAX_SIZE);
  EXPECT_FALSE(sprite->needsRedraw()) << "same composition width";
  // 15 units hold three characters, so "Hello" breaks into two lines of 12 units, the height of 24
  // checked below.
  sprite->setCompositionWidth(15);
  sprite->setColor(0xFF0000);
  EXPECT_TRUE(sprite->needsRedraw());
  EXPECT_EQ(sprite->renderCount(), 1) << "waits for the draw";
  scene.draw();
  EXPECT_EQ(sprite->renderCount(), 2) << "two changes, one render";
  EXPECT_DOUBLE_EQ(sprite->image()->texture().height(), 24) << "wrapped into two lines";

  // Unlike the width and colour setters, setText does not wait for a draw: the count rises with no
  // scene.draw() in between.
  sprite->setText("Bye");
  EXPECT_EQ(sprite->renderCount(), 3) << "setting the text flattens at once";
  EXPECT_EQ(sprite->text(), "Bye");
  EXPECT_EQ(sprite->autoScale(), false);
  sprite->setAutoScale(true);
  EXPECT_EQ(sprite->autoScale(), false);
}

TEST(RenderedTextSprite, ComesBackAfterALostContext) {
  Scene scene;
  auto* sprite = scene.show(RenderedTextSprite::fromPlainText(scene.context(2), "Réglages", tenPoint(), 300, 40));
  // The cast holds because the scene's renderer is the in-memory fake; it gives direct access to
  // the stored pixels and the update counter.
  const auto* native = static_cast<const MemoryTexture*>(sprite->image()->texture().texture->native());
  // Must be a copy: the wipe and the restore both change native->pixels in place.
  const engine::Bitmap before = native->pixels;
  MemoryRenderer::wipe(*native);
  // Without this check a wipe that did nothing would let the final comparison pass with no restore
  // at all.
  ASSERT_NE(native->pixels.rgba, before.rgba);
  EXPECT_EQ(scene.graphics.restoreAll(), 0);
  // The existing texture object is refilled rather than replaced, so the native pointer taken
  // earlier stays usable. The unchanged render count below shows that the sprite did not have to
  // lay out its text again.
  EXPECT_EQ(native->updates, 1);
  EXPECT_EQ(native->pixels.rgba, before.rgba) << "same pixels without the caller doing anything";
  EXPECT_EQ(sprite->renderCount(), 1);
}

TEST(RenderedTextSprite, EmptyTextIsOneTransparentPixel) {
  Scene scene;
  auto* sprite = scene.show(RenderedTextSprite::fromPlainText(scene.context(2), "", tenPoint(), 50, 20));
  const auto* native = static_cast<const MemoryTexture*>(sprite->image()->texture().texture->native());
  // Even at scale 2 the size is one pixel, not two by two. An empty text therefore still has an
  // image, and callers need no special case for it.
  EXPECT_EQ(native->pixels.width, 1);
  EXPECT_EQ(native->pixels.height, 1);
  // Index 3 is the alpha byte of the first RGBA pixel.
  EXPECT_EQ(native->pixels.rgba[3], 0);
}

TEST(RenderedTextSprite, SourceForms) {
  Scene scene;
  // The factories report markup they cannot parse by returning null, so a caller has to check
  // before adding the sprite.
  EXPECT_EQ(RenderedTextSprite::fromHTML(scene.context(), "<b>unclosed", tenPoint()), nullptr);
  EXPECT_EQ(RenderedTextSprite::fromTextLayout(scene.context(), "<p>x</span>", tenPoint()), nullptr);
  auto html = RenderedTextSprite::fromHTML(scene.context(), "<p>one</p><p>two</p>", tenPoint());
  ASSERT_NE(html, nullptr);
  // text() gives back the source with its tags, not the words extracted from it.
  EXPECT_EQ(html->text(), "<p>one</p><p>two</p>");
  auto* shown = scene.show(std::move(html));
  EXPECT_DOUBLE_EQ(shown->image()->texture().height(), 24) << "two paragraphs, two lines";
  // On a sprite that already exists a bad source is reported by false, and the old content stays
  // in place.
  EXPECT_FALSE(shown->setHtml("<oops>"));
  EXPECT_EQ(shown->text(), "<p>one</p><p>two</p>") << "a bad source changes nothing";
  EXPECT_NE(RenderedTextSprite::fromTextLayout(scene.context(), "<TextFlow><p>a<tab/>b</p></TextFlow>"), nullptr);
}

TEST(RenderedTextSprite, SmoothingBorderAndTruncation) {
  Scene scene;
  auto* sprite = scene.show(RenderedTextSprite::fromPlainText(scene.context(), "one two three", tenPoint(), 200, 100));
  EXPECT_EQ(sprite->smoothing(), "bilinear");
  // Written out by hand because the message is checked too. ADD_FAILURE is reached only if nothing
  // was thrown, and an exception of another type escapes the handler and fails the test.
  try {
    sprite->setSmoothing("blurry");
    ADD_FAILURE() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Invalid smoothing mode: blurry");
  }
  sprite->setSmoothing("none");
  // Takes effect on the existing image at once, without a draw.
  EXPECT_FALSE(sprite->image()->smoothing());

  sprite->setBorder(true);
  // The image plus four children for the border; switching the border off removes those four
  // again.
  EXPECT_EQ(sprite->numChildren(), 5);
  // Both rectangles are measured in the sprite's own space. The second takes in the border, so a
  // border drawn outside the image would make it larger.
  const engine::Rect image = sprite->image()->getBounds(sprite);
  const engine::Rect all = sprite->getBounds(sprite);
  EXPECT_DOUBLE_EQ(all.width, image.width) << "the border lies on the image's edges";
  EXPECT_DOUBLE_EQ(all.height, image.height);
  sprite->setBorder(false);
  EXPECT_EQ(sprite->numChildren(), 1);

  // 30 units hold six characters, and "one two" needs seven. Each word gets its own line, and 3 x
  // 12 = 36.
  sprite->setCompositionWidth(30);  // "one" "two" "three" on three lines
  scene.draw();
  EXPECT_DOUBLE_EQ(sprite->image()->texture().height(), 36);
  // At most two lines, with the dots marking the cut. "two" and "..." take 15 units each, which is
  // exactly the 30 available.
  sprite->setTruncationOptions({2, "..."});
  scene.draw();
  EXPECT_DOUBLE_EQ(sprite->image()->texture().height(), 24) << "two lines kept";
  EXPECT_LE(sprite->image()->texture().width(), 30) << "the indicator fits the line";
}

TEST(TextStyle, MergingOperations) {
  TextStyle base;
  base.fontFamily = "Arial";
  base.fontSize = 20;
  base.color = 0x111111;
  TextStyle other;
  other.fontSize = 30;
  other.color = 0x111111;
  other.bold = true;

  // other differs from base in size, agrees in colour and adds bold, so each rule leaves a trace.
  // apply lets other win (30), while concat only fills gaps (20 stays, bold arrives). copy takes
  // over unset fields too, so the font disappears. removeClashing drops the differing size, and
  // removeMatching drops the equal colour.
  const struct {
    const char* label;
    // A pointer to member lets one loop run every operation on the same pair of styles.
    void (TextStyle::*op)(const TextStyle&);
    const char* font;
    double size;
    bool hasColor;
    bool hasBold;
  } cases[] = {
      {"apply", &TextStyle::apply, "Arial", 30, true, true},
      {"concat", &TextStyle::concat, "Arial", 20, true, true},
      {"concatInheritOnly", &TextStyle::concatInheritOnly, "Arial", 20, true, true},
      {"copy", &TextStyle::copy, nullptr, 30, true, true},
      {"removeClashing", &TextStyle::removeClashing, "Arial", 0, true, false},
      {"removeMatching", &TextStyle::removeMatching, "Arial", 20, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    TextStyle s = base;
    (s.*c.op)(other);
    EXPECT_EQ(s.fontFamily.has_value(), c.font != nullptr);
    // A size of 0 in the table means that the field is unset.
    EXPECT_EQ(s.fontSize.value_or(0), c.size);
    EXPECT_EQ(s.color.has_value(), c.hasColor);
    EXPECT_EQ(s.bold.has_value(), c.hasBold);
  }

  TextStyle named;
  EXPECT_TRUE(named.setStyle("color", "#FF8000"));
  EXPECT_TRUE(named.setStyle("fontWeight", "bold"));
  EXPECT_TRUE(named.setStyle("fontSize", "26"));
  // A value that cannot be read returns false and leaves the earlier one alone: the getters below
  // still give 26 and #FF8000. An unknown name such as "kerning" is refused in the same way.
  EXPECT_FALSE(named.setStyle("fontSize", "big"));
  EXPECT_FALSE(named.setStyle("color", "#GG0000"));
  EXPECT_FALSE(named.setStyle("kerning", "on"));
  EXPECT_EQ(named.getStyle("color"), std::optional<std::string>("#FF8000"));
  EXPECT_EQ(named.getStyle("fontSize"), std::optional<std::string>("26"));
  EXPECT_EQ(named.getStyle("fontFamily"), std::nullopt);
  // The text form "#FF8000" has become the number that drawing uses.
  EXPECT_EQ(named.resolve().color, 0xFF8000u);
  EXPECT_TRUE(named.resolve().bold);
}

}  // namespace
}  // namespace spider::locale
