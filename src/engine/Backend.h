// SPDX-License-Identifier: MIT
// The seam between the engine and a platform: drawing, fonts, audio, images, time and
// input. src/platform implements it twice (an SDL window and a headless offscreen
// surface); nothing above it knows which one runs.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Bitmap.h"
#include "engine/Geometry.h"

namespace spider::engine {

// A texture living in the renderer; the engine only holds it.
class NativeTexture {
 public:
  virtual ~NativeTexture() = default;
  // The memory its pixels take in the renderer, when it knows (0: four bytes a pixel).
  virtual std::size_t bytes() const { return 0; }
};

enum class BlendMode { Normal, None, Add };

// One quad in output pixels. Corners: 0 top-left, 1 top-right, 2 bottom-left,
// 3 bottom-right of the source rectangle (after any transform).
struct DrawQuad {
  const NativeTexture* texture = nullptr;  // null: a solid quad
  std::uint64_t textureId = 0;             // tells a new texture from a freed one at the same address
  Rect source;                             // texture pixels
  Point corners[4];
  Color colors[4] = {WHITE, WHITE, WHITE, WHITE};
  double alpha = 1;
  BlendMode blend = BlendMode::Normal;
  bool smoothing = true;
  // Hints the renderer may use to take a faster path.
  bool axisAligned = true;   // corners 0 and 3 span the rectangle (a negative span flips)
  bool uniformColor = true;  // all four colours equal
};

class Renderer {
 public:
  virtual ~Renderer() = default;
  // Uploads pixels; null when the renderer cannot make the texture.
  virtual std::unique_ptr<NativeTexture> createTexture(const Bitmap& pixels) = 0;
  // The same for art of few colours (flat card faces), which a renderer may keep as one
  // byte a texel and a palette of 256 colours; by default like any other.
  virtual std::unique_ptr<NativeTexture> createIndexedTexture(const Bitmap& pixels) { return createTexture(pixels); }
  // Replaces the pixels of an existing texture of the same size (restore after a loss).
  virtual bool updateTexture(NativeTexture& texture, const Bitmap& pixels) = 0;
  virtual void beginFrame(Color clear) = 0;
  virtual void draw(const DrawQuad& quad) = 0;
  virtual void endFrame() = 0;
  // True when the pixels of the last frame are still there at the next beginFrame (an
  // offscreen surface, a software window): the engine then redraws only what changed.
  virtual bool keepsFrame() const { return false; }
  // Limits clearing and drawing to a rectangle of output pixels; null lifts the limit.
  virtual void setClip(const Rect* pixels) { (void)pixels; }
  // Asks the renderer to keep a copy of the next finished frame (a window's buffer is
  // gone once shown); offscreen renderers always have it.
  virtual void keepNextFrame() {}
  // Copies the last finished frame (for a window: the one kept after keepNextFrame()).
  virtual bool readFrame(Bitmap& out) = 0;
};

// One opened font at one pixel size.
class FontFace {
 public:
  virtual ~FontFace() = default;
  virtual int ascent() const = 0;      // pixels above the baseline
  virtual int lineHeight() const = 0;  // recommended distance between baselines
  // Width in pixels of a UTF-8 run laid out on one line (kerning included).
  virtual int measure(const std::string& utf8) const = 0;
  // Draws a UTF-8 run with its top-left at (x, y) into `into`, blending over what is there.
  virtual void draw(const std::string& utf8, Color color, Bitmap& into, int x, int y) const = 0;
};

class FontSystem {
 public:
  virtual ~FontSystem() = default;
  // Null (with `error` set) when the file is missing or not a font.
  virtual std::unique_ptr<FontFace> open(const std::string& path, int pixelSize, std::string& error) = 0;
};

// A decoded sound effect (or, for music, the path the device streams from).
class SoundClip {
 public:
  virtual ~SoundClip() = default;
};

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // False when there is no audio device: everything below then does nothing, cleanly.
  virtual bool available() const = 0;
  virtual std::unique_ptr<SoundClip> load(const std::string& path, std::string& error) = 0;
  virtual void play(const SoundClip& clip, double volume) = 0;
  // One music track at a time; a new one replaces the old.
  virtual void playMusic(const std::string& path, bool loop, double volume) = 0;
  virtual void stopMusic() = 0;
};

