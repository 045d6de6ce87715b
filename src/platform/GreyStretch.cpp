// SPDX-License-Identifier: MIT
#include "platform/GreyStretch.h"

#include <algorithm>
#include <cmath>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
// Turns stretch geometry into lookup tables once, then produces greys row by row in two steps:
// across the columns, then down between two plane rows. prepare() fills the column and row taps
// and groups the columns into blocks. begin() picks the plane and the span of blocks to work on,
// and must follow prepare() before row() is called. row() filters the plane rows it lacks, blends
// them and keeps the results for the next call. The vector and plain paths compute the same
// integers, so either may handle a given block.
#define SPIDER_GREY_VECTORS 1
#endif

namespace spider::platform {

namespace {

constexpr int BLOCK = 16;

#ifdef SPIDER_GREY_VECTORS
// Gates both vector paths. filter() also asks hasShuffle, while blendBlock() needs only SSE2,
// which x86-64 always has.
bool vectorsOn = true;
// Picking bytes within a register needs SSSE3, which not every x86-64 processor has.
// (Asked during static initialisation, so the processor is looked at first.)
const bool hasShuffle = [] {
  __builtin_cpu_init();
  return __builtin_cpu_supports("ssse3") != 0;
}();


// (top * (256 - f) + bottom * f + 2^15) >> 16 for 16 columns, in signed 16-bit pairs
// (both rows moved down by 2^15, which the constant puts back).
void blendBlock(const std::uint16_t* top, const std::uint16_t* bottom, int f, std::uint8_t* out) {
  const __m128i flip = _mm_set1_epi16(static_cast<short>(0x8000));
  // Each 32-bit lane holds 256 - f in its low half and f in its high half, matching the top,
  // bottom order that the unpacking gives madd.
  const __m128i weights = _mm_set1_epi32(static_cast<int>((static_cast<unsigned>(f) << 16) | (256u - f)));
  const __m128i back = _mm_set1_epi32((1 << 15) * 256 + (1 << 15));
  __m128i words[2];
  for (int half = 0; half < 2; ++half) {
    // madd multiplies signed words, and the filtered values reach 65280, so flipping the top bit
    // maps 0..65535 onto -32768..32767 first.
    const __m128i t = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(top) + half), flip);
    const __m128i b = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom) + half), flip);
    const __m128i lo = _mm_srai_epi32(_mm_add_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(t, b), weights), back), 16);
    const __m128i hi = _mm_srai_epi32(_mm_add_epi32(_mm_madd_epi16(_mm_unpackhi_epi16(t, b), weights), back), 16);
    words[half] = _mm_packs_epi32(lo, hi);
  }
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(words[0], words[1]));
}
#endif

// The largest sum is 65280 * 256 + 32768, which fits 32 bits and shifts down to 255, so the
// narrowing cast loses nothing.
void blendPlain(const std::uint16_t* top, const std::uint16_t* bottom, int f, std::uint8_t* out) {
  const std::uint32_t fy = static_cast<std::uint32_t>(f), gy = 256 - fy;
  for (int x = 0; x < BLOCK; ++x) out[x] = static_cast<std::uint8_t>((top[x] * gy + bottom[x] * fy + (1u << 15)) >> 16);
}

}  // namespace

std::vector<GreyTap> greyTaps(int n, int from, int size, int limit, bool smooth) {
  std::vector<GreyTap> t(static_cast<std::size_t>(std::max(n, 0)));
  for (int k = 0; k < n; ++k) {
    // Maps the centre of drawn column k to texel centres. With n = 4 and size = 2, u runs -0.25,
    // 0.25, 0.75, 1.25: column 1 mixes texels 0 and 1 with f = 64.
    const double u = (k + 0.5) * size / n - 0.5;
    if (!smooth) {
      // The nearest texel serves as both taps with weight 0, so the filtering loops need no
      // separate case.
      const int i = std::clamp(from + static_cast<int>((k + 0.5) * size / n), 0, limit - 1);
      t[static_cast<std::size_t>(k)] = {i, i, 0};
      continue;
    }
    const double fl = std::floor(u);
    // Clamping to the part, not the plane, keeps neighbouring texels from bleeding in. At u =
    // -0.25 the floor is -1 and both taps become the part's first texel, so f = 192 changes
    // nothing.
    const int a = std::clamp(from + static_cast<int>(fl), from, from + size - 1);
    const int b = std::clamp(from + static_cast<int>(fl) + 1, from, from + size - 1);
    // Rounding can make f 256, which puts the whole weight on the second texel; the weights still
    // add up to 256.
    t[static_cast<std::size_t>(k)] = {std::min(a, limit - 1), std::min(b, limit - 1),
                                      static_cast<int>(std::lround((u - fl) * 256))};
  }
  return t;
}

