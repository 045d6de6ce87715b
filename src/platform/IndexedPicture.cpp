// SPDX-License-Identifier: MIT
#include "platform/IndexedPicture.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace spider::platform {

namespace {

// Texels are told apart by class: a quantised colour never moves a texel between being
// fully transparent, opaque or in between.
enum Class : std::uint8_t { CLEAR, SOLID, MIXED, CLASSES };

// Alpha 0 is CLEAR, 255 is SOLID and 1..254 is MIXED.
Class classOf(std::uint8_t alpha) { return alpha == 0 ? CLEAR : alpha == 255 ? SOLID : MIXED; }

// Built by shifts, so red is the low byte and alpha the high one on any byte order: 1, 2, 3, 255
// gives 0xFF030201. seenOf() and the class test in quantise() rely on this layout.
std::uint32_t pack(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// The distinct colours of a picture and how often each occurs (open addressing).
class ColourCounts {
 public:
  // Sizes must stay powers of two: slot() wraps with a mask and resize() derives the shift by
  // halving.
  ColourCounts() { resize(1u << 12); }
  // False once there are more than `limit` colours.
  bool add(std::uint32_t key, std::uint32_t times, std::size_t limit) {
    Slot& s = _slots[slot(key)];
    if (s.count != 0) {
      s.count += times;
      return true;
    }
    // A colour over the limit is not stored. The count has already moved on, so the table is of no
    // further use and quantise() gives up.
    if (++_used > limit) return false;
    s = {key, times};
    // Keeping at least half the slots free ensures that the probing in slot() ends. The 2049th
    // colour doubles 4096 slots to 8192, which also changes the slot numbers handed out before.
    if (_used * 2 > _slots.size()) resize(_slots.size() * 2);
    return true;
  }
  // Finds the key's slot, or the free one where it would go, stepping on from the hashed place and
  // wrapping at the end.
  std::size_t slot(std::uint32_t key) const {
    // The top bits of the 32-bit product choose the place: with 4096 slots the shift is 20,
    // leaving 12 bits.
    std::size_t s = static_cast<std::uint32_t>(key * 0x9E3779B1u) >> _shift;
    while (_slots[s].count != 0 && _slots[s].key != key) s = (s + 1) & (_slots.size() - 1);
    return s;
  }
  std::size_t slots() const { return _slots.size(); }
  std::uint32_t key(std::size_t s) const { return _slots[s].key; }
  std::uint32_t count(std::size_t s) const { return _slots[s].count; }
  // Palette index of the slot's colour. A resize zeroes these, so quantise() sets them once
  // counting is over.
  std::uint8_t& value(std::size_t s) { return _values[s]; }

 private:
  struct Slot {
    // Any key can be a real colour, 0 included, so the count alone marks a free slot.
    std::uint32_t key, count;  // count 0: free
  };
  void resize(std::size_t size) {
    std::vector<Slot> old = std::move(_slots);
    _slots.assign(size, Slot{0, 0});
    _values.assign(size, 0);
    _shift = 32;
    for (std::size_t s = size; s > 1; s >>= 1) --_shift;
    // A colour's place depends on the table size, so each one is looked up afresh in the new
    // table.
    for (const Slot& o : old)
      if (o.count != 0) _slots[slot(o.key)] = o;
  }
  std::vector<Slot> _slots;
  std::vector<std::uint8_t> _values;
  std::size_t _used = 0;
  int _shift = 32;
};

// A colour as it is seen: red, green and blue weighted by alpha (0..255), and alpha. The
// distance of two such is what a viewer sees differ, whatever the colour of a clear texel.
struct Seen {
  float v[4];
};

// Red 200 at alpha 128 is seen as about 100.4. At alpha 0 all four values are 0, whatever the
// colour bytes say.
Seen seenOf(std::uint32_t rgba) {
  const float a = static_cast<float>(rgba >> 24);
  const float k = a / 255.0f;
  return {{static_cast<float>(rgba & 0xFF) * k, static_cast<float>((rgba >> 8) & 0xFF) * k,
           static_cast<float>((rgba >> 16) & 0xFF) * k, a}};
}

// The squared distance: enough for comparing, and the form in which quantise() adds up its error.
float distance(const Seen& a, const Seen& b) {
  float d = 0;
  for (int k = 0; k < 4; ++k) d += (a.v[k] - b.v[k]) * (a.v[k] - b.v[k]);
  return d;
}

struct Colour {
  Seen seen;
  std::uint32_t rgba;
  std::uint32_t count;
  std::size_t slot;  // in the counts
  Class cls;
  int entry;  // of the palette being made, -1 before there is one
};

// Counts and sums of a set of colours, for their mean and spread.
struct Sums {
  double n = 0, s[4] = {0, 0, 0, 0}, q[4] = {0, 0, 0, 0};
  void add(const Seen& c, double count) {
    n += count;
    for (int k = 0; k < 4; ++k) {
      s[k] += count * c.v[k];
      q[k] += count * c.v[k] * c.v[k];
    }
  }
  // Squared deviations from the mean, added up but not averaged, so frequent colours weigh more.
  // For 10 and 20 seen once each: 500 - 30 * 30 / 2 = 50. An empty set gives 0.
  double spread(int k) const { return n > 0 ? q[k] - s[k] * s[k] / n : 0; }
  double spread() const { return spread(0) + spread(1) + spread(2) + spread(3); }
  // `o` must be a subset of this set. split() gets the right half this way without adding it up
  // again.
  Sums minus(const Sums& o) const {
    Sums r;
    r.n = n - o.n;
    for (int k = 0; k < 4; ++k) {
      r.s[k] = s[k] - o.s[k];
      r.q[k] = q[k] - o.q[k];
    }
    return r;
  }
};

// A half-open range of the colour list, all of one class. Splitting reorders colours only inside
// the range, so the other boxes stay valid.
struct Box {
  std::size_t begin, end;
  Class cls;
  Sums sums;
  double spread;  // of sums
};

Sums sumsOf(const std::vector<Colour>& colours, std::size_t begin, std::size_t end) {
  Sums s;
  for (std::size_t i = begin; i < end; ++i) s.add(colours[i].seen, colours[i].count);
  return s;
}

// The whole part of the value, capped so that it stays a valid index for the counting sort.
int level(const Colour& c, int axis) { return std::min(255, static_cast<int>(c.seen.v[axis])); }

// Splits a box along its widest axis where the two halves spread least, between whole
// levels of that axis (the colours ordered by level, a counting sort).
bool split(std::vector<Colour>& colours, std::vector<Colour>& scratch, const Box& box, Box& left, Box& right) {
  if (box.end - box.begin < 2) return false;
  int axis = 0;
  for (int k = 1; k < 4; ++k)
    if (box.sums.spread(k) > box.sums.spread(axis)) axis = k;
  // Counts go one place up, so that the running sums make start[l] the first position of level l.
  // Levels 3, 5, 3 give start[3] = 0 and start[5] = 2.
  std::array<std::size_t, 257> start{};
  for (std::size_t i = box.begin; i < box.end; ++i) ++start[static_cast<std::size_t>(level(colours[i], axis)) + 1];
  for (std::size_t l = 1; l < start.size(); ++l) start[l] += start[l - 1];
  scratch.resize(box.end - box.begin);
  for (std::size_t i = box.begin; i < box.end; ++i)
    scratch[start[static_cast<std::size_t>(level(colours[i], axis))]++] = colours[i];
  std::copy(scratch.begin(), scratch.end(), colours.begin() + static_cast<std::ptrdiff_t>(box.begin));
  Sums before, bestBefore;
  double best = std::numeric_limits<double>::infinity();
  std::size_t at = box.begin + 1;
  // Stops one short of the end, so the right half is never empty.
  for (std::size_t i = box.begin; i + 1 < box.end; ++i) {
    before.add(colours[i].seen, colours[i].count);
    // Colours of one level stay together; a cut is weighed only where the level changes.
    if (level(colours[i], axis) == level(colours[i + 1], axis)) continue;
    // The spread left if the box is cut after colour i: the left half so far plus the rest.
    const double cost = before.spread() + box.sums.minus(before).spread();
    if (cost < best) {
      best = cost;
      at = i + 1;
      bestBefore = before;
    }
  }
  // No cut was weighed, as the colours share one level on this axis. left and right are untouched.
  if (!std::isfinite(best)) return false;
  left = {box.begin, at, box.cls, bestBefore, bestBefore.spread()};
  right = {at, box.end, box.cls, box.sums.minus(bestBefore), box.sums.minus(bestBefore).spread()};
  return true;
}

// Turns an alpha-weighted mean back into plain colour bytes. A mean red of 50 at alpha 100 becomes
// 50 * 255 / 100 = 127.5, stored as 128.
PaletteColour entryOf(const double mean[4], Class cls) {
  const auto byte = [](double v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)); };
  PaletteColour e;
  // Holds the entry in its class: SOLID stays 255, and a mixed entry cannot round to 0 or 255. The
  // divisions below therefore never meet a zero.
  const double a = cls == SOLID ? 255 : std::clamp(std::round(mean[3]), 1.0, 254.0);
  e.a = static_cast<std::uint8_t>(a);
  e.r = byte(mean[0] * 255 / a);
  e.g = byte(mean[1] * 255 / a);
  e.b = byte(mean[2] * 255 / a);
  return e;
}

