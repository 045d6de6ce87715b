// SPDX-License-Identifier: MIT
// The start-up picture made ready to show: decoded and turned from its portrait file to
// the landscape stage. The program starts this on a thread of its own before it opens
// the window, so the first frame does not wait for the decode.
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
  // Decodes and turns, now. False (with `error`) when the file cannot be read.
  static bool make(const std::string& path, engine::Bitmap& out, std::string& error);

  // Starts make() on a thread of its own.
  explicit SplashPicture(std::string path);
  ~SplashPicture();
  SplashPicture(const SplashPicture&) = delete;
  SplashPicture& operator=(const SplashPicture&) = delete;

  // Whether this is the picture wanted.
  bool isFor(const std::string& path) const;
  // Waits for the thread and hands the picture over, once.
  bool take(engine::Bitmap& out, std::string& error);

 private:
  std::string _path;
  engine::Bitmap _pixels;
  std::string _error;
  bool _ok = false;
  std::thread _thread;
};

}  // namespace spider::app
