// SPDX-License-Identifier: MIT
// The backend of a real, resizable, high-DPI aware SDL window with mouse and touch input,
// the keyboard (KeyMap; F11 toggles full screen), focus and minimise as
// deactivate/activate.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/Backend.h"

namespace spider::platform {

// Auto draws on the GPU when the machine has one (a DRM device) and in software
// otherwise: an emulated GPU costs far more memory than drawing the table ourselves.
enum class RendererKind { Auto, Gpu, Software };

// Where the window lies on the desktop and how large it is when not full screen, and
// whether it covers the screen. No position: the desktop's middle.
struct WindowPlacement {
  int width = 1280;
  int height = 800;
  std::optional<int> x, y;
  bool fullScreen = false;
};

class WindowBackend : public engine::Backend {
 public:
  // The smallest window: the smallest phone stage, which every layout fits.
  static constexpr int MIN_WIDTH = 800;
  static constexpr int MIN_HEIGHT = 480;

  ~WindowBackend() override;
  // With video started: SDL fell back to a driver that shows nothing (no display) and was
  // not asked for it by name, so a window there would be unseen.
  static bool videoShowsNothing();
  // Null (with `error` set) when no window can be opened (no display).
  static std::unique_ptr<WindowBackend> create(const std::string& title, int width, int height, bool muted,
                                               std::string& error, RendererKind kind = RendererKind::Auto);
  static std::unique_ptr<WindowBackend> create(const std::string& title, const WindowPlacement& placement, bool muted,
                                               std::string& error, RendererKind kind = RendererKind::Auto);
  // "gpu" or "software": what is drawing.
  std::string rendererName() const;
  // The window covering the whole screen (F11 toggles it).
  bool isFullScreen() const;
  bool setFullScreen(bool on);
  // Asks for a window of that size (the automation's resize); false in full screen. The
  // resize arrives as the window's own event; the minimum size holds.
  bool setWindowSize(int width, int height);
  // The window as it is now, its size and place being the last ones it had out of full
  // screen (to open it again the same way).
  WindowPlacement placement() const;

  engine::Renderer& renderer() override;
  engine::FontSystem& fonts() override;
  engine::AudioDevice& audio() override;
  engine::Size stageSize() const override;
  double contentScale() const override;
  bool isHeadless() const override { return false; }
  double now() const override;
  void pollEvents(engine::InputSink& sink) override;
  void waitForEvents(double seconds) override;
  void wakeFromAnyThread() override;
  bool decodeImage(const std::string& path, engine::Bitmap& out, std::string& error) override;
  bool decodeImageScaled(const std::string& path, double factor, engine::Bitmap& out, std::string& error) override;
  bool readImageSize(const std::string& path, int& width, int& height, std::string& error) override;
  bool decodeImageRows(const std::string& path, const std::function<void(int, int)>& start,
                       const std::function<void(const std::uint8_t*)>& row, std::string& error) override;
  bool writePng(const engine::Bitmap& pixels, const std::string& path, std::string& error) override;
  bool setClipboardText(const std::string& text, std::string& error) override;

 private:
  WindowBackend();
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace spider::platform
