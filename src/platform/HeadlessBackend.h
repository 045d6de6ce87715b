// SPDX-License-Identifier: MIT
// The backend without a window: draws into an offscreen surface, keeps a virtual clock
// that only advance() moves, and has no audio device. Tests and scripts run on it.
#pragma once

#include <memory>

#include "engine/Backend.h"

namespace spider::platform {

class HeadlessBackend : public engine::Backend {
 public:
  // A stage of width x height units drawn at contentScale pixels a unit.
  HeadlessBackend(int width, int height, double contentScale = 1);
  ~HeadlessBackend() override;

  engine::Renderer& renderer() override;
  engine::FontSystem& fonts() override;
  engine::AudioDevice& audio() override;
  engine::Size stageSize() const override { return {double(_width), double(_height)}; }
  double contentScale() const override { return _scale; }
  bool isHeadless() const override { return true; }
  double now() const override { return _now; }
  void pollEvents(engine::InputSink& sink) override;
  void waitForEvents(double) override {}
  bool decodeImage(const std::string& path, engine::Bitmap& out, std::string& error) override;
  bool decodeImageScaled(const std::string& path, double factor, engine::Bitmap& out, std::string& error) override;
  bool readImageSize(const std::string& path, int& width, int& height, std::string& error) override;
  bool decodeImageRows(const std::string& path, const std::function<void(int, int)>& start,
                       const std::function<void(const std::uint8_t*)>& row, std::string& error) override;
  bool writePng(const engine::Bitmap& pixels, const std::string& path, std::string& error) override;

  // Moves the virtual clock.
  void advance(double seconds) { _now += seconds; }
  // Pretends the renderer lost its textures: the next poll reports it.
  void simulateContextLoss() { _lost = true; }
  // A new stage size (a window resized): drawn into a new surface of that size from the
  // next poll, which restores the textures onto it and reports the resize. False for a
  // size below 1 or above MAX_SIDE units.
  static constexpr int MAX_SIDE = 8192;
  bool resize(int width, int height);

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
  int _width, _height;
  double _scale;
  double _now = 0;
  bool _lost = false;
  int _pendingWidth = 0, _pendingHeight = 0;
};

}  // namespace spider::platform
