// SPDX-License-Identifier: MIT
#include "platform/HeadlessBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/FreeTypeFonts.h"
#include "platform/PngDecoder.h"
#include "platform/SdlAudio.h"
#include "platform/SdlRenderer.h"

namespace spider::platform {

// Backs the engine with an SDL software renderer that draws into a memory surface, and passes
// image work on to the PNG helpers. A resize or a simulated texture loss is only noted when asked
// for; pollEvents() carries it out and tells the sink. Replaced renderers and their surfaces are
// kept until destruction.
struct HeadlessBackend::Impl {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<SdlRenderer> renderer;
  FreeTypeFonts fonts;
  SdlAudio audio{true};
  // The renderers of earlier sizes: a texture that could not be restored still belongs
  // to one of them and must not outlive it.
  std::vector<std::pair<SDL_Renderer*, SDL_Surface*>> retired;

  // Gives two nulls when the surface fails, and a null renderer beside a live surface when only
  // the renderer fails. The caller owns whatever comes back.
  static std::pair<SDL_Renderer*, SDL_Surface*> make(int pw, int ph) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, pw, ph, 32, SDL_PIXELFORMAT_ARGB8888);
    return {surface ? SDL_CreateSoftwareRenderer(surface) : nullptr, surface};
  }
  ~Impl() {
    // The wrapper goes first, while the SDL renderers it has worked with still exist.
    renderer.reset();
    retired.emplace_back(sdl, surface);
    for (auto& [r, s] : retired) {
      // Each renderer goes before the surface it draws into.
      if (r) SDL_DestroyRenderer(r);
      if (s) SDL_FreeSurface(s);
    }
  }
};

HeadlessBackend::HeadlessBackend(int width, int height, double contentScale)
    : _impl(std::make_unique<Impl>()), _width(std::max(1, width)), _height(std::max(1, height)),
      _scale(contentScale > 0 ? contentScale : 1) {
  const int pw = static_cast<int>(std::lround(_width * _scale));
  const int ph = static_cast<int>(std::lround(_height * _scale));
  std::tie(_impl->sdl, _impl->surface) = Impl::make(pw, ph);
  _impl->renderer = std::make_unique<SdlRenderer>(_impl->sdl, _impl->surface);
}

HeadlessBackend::~HeadlessBackend() = default;

engine::Renderer& HeadlessBackend::renderer() { return *_impl->renderer; }
engine::FontSystem& HeadlessBackend::fonts() { return _impl->fonts; }
engine::AudioDevice& HeadlessBackend::audio() { return _impl->audio; }

// Only notes the size: true does not mean a surface was made. A second call before the poll
// replaces the first, while a refused one leaves the noted size alone.
bool HeadlessBackend::resize(int width, int height) {
  if (width < 1 || height < 1 || width > MAX_SIDE || height > MAX_SIDE) return false;
  _pendingWidth = width;
  _pendingHeight = height;
  return true;
}

void HeadlessBackend::pollEvents(engine::InputSink& sink) {
  if (_pendingWidth > 0) {
    const int w = _pendingWidth, h = _pendingHeight;
    // Cleared before the work, so a failed size is not tried again and a resize asked for by the
    // sink waits for the next poll.
    _pendingWidth = _pendingHeight = 0;
    auto [sdl, surface] = Impl::make(static_cast<int>(std::lround(w * _scale)), static_cast<int>(std::lround(h * _scale)));
    // If no renderer could be made, the old one and the old stage size stay in use and the sink
    // hears nothing.
    if (sdl) {
      _impl->retired.emplace_back(_impl->sdl, _impl->surface);
      _impl->sdl = sdl;
      _impl->surface = surface;
      // The old pair is still alive in the retired list while the wrapper moves over.
      _impl->renderer->retarget(sdl, surface);
      _width = w;
      _height = h;
      // The new size and surface are in place before either call, so the sink can already query
      // and draw on them.
      sink.onTexturesLost();
      sink.onResize(w, h, _scale);
    } else if (surface) {
      SDL_FreeSurface(surface);
    }
  }
  if (_lost) {
    // Reset before the call, so a loss simulated from inside the callback is reported by the next
    // poll.
    _lost = false;
    sink.onTexturesLost();
  }
}

bool HeadlessBackend::decodeImage(const std::string& path, engine::Bitmap& out, std::string& error) {
  return decodeImageFile(path, out, error);
}

bool HeadlessBackend::decodeImageScaled(const std::string& path, double factor, engine::Bitmap& out, std::string& error) {
  return decodePngScaled(path, factor, out, error);
}

bool HeadlessBackend::readImageSize(const std::string& path, int& width, int& height, std::string& error) {
  return readPngSize(path, width, height, error);
}

bool HeadlessBackend::writePng(const engine::Bitmap& pixels, const std::string& path, std::string& error) {
  return writePngFile(pixels, path, error);
}

}  // namespace spider::platform