// Same byte order as pack(), so seenOf() can read a palette entry too.
std::uint32_t packEntry(const PaletteColour& e) {
  return static_cast<std::uint32_t>(e.r) | static_cast<std::uint32_t>(e.g) << 8 | static_cast<std::uint32_t>(e.b) << 16 |
         static_cast<std::uint32_t>(e.a) << 24;
}

// The entries of one class sorted along one axis, searched outwards from a colour's place
// on it until the axis alone is farther than the nearest found.
class Nearest {
 public:
  // Must run again whenever the entries change, since the sorted keys are copies of their values.
  void build(const std::vector<Seen>& entries, const std::vector<Class>& classes) {
    // Each class along the axis its entries spread most on, which parts them best.
    std::array<Sums, CLASSES> spread;
    for (std::size_t i = 0; i < entries.size(); ++i) spread[classes[i]].add(entries[i], 1);
    for (int c = 0; c < CLASSES; ++c) {
      _axis[c] = 0;
      for (int k = 1; k < 4; ++k)
        if (spread[c].spread(k) > spread[c].spread(_axis[c])) _axis[c] = k;
      _byClass[c].clear();
    }
    for (std::size_t i = 0; i < entries.size(); ++i)
      _byClass[classes[i]].push_back({entries[i].v[_axis[classes[i]]], static_cast<int>(i)});
    for (auto& c : _byClass) std::sort(c.begin(), c.end(), [](const Key& a, const Key& b) { return a.key < b.key; });
    // Only the address is kept, so the caller's vector has to outlive the searches.
    _entries = &entries;
  }
  // `guess` (an entry of the class, or -1) is likely near: what is farther is not looked at.
  int find(const Seen& c, Class cls, int guess, float& best) const {
    const std::vector<Key>& keys = _byClass[cls];
    const int axis = _axis[cls];
    // Starting from the guess's distance prunes the search at once. Without a guess any entry is
    // nearer, and a class with no entries returns -1.
    best = guess >= 0 ? distance(c, (*_entries)[static_cast<std::size_t>(guess)]) : std::numeric_limits<float>::infinity();
    int found = guess;
    // The first key not below the colour's value; the search walks up from it and down from the
    // one before.
    const auto start = std::lower_bound(keys.begin(), keys.end(), c.v[axis], [](const Key& k, float v) { return k.key < v; });
    const std::ptrdiff_t mid = start - keys.begin();
    for (std::ptrdiff_t up = mid, down = mid - 1; up < static_cast<std::ptrdiff_t>(keys.size()) || down >= 0;) {
      bool any = false;
      for (std::ptrdiff_t i : {up, down}) {
        if (i < 0 || i >= static_cast<std::ptrdiff_t>(keys.size())) continue;
        const Key& k = keys[static_cast<std::size_t>(i)];
        const float gap = k.key - c.v[axis];
        // The gap along one axis is part of the full distance, so an entry whose squared gap
        // already reaches the best cannot beat it. With a best of 9, a gap of 3 is skipped
        // unmeasured.
        if (gap * gap >= best) continue;
        any = true;
        const float d = distance(c, (*_entries)[static_cast<std::size_t>(k.entry)]);
        if (d < best) {
          best = d;
          found = k.entry;
        }
      }
      // The keys are sorted, so the gaps only grow outwards: once neither side offers a candidate,
      // none farther out can.
      if (!any) break;
      ++up;
      --down;
    }
    return found;
  }

