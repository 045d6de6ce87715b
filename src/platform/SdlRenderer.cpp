// SPDX-License-Identifier: MIT
#include "platform/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstring>

namespace spider::platform {
namespace {

class SdlTexture : public engine::NativeTexture {
 public:
  SdlTexture(SDL_Texture* t, int w, int h) : texture(t), width(w), height(h) {}
  ~SdlTexture() override { SDL_DestroyTexture(texture); }
  SDL_Texture* texture;
  int width, height;
};

SDL_BlendMode blendOf(engine::BlendMode m) {
  switch (m) {
    case engine::BlendMode::None: return SDL_BLENDMODE_NONE;
    case engine::BlendMode::Add: return SDL_BLENDMODE_ADD;
    case engine::BlendMode::Normal: break;
  }
  return SDL_BLENDMODE_BLEND;
}

Uint8 alphaByte(double a) { return static_cast<Uint8>(std::lround(std::fmin(1.0, std::fmax(0.0, a)) * 255)); }

SDL_Color colorOf(engine::Color c, double alpha) {
  return {engine::red(c), engine::green(c), engine::blue(c), alphaByte(alpha)};
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* offscreen) : _renderer(renderer), _offscreen(offscreen) {}
SdlRenderer::~SdlRenderer() = default;

std::unique_ptr<engine::NativeTexture> SdlRenderer::createTexture(const engine::Bitmap& pixels) {
  if (pixels.isEmpty()) return nullptr;
  SDL_Texture* t = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, pixels.width,
                                     pixels.height);
  if (!t) return nullptr;
  SDL_UpdateTexture(t, nullptr, pixels.rgba.data(), pixels.width * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return std::make_unique<SdlTexture>(t, pixels.width, pixels.height);
}

bool SdlRenderer::updateTexture(engine::NativeTexture& texture, const engine::Bitmap& pixels) {
  auto& t = static_cast<SdlTexture&>(texture);
  if (pixels.width != t.width || pixels.height != t.height) return false;
  return SDL_UpdateTexture(t.texture, nullptr, pixels.rgba.data(), pixels.width * 4) == 0;
}

void SdlRenderer::beginFrame(engine::Color clear) {
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(_renderer, engine::red(clear), engine::green(clear), engine::blue(clear), 255);
  SDL_RenderClear(_renderer);
}

void SdlRenderer::draw(const engine::DrawQuad& q) {
  const auto* tex = static_cast<const SdlTexture*>(q.texture);
  const SDL_BlendMode blend = blendOf(q.blend);
  if (q.axisAligned && q.uniformColor) {
    // The fast path: a plain (possibly flipped) blit.
    float x0 = static_cast<float>(q.corners[0].x), y0 = static_cast<float>(q.corners[0].y);
    float x1 = static_cast<float>(q.corners[3].x), y1 = static_cast<float>(q.corners[3].y);
    int flip = SDL_FLIP_NONE;
    if (x1 < x0) {
      std::swap(x0, x1);
      flip |= SDL_FLIP_HORIZONTAL;
    }
    if (y1 < y0) {
      std::swap(y0, y1);
      flip |= SDL_FLIP_VERTICAL;
    }
    const SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
    const SDL_Color c = colorOf(q.colors[0], q.alpha);
    if (!tex) {
      SDL_SetRenderDrawBlendMode(_renderer, c.a == 255 && blend == SDL_BLENDMODE_BLEND ? SDL_BLENDMODE_NONE : blend);
      SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
      SDL_RenderFillRectF(_renderer, &dst);
      return;
    }
    const SDL_Rect src{static_cast<int>(std::lround(q.source.x)), static_cast<int>(std::lround(q.source.y)),
                       static_cast<int>(std::lround(q.source.width)), static_cast<int>(std::lround(q.source.height))};
    SDL_SetTextureColorMod(tex->texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex->texture, c.a);
    SDL_SetTextureBlendMode(tex->texture, blend);
    SDL_SetTextureScaleMode(tex->texture, q.smoothing ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    if (flip == SDL_FLIP_NONE) {
      SDL_RenderCopyF(_renderer, tex->texture, &src, &dst);
    } else {
      SDL_RenderCopyExF(_renderer, tex->texture, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    }
    return;
  }
  // Rotated, skewed or shaded: two triangles with a colour per corner.
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    v[i].position = {static_cast<float>(q.corners[i].x), static_cast<float>(q.corners[i].y)};
    v[i].color = colorOf(q.colors[i], q.alpha);
  }
  if (tex) {
    const float u0 = static_cast<float>(q.source.x / tex->width), u1 = static_cast<float>(q.source.right() / tex->width);
    const float v0 = static_cast<float>(q.source.y / tex->height), v1 = static_cast<float>(q.source.bottom() / tex->height);
    v[0].tex_coord = {u0, v0};
    v[1].tex_coord = {u1, v0};
    v[2].tex_coord = {u0, v1};
    v[3].tex_coord = {u1, v1};
    SDL_SetTextureColorMod(tex->texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex->texture, 255);
    SDL_SetTextureBlendMode(tex->texture, blend);
    SDL_SetTextureScaleMode(tex->texture, q.smoothing ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  } else {
    SDL_SetRenderDrawBlendMode(_renderer, blend);
  }
  static const int indices[6] = {0, 1, 2, 1, 3, 2};
  SDL_RenderGeometry(_renderer, tex ? tex->texture : nullptr, v, 4, indices, 6);
}

void SdlRenderer::endFrame() {
  if (_keep && !_offscreen) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    _kept = engine::Bitmap(w, h);
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, _kept.rgba.data(), w * 4) != 0)
      _kept = engine::Bitmap();
  }
  _keep = false;
  SDL_RenderPresent(_renderer);
}

bool SdlRenderer::readFrame(engine::Bitmap& out) {
  if (!_offscreen) {
    if (_kept.isEmpty()) return false;
    out = _kept;
    return true;
  }
  out = engine::Bitmap(_offscreen->w, _offscreen->h);
  SDL_LockSurface(_offscreen);
  for (int y = 0; y < _offscreen->h; ++y)
    std::memcpy(out.at(0, y), static_cast<const Uint8*>(_offscreen->pixels) + y * _offscreen->pitch,
                static_cast<std::size_t>(_offscreen->w) * 4);
  SDL_UnlockSurface(_offscreen);
  // The offscreen surface has no meaningful alpha: the frame is opaque.
  for (std::size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
  return true;
}

bool decodeImageFile(const std::string& path, engine::Bitmap& out, std::string& error) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) {
    error = IMG_GetError();
    return false;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    error = SDL_GetError();
    return false;
  }
  out = engine::Bitmap(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(out.at(0, y), static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch,
                static_cast<std::size_t>(rgba->w) * 4);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return true;
}

bool writePngFile(const engine::Bitmap& pixels, const std::string& path, std::string& error) {
  if (pixels.isEmpty()) {
    error = "empty image";
    return false;
  }
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels.rgba.data()), pixels.width,
                                                      pixels.height, 32, pixels.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    error = SDL_GetError();
    return false;
  }
  const int rc = IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
  if (rc != 0) error = IMG_GetError();
  return rc == 0;
}

}  // namespace spider::platform
