// SPDX-License-Identifier: MIT
// A backend without SDL for engine tests: records draw calls, keeps a virtual clock.
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "engine/Backend.h"

namespace spider::engine::testing {

// Creation counts as the first upload, so uploads starts at 1 and each updateTexture call adds
// one.
class FakeTexture : public NativeTexture {
 public:
  explicit FakeTexture(int w) : width(w) {}
  int width;
  int uploads = 1;
};

class FakeRenderer : public Renderer {
 public:
  std::unique_ptr<NativeTexture> createTexture(const Bitmap& p) override { return std::make_unique<FakeTexture>(p.width); }
  bool updateTexture(NativeTexture& t, const Bitmap&) override {
    // The cast is unchecked: the texture has to come from this renderer's createTexture.
    ++static_cast<FakeTexture&>(t).uploads;
    return true;
  }
  // Cleared when a frame begins and not when it ends, so a test can read the quads of the frame
  // just drawn.
  void beginFrame(Color) override { quads.clear(); }
  void draw(const DrawQuad& q) override { quads.push_back(q); }
  void endFrame() override { ++frames; }
  bool readFrame(Bitmap&) override { return false; }
  std::vector<DrawQuad> quads;
  int frames = 0;
};

// Every glyph is a box `px / 2` wide, so line breaks are easy to predict.
class FakeFace : public FontFace {
 public:
  // With px 20 a line is 25 high and four bytes of text measure 40. The divisions drop fractions:
  // px 15 gives 7 a byte.
  explicit FakeFace(int px) : _px(px) {}
  int ascent() const override { return _px; }
  int lineHeight() const override { return _px + _px / 4; }
  // Counts bytes, so a character of several UTF-8 bytes is measured several times.
  int measure(const std::string& s) const override { return static_cast<int>(s.size()) * (_px / 2); }
  void draw(const std::string&, Color, Bitmap&, int, int) const override {}

 private:
  int _px;
};

class FakeFonts : public FontSystem {
 public:
  std::unique_ptr<FontFace> open(const std::string&, int px, std::string&) override { return std::make_unique<FakeFace>(px); }
};

class FakeAudio : public AudioDevice {
 public:
  // Reports no device, yet load still returns a clip that is not null.
  bool available() const override { return false; }
  std::unique_ptr<SoundClip> load(const std::string&, std::string&) override { return std::make_unique<SoundClip>(); }
  void play(const SoundClip&, double) override {}
  void playMusic(const std::string&, bool, double) override {}
  void stopMusic() override {}
};

class FakeBackend : public Backend {
 public:
  FakeBackend(double w = 960, double h = 640) : _size{w, h} {}
  Renderer& renderer() override { return renderer_; }
  FontSystem& fonts() override { return fonts_; }
  AudioDevice& audio() override { return audio_; }
  Size stageSize() const override { return _size; }
  double contentScale() const override { return 1; }
  bool isHeadless() const override { return true; }
  // Stands still at 0, so code timing itself by this clock sees no time pass.
  double now() const override { return 0; }
  void pollEvents(InputSink&) override {}
  void waitForEvents(double) override {}
  void wakeFromAnyThread() override { ++wakes; }
  // Fails with a message and leaves the bitmap as it was.
  bool decodeImage(const std::string&, Bitmap&, std::string& e) override {
    e = "no images in the fake backend";
    return false;
  }
  bool writePng(const Bitmap&, const std::string&, std::string&) override { return false; }

  // Public, so a test can read the recorded quads and frame count without a cast.
  FakeRenderer renderer_;
  // Atomic because the wake call may come from another thread.
  std::atomic<int> wakes{0};
  FakeFonts fonts_;
  FakeAudio audio_;

 private:
  Size _size;
};

}  // namespace spider::engine::testing