 private:
  struct Key {
    float key;
    int entry;
  };
  std::array<std::vector<Key>, CLASSES> _byClass;
  std::array<int, CLASSES> _axis{};
  const std::vector<Seen>* _entries = nullptr;
};

constexpr int REFINING_PASSES = 1;

}  // namespace

// Counts the distinct colours, chooses a palette for them, leaves each colour's palette index in
// the count table and finally maps every texel through that table. Returns false for an empty
// bitmap or more than MAX_DISTINCT colours, and the picture is then left in its default state, as
// the reset comes first.
bool IndexedPicture::quantise(const engine::Bitmap& pixels) {
  *this = IndexedPicture();
  if (pixels.isEmpty()) return false;
  const std::size_t texels = static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height);
  // Flat art repeats a colour along a row: runs are counted at once.
  ColourCounts counts;
  for (std::size_t i = 0; i < texels;) {
    const std::uint32_t key = pack(&pixels.rgba[i * 4]);
    std::uint32_t run = 1;
    while (i + run < texels && pack(&pixels.rgba[(i + run) * 4]) == key) ++run;
    if (!counts.add(key, run, MAX_DISTINCT)) return false;
    i += run;
  }
  std::vector<Colour> colours;
  // The slot numbers stored here hold from now on, because no colour is added after this point.
  for (std::size_t s = 0; s < counts.slots(); ++s)
    if (counts.count(s) != 0)
      colours.push_back({seenOf(counts.key(s)), counts.key(s), counts.count(s), s, classOf(counts.key(s) >> 24), -1});

  std::vector<PaletteColour> entries;
  std::vector<Class> entryClass;
  if (colours.size() <= MAX_COLOURS) {
    // Few enough to keep exactly.
    for (Colour& c : colours) {
      // The size before the push is the index of the new entry.
      counts.value(c.slot) = static_cast<std::uint8_t>(entries.size());
      entries.push_back({static_cast<std::uint8_t>(c.rgba), static_cast<std::uint8_t>(c.rgba >> 8),
                         static_cast<std::uint8_t>(c.rgba >> 16), static_cast<std::uint8_t>(c.rgba >> 24)});
    }
    // Nothing is lost here, so the error is zero and the ratio infinite.
    _psnr = std::numeric_limits<double>::infinity();
  } else {
    // Median cut: one box per class to start, then the box whose colours spread most is
    // split until there are 256. The clear texels are one entry, their commonest colour.
    std::sort(colours.begin(), colours.end(), [](const Colour& a, const Colour& b) { return a.cls < b.cls; });
    std::vector<Box> boxes;
    std::vector<Colour> scratch;
    PaletteColour clear;
    bool hasClear = false;
    std::uint32_t clearCount = 0;
    // Sorting by class made each class one run, and each turn takes one such run.
    for (std::size_t begin = 0; begin < colours.size();) {
      std::size_t end = begin;
      while (end < colours.size() && colours[end].cls == colours[begin].cls) ++end;
      if (colours[begin].cls == CLEAR) {
        hasClear = true;
        for (std::size_t i = begin; i < end; ++i)
          if (colours[i].count > clearCount) {
            clearCount = colours[i].count;
            const std::uint32_t k = colours[i].rgba;
            clear = {static_cast<std::uint8_t>(k), static_cast<std::uint8_t>(k >> 8), static_cast<std::uint8_t>(k >> 16), 0};
          }
      } else {
        const Sums sums = sumsOf(colours, begin, end);
        boxes.push_back({begin, end, colours[begin].cls, sums, sums.spread()});
      }
      begin = end;
    }
    // One place is held back for the clear entry, which gets no box and is appended last.
    const std::size_t room = MAX_COLOURS - (hasClear ? 1 : 0);
    while (boxes.size() < room) {
      std::size_t widest = boxes.size();
      double most = 0;
      for (std::size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i].end - boxes[i].begin > 1 && boxes[i].spread > most) {
          most = boxes[i].spread;
          widest = i;
        }
      Box left, right;
      if (widest == boxes.size() || !split(colours, scratch, boxes[widest], left, right)) break;
      // The left half takes the old place and the right one is appended, so the other boxes keep
      // their numbers.
      boxes[widest] = left;
      boxes.push_back(right);
    }
    // Refining: each colour to its nearest entry of its class, each entry to the mean of
    // its colours; then the entries in whole bytes, and each colour to its nearest one.
    std::vector<Seen> means;
    for (const Box& b : boxes) {
      // The box a colour fell into is its first entry, and serves as the guess for the search
      // below.
      for (std::size_t i = b.begin; i < b.end; ++i) colours[i].entry = static_cast<int>(means.size());
      Seen m{};
      for (int k = 0; k < 4; ++k) m.v[k] = static_cast<float>(b.sums.s[k] / b.sums.n);
      means.push_back(m);
      entryClass.push_back(b.cls);
    }
    Nearest nearest;
    for (int pass = 0; pass < REFINING_PASSES; ++pass) {
      nearest.build(means, entryClass);
      std::vector<Sums> sums(means.size());
      for (Colour& c : colours) {
        // Clear colours have no entry among the means yet; theirs is set once it is appended.
        if (c.cls == CLEAR) continue;
        float d = 0;
        c.entry = nearest.find(c.seen, c.cls, c.entry, d);
        if (c.entry >= 0) sums[static_cast<std::size_t>(c.entry)].add(c.seen, c.count);
      }
      // The means change only after every colour has been searched, since the search reads them.
      // An entry that drew no colour keeps its old mean.
      for (std::size_t i = 0; i < means.size(); ++i)
        if (sums[i].n > 0)
          for (int k = 0; k < 4; ++k) means[i].v[k] = static_cast<float>(sums[i].s[k] / sums[i].n);
    }
    for (std::size_t i = 0; i < means.size(); ++i) {
      const double m[4] = {means[i].v[0], means[i].v[1], means[i].v[2], means[i].v[3]};
      entries.push_back(entryOf(m, entryClass[i]));
      // Replaces the exact mean by what the stored bytes will show, so the last matching and the
      // error are measured against the real palette.
      means[i] = seenOf(packEntry(entries.back()));
    }
    // Appended to all three lists at once, because an index must mean the same entry in each of
    // them.
    if (hasClear) {
      for (Colour& c : colours)
        if (c.cls == CLEAR) c.entry = static_cast<int>(entries.size());
      entries.push_back(clear);
      entryClass.push_back(CLEAR);
      means.push_back(seenOf(packEntry(clear)));
    }
    // Rounding moved the entries and a clear one may have joined, so the sorted keys are made
    // anew.
    nearest.build(means, entryClass);
    double error = 0;
    for (const Colour& c : colours) {
      float d = 0;
      const int e = nearest.find(c.seen, c.cls, c.entry, d);
      counts.value(c.slot) = static_cast<std::uint8_t>(std::max(e, 0));
      // The squared distance counts once for each texel of this colour.
      error += static_cast<double>(d) * c.count;
    }
    // The mean is over four values a texel, alpha-weighted as in Seen. An error of 1 gives about
    // 48.1 dB.
    const double mse = error / (4.0 * static_cast<double>(texels));
    _psnr = mse > 0 ? 10 * std::log10(255.0 * 255.0 / mse) : std::numeric_limits<double>::infinity();
  }

  _width = pixels.width;
  _height = pixels.height;
  _colours = static_cast<int>(entries.size());
  std::copy(entries.begin(), entries.end(), _palette.begin());
  _index.resize(texels);
  // Remembers the last colour's index, so a run of equal texels costs one table lookup.
  std::uint32_t last = pack(&pixels.rgba[0]);
  std::uint8_t lastIndex = counts.value(counts.slot(last));
  for (std::size_t i = 0; i < texels; ++i) {
    const std::uint32_t key = pack(&pixels.rgba[i * 4]);
    if (key != last) {
      last = key;
      lastIndex = counts.value(counts.slot(key));
    }
    _index[i] = lastIndex;
  }
  return true;
}