enum class TouchPhase { Began, Moved, Ended };
// Back and Menu are the phone's keys (Escape and F1 in a window); the rest come from a
// desktop keyboard. Character carries a letter or a digit in KeyPress::character.
enum class Key { Back, Menu, Up, Down, Left, Right, Space, Enter, Backspace, Tab, Character };

// One key press with the modifiers held. A Key converts to a press without modifiers.
struct KeyPress {
  KeyPress(Key k = Key::Back, char c = 0, bool withCtrl = false, bool withShift = false)  // NOLINT: implicit
      : key(k), character(c), ctrl(withCtrl), shift(withShift) {}
  // A letter ('a' to 'z', lower case whatever Shift says) or a digit.
  static KeyPress of(char c, bool withCtrl = false, bool withShift = false) {
    return KeyPress(Key::Character, c, withCtrl, withShift);
  }
  bool is(char c) const { return key == Key::Character && character == c; }

  Key key;
  char character;  // Key::Character only, else 0
  bool ctrl;
  bool shift;
};

// Where a backend delivers input; the Engine implements it.
class InputSink {
 public:
  virtual ~InputSink() = default;
  virtual void onTouch(int id, TouchPhase phase, double stageX, double stageY) = 0;
  // A mouse moving with no button held (off the stage: it left the window).
  virtual void onHover(double stageX, double stageY) = 0;
  virtual void onKey(const KeyPress& press) = 0;
  virtual void onActivate() = 0;
  virtual void onDeactivate() = 0;
  virtual void onResize(double stageWidth, double stageHeight, double contentScale) = 0;
  // The renderer dropped its textures; they must be uploaded again.
  virtual void onTexturesLost() = 0;
  virtual void onQuit() = 0;
  // The window was uncovered or resized: draw even though nothing changed.
  virtual void onExposed() = 0;
};

class Backend {
 public:
  virtual ~Backend() = default;
  virtual Renderer& renderer() = 0;
  virtual FontSystem& fonts() = 0;
  virtual AudioDevice& audio() = 0;

  virtual Size stageSize() const = 0;       // stage units (points)
  virtual double contentScale() const = 0;  // output pixels per stage unit
  virtual bool isHeadless() const = 0;

  // Seconds on the one clock: real in a window, virtual in headless mode.
  virtual double now() const = 0;
  // Delivers pending input; never blocks.
  virtual void pollEvents(InputSink& sink) = 0;
  // Sleeps until input arrives or `seconds` pass (headless: returns at once).
  virtual void waitForEvents(double seconds) = 0;
  // Any thread: ends a waitForEvents early, now or at its next call (headless: nothing
  // sleeps, so nothing to do).
  virtual void wakeFromAnyThread() {}

  virtual bool decodeImage(const std::string& path, Bitmap& out, std::string& error) = 0;
  // Decodes and resizes by `factor` (0.5 halves); backends may stream to save memory.
  virtual bool decodeImageScaled(const std::string& path, double factor, Bitmap& out, std::string& error) {
    if (!decodeImage(path, out, error)) return false;
    if (factor != 1)
      out = resampleBitmap(out, std::max(1, static_cast<int>(out.width * factor + 0.5)),
                           std::max(1, static_cast<int>(out.height * factor + 0.5)));
    return true;
  }
  // Hands a picture's RGBA rows to `row`, top to bottom, each once, after `start` got its
  // size; backends stream them from the file, so that no whole decoded copy is held. False
  // (with `error`) as decodeImage.
  virtual bool decodeImageRows(const std::string& path, const std::function<void(int width, int height)>& start,
                               const std::function<void(const std::uint8_t* rgba)>& row, std::string& error) {
    Bitmap b;
    if (!decodeImage(path, b, error)) return false;
    start(b.width, b.height);
    for (int y = 0; y < b.height; ++y) row(b.at(0, y));
    return true;
  }
  // The size of a picture without its pixels (backends read only the header); false
  // (with `error`) when the file is missing or no picture it can read.
  virtual bool readImageSize(const std::string& path, int& width, int& height, std::string& error) {
    Bitmap b;
    if (!decodeImage(path, b, error)) return false;
    width = b.width;
    height = b.height;
    return true;
  }
  virtual bool writePng(const Bitmap& pixels, const std::string& path, std::string& error) = 0;
  // Puts text on the system clipboard; false when there is none (headless) or it refused.
  virtual bool setClipboardText(const std::string& text, std::string& error) {
    (void)text;
    error = "no clipboard";
    return false;
  }
};

}  // namespace spider::engine
