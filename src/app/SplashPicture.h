// SPDX-License-Identifier: MIT
// The start-up picture made ready to show: decoded, turned from its portrait file to the
// landscape stage and resized to the pixels it covers, so that every frame of the
// loading screen copies it texel for pixel. The program starts this on a thread of its
// own before it opens the window, so the first frame does not wait for the decode.
#pragma once

#include <memory>
#include <string>
#include <thread>

#include "engine/Bitmap.h"

namespace spider::app {

class SplashPicture {
 public:
  // The picture file of this art scale under the asset root.
  static std::string pathFor(const std::string& assetRoot, int artScale);
  // Decodes, turns and resizes to width x height pixels, now. False (with `error`) when
  // the file cannot be read.
  static bool make(const std::string& path, int width, int height, engine::Bitmap& out, std::string& error);

  // Starts make() on a thread of its own.
  SplashPicture(std::string path, int width, int height);
  ~SplashPicture();
  SplashPicture(const SplashPicture&) = delete;
  SplashPicture& operator=(const SplashPicture&) = delete;

  // Whether this is the picture wanted (the same file and size).
  bool isFor(const std::string& path, int width, int height) const;
  // Waits for the thread and hands the picture over, once.
  bool take(engine::Bitmap& out, std::string& error);

 private:
  std::string _path;
  int _width, _height;
  engine::Bitmap _pixels;
  std::string _error;
  bool _ok = false;
  std::thread _thread;
};

}  // namespace spider::app
