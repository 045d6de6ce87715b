// SPDX-License-Identifier: MIT
#include "platform/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "platform/GreyStretch.h"
#include "base/Trace.h"
#include "platform/IndexedPicture.h"

namespace spider::platform {

// Part of a texture made ready to draw texel for pixel in software: stretched to the size
// it is drawn at, and tinted (the coloured table felt). A picture stretched as it is drawn
// is sampled from where a clip cuts it, so a partial redraw of it would not meet the pixels
// around it; copied, every redrawn part is the same pixels. Let go with the texture.
struct DrawnCopy {
  SDL_Rect source;
  SDL_Color tint;
  int w, h;
  bool smooth;
  SDL_Texture* texture;  // null: seen once at this size, not made yet
  std::uint64_t lastUse;
  std::uint64_t frame;  // the frame it was first asked for
  int x, y;             // where it was seen then
};

class SdlTexture : public engine::NativeTexture {
 public:
  SdlTexture(SDL_Texture* t, int w, int h, bool o) : texture(t), width(w), height(h), opaque(o) {}
  ~SdlTexture() override {
    dropTinted();
    if (texture) SDL_DestroyTexture(texture);
  }
  void dropTinted() {
    for (const DrawnCopy& c : tinted)
      if (c.texture) SDL_DestroyTexture(c.texture);
    tinted.clear();
  }
  // Null for a grey picture drawn in software until a draw needs it, and for one in a palette.
  SDL_Texture* texture;
  int width, height;
  bool opaque;  // kept in the target's own format, drawn as a plain copy at full opacity
  std::vector<DrawnCopy> tinted;
  // For software drawing of a picture with some transparency: which texels are opaque (a
  // bit each), and per source rectangle its opaque middle, which is copied, not blended.
  std::vector<std::uint8_t> opaqueBits;
  std::unordered_map<std::uint64_t, SDL_Rect> cores;
  // For software drawing of an opaque grey picture (the felt, tinted by the table's
  // colour): one byte a texel, sampled at each drawn pixel, and no texture in the
  // renderer until a draw the sampling cannot do needs one (a quarter of the texture,
  // and no copy at the drawn size, which is 1 MB at 1280x800).
  std::vector<std::uint8_t> grey;
  GreyStretch greyStretch;  // for the last size it was drawn at
  // A grey picture holds its plane, and the texture only once a draw made it.
  std::size_t bytes() const override {
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (indexed) return indexed->bytes();
    return grey.empty() ? pixels * 4 : grey.size() + (texture ? pixels * 4 : 0);
  }
  // For software drawing of flat art: its texels in a palette, instead of a texture, and
  // the palette as it last landed on the frame.
  std::unique_ptr<IndexedPicture> indexed;
  std::unique_ptr<PaletteInk> ink;
  bool opaqueAt(int x, int y) const {
    if (indexed) return indexed->at(x, y).a == 255;
    const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
    return (opaqueBits[i / 8] >> (i % 8)) & 1;
  }
  const SDL_Rect& coreOf(const SDL_Rect& source);
};

namespace {

bool rowOpaque(const SdlTexture& t, int y, int x0, int x1) {
  for (int x = x0; x < x1; ++x)
    if (!t.opaqueAt(x, y)) return false;
  return true;
}

bool columnOpaque(const SdlTexture& t, int x, int y0, int y1) {
  for (int y = y0; y < y1; ++y)
    if (!t.opaqueAt(x, y)) return false;
  return true;
}

}  // namespace

// What is left when lines that hold any transparency are peeled off the source's four
// sides in turn, one at a time, until each side's edge is opaque: a card's rounded corners
// and its soft outline (transparent along every edge, so no whole row or column of it is
// opaque) leave its middle. Empty when that middle is not opaque throughout, or less
// than half would be left.
const SDL_Rect& SdlTexture::coreOf(const SDL_Rect& source) {
  const std::uint64_t key = (static_cast<std::uint64_t>(source.x & 0xFFFF) << 48) |
                            (static_cast<std::uint64_t>(source.y & 0xFFFF) << 32) |
                            (static_cast<std::uint64_t>(source.w & 0xFFFF) << 16) |
                            static_cast<std::uint64_t>(source.h & 0xFFFF);
  auto it = cores.find(key);
  if (it != cores.end()) return it->second;
  SDL_Rect core{0, 0, 0, 0};
  const bool inside = source.x >= 0 && source.y >= 0 && source.w > 0 && source.h > 0 &&
                      source.x + source.w <= width && source.y + source.h <= height;
  if (inside && (!opaqueBits.empty() || indexed)) {
    int top = source.y, bottom = source.y + source.h, left = source.x, right = source.x + source.w;
    for (bool peeled = true; peeled && top < bottom && left < right;) {
      peeled = false;
      const auto peel = [&peeled](int& edge, int step) {
        edge += step;
        peeled = true;
      };
      if (!rowOpaque(*this, top, left, right)) peel(top, 1);
      if (top < bottom && !rowOpaque(*this, bottom - 1, left, right)) peel(bottom, -1);
      if (top < bottom && !columnOpaque(*this, left, top, bottom)) peel(left, 1);
      if (left < right && top < bottom && !columnOpaque(*this, right - 1, top, bottom)) peel(right, -1);
    }
    bool opaque = top < bottom && left < right;
    for (int y = top + 1; opaque && y < bottom - 1; ++y) opaque = rowOpaque(*this, y, left, right);
    const long area = static_cast<long>(right - left) * (bottom - top);
    if (opaque && area * 2 >= static_cast<long>(source.w) * source.h) core = {left, top, right - left, bottom - top};
  }
  return cores.emplace(key, core).first->second;
}

namespace {

constexpr std::size_t MAX_DRAWN_COPIES = 8;  // a texture's copies and sizes seen once

bool samePicture(const DrawnCopy& c, const SDL_Rect& source, SDL_Color tint) {
  return c.source.x == source.x && c.source.y == source.y && c.source.w == source.w && c.source.h == source.h &&
         c.tint.r == tint.r && c.tint.g == tint.g && c.tint.b == tint.b;
}

bool isGrey(const engine::Bitmap& b) {
  for (std::size_t i = 0; i + 2 < b.rgba.size(); i += 4)
    if (b.rgba[i] != b.rgba[i + 1] || b.rgba[i] != b.rgba[i + 2]) return false;
  return true;
}

// A grey picture's RGBA texels again, for the texture a draw needs.
engine::Bitmap rgbaOfGrey(const std::vector<std::uint8_t>& grey, int w, int h) {
  engine::Bitmap b(w, h);
  for (std::size_t i = 0; i < grey.size() && i * 4 + 3 < b.rgba.size(); ++i) {
    b.rgba[i * 4] = b.rgba[i * 4 + 1] = b.rgba[i * 4 + 2] = grey[i];
    b.rgba[i * 4 + 3] = 255;
  }
  return b;
}

bool isOpaque(const engine::Bitmap& b) {
  for (std::size_t i = 3; i < b.rgba.size(); i += 4)
    if (b.rgba[i] != 255) return false;
  return true;
}

SDL_BlendMode blendOf(engine::BlendMode m) {
  switch (m) {
    case engine::BlendMode::None: return SDL_BLENDMODE_NONE;
    case engine::BlendMode::Add: return SDL_BLENDMODE_ADD;
    case engine::BlendMode::Normal: break;
  }
  return SDL_BLENDMODE_BLEND;
}

// Renderers (software ones above all) blit fastest from their native ARGB8888 layout, which
// is B, G, R, A in memory on little-endian machines: swizzle on upload, a band of rows at a
// time so that a large atlas needs no second full copy.
bool uploadNative(SDL_Texture* t, const engine::Bitmap& b, Uint32 format) {
  constexpr int BAND = 64;
  std::vector<Uint8> band(static_cast<std::size_t>(b.width) * 4 * BAND);
  for (int y0 = 0; y0 < b.height; y0 += BAND) {
    const int rows = std::min(BAND, b.height - y0);
    if (SDL_ConvertPixels(b.width, rows, SDL_PIXELFORMAT_RGBA32, b.at(0, y0), b.width * 4, format,
                          band.data(), b.width * 4) != 0)
      return false;
    const SDL_Rect r{0, y0, b.width, rows};
    if (SDL_UpdateTexture(t, &r, band.data(), b.width * 4) != 0) return false;
  }
  return true;
}

// The part of [from, from + size) of a stretch onto [at, at + length) that lands inside
// [0, limit): whole texels, the destination moved to where they land.
bool cropSpan(int& from, int& size, float& at, float& length, int limit, bool mirrored) {
  if (at >= 0 && at + length <= static_cast<float>(limit)) return true;
  const float l = std::max(at, 0.0f), r = std::min(at + length, static_cast<float>(limit));
  if (r <= l || size <= 0) return false;
  const float texelsPerPixel = static_cast<float>(size) / length;
  // Texel offsets of the visible part, counted from the picture's drawn-first edge.
  float t0 = (l - at) * texelsPerPixel, t1 = (r - at) * texelsPerPixel;
  if (mirrored) {
    const float m0 = static_cast<float>(size) - t1, m1 = static_cast<float>(size) - t0;
    t0 = m0;
    t1 = m1;
  }
  const int k0 = std::clamp(static_cast<int>(std::lround(t0)), 0, size - 1);
  const int k1 = std::clamp(static_cast<int>(std::lround(t1)), k0 + 1, size);
  from += k0;
  size = k1 - k0;
  at = l;
  length = r - l;
  return true;
}

Uint8 alphaByte(double a) { return static_cast<Uint8>(std::lround(std::fmin(1.0, std::fmax(0.0, a)) * 255)); }

SDL_Color colorOf(engine::Color c, double alpha) {
  return {engine::red(c), engine::green(c), engine::blue(c), alphaByte(alpha)};
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* offscreen) : _renderer(renderer), _offscreen(offscreen) {
  SDL_RendererInfo info{};
  _software = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  // Software drawing stretches a picture whose format differs from the target's, or that
  // is blended, through a scratch surface of the whole destination (4 MB a frame for a
  // full-window background): opaque pictures are kept in the target's format instead.
  _opaqueFormat = static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
  if (_software) {
    Uint32 target = offscreen ? offscreen->format->format : static_cast<Uint32>(SDL_PIXELFORMAT_UNKNOWN);
    if (!offscreen)
      if (SDL_Window* window = SDL_RenderGetWindow(renderer)) target = SDL_GetWindowPixelFormat(window);
    if (target == SDL_PIXELFORMAT_RGB888 || target == SDL_PIXELFORMAT_BGR888) _opaqueFormat = target;
  }
}

SdlRenderer::~SdlRenderer() {
  if (_scratch) SDL_DestroyTexture(_scratch);
}

void SdlRenderer::retarget(SDL_Renderer* renderer, SDL_Surface* offscreen) {
  if (_scratch) SDL_DestroyTexture(_scratch);
  _scratch = nullptr;
  _scratchW = _scratchH = 0;
  _renderer = renderer;
  _offscreen = offscreen;
  _clipped = false;
  _fills.clear();
  _kept = {};
}

std::unique_ptr<engine::NativeTexture> SdlRenderer::createTexture(const engine::Bitmap& pixels) {
  if (pixels.isEmpty()) return nullptr;
  const bool opaque = _software && isOpaque(pixels);
  if (opaque && isGrey(pixels)) return greyTexture(pixels);
  const Uint32 format = opaque ? _opaqueFormat : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
  SDL_Texture* t = SDL_CreateTexture(_renderer, format, SDL_TEXTUREACCESS_STATIC, pixels.width, pixels.height);
  if (!t) return nullptr;
  if (!uploadNative(t, pixels, format)) {
    SDL_DestroyTexture(t);
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  auto out = std::make_unique<SdlTexture>(t, pixels.width, pixels.height, opaque);
  if (_software && !opaque) {
    const std::size_t n = pixels.rgba.size() / 4;
    out->opaqueBits.assign((n + 7) / 8, 0);
    for (std::size_t i = 0; i < n; ++i)
      if (pixels.rgba[i * 4 + 3] == 255) out->opaqueBits[i / 8] |= static_cast<std::uint8_t>(1u << (i % 8));
  }
  return out;
}

// Software drawing keeps an opaque grey picture as its grey plane alone.
std::unique_ptr<SdlTexture> SdlRenderer::greyTexture(const engine::Bitmap& pixels) {
  auto out = std::make_unique<SdlTexture>(nullptr, pixels.width, pixels.height, true);
  out->grey.resize(pixels.rgba.size() / 4);
  for (std::size_t i = 0; i < out->grey.size(); ++i) out->grey[i] = pixels.rgba[i * 4];
  return out;
}

// The renderer's texture of a picture: a grey one has it made from its plane when a draw
// first needs it (flipped, turned, translucent or blended), and keeps it while it lives.
SDL_Texture* SdlRenderer::textureOf(SdlTexture& t) {
  if (t.texture || t.grey.empty()) return t.texture;
  SDL_Texture* made = SDL_CreateTexture(_renderer, _opaqueFormat, SDL_TEXTUREACCESS_STATIC, t.width, t.height);
  if (!made || !uploadNative(made, rgbaOfGrey(t.grey, t.width, t.height), _opaqueFormat)) {
    if (made) SDL_DestroyTexture(made);
    return nullptr;
  }
  SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
  t.texture = made;
  return made;
}

namespace {
// Below this a picture marked as flat art is not: it keeps its RGBA pixels.
constexpr double MIN_INDEXED_PSNR = 40;
}  // namespace

std::unique_ptr<engine::NativeTexture> SdlRenderer::createIndexedTexture(const engine::Bitmap& pixels) {
  if (!_software || pixels.isEmpty()) return createTexture(pixels);
  auto picture = std::make_unique<IndexedPicture>();
  if (!picture->quantise(pixels) || picture->psnr() < MIN_INDEXED_PSNR) {
    spider::trace("graphics: a " + std::to_string(pixels.width) + "x" + std::to_string(pixels.height) +
                  " picture has too many colours for a palette; kept in full");
    return createTexture(pixels);
  }
  auto out = std::make_unique<SdlTexture>(nullptr, pixels.width, pixels.height, isOpaque(pixels));
  out->indexed = std::move(picture);
  return out;
}

bool SdlRenderer::updateTexture(engine::NativeTexture& texture, const engine::Bitmap& pixels) {
  auto& t = static_cast<SdlTexture&>(texture);
  if (pixels.width != t.width || pixels.height != t.height) return false;
  if (!t.grey.empty()) {
    // A grey picture takes its plane again; a texture a draw made comes back when needed.
    if (!isOpaque(pixels) || !isGrey(pixels)) return false;
    for (std::size_t i = 0; i < t.grey.size(); ++i) t.grey[i] = pixels.rgba[i * 4];
    t.dropTinted();
    if (t.texture) SDL_DestroyTexture(t.texture);
    t.texture = nullptr;
    return true;
  }
  if (t.indexed) {
    // The palette lives with us, not in the renderer: made again from the pixels given.
    IndexedPicture fresh;
    if (!fresh.quantise(pixels)) return false;
    *t.indexed = std::move(fresh);
    t.ink.reset();
    t.cores.clear();
    t.dropTinted();
    return true;
  }
  // After a device reset the old texture object is gone with the device: make a new one.
  // The same format as before: the restored pixels are the same picture.
  const Uint32 format = t.opaque ? _opaqueFormat : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
  SDL_Texture* fresh = SDL_CreateTexture(_renderer, format, SDL_TEXTUREACCESS_STATIC, t.width, t.height);
  if (!fresh || !uploadNative(fresh, pixels, format)) {
    if (fresh) SDL_DestroyTexture(fresh);
    return false;
  }
  SDL_SetTextureBlendMode(fresh, SDL_BLENDMODE_BLEND);
  t.dropTinted();
  SDL_DestroyTexture(t.texture);
  t.texture = fresh;
  return true;
}

void SdlRenderer::beginFrame(engine::Color clear) {
  ++_frameSerial;
  _fills.clear();
  // Clears the whole target, or only the redrawn area when clipped.
  queueFill({0, 0, 1 << 20, 1 << 20}, clear);
}

void SdlRenderer::setClip(const engine::Rect* p) {
  _clipped = p != nullptr;
  if (!p) {
    SDL_RenderSetClipRect(_renderer, nullptr);
    return;
  }
  const int l = static_cast<int>(std::floor(p->x)), t = static_cast<int>(std::floor(p->y));
  _clip = {l, t, static_cast<int>(std::ceil(p->right())) - l, static_cast<int>(std::ceil(p->bottom())) - t};
  const SDL_Rect r{_clip.x, _clip.y, _clip.w, _clip.h};
  SDL_RenderSetClipRect(_renderer, &r);
}

// The part of `r` the current clip (or the target) lets through.
SdlRenderer::PixelRect SdlRenderer::visible(const PixelRect& r) const {
  SDL_Rect bounds{_clip.x, _clip.y, _clip.w, _clip.h};
  if (!_clipped) {
    bounds = {0, 0, 0, 0};
    SDL_GetRendererOutputSize(_renderer, &bounds.w, &bounds.h);
  }
  const SDL_Rect in{r.x, r.y, r.w, r.h};
  SDL_Rect out{0, 0, 0, 0};
  if (!SDL_IntersectRect(&in, &bounds, &out)) return {};
  return {out.x, out.y, out.w, out.h};
}

// Software filling writes around the cache, and a frame's clear is nearly always covered
// at once by the opaque background: solid fills wait, and are dropped when an opaque
// copy covers them before anything else is drawn.
void SdlRenderer::queueFill(const PixelRect& r, engine::Color c) {
  const PixelRect v = visible(r);
  if (v.w <= 0 || v.h <= 0) return;
  _fills.push_back({v, c});
  if (!_software) flushFills();
}

void SdlRenderer::flushFills() {
  if (_fills.empty()) return;
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
  SDL_RenderSetClipRect(_renderer, nullptr);
  for (const Fill& f : _fills) {
    SDL_SetRenderDrawColor(_renderer, engine::red(f.color), engine::green(f.color), engine::blue(f.color), 255);
    const SDL_Rect r{f.rect.x, f.rect.y, f.rect.w, f.rect.h};
    SDL_RenderFillRect(_renderer, &r);
  }
  _fills.clear();
  const SDL_Rect clip{_clip.x, _clip.y, _clip.w, _clip.h};
  SDL_RenderSetClipRect(_renderer, _clipped ? &clip : nullptr);
}

void SdlRenderer::dropCoveredFills(const PixelRect& opaque) {
  const PixelRect v = visible(opaque);
  _fills.erase(std::remove_if(_fills.begin(), _fills.end(),
                              [&v](const Fill& f) {
                                return f.rect.x >= v.x && f.rect.y >= v.y && f.rect.x + f.rect.w <= v.x + v.w &&
                                       f.rect.y + f.rect.h <= v.y + v.h;
                              }),
               _fills.end());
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
    SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
    // Within half a pixel of the texture's own size (art kept at the drawn scale is
    // rounded to whole pixels): draw it texel for pixel, on whole pixels (sharp
    // everywhere, a plain copy instead of a stretch, and the same pixels however much of
    // it a partial redraw covers).
    constexpr double HALF = 0.5 + 1e-6;
    if (tex && std::fabs(dst.w - q.source.width) <= HALF && std::fabs(dst.h - q.source.height) <= HALF) {
      dst = {std::round(dst.x), std::round(dst.y), static_cast<float>(std::round(q.source.width)),
             static_cast<float>(std::round(q.source.height))};
    }
    const SDL_Color c = colorOf(q.colors[0], q.alpha);
    if (tex && tex->indexed && _software && flip == SDL_FLIP_NONE && blend == SDL_BLENDMODE_BLEND &&
        dst.x == std::floor(dst.x) && dst.y == std::floor(dst.y) && dst.w == std::round(q.source.width) &&
        dst.h == std::round(q.source.height)) {
      const SDL_Rect from{static_cast<int>(std::lround(q.source.x)), static_cast<int>(std::lround(q.source.y)),
                          static_cast<int>(dst.w), static_cast<int>(dst.h)};
      if (drawIndexed(*const_cast<SdlTexture*>(tex), from, static_cast<int>(dst.x), static_cast<int>(dst.y), c)) return;
    }
    if (tex && _software && drawCopied(*const_cast<SdlTexture*>(tex), q, dst, flip, c, blend)) return;
    if (!tex && c.a == 255 && (blend == SDL_BLENDMODE_BLEND || blend == SDL_BLENDMODE_NONE)) {
      // Whole pixels as the software renderer takes them.
      queueFill({static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w), static_cast<int>(dst.h)},
                q.colors[0]);
      return;
    }
    if (!tex) {
      flushFills();
      SDL_SetRenderDrawBlendMode(_renderer, blend);
      SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
      SDL_RenderFillRectF(_renderer, &dst);
      return;
    }
    if (!tex->indexed && !textureOf(*const_cast<SdlTexture*>(tex))) return;
    const SDL_Rect src{static_cast<int>(std::lround(q.source.x)), static_cast<int>(std::lround(q.source.y)),
                       static_cast<int>(std::lround(q.source.width)), static_cast<int>(std::lround(q.source.height))};
    // An opaque picture at full opacity covers what is under it: a plain copy.
    const bool copy = tex->opaque && (blend == SDL_BLENDMODE_BLEND || blend == SDL_BLENDMODE_NONE) && c.a == 255;
    SDL_Rect from = src;
    if (_software && !cropToTarget(from, dst, flip)) return;
    SDL_Texture* drawn = pixelsOf(*tex, from);
    if (!drawn) return;
    SDL_SetTextureColorMod(drawn, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(drawn, c.a);
    if (_software && !copy && blend == SDL_BLENDMODE_BLEND && c.a == 255 && flip == SDL_FLIP_NONE &&
        drawn == tex->texture && from.w == static_cast<int>(dst.w) && from.h == static_cast<int>(dst.h)) {
      flushFills();
      if (drawWithOpaqueCore(*const_cast<SdlTexture*>(tex), from, static_cast<int>(dst.x), static_cast<int>(dst.y)))
        return;
    }
    if (copy) dropCoveredFills({static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w), static_cast<int>(dst.h)});
    flushFills();
    SDL_SetTextureBlendMode(drawn, copy ? SDL_BLENDMODE_NONE : blend);
    SDL_SetTextureScaleMode(drawn, q.smoothing ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    if (flip == SDL_FLIP_NONE) {
      SDL_RenderCopyF(_renderer, drawn, &from, &dst);
    } else {
      SDL_RenderCopyExF(_renderer, drawn, &from, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    }
    return;
  }
  // Rotated (or mirrored and rotated) images: a rotated copy. The software renderer's
  // triangles also crash on textured vertices outside the target, so there a skewed image
  // is drawn as the rotated rectangle of the same area.
  flushFills();
  if (tex && !tex->indexed && !textureOf(*const_cast<SdlTexture*>(tex))) return;
  if (tex && q.uniformColor) {
    const double e1x = q.corners[1].x - q.corners[0].x, e1y = q.corners[1].y - q.corners[0].y;
    const double e2x = q.corners[2].x - q.corners[0].x, e2y = q.corners[2].y - q.corners[0].y;
    const double len1 = std::hypot(e1x, e1y), len2 = std::hypot(e2x, e2y);
    const double cross = e1x * e2y - e1y * e2x;
    const bool rectangle = std::fabs(e1x * e2x + e1y * e2y) <= 1e-6 * len1 * len2 + 1e-9;
    if (len1 > 0 && len2 > 0 && (rectangle || _software)) {
      const double w = len1, h = std::fabs(cross) / len1;
      const double cx = (q.corners[0].x + q.corners[3].x) / 2, cy = (q.corners[0].y + q.corners[3].y) / 2;
      const SDL_FRect dst{static_cast<float>(cx - w / 2), static_cast<float>(cy - h / 2), static_cast<float>(w),
                          static_cast<float>(h)};
      SDL_Rect src{static_cast<int>(std::lround(q.source.x)), static_cast<int>(std::lround(q.source.y)),
                   static_cast<int>(std::lround(q.source.width)), static_cast<int>(std::lround(q.source.height))};
      SDL_Texture* pixels = pixelsOf(*tex, src);
      if (!pixels) return;
      const SDL_Color c = colorOf(q.colors[0], q.alpha);
      SDL_SetTextureColorMod(pixels, c.r, c.g, c.b);
      SDL_SetTextureAlphaMod(pixels, c.a);
      SDL_SetTextureBlendMode(pixels, blend);
      SDL_SetTextureScaleMode(pixels, q.smoothing ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
      const double degrees = std::atan2(e1y, e1x) * 180.0 / 3.14159265358979323846;
      SDL_RenderCopyExF(_renderer, pixels, &src, &dst, degrees, nullptr, cross < 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
      return;
    }
  }
  // Shaded or skewed: two triangles with a colour per corner.
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    v[i].position = {static_cast<float>(q.corners[i].x), static_cast<float>(q.corners[i].y)};
    v[i].color = colorOf(q.colors[i], q.alpha);
  }
  SDL_Texture* pixels = nullptr;
  if (tex) {
    // Texel places on what SDL draws from (a picture in a palette: its part of the scratch).
    SDL_Rect part{static_cast<int>(std::floor(q.source.x)), static_cast<int>(std::floor(q.source.y)), 0, 0};
    part.w = static_cast<int>(std::ceil(q.source.right())) - part.x;
    part.h = static_cast<int>(std::ceil(q.source.bottom())) - part.y;
    int shiftX = 0, shiftY = 0, w = tex->width, h = tex->height;
    pixels = pixelsOf(*tex, part, &shiftX, &shiftY);
    if (!pixels) return;
    if (tex->indexed) SDL_QueryTexture(pixels, nullptr, nullptr, &w, &h);
    const float u0 = static_cast<float>((q.source.x + shiftX) / w), u1 = static_cast<float>((q.source.right() + shiftX) / w);
    const float v0 = static_cast<float>((q.source.y + shiftY) / h), v1 = static_cast<float>((q.source.bottom() + shiftY) / h);
    v[0].tex_coord = {u0, v0};
    v[1].tex_coord = {u1, v0};
    v[2].tex_coord = {u0, v1};
    v[3].tex_coord = {u1, v1};
    SDL_SetTextureColorMod(pixels, 255, 255, 255);
    SDL_SetTextureAlphaMod(pixels, 255);
    SDL_SetTextureBlendMode(pixels, blend);
    SDL_SetTextureScaleMode(pixels, q.smoothing ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  } else {
    SDL_SetRenderDrawBlendMode(_renderer, blend);
  }
  static const int indices[6] = {0, 1, 2, 1, 3, 2};
  SDL_RenderGeometry(_renderer, pixels, v, 4, indices, 6);
}

// Blending a pixel costs several times copying it in software: a picture drawn texel for
// pixel whose middle is opaque (a card) has that middle copied and only its edges blended.
bool SdlRenderer::drawWithOpaqueCore(SdlTexture& tex, const SDL_Rect& from, int x, int y) {
  const SDL_Rect& core = tex.coreOf(from);
  if (core.w <= 0 || core.h <= 0) return false;
  SDL_SetTextureScaleMode(tex.texture, SDL_ScaleModeNearest);
  SDL_SetTextureBlendMode(tex.texture, SDL_BLENDMODE_NONE);
  const SDL_Rect coreAt{x + core.x - from.x, y + core.y - from.y, core.w, core.h};
  SDL_RenderCopy(_renderer, tex.texture, &core, &coreAt);
  SDL_SetTextureBlendMode(tex.texture, SDL_BLENDMODE_BLEND);
  const int coreBottom = core.y + core.h, fromBottom = from.y + from.h;
  const int coreRight = core.x + core.w, fromRight = from.x + from.w;
  const SDL_Rect edges[4] = {
      {from.x, from.y, from.w, core.y - from.y},              // above the middle
      {from.x, coreBottom, from.w, fromBottom - coreBottom},  // below it
      {from.x, core.y, core.x - from.x, core.h},              // left of it
      {coreRight, core.y, fromRight - coreRight, core.h},     // right of it
  };
  for (const SDL_Rect& e : edges) {
    if (e.w <= 0 || e.h <= 0) continue;
    const SDL_Rect at{x + e.x - from.x, y + e.y - from.y, e.w, e.h};
    SDL_RenderCopy(_renderer, tex.texture, &e, &at);
  }
  return true;
}

// A picture kept in a palette drawn texel for pixel (a card at rest, dragged or flying):
// written straight into the frame, its opaque middle looked up and its edges blended as
// the blitter would, colour and alpha through a modulated palette. False when the frame
// is not in memory as 32-bit pixels (drawing into a texture): then it goes through SDL.
bool SdlRenderer::drawIndexed(SdlTexture& tex, const SDL_Rect& from, int x, int y, SDL_Color c) {
  SDL_Surface* target = _offscreen;
  if (!target)
    if (SDL_Window* window = SDL_RenderGetWindow(_renderer)) target = SDL_GetWindowSurface(window);
  if (!target || target->format->BytesPerPixel != 4 || target->format->Rloss != 0 || target->format->Gloss != 0 ||
      target->format->Bloss != 0 || SDL_GetRenderTarget(_renderer) != nullptr)
    return false;
  if (from.x < 0 || from.y < 0 || from.w <= 0 || from.h <= 0 || from.x + from.w > tex.width || from.y + from.h > tex.height)
    return false;
  const PixelRect v = visible({x, y, from.w, from.h});
  if (v.w <= 0 || v.h <= 0) return true;
  if (v.x + v.w > target->w || v.y + v.h > target->h) return false;
  if (tex.opaque && c.a == 255) dropCoveredFills({x, y, from.w, from.h});
  flushFills();
  SDL_RenderFlush(_renderer);  // what was drawn before lands first
  if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return false;
  FrameTarget frame{static_cast<std::uint32_t*>(target->pixels), target->pitch / 4, target->w, target->h,
                    target->format->Rshift, target->format->Gshift, target->format->Bshift};
  if (!tex.ink || !tex.ink->isFor(frame, c.r, c.g, c.b, c.a))
    tex.ink = std::make_unique<PaletteInk>(*tex.indexed, frame, c.r, c.g, c.b, c.a);
  const SDL_Rect& core = tex.coreOf(from);
  platform::drawIndexed(*tex.indexed, *tex.ink, {from.x, from.y, from.w, from.h}, x, y, {v.x, v.y, v.w, v.h},
                        {core.x, core.y, core.w, core.h}, frame);
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
  return true;
}

// What SDL draws `source` of a texture from: the texture itself, or for a picture kept in
// a palette a scratch texture holding that part and a texel around it (triangles sample
// by texture coordinates, smoothly across the part's edge), `source` moved onto it by
// the shift. Null when nothing of it can be made.
SDL_Texture* SdlRenderer::pixelsOf(const SdlTexture& tex, SDL_Rect& source, int* shiftX, int* shiftY) {
  if (shiftX) *shiftX = 0;
  if (shiftY) *shiftY = 0;
  if (!tex.indexed) return tex.texture;
  const int x0 = std::clamp(source.x - 1, 0, tex.width), y0 = std::clamp(source.y - 1, 0, tex.height);
  const int x1 = std::clamp(source.x + source.w + 1, x0, tex.width), y1 = std::clamp(source.y + source.h + 1, y0, tex.height);
  const int w = x1 - x0, h = y1 - y0;
  if (w <= 0 || h <= 0) return nullptr;
  if (!_scratch || w > _scratchW || h > _scratchH) {
    if (_scratch) SDL_DestroyTexture(_scratch);
    _scratchW = std::max(w, _scratchW);
    _scratchH = std::max(h, _scratchH);
    _scratch = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, _scratchW, _scratchH);
    if (!_scratch) {
      _scratchW = _scratchH = 0;
      return nullptr;
    }
  }
  SDL_RenderFlush(_renderer);  // what is queued from the scratch's earlier part is drawn first
  const SDL_Rect part{0, 0, w, h};
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(_scratch, &part, &pixels, &pitch) != 0) return nullptr;
  tex.indexed->expandWords(x0, y0, w, h, static_cast<std::uint32_t*>(pixels), pitch / 4, 16, 8, 0);
  SDL_UnlockTexture(_scratch);
  source.x -= x0;
  source.y -= y0;
  if (shiftX) *shiftX = -x0;
  if (shiftY) *shiftY = -y0;
  return _scratch;
}

// Software drawing stretches a picture that reaches outside the target (a background
// sliding in) through a scratch surface of its whole size, 4 MB a frame for a full
// window: stretch only the part that lands inside. The cut is on whole texels, so while
// a stretched picture is partly outside it may sit up to half a texel off; at rest it is
// exact.
bool SdlRenderer::cropToTarget(SDL_Rect& from, SDL_FRect& dst, int flip) const {
  if (from.w == static_cast<int>(dst.w) && from.h == static_cast<int>(dst.h)) return true;  // a plain copy clips
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(_renderer, &w, &h) != 0) return true;
  return cropSpan(from.x, from.w, dst.x, dst.w, w, (flip & SDL_FLIP_HORIZONTAL) != 0) &&
         cropSpan(from.y, from.h, dst.y, dst.h, h, (flip & SDL_FLIP_VERTICAL) != 0);
}

// Software drawing of a stretched picture up to a quarter of the target, or of a tinted
// opaque one (which would go through scratch surfaces the size of its destination and the
// slow general blitter), from a copy made at the drawn size. A stretch is copied once it
// is at rest (drawn at the same size and place in two frames), so that a picture turning
// over or sliding is not copied frame by frame; a tinted opaque picture at once.
bool SdlRenderer::drawCopied(SdlTexture& tex, const engine::DrawQuad& q, const SDL_FRect& dst, int flip, SDL_Color c,
                             int blendMode) {
  const auto blend = static_cast<SDL_BlendMode>(blendMode);
  if (flip != SDL_FLIP_NONE) return false;
  const SDL_Rect src{static_cast<int>(std::lround(q.source.x)), static_cast<int>(std::lround(q.source.y)),
                     static_cast<int>(std::lround(q.source.width)), static_cast<int>(std::lround(q.source.height))};
  // Whole pixels as the software renderer takes a destination.
  const SDL_Rect at{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w), static_cast<int>(dst.h)};
  const bool opaqueCopy = tex.opaque && (blend == SDL_BLENDMODE_BLEND || blend == SDL_BLENDMODE_NONE) && c.a == 255;
  const bool tinted = c.r != 255 || c.g != 255 || c.b != 255;
  const bool stretched = at.w != src.w || at.h != src.h;
  if (at.w <= 0 || at.h <= 0 || src.w <= 0 || src.h <= 0) return false;
  if (opaqueCopy && !tex.grey.empty()) {
    dropCoveredFills({at.x, at.y, at.w, at.h});
    flushFills();
    if (drawGrey(tex, src, c, at, q.smoothing)) return true;
  }
  if (!(stretched || (opaqueCopy && tinted))) return false;
  // A screen's background stretched over the window would cost its whole size again for
  // each screen kept: only the tinted felt is copied at that size.
  int targetW = 0, targetH = 0;
  SDL_GetRendererOutputSize(_renderer, &targetW, &targetH);
  const bool large = static_cast<long>(at.w) * at.h * 4 > static_cast<long>(targetW) * targetH;
  if (large && !(opaqueCopy && tinted)) return false;
  SDL_Texture* copy = drawnCopy(tex, src, {c.r, c.g, c.b, 255}, at, q.smoothing, !(opaqueCopy && tinted));
  if (!copy) return false;
  SDL_SetTextureAlphaMod(copy, c.a);
  SDL_SetTextureBlendMode(copy, opaqueCopy ? SDL_BLENDMODE_NONE : blend);
  if (opaqueCopy) dropCoveredFills({at.x, at.y, at.w, at.h});
  flushFills();
  SDL_RenderCopy(_renderer, copy, nullptr, &at);
  return true;
}

// An opaque grey picture (the tinted felt) is written straight into the target, each
// pixel sampled from the grey plane on its own and tinted through a table of the 256
// colours in the target's format: a pass over the visible pixels about as cheap as a copy
// from a grey copy at the drawn size, without that copy.
bool SdlRenderer::drawGrey(SdlTexture& tex, const SDL_Rect& source, SDL_Color tint, const SDL_Rect& at, bool smooth) {
  SDL_Surface* target = _offscreen;
  if (!target)
    if (SDL_Window* window = SDL_RenderGetWindow(_renderer)) target = SDL_GetWindowSurface(window);
  if (!target || target->format->BytesPerPixel != 4 || SDL_GetRenderTarget(_renderer) != nullptr) return false;
  const PixelRect v = visible({at.x, at.y, at.w, at.h});
  if (v.w <= 0 || v.h <= 0) return true;
  if (v.x + v.w > target->w || v.y + v.h > target->h) return false;
  GreyStretch& g = tex.greyStretch;
  const GreyStretch::Part part{source.x, source.y, source.w, source.h};
  if (!g.isFor(tex.width, tex.height, part, at.w, at.h, smooth)) g.prepare(tex.width, tex.height, part, at.w, at.h, smooth);
  GreyColours& lut = _greyColours;
  if (!lut.made || lut.format != target->format->format || lut.r != tint.r || lut.g != tint.g || lut.b != tint.b) {
    for (int i = 0; i < 256; ++i)
      lut.colours[i] = SDL_MapRGB(target->format, static_cast<Uint8>(i * tint.r / 255),
                                  static_cast<Uint8>(i * tint.g / 255), static_cast<Uint8>(i * tint.b / 255));
    lut.made = true;
    lut.format = target->format->format;
    lut.r = tint.r;
    lut.g = tint.g;
    lut.b = tint.b;
  }
  SDL_RenderFlush(_renderer);  // what was drawn before lands first
  if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return false;
  g.begin(tex.grey.data(), v.x - at.x, v.w);
  for (int y = v.y; y < v.y + v.h; ++y) {
    const std::uint8_t* greys = g.row(y - at.y);
    auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + static_cast<std::ptrdiff_t>(y) * target->pitch) + v.x;
    for (int x = 0; x < v.w; ++x) out[x] = lut.colours[greys[x]];
  }
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
  return true;
}

