// SPDX-License-Identifier: MIT
#include "app/SplashPicture.h"

#include "platform/SdlRenderer.h"
#include "shell/RootScene.h"

namespace spider::app {

std::string SplashPicture::pathFor(const std::string& assetRoot, int artScale) {
  return assetRoot + "/splash/" + std::to_string(artScale) + "x/splash.png";
}

bool SplashPicture::make(const std::string& path, engine::Bitmap& out, std::string& error) {
  engine::Bitmap portrait;
  // On failure `out` keeps what it held.
  if (!platform::decodeImageFile(path, portrait, error)) return false;
  out = shell::RootScene::turnQuarterBack(portrait);
  return true;
}

SplashPicture::SplashPicture(std::string path) : _path(std::move(path)) {
  // Started in the body, once the members it writes are constructed.
  _thread = std::thread([this] { _ok = make(_path, _pixels, _error); });
}

SplashPicture::~SplashPicture() {
  // Destroying a joinable std::thread ends the program, and the thread still writes to this
  // object's members.
  if (_thread.joinable()) _thread.join();
}

bool SplashPicture::isFor(const std::string& path) const { return path == _path; }

bool SplashPicture::take(engine::Bitmap& out, std::string& error) {
  // The join makes it correct to read the thread's results without a lock; nothing may touch them
  // earlier.
  if (_thread.joinable()) _thread.join();
  out = std::move(_pixels);
  error = _error;
  _pixels = engine::Bitmap();
  return _ok;
}

}  // namespace spider::app