// Writes plain, not premultiplied, RGBA. The rectangle must lie within the picture and is not
// checked; pitch counts bytes.
void IndexedPicture::expand(int x, int y, int w, int h, std::uint8_t* out, int pitch) const {
  for (int r = 0; r < h; ++r) {
    const std::uint8_t* in = row(y + r) + x;
    std::uint8_t* o = out + static_cast<std::ptrdiff_t>(r) * pitch;
    for (int i = 0; i < w; ++i) {
      const PaletteColour& c = _palette[in[i]];
      o[i * 4] = c.r;
      o[i * 4 + 1] = c.g;
      o[i * 4 + 2] = c.b;
      o[i * 4 + 3] = c.a;
    }
  }
}

void IndexedPicture::expandWords(int x, int y, int w, int h, std::uint32_t* out, int pitchWords, int rShift,
                                 int gShift, int bShift) const {
  // The palette is converted once, leaving a single lookup for each texel. Alpha always goes to
  // the top byte, so the three shifts must keep clear of it.
  std::uint32_t words[MAX_COLOURS];
  for (int i = 0; i < MAX_COLOURS; ++i) {
    const PaletteColour& c = _palette[static_cast<std::size_t>(i)];
    words[i] = static_cast<std::uint32_t>(c.r) << rShift | static_cast<std::uint32_t>(c.g) << gShift |
               static_cast<std::uint32_t>(c.b) << bShift | static_cast<std::uint32_t>(c.a) << 24;
  }
  for (int r = 0; r < h; ++r) {
    const std::uint8_t* in = row(y + r) + x;
    std::uint32_t* o = out + static_cast<std::ptrdiff_t>(r) * pitchWords;
    for (int i = 0; i < w; ++i) o[i] = words[in[i]];
  }
}

