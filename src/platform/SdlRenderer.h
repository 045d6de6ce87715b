// SPDX-License-Identifier: MIT
// The renderer of both backends over an SDL_Renderer (a window's, or a software one
// drawing into an offscreen surface).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Backend.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_FRect;
struct SDL_Color;

namespace spider::platform {

class SdlTexture;

class SdlRenderer : public engine::Renderer {
 public:
  // `offscreen`: the surface the renderer draws into (headless), or null for a window.
  SdlRenderer(SDL_Renderer* renderer, SDL_Surface* offscreen);
  ~SdlRenderer() override;

  std::unique_ptr<engine::NativeTexture> createTexture(const engine::Bitmap& pixels) override;
  // Software drawing keeps such art in a palette (IndexedPicture); a renderer on a GPU
  // takes it as any other.
  std::unique_ptr<engine::NativeTexture> createIndexedTexture(const engine::Bitmap& pixels) override;
  bool updateTexture(engine::NativeTexture& texture, const engine::Bitmap& pixels) override;
  void beginFrame(engine::Color clear) override;
  void draw(const engine::DrawQuad& quad) override;
  void endFrame() override;
  bool keepsFrame() const override { return _offscreen != nullptr || _software; }
  void setClip(const engine::Rect* pixels) override;
  void keepNextFrame() override { _keep = true; }
  bool readFrame(engine::Bitmap& out) override;

  SDL_Renderer* sdl() const { return _renderer; }
  // Draws from now on with another renderer into another offscreen surface (a headless
  // stage resized). The textures must be restored onto it (Engine::onTexturesLost).
  void retarget(SDL_Renderer* renderer, SDL_Surface* offscreen);

 private:
  struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
  };
  struct Fill {
    PixelRect rect;
    engine::Color color;
  };
  PixelRect visible(const PixelRect& r) const;
  void queueFill(const PixelRect& r, engine::Color color);
  void flushFills();
  void dropCoveredFills(const PixelRect& opaque);
  bool drawWithOpaqueCore(SdlTexture& texture, const SDL_Rect& from, int x, int y);
  bool cropToTarget(SDL_Rect& from, SDL_FRect& dst, int flip) const;
  bool drawCopied(SdlTexture& texture, const engine::DrawQuad& q, const SDL_FRect& dst, int flip, SDL_Color c,
                  int blend);
  bool drawGrey(SdlTexture& texture, const SDL_Rect& source, SDL_Color tint, const SDL_Rect& at, bool smooth);
  std::unique_ptr<SdlTexture> greyTexture(const engine::Bitmap& pixels);
  SDL_Texture* textureOf(SdlTexture& texture);
  SDL_Texture* drawnCopy(SdlTexture& texture, const SDL_Rect& source, SDL_Color tint, const SDL_Rect& at,
                         bool smooth, bool atRest);
  void dropOldestCopy(SdlTexture& texture);
  bool drawIndexed(SdlTexture& texture, const SDL_Rect& from, int x, int y, SDL_Color c);
  SDL_Texture* pixelsOf(const SdlTexture& texture, SDL_Rect& source, int* shiftX = nullptr, int* shiftY = nullptr);

  SDL_Renderer* _renderer;
  SDL_Surface* _offscreen;
  bool _software = false;
  unsigned int _opaqueFormat = 0;  // the SDL pixel format of opaque textures
  bool _clipped = false;
  PixelRect _clip;
  std::vector<Fill> _fills;  // solid fills not drawn yet
  bool _keep = false;
  std::uint64_t _drawSerial = 0;
  std::uint64_t _frameSerial = 0;
  engine::Bitmap _kept;
  // A grey picture's 256 tinted colours in the target's format, for the last tint.
  struct GreyColours {
    bool made = false;
    std::uint32_t format = 0;
    std::uint8_t r = 0, g = 0, b = 0;
    std::uint32_t colours[256] = {};
  } _greyColours;
  // What SDL draws of a picture kept in a palette, one part at a time.
  SDL_Texture* _scratch = nullptr;
  int _scratchW = 0, _scratchH = 0;
};

// Decodes a PNG into RGBA pixels, interlaced ones too (defined with the PNG decoder).
bool decodeImageFile(const std::string& path, engine::Bitmap& out, std::string& error);
bool writePngFile(const engine::Bitmap& pixels, const std::string& path, std::string& error);

}  // namespace spider::platform
