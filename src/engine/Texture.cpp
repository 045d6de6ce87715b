// SPDX-License-Identifier: MIT
#include "engine/Texture.h"

#include <algorithm>
#include <cmath>

#include "base/Trace.h"

namespace spider::engine {

namespace {
std::uint64_t nextTextureId() {
  static std::uint64_t last = 0;
  return ++last;
}
}  // namespace

Texture::Texture(std::unique_ptr<NativeTexture> native, int pixelWidth, int pixelHeight, double scale)
    : _native(std::move(native)), _id(nextTextureId()), _pixelWidth(pixelWidth), _pixelHeight(pixelHeight), _scale(scale > 0 ? scale : 1) {}

bool Texture::restore(Renderer& renderer) {
  if (!_restore || !_native) return false;
  Bitmap pixels;
  if (!_restore(pixels) || pixels.width != _pixelWidth || pixels.height != _pixelHeight) return false;
  return renderer.updateTexture(*_native, pixels);
}

TextureRegion TextureRegion::whole(std::shared_ptr<Texture> texture, std::string name) {
  TextureRegion r;
  if (texture) r.frame = {0, 0, static_cast<double>(texture->pixelWidth()), static_cast<double>(texture->pixelHeight())};
  r.texture = std::move(texture);
  r.name = std::move(name);
  return r;
}

std::shared_ptr<Texture> GraphicsContext::createTexture(const Bitmap& pixels, double scale, TextureRestore restore) {
  if (pixels.isEmpty()) return nullptr;
  auto native = _renderer.createTexture(pixels);
  if (!native) return nullptr;
  auto t = std::make_shared<Texture>(std::move(native), pixels.width, pixels.height, scale);
  t->setRestore(std::move(restore));
  _textures.erase(std::remove_if(_textures.begin(), _textures.end(), [](const auto& w) { return w.expired(); }),
                  _textures.end());
  _textures.push_back(t);
  return t;
}

TextureRegion GraphicsContext::placeholder(double width, double height, double scale, const std::string& name) {
  const int w = std::max(1, static_cast<int>(std::lround(width * scale)));
  const int h = std::max(1, static_cast<int>(std::lround(height * scale)));
  const auto paint = [w, h](Bitmap& out) {
    out = Bitmap(w, h);
    out.fill(255, 0, 255, 255);
    return true;
  };
  Bitmap pixels;
  paint(pixels);
  return TextureRegion::whole(createTexture(pixels, scale, paint), name);
}

int GraphicsContext::restoreAll() {
  int failed = 0;
  for (auto& w : _textures)
    if (auto t = w.lock())
      if (!t->restore(_renderer)) ++failed;
  if (failed > 0) spider::trace("graphics: " + std::to_string(failed) + " textures could not be restored");
  return failed;
}

std::size_t GraphicsContext::liveTextures() const {
  return static_cast<std::size_t>(std::count_if(_textures.begin(), _textures.end(), [](const auto& w) { return !w.expired(); }));
}

std::size_t GraphicsContext::liveTextureBytes() const {
  std::size_t bytes = 0;
  for (const auto& w : _textures)
    if (auto t = w.lock()) bytes += static_cast<std::size_t>(t->pixelWidth()) * t->pixelHeight() * 4;
  return bytes;
}

}  // namespace spider::engine
