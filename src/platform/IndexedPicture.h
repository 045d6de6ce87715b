// SPDX-License-Identifier: MIT
// Pictures of few colours (the flat card art) kept as one byte a texel and a palette of 256
// RGBA colours, a quarter of their RGBA pixels; made by our own quantiser, and drawn texel
// for pixel straight into a 32-bit frame with the software renderer's own arithmetic.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/Bitmap.h"

namespace spider::platform {

struct PaletteColour {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

class IndexedPicture {
 public:
  static constexpr int MAX_COLOURS = 256;
  // Beyond this many distinct colours a picture is no flat art: it is not quantised.
  static constexpr std::size_t MAX_DISTINCT = 1u << 16;

  // Quantises `pixels` (median cut on its exact colours, refined, each texel mapped to its
  // nearest entry). Opaque texels stay opaque and fully transparent ones transparent; a
  // picture of at most 256 colours is kept exactly. False (this left empty) for an empty
  // picture or one of more than MAX_DISTINCT colours.
  bool quantise(const engine::Bitmap& pixels);

  bool isEmpty() const { return _width <= 0 || _height <= 0; }
  int width() const { return _width; }
  int height() const { return _height; }
  int colours() const { return _colours; }
  const std::array<PaletteColour, MAX_COLOURS>& palette() const { return _palette; }
  const std::uint8_t* row(int y) const { return _index.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(_width); }
  const PaletteColour& at(int x, int y) const { return _palette[row(y)[x]]; }
  // The peak signal-to-noise ratio of the quantised picture against the one given to
  // quantise, in dB, over what is seen (colours weighted by their alpha, and the alpha).
  double psnr() const { return _psnr; }
  // Bytes held: the indices and the palette.
  std::size_t bytes() const { return _index.size() + sizeof(_palette); }

  // The straight RGBA pixels of a rectangle (inside the picture) into rows `pitch` bytes
  // apart, in the byte order R, G, B, A, or as 32-bit words with R, G, B at the given
  // shifts and A at 24 (a renderer's ARGB8888 texture: shifts 16, 8, 0).
  void expand(int x, int y, int w, int h, std::uint8_t* out, int pitch) const;
  void expandWords(int x, int y, int w, int h, std::uint32_t* out, int pitchWords, int rShift, int gShift,
                   int bShift) const;
  engine::Bitmap toBitmap() const;

 private:
  int _width = 0, _height = 0, _colours = 0;
  double _psnr = 0;
  std::array<PaletteColour, MAX_COLOURS> _palette{};
  std::vector<std::uint8_t> _index;
};

// A 32-bit frame in memory: 8 bits a colour channel at the given shifts; the fourth byte
// is left alone.
struct FrameTarget {
  std::uint32_t* pixels = nullptr;
  int pitchWords = 0;
  int width = 0, height = 0;
  int rShift = 16, gShift = 8, bShift = 0;
};

// A rectangle in pixels.
struct PixelBox {
  int x = 0, y = 0, w = 0, h = 0;
};

// The palette as it lands on a frame, modulated by a colour and an alpha: per entry its
// colour in the frame's layout and how it mixes with what is under it. Unmodulated, the
// blend is the software blitter's fast one (a shift by 8 a product); modulated, its exact
// one (divisions by 255), so that either is the very pixels a blit would give.
class PaletteInk {
 public:
  PaletteInk(const IndexedPicture& picture, const FrameTarget& frame, std::uint8_t r, std::uint8_t g, std::uint8_t b,
             std::uint8_t a);
  // Made for this modulation of a frame of this layout.
  bool isFor(const FrameTarget& frame, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) const {
    return frame.rShift == _shift[0] && frame.gShift == _shift[1] && frame.bShift == _shift[2] && r == _mod[0] &&
           g == _mod[1] && b == _mod[2] && a == _mod[3];
  }
  bool modulated() const { return _modulated; }
  // Opaque texels stay opaque (no alpha below 255 modulates them).
  bool keepsOpaque() const { return _mod[3] == 255; }
  // Red and blue at bits 0 and 16, green at 8 (ARGB, XRGB, XBGR): two channels mix at once.
  bool packed() const { return _packed; }
  // Per entry: its colour in the frame's layout (premultiplied below full alpha), and how
  // much of what is under it stays: 0 an opaque texel, 255 a clear one.
  const std::uint32_t* solids() const { return _solid.data(); }
  const std::uint8_t* keeps() const { return _keep.data(); }
  std::uint32_t solid(std::uint8_t index) const { return _solid[index]; }
  std::uint32_t mix(std::uint8_t index, std::uint32_t under) const;

 private:
  bool _modulated;
  bool _packed;
  int _shift[3];
  std::uint8_t _mod[4];
  std::array<std::uint32_t, IndexedPicture::MAX_COLOURS> _solid{};
  std::array<std::uint8_t, IndexedPicture::MAX_COLOURS> _keep{};
};

// Draws `source` of the picture texel for pixel with its top-left at (x, y), only inside
// `clip` (which lies inside the frame): clear texels leave the frame, opaque ones are
// looked up, the rest blended. `core` (picture pixels, may be empty) is a part of the
// source known to be opaque, looked up row by row without asking each texel.
void drawIndexed(const IndexedPicture& picture, const PaletteInk& ink, const PixelBox& source, int x, int y,
                 const PixelBox& clip, const PixelBox& core, FrameTarget& frame);

}  // namespace spider::platform
