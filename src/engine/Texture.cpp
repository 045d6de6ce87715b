// SPDX-License-Identifier: MIT
#include "engine/Texture.h"

#include <algorithm>
#include <cmath>

#include "base/Trace.h"

namespace spider::engine {

namespace {
// Creates textures, tracks them weakly, and moves paged ones in and out of the renderer. A plain
// texture is uploaded at creation and has no home; a paged one shares a TextureHome with its
// context, and use() stamps it with the current frame and time and pages it in through its restore
// hook. beginFrame() advances that clock, evictIdle() compares it with the stamps and drops idle
// pixels, and the next use() brings them back. beginFrame() therefore has to run before a frame's
// draws, or they would carry the previous frame's stamp.
std::uint64_t nextTextureId() {
  static std::uint64_t last = 0;
  return ++last;
}

TextureRestore magentaPaint(int w, int h) {
  return [w, h](Bitmap& out) {
    out = Bitmap(w, h);
    out.fill(255, 0, 255, 255);
    return true;
  };
}

std::string sizeText(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }
}  // namespace

Texture::Texture(std::unique_ptr<NativeTexture> native, int pixelWidth, int pixelHeight, double scale)
    : _native(std::move(native)), _id(nextTextureId()), _pixelWidth(pixelWidth), _pixelHeight(pixelHeight), _scale(scale > 0 ? scale : 1) {}

bool Texture::restore(Renderer& renderer) {
  if (!_restore || !_native) return false;
  Bitmap pixels;
  // Region frames are in texture pixels, so a picture of another size is rejected rather than
  // uploaded.
  if (!_restore(pixels) || pixels.width != _pixelWidth || pixels.height != _pixelHeight) return false;
  return renderer.updateTexture(*_native, pixels);
}

const NativeTexture* Texture::use() {
  // Only paged textures have a home; others return what they hold without being stamped.
  if (_home) {
    _lastFrame = _home->frame;
    _lastUsed = _home->time;
    if (!_native) pageIn();
  }
  return _native.get();
}

bool Texture::pageIn() {
  Renderer* renderer = _home->renderer;
  if (!renderer || !_restore) return false;
  // This may run evictIdle(), which passes over this texture because it has no native pixels yet.
  if (_home->beforePageIn) _home->beforePageIn();
  Bitmap pixels;
  const bool made = _restore(pixels);
  if (!made || pixels.width != _pixelWidth || pixels.height != _pixelHeight) {
    if (made)
      spider::trace("graphics: a texture came back " + sizeText(pixels.width, pixels.height) + " instead of " +
                    sizeText(_pixelWidth, _pixelHeight));
    // The hook says why it failed; from now on the art is the visible stand-in, which
    // is also what a later page-in or restore makes (so the reason is told once).
    _restore = magentaPaint(_pixelWidth, _pixelHeight);
    _restore(pixels);
  }
  _native = _indexed ? renderer->createIndexedTexture(pixels) : renderer->createTexture(pixels);
  if (_native) ++_home->pageIns;
  // After a refusal the texture stays non-resident and the next use() tries again; the flag keeps
  // that from tracing on each draw.
  if (!_native && !_refusedTraced) {
    _refusedTraced = true;
    spider::trace("graphics: the renderer refused a " + sizeText(_pixelWidth, _pixelHeight) + " texture");
  }
  return _native != nullptr;
}

TextureRegion TextureRegion::whole(std::shared_ptr<Texture> texture, std::string name) {
  TextureRegion r;
  // The size is read before the pointer is moved away on the next line. A null texture gives an
  // invalid region with an empty frame.
  if (texture) r.frame = {0, 0, static_cast<double>(texture->pixelWidth()), static_cast<double>(texture->pixelHeight())};
  r.texture = std::move(texture);
  r.name = std::move(name);
  return r;
}

GraphicsContext::GraphicsContext(Renderer& renderer) : _renderer(renderer), _home(std::make_shared<TextureHome>()) {
  _home->renderer = &renderer;
}

// Textures may outlive the context (regions held elsewhere): they stop paging in.
GraphicsContext::~GraphicsContext() {
  // Paged textures share ownership of the home, so it can outlive this context. Both fields lead
  // back to objects that may be gone: the hook set by setEvictionOnArrival() captures this.
  _home->renderer = nullptr;
  _home->beforePageIn = nullptr;
}

void GraphicsContext::setEvictionOnArrival(double idleSeconds, std::size_t minBytes) {
  _home->beforePageIn = [this, idleSeconds, minBytes] { evictIdle(idleSeconds, minBytes); };
}

void GraphicsContext::forget() {
  _textures.erase(std::remove_if(_textures.begin(), _textures.end(), [](const auto& w) { return w.expired(); }),
                  _textures.end());
}

void GraphicsContext::track(const std::shared_ptr<Texture>& t, TextureRestore restore, bool paged) {
  t->setRestore(std::move(restore));
  if (paged) {
    t->_home = _home;
    t->_evictable = true;
    // Creation counts as a use. With a last use of 0, a texture made at time 300 would already
    // look 300 seconds idle.
    t->_lastFrame = _home->frame;
    t->_lastUsed = _home->time;
  }
  // Sweeping expired entries on each addition keeps the list from growing with textures that have
  // died.
  forget();
  _textures.push_back(t);
}

std::shared_ptr<Texture> GraphicsContext::createTexture(const Bitmap& pixels, double scale, TextureRestore restore) {
  if (pixels.isEmpty()) return nullptr;
  auto native = _renderer.createTexture(pixels);
  if (!native) return nullptr;
  auto t = std::make_shared<Texture>(std::move(native), pixels.width, pixels.height, scale);
  track(t, std::move(restore), false);
  return t;
}

std::shared_ptr<Texture> GraphicsContext::createPagedTexture(int pixelWidth, int pixelHeight, double scale,
                                                             TextureRestore load) {
  if (pixelWidth <= 0 || pixelHeight <= 0 || !load) return nullptr;
  auto t = std::make_shared<Texture>(nullptr, pixelWidth, pixelHeight, scale);
  track(t, std::move(load), true);
  return t;
}

std::shared_ptr<Texture> GraphicsContext::createPagedTexture(const Bitmap& pixels, double scale, TextureRestore load) {
  if (pixels.isEmpty() || !load) return nullptr;
  auto native = _renderer.createTexture(pixels);
  if (!native) return nullptr;
  auto t = std::make_shared<Texture>(std::move(native), pixels.width, pixels.height, scale);
  track(t, std::move(load), true);
  return t;
}

TextureRegion GraphicsContext::placeholder(double width, double height, double scale, const std::string& name) {
  // A size of 88 x 114 at scale 1.5 gives 132 x 171 pixels; the floor of 1 avoids an empty bitmap,
  // which createTexture() turns down.
  const int w = std::max(1, static_cast<int>(std::lround(width * scale)));
  const int h = std::max(1, static_cast<int>(std::lround(height * scale)));
  const auto paint = magentaPaint(w, h);
  Bitmap pixels;
  paint(pixels);
  return TextureRegion::whole(createTexture(pixels, scale, paint), name);
}

int GraphicsContext::restoreAll() {
  // A resident texture without a hook counts as failed too, since restore() returns false for it.
  int failed = 0;
  for (auto& w : _textures)
    if (auto t = w.lock())
      if (t->isResident() && !t->restore(_renderer)) ++failed;
  if (failed > 0) spider::trace("graphics: " + std::to_string(failed) + " textures could not be restored");
  return failed;
}

void GraphicsContext::beginFrame(double time) {
  ++_home->frame;
  _home->time = time;
  // Snapshot that pagedInThisFrame() compares with the running count.
  _pageInsAtFrame = _home->pageIns;
}

int GraphicsContext::evictIdle(double idleSeconds, std::size_t minBytes) {
  int evicted = 0;
  for (auto& w : _textures) {
    auto t = w.lock();
    if (!t || !t->_evictable || !t->_native || t->pixelBytes() < minBytes) continue;
    // The frame test protects art just drawn even when idleSeconds is 0.
    if (t->_lastFrame == _home->frame || _home->time - t->_lastUsed < idleSeconds) continue;
    t->evict();
    ++evicted;
  }
  return evicted;
}

std::size_t GraphicsContext::liveTextures() const {
  return static_cast<std::size_t>(std::count_if(_textures.begin(), _textures.end(), [](const auto& w) {
    auto t = w.lock();
    return t && t->isResident();
  }));
}

std::size_t GraphicsContext::liveTextureBytes() const {
  std::size_t bytes = 0;
  for (const auto& w : _textures)
    if (auto t = w.lock(); t && t->isResident()) {
      // A reported size of 0 falls back to four bytes per pixel.
      const std::size_t held = t->native()->bytes();
      bytes += held > 0 ? held : t->pixelBytes();
    }
  return bytes;
}

}  // namespace spider::engine