// Gives the palette's version of the picture, which differs from the source wherever colours were
// merged.
engine::Bitmap IndexedPicture::toBitmap() const {
  engine::Bitmap b(_width, _height);
  if (!b.isEmpty()) expand(0, 0, _width, _height, b.rgba.data(), _width * 4);
  return b;
}

// Works out for each palette entry the word to add and the share of the frame to keep, so drawing
// needs no per-texel modulation. The packed form is offered only with green in the second byte and
// red and blue on either side of it, in either order.
PaletteInk::PaletteInk(const IndexedPicture& picture, const FrameTarget& frame, std::uint8_t r, std::uint8_t g,
                       std::uint8_t b, std::uint8_t a)
    : _modulated(r != 255 || g != 255 || b != 255 || a != 255),
      _packed(frame.gShift == 8 && ((frame.rShift == 16 && frame.bShift == 0) || (frame.rShift == 0 && frame.bShift == 16))),
      _shift{frame.rShift, frame.gShift, frame.bShift},
      _mod{r, g, b, a} {
  const std::uint32_t rgbMask = 0xFFu << frame.rShift | 0xFFu << frame.gShift | 0xFFu << frame.bShift;
  const int mod[3] = {r, g, b};
  for (int i = 0; i < IndexedPicture::MAX_COLOURS; ++i) {
    const PaletteColour& p = picture.palette()[static_cast<std::size_t>(i)];
    const int channel[3] = {p.r, p.g, p.b};
    const int alpha = p.a * a / 255;
    std::uint32_t word = 0;
    for (int k = 0; k < 3; ++k) {
      // Modulation comes first, then premultiplying. Red 200 modulated by 128 gives 100, and at
      // alpha 128 that becomes 50.
      int c = channel[k] * mod[k] / 255;
      // Below full alpha the colour goes in premultiplied, as the blitters take it.
      if (alpha < 255) c = _modulated ? c * alpha / 255 : (c * alpha) >> 8;
      word |= static_cast<std::uint32_t>(c) << _shift[k];
    }
    const auto index = static_cast<std::size_t>(i);
    // Opaque words have ones outside the three colour bytes. Translucent ones have zeros there,
    // which lets blendPacked() add them without disturbing the top byte.
    _solid[index] = alpha == 255 ? (word | ~rgbMask) : word;
    _keep[index] = static_cast<std::uint8_t>(255 - alpha);
  }
}