SDL_Texture* SdlRenderer::drawnCopy(SdlTexture& tex, const SDL_Rect& source, SDL_Color tint, const SDL_Rect& at,
                                    bool smooth, bool atRest) {
  const int w = at.w, h = at.h;
  ++_drawSerial;
  DrawnCopy* seen = nullptr;
  for (DrawnCopy& c : tex.tinted)
    if (samePicture(c, source, tint) && c.w == w && c.h == h && c.smooth == smooth) seen = &c;
  if (seen && seen->texture) {
    seen->lastUse = _drawSerial;
    return seen->texture;
  }
  // At rest: drawn at the same size and place in an earlier frame.
  if (atRest && (!seen || seen->frame == _frameSerial || seen->x != at.x || seen->y != at.y)) {
    if (!seen) {
      if (tex.tinted.size() >= MAX_DRAWN_COPIES) dropOldestCopy(tex);
      tex.tinted.push_back({source, tint, w, h, smooth, nullptr, _drawSerial, _frameSerial, at.x, at.y});
    } else if (seen->frame != _frameSerial) {
      seen->frame = _frameSerial;
      seen->x = at.x;
      seen->y = at.y;
    }
    return nullptr;
  }
  if (!tex.indexed && !textureOf(tex)) return nullptr;
  const Uint32 format = tex.opaque ? _opaqueFormat : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
  SDL_Texture* copy = SDL_CreateTexture(_renderer, format, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!copy) return nullptr;
  SDL_Texture* target = SDL_GetRenderTarget(_renderer);
  SDL_Rect clip{};
  const bool clipped = SDL_RenderIsClipEnabled(_renderer) == SDL_TRUE;
  if (clipped) SDL_RenderGetClipRect(_renderer, &clip);
  bool ok = SDL_SetRenderTarget(_renderer, copy) == 0;
  SDL_Rect from = source;
  SDL_Texture* pixels = ok ? pixelsOf(tex, from) : nullptr;
  ok = ok && pixels;
  if (ok) {
    SDL_SetTextureColorMod(pixels, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(pixels, 255);
    SDL_SetTextureBlendMode(pixels, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(pixels, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    const SDL_Rect whole{0, 0, w, h};
    ok = SDL_RenderCopy(_renderer, pixels, &from, &whole) == 0;
  }
  SDL_SetRenderTarget(_renderer, target);
  SDL_RenderSetClipRect(_renderer, clipped ? &clip : nullptr);
  if (!ok) {
    SDL_DestroyTexture(copy);
    return nullptr;
  }
  // One size of a picture at a time: a resized stage leaves no copies of the old size.
  for (auto it = tex.tinted.begin(); it != tex.tinted.end();)
    if (samePicture(*it, source, tint) && &*it != seen) {
      if (it->texture) SDL_DestroyTexture(it->texture);
      if (seen && &*it < seen) --seen;
      it = tex.tinted.erase(it);
    } else {
      ++it;
    }
  if (seen) {
    seen->texture = copy;
    seen->lastUse = _drawSerial;
    return copy;
  }
  if (tex.tinted.size() >= MAX_DRAWN_COPIES) dropOldestCopy(tex);
  tex.tinted.push_back({source, tint, w, h, smooth, copy, _drawSerial, _frameSerial, at.x, at.y});
  return copy;
}

void SdlRenderer::dropOldestCopy(SdlTexture& tex) {
  auto oldest = std::min_element(tex.tinted.begin(), tex.tinted.end(),
                                 [](const DrawnCopy& a, const DrawnCopy& b) { return a.lastUse < b.lastUse; });
  if (oldest == tex.tinted.end()) return;
  if (oldest->texture) SDL_DestroyTexture(oldest->texture);
  tex.tinted.erase(oldest);
}

void SdlRenderer::endFrame() {
  flushFills();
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
  if (SDL_ConvertPixels(_offscreen->w, _offscreen->h, _offscreen->format->format, _offscreen->pixels,
                        _offscreen->pitch, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), _offscreen->w * 4) != 0)
    return false;
  // The offscreen surface has no meaningful alpha: the frame is opaque.
  for (std::size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
  return true;
}

}  // namespace spider::platform