void GreyStretch::useVectors(bool on) {
#ifdef SPIDER_GREY_VECTORS
  vectorsOn = on;
#else
  (void)on;
#endif
}

// Compares geometry only. The tables do not depend on the texels, so another plane of the same
// size can reuse them through begin().
bool GreyStretch::isFor(int planeWidth, int planeHeight, const Part& source, int w, int h, bool smooth) const {
  return _planeW == planeWidth && _planeH == planeHeight && _source == source && _w == w && _h == h &&
         _smooth == smooth;
}

// Replaces _ys, into which _lineTap points, so begin() has to run again before the next row().
void GreyStretch::prepare(int planeWidth, int planeHeight, const Part& source, int w, int h, bool smooth) {
  _planeW = planeWidth;
  _planeH = planeHeight;
  _source = source;
  _w = w;
  _h = h;
  _smooth = smooth;
  _xs = greyTaps(w, source.x, source.w, planeWidth, smooth);
  _ys = greyTaps(h, source.y, source.h, planeHeight, smooth);
  // Rounded up, so a last block may hold fewer than 16 real columns.
  _blocks.assign(static_cast<std::size_t>((w + BLOCK - 1) / BLOCK), Block{});
  for (std::size_t b = 0; b < _blocks.size(); ++b) {
    Block& k = _blocks[b];
    const int k0 = static_cast<int>(b) * BLOCK, k1 = std::min(w, k0 + BLOCK);
    int low = _xs[static_cast<std::size_t>(k0)].i0, high = low;
    for (int c = k0; c < k1; ++c) {
      low = std::min({low, _xs[static_cast<std::size_t>(c)].i0, _xs[static_cast<std::size_t>(c)].i1});
      high = std::max({high, _xs[static_cast<std::size_t>(c)].i0, _xs[static_cast<std::size_t>(c)].i1});
    }
    // The load stays inside the plane's row.
    k.base = std::min(low, planeWidth - BLOCK);
    // A plane narrower than 16 texels, or columns whose texels lie too far apart for one load,
    // leave the block to the plain loop. In a plane 100 wide, taps 90..99 get base 84 and picks
    // 6..15, which fit.
    if (k.base < 0 || high - k.base >= BLOCK) {
      k.base = -1;
      continue;
    }
    for (int c = 0; c < BLOCK; ++c) {
      const bool inside = k0 + c < k1;
      // Places past the drawn width repeat the block's first column, so their picks stay within
      // the load; their greys are mere filler.
      const GreyTap& t = _xs[static_cast<std::size_t>(inside ? k0 + c : k0)];
      k.first[c] = static_cast<std::uint8_t>(t.i0 - k.base);
      k.second[c] = static_cast<std::uint8_t>(t.i1 - k.base);
      k.w0[c] = static_cast<std::uint16_t>(256 - t.f);
      k.w1[c] = static_cast<std::uint16_t>(t.f);
    }
  }
}

// Work is done in whole blocks, and _offset skips the columns before x0. For x0 = 30 and n = 10
// that is blocks 1 and 2 with an offset of 14. The columns must lie within the prepared width, as
// nothing here checks them.
void GreyStretch::begin(const std::uint8_t* plane, int x0, int n) {
  _plane = plane;
  _firstBlock = x0 / BLOCK;
  _blocksUsed = (x0 + n + BLOCK - 1) / BLOCK - _firstBlock;
  _offset = x0 - _firstBlock * BLOCK;
  const std::size_t length = static_cast<std::size_t>(_blocksUsed) * BLOCK;
  _rows.resize(length * 2);
  _line.resize(length);
  // The kept rows belong to the former plane and block span, so both are forgotten along with the
  // last line.
  _rowIn[0] = _rowIn[1] = -1;
  _lineTap = nullptr;
}

