// SPDX-License-Identifier: MIT
// A renderer that keeps texture pixels in memory and a font whose every character is a
// box half as wide as the size, so rendered text has sizes a test can predict.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Backend.h"

namespace spider::locale::testing {

// Stands in for the graphics backend without a display. MemoryRenderer copies bitmaps into
// MemoryTexture objects and counts creations and updates, so a test can compare pixels and tell a
// new texture from a refilled one. BoxFonts hands out BoxFace fonts, which draw solid boxes into a
// bitmap that can then be given to the renderer.
struct MemoryTexture : engine::NativeTexture {
  engine::Bitmap pixels;
  int updates = 0;
};

class MemoryRenderer : public engine::Renderer {
 public:
  std::unique_ptr<engine::NativeTexture> createTexture(const engine::Bitmap& pixels) override {
    auto t = std::make_unique<MemoryTexture>();
    t->pixels = pixels;
    ++created;
    return t;
  }
  bool updateTexture(engine::NativeTexture& texture, const engine::Bitmap& pixels) override {
    // The cast is unchecked, so the texture must come from createTexture of this class.
    auto& t = static_cast<MemoryTexture&>(texture);
    t.pixels = pixels;
    ++t.updates;
    return true;
  }
  // Loses every texture's pixels, as a dropped graphics context does.
  static void wipe(const engine::NativeTexture& texture) {
    auto& t = const_cast<MemoryTexture&>(static_cast<const MemoryTexture&>(texture));
    t.pixels.fill(0, 0, 0, 0);
  }
  // Quads are dropped when a frame begins, not when it ends, so a test can read them after
  // endFrame.
  void beginFrame(engine::Color) override { quads.clear(); }
  void draw(const engine::DrawQuad& quad) override { quads.push_back(quad); }
  void endFrame() override {}
  bool readFrame(engine::Bitmap&) override { return false; }

  int created = 0;
  std::vector<engine::DrawQuad> quads;
};

class BoxFace : public engine::FontFace {
 public:
  explicit BoxFace(int px) : _px(px) {}
  int ascent() const override { return _px; }
  // At size 20 the line height is 20 + 5 = 25 and a character advances 10, so three characters
  // measure 30.
  int lineHeight() const override { return _px + _px / 4; }
  int measure(const std::string& utf8) const override { return characters(utf8) * advance(); }
  void draw(const std::string& utf8, engine::Color color, engine::Bitmap& into, int x, int y) const override {
    int i = 0;
    for (std::size_t k = 0; k < utf8.size(); ++k) {
      // UTF-8 continuation bytes have the form 10xxxxxx; skipping them before i moves on gives one
      // box per code point.
      if ((static_cast<unsigned char>(utf8[k]) & 0xC0) == 0x80) continue;
      if (utf8[k] != ' ') {
        for (int py = y; py < y + _px && py < into.height; ++py) {
          // The last column stays blank to keep neighbours apart: at size 20 and x 0, the first
          // box fills columns 0 to 8 and the second 10 to 18.
          for (int px = x + i * advance(); px < x + (i + 1) * advance() - 1 && px < into.width; ++px) {
            if (px < 0 || py < 0) continue;
            std::uint8_t* p = into.at(px, py);
            p[0] = engine::red(color), p[1] = engine::green(color), p[2] = engine::blue(color), p[3] = 255;
          }
        }
      }
      ++i;
    }
  }
  int advance() const { return _px / 2; }
  static int characters(const std::string& utf8) {
    int n = 0;
    for (const char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
  }

 private:
  int _px;
};

class BoxFonts : public engine::FontSystem {
 public:
  std::unique_ptr<engine::FontFace> open(const std::string&, int pixelSize, std::string&) override {
    return std::make_unique<BoxFace>(pixelSize);
  }
};

}  // namespace spider::locale::testing
