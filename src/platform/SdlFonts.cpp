// SPDX-License-Identifier: MIT
#include "platform/SdlFonts.h"

#include <SDL.h>
#include <SDL_ttf.h>

namespace spider::platform {
namespace {

// Measures text and blends it into RGBA bitmaps in software with SDL_ttf. SdlFonts starts the
// library and opens fonts; each face owns its TTF_Font and closes it when destroyed. Drawing
// renders the string to a temporary surface, converts that to RGBA byte order and composites it
// pixel by pixel, clipped to the bitmap.
class SdlFace : public engine::FontFace {
 public:
  explicit SdlFace(TTF_Font* f) : _font(f) {}
  ~SdlFace() override { TTF_CloseFont(_font); }
  int ascent() const override { return TTF_FontAscent(_font); }
  int lineHeight() const override { return TTF_FontLineSkip(_font); }
  int measure(const std::string& s) const override {
    int w = 0, h = 0;
    if (s.empty() || TTF_SizeUTF8(_font, s.c_str(), &w, &h) != 0) return 0;
    return w;
  }
  void draw(const std::string& s, engine::Color color, engine::Bitmap& into, int x, int y) const override {
    if (s.empty()) return;
    const SDL_Color c{engine::red(color), engine::green(color), engine::blue(color), 255};
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(_font, s.c_str(), c);
    if (!glyphs) return;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(glyphs);
    if (!rgba) return;
    SDL_LockSurface(rgba);
    // Straight-alpha "over" onto what is in the bitmap already.
    for (int row = 0; row < rgba->h; ++row) {
      const int ty = y + row;
      if (ty < 0 || ty >= into.height) continue;
      const auto* src = static_cast<const Uint8*>(rgba->pixels) + row * rgba->pitch;
      for (int col = 0; col < rgba->w; ++col) {
        const int tx = x + col;
        if (tx < 0 || tx >= into.width) continue;
        const Uint8* p = src + col * 4;
        const unsigned sa = p[3];
        if (sa == 0) continue;
        std::uint8_t* d = into.at(tx, ty);
        const unsigned da = d[3];
        // Half-covered white (sa 128) over opaque black gives oa = 128 + 255 * 127 / 255 = 255 and
        // a channel of 255 * 128 / 255 = 128. Over a fully transparent pixel oa is 128 and the
        // glyph's colour stays undimmed.
        const unsigned oa = sa + da * (255 - sa) / 255;
        for (int k = 0; k < 3; ++k)
          d[k] = static_cast<std::uint8_t>((p[k] * sa + d[k] * da * (255 - sa) / 255) / (oa ? oa : 1));
        d[3] = static_cast<std::uint8_t>(oa);
      }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
  }

 private:
  TTF_Font* _font;
};

}  // namespace

SdlFonts::SdlFonts() : _ready(TTF_Init() == 0) {}

SdlFonts::~SdlFonts() {
  // Balances a successful TTF_Init. Faces must be gone by now, as closing a font needs the library
  // running.
  if (_ready) TTF_Quit();
}

std::unique_ptr<engine::FontFace> SdlFonts::open(const std::string& path, int pixelSize, std::string& error) {
  if (!_ready) {
    error = "the font library did not start";
    return nullptr;
  }
  TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
  if (!f) {
    error = TTF_GetError();
    return nullptr;
  }
  TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  return std::make_unique<SdlFace>(f);
}

}  // namespace spider::platform