#ifdef SPIDER_GREY_VECTORS
// Each block's 16 columns: two picks of the 16 texels from its base, weighted, 256 times
// the grey (at most 255 * 256, which fits 16 bits). False at the first block that needs
// the plain loop, whose index is left in `b`.
__attribute__((target("ssse3"))) bool GreyStretch::filterShuffled(const std::uint8_t* texels, int& b,
                                                                  std::uint16_t* out) const {
  const __m128i zero = _mm_setzero_si128();
  for (; b < _blocksUsed; ++b) {
    const Block& k = _blocks[static_cast<std::size_t>(_firstBlock + b)];
    if (k.base < 0) return false;
    const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(texels + k.base));
    // The picks are 0..15, so the shuffle never meets the high bit that would write a zero.
    const __m128i a = _mm_shuffle_epi8(src, _mm_loadu_si128(reinterpret_cast<const __m128i*>(k.first)));
    const __m128i c = _mm_shuffle_epi8(src, _mm_loadu_si128(reinterpret_cast<const __m128i*>(k.second)));
    const __m128i* wa = reinterpret_cast<const __m128i*>(k.w0);
    const __m128i* wc = reinterpret_cast<const __m128i*>(k.w1);
    const __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(a, zero), _mm_loadu_si128(wa)),
                                     _mm_mullo_epi16(_mm_unpacklo_epi8(c, zero), _mm_loadu_si128(wc)));
    const __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(a, zero), _mm_loadu_si128(wa + 1)),
                                     _mm_mullo_epi16(_mm_unpackhi_epi8(c, zero), _mm_loadu_si128(wc + 1)));
    std::uint16_t* to = out + static_cast<std::size_t>(b) * BLOCK;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to), lo);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to) + 1, hi);
  }
  return true;
}
#endif

// A plane row filtered across the blocks in use: 256 times the grey, unrounded.
void GreyStretch::filter(int planeRow, std::uint16_t* row) const {
  const std::uint8_t* texels = _plane + static_cast<std::size_t>(planeRow) * static_cast<std::size_t>(_planeW);
  for (int b = 0; b < _blocksUsed; ++b) {
#ifdef SPIDER_GREY_VECTORS
    // On false, b has moved to a block without a base. The code below does that one, and the next
    // turn of the loop tries the shuffle again.
    if (vectorsOn && hasShuffle && filterShuffled(texels, b, row)) break;
#endif
    std::uint16_t* out = row + static_cast<std::size_t>(b) * BLOCK;
    const int block = _firstBlock + b;
    const int k0 = block * BLOCK, k1 = std::min(_w, k0 + BLOCK);
    for (int c = k0; c < k0 + BLOCK; ++c) {
      const GreyTap& t = _xs[static_cast<std::size_t>(c < k1 ? c : k0)];
      out[c - k0] = static_cast<std::uint16_t>(texels[t.i0] * (256 - t.f) + texels[t.i1] * t.f);
    }
  }
}

const std::uint8_t* GreyStretch::row(int y) {
  // A row outside the drawn height repeats the nearest edge row.
  const GreyTap& ty = _ys[static_cast<std::size_t>(std::clamp(y, 0, _h - 1))];
  // The next drawn row mostly takes the same plane rows again, or the very same greys.
  if (_lineTap && _lineTap->i0 == ty.i0 && _lineTap->i1 == ty.i1 && _lineTap->f == ty.f) return _line.data() + _offset;
  const std::size_t length = static_cast<std::size_t>(_blocksUsed) * BLOCK;
  std::uint16_t* slots[2] = {_rows.data(), _rows.data() + length};
  const auto filtered = [&](int planeRow, int keep) -> const std::uint16_t* {
    for (int s = 0; s < 2; ++s)
      if (_rowIn[s] == planeRow) return slots[s];
    // The slot holding the other row of this pair must survive. With rows 4 and 5 kept and 5 and 6
    // wanted, 5 is found in slot 1 and 6 overwrites slot 0.
    const int s = _rowIn[0] == keep ? 1 : 0;
    filter(planeRow, slots[s]);
    _rowIn[s] = planeRow;
    return slots[s];
  };
  const std::uint16_t* top = filtered(ty.i0, ty.i1);
  // Where both taps name one plane row, this finds the slot just filled and top and bottom are the
  // same pointer.
  const std::uint16_t* bottom = filtered(ty.i1, ty.i0);
  for (int b = 0; b < _blocksUsed; ++b) {
    const std::size_t at = static_cast<std::size_t>(b) * BLOCK;
#ifdef SPIDER_GREY_VECTORS
    if (vectorsOn) {
      blendBlock(top + at, bottom + at, ty.f, _line.data() + at);
      continue;
    }
#endif
    blendPlain(top + at, bottom + at, ty.f, _line.data() + at);
  }
  _lineTap = &ty;
  // The greys stay in the shared line buffer and hold only until a later row() or begin() changes
  // it.
  return _line.data() + _offset;
}

}  // namespace spider::platform
