// SPDX-License-Identifier: MIT
#include "platform/HeadlessBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/PngDecoder.h"
#include "platform/SdlAudio.h"
#include "platform/SdlFonts.h"
#include "platform/SdlRenderer.h"

namespace spider::platform {

struct HeadlessBackend::Impl {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<SdlRenderer> renderer;
  SdlFonts fonts;
  SdlAudio audio{true};

  ~Impl() {
    renderer.reset();
    if (sdl) SDL_DestroyRenderer(sdl);
    if (surface) SDL_FreeSurface(surface);
  }
};

HeadlessBackend::HeadlessBackend(int width, int height, double contentScale)
    : _impl(std::make_unique<Impl>()), _width(std::max(1, width)), _height(std::max(1, height)),
      _scale(contentScale > 0 ? contentScale : 1) {
  const int pw = static_cast<int>(std::lround(_width * _scale));
  const int ph = static_cast<int>(std::lround(_height * _scale));
  _impl->surface = SDL_CreateRGBSurfaceWithFormat(0, pw, ph, 32, SDL_PIXELFORMAT_ARGB8888);
  _impl->sdl = _impl->surface ? SDL_CreateSoftwareRenderer(_impl->surface) : nullptr;
  _impl->renderer = std::make_unique<SdlRenderer>(_impl->sdl, _impl->surface);
}

HeadlessBackend::~HeadlessBackend() = default;

engine::Renderer& HeadlessBackend::renderer() { return *_impl->renderer; }
engine::FontSystem& HeadlessBackend::fonts() { return _impl->fonts; }
engine::AudioDevice& HeadlessBackend::audio() { return _impl->audio; }

void HeadlessBackend::pollEvents(engine::InputSink& sink) {
  if (_lost) {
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