// Blends channel by channel for any shifts and leaves the frame's other bits as they were.
std::uint32_t PaletteInk::mix(std::uint8_t index, std::uint32_t under) const {
  const std::uint32_t keep = _keep[index], over = _solid[index];
  std::uint32_t out = under;
  for (int k = 0; k < 3; ++k) {
    const std::uint32_t d = (under >> _shift[k]) & 0xFF;
    const std::uint32_t s = (over >> _shift[k]) & 0xFF;
    // A premultiplied channel is at most alpha and the kept part at most 255 - alpha, so the sum
    // stays within a byte. With s = 100, d = 100 and keep = 127: 100 + (12700 >> 8) = 149.
    const std::uint32_t c = s + (_modulated ? d * keep / 255 : (d * keep) >> 8);
    out = (out & ~(0xFFu << _shift[k])) | (c << _shift[k]);
  }
  return out;
}

namespace {

// Boxes that merely touch count as apart and give an empty box. {0, 0, 10, 10} with {6, -2, 10, 5}
// gives {6, 0, 4, 3}.
PixelBox intersect(const PixelBox& a, const PixelBox& b) {
  const int l = std::max(a.x, b.x), t = std::max(a.y, b.y);
  const int r = std::min(a.x + a.w, b.x + b.w), d = std::min(a.y + a.h, b.y + b.h);
  if (r <= l || d <= t) return {};
  return {l, t, r - l, d - t};
}

// A premultiplied colour over a frame pixel, red and blue in one word and green beside:
// products shifted by 8 (the blitter's fast blend) or divided by 255 (its exact one, as
// (x + 1 + (x >> 8)) >> 8, which is x / 255 for every product of two bytes).
template <bool EXACT>
std::uint32_t blendPacked(std::uint32_t over, std::uint32_t under, std::uint32_t keep) {
  // Red and blue lie 16 bits apart and a product of two bytes is at most 65025, so neither runs
  // into the other.
  std::uint32_t rb = (under & 0xFF00FFu) * keep, g = ((under >> 8) & 0xFFu) * keep;
  if (EXACT) {
    // Even with the correction added, each half reaches at most 65280, so nothing carries from the
    // low channel into the high one.
    rb = ((rb + 0x00010001u + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    g = (g + 1 + (g >> 8)) >> 8;
  } else {
    rb = (rb >> 8) & 0x00FF00FFu;
    g >>= 8;
  }
  return (under & 0xFF000000u) | (over + rb + (g << 8));
}

template <bool EXACT>
void drawPackedSpan(const PaletteInk& ink, const std::uint8_t* in, std::uint32_t* out, int n) {
  const std::uint32_t* solid = ink.solids();
  const std::uint8_t* keeps = ink.keeps();
  for (int i = 0; i < n; ++i) {
    const std::uint8_t t = in[i];
    const std::uint32_t keep = keeps[t];
    // A keep of 0 is opaque and copied outright; 255 is fully transparent and leaves the frame
    // pixel alone.
    if (keep == 0)
      out[i] = solid[t];
    else if (keep != 255)
      out[i] = blendPacked<EXACT>(solid[t], out[i], keep);
  }
}

// Chooses the blend once for the whole span. An empty span is normal: drawIndexed() passes one
// when the opaque middle reaches an edge.
void drawSpan(const PaletteInk& ink, const std::uint8_t* in, std::uint32_t* out, int n) {
  if (n <= 0) return;
  if (ink.packed()) {
    if (ink.modulated())
      drawPackedSpan<true>(ink, in, out, n);
    else
      drawPackedSpan<false>(ink, in, out, n);
    return;
  }
  for (int i = 0; i < n; ++i) {
    const std::uint8_t t = in[i];
    const std::uint8_t keep = ink.keeps()[t];
    if (keep == 0)
      out[i] = ink.solid(t);
    else if (keep != 255)
      out[i] = ink.mix(t, out[i]);
  }
}

}  // namespace

// Draws texel for pixel, without scaling. `source` and `core` are in picture coordinates, x, y and
// `clip` in frame pixels. The source box must lie within the picture, as only the drawn side is
// clipped.
void drawIndexed(const IndexedPicture& picture, const PaletteInk& ink, const PixelBox& source, int x, int y,
                 const PixelBox& clip, const PixelBox& core, FrameTarget& frame) {
  const PixelBox inside = intersect(intersect({x, y, source.w, source.h}, clip), {0, 0, frame.width, frame.height});
  if (inside.w <= 0 || inside.h <= 0) return;
  // The opaque middle in frame pixels, within what is drawn.
  PixelBox middle{};
  if (ink.keepsOpaque() && core.w > 0 && core.h > 0)
    middle = intersect({x + core.x - source.x, y + core.y - source.y, core.w, core.h}, inside);
  for (int py = inside.y; py < inside.y + inside.h; ++py) {
    // Skips the texels clipped off at the left: drawn at x = -5 with inside.x = 0, the row starts
    // five texels in.
    const std::uint8_t* in = picture.row(source.y + py - y) + source.x + (inside.x - x);
    std::uint32_t* out = frame.pixels + static_cast<std::ptrdiff_t>(py) * frame.pitchWords + inside.x;
    if (middle.w <= 0 || py < middle.y || py >= middle.y + middle.h) {
      drawSpan(ink, in, out, inside.w);
      continue;
    }
    // The middle was cut to the drawn box, so neither margin can be negative.
    const int left = middle.x - inside.x, right = inside.x + inside.w - (middle.x + middle.w);
    drawSpan(ink, in, out, left);
    const std::uint32_t* solid = ink.solids();
    // Copies without looking at the keep values, so the core must hold opaque texels only; a
    // translucent one would replace the frame pixel instead of blending.
    for (int i = left; i < left + middle.w; ++i) out[i] = solid[in[i]];
    drawSpan(ink, in + left + middle.w, out + left + middle.w, right);
  }
}

}  // namespace spider::platform
