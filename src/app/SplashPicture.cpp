// SPDX-License-Identifier: MIT
#include "app/SplashPicture.h"

#include <cmath>

#include "platform/SdlRenderer.h"
#include "shell/RootScene.h"

namespace spider::app {

std::string SplashPicture::pathFor(const std::string& assetRoot, int artScale) {
  return assetRoot + "/splash/" + std::to_string(artScale) + "x/splash.png";
}

bool SplashPicture::make(const std::string& path, int width, int height, engine::Bitmap& out, std::string& error) {
  engine::Bitmap portrait;
  if (!platform::decodeImageFile(path, portrait, error)) return false;
  engine::Bitmap turned = shell::RootScene::turnQuarterBack(portrait);
  portrait = engine::Bitmap();
  // Within a pixel of the stage it is drawn as it is (a stretch that small is a copy).
  if (width <= 0 || height <= 0 || (std::abs(turned.width - width) <= 1 && std::abs(turned.height - height) <= 1)) {
    out = std::move(turned);
  } else {
    out = engine::resampleBitmap(turned, width, height);
  }
  return true;
}

SplashPicture::SplashPicture(std::string path, int width, int height)
    : _path(std::move(path)), _width(width), _height(height) {
  _thread = std::thread([this] { _ok = make(_path, _width, _height, _pixels, _error); });
}

SplashPicture::~SplashPicture() {
  if (_thread.joinable()) _thread.join();
}

bool SplashPicture::isFor(const std::string& path, int width, int height) const {
  return path == _path && width == _width && height == _height;
}

bool SplashPicture::take(engine::Bitmap& out, std::string& error) {
  if (_thread.joinable()) _thread.join();
  out = std::move(_pixels);
  error = _error;
  _pixels = engine::Bitmap();
  return _ok;
}

}  // namespace spider::app
