// SPDX-License-Identifier: MIT
#include "platform/FreeTypeFonts.h"

#include <fcntl.h>
#include <ft2build.h>
#include <sys/stat.h>
#include <unistd.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_SIZES_H

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <map>
#include <unordered_map>
#include <vector>

namespace spider::platform {

std::u32string decodeUtf8(std::string_view utf8) {
  constexpr char32_t REPLACEMENT = 0xFFFD;
  std::u32string out;
  out.reserve(utf8.size());
  const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
  const std::size_t n = utf8.size();
  std::size_t i = 0;
  while (i < n) {
    const unsigned lead = p[i];
    if (lead < 0x80) {
      out.push_back(lead);
      ++i;
      continue;
    }
    std::size_t length = 0;
    char32_t cp = 0;
    // The range the second byte must fall in excludes overlong forms, surrogates and
    // code points past U+10FFFF.
    unsigned low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      cp = lead & 0x0F;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      cp = lead & 0x07;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      out.push_back(REPLACEMENT);  // a stray continuation byte or a lead that is never valid
      ++i;
      continue;
    }
    std::size_t taken = 1;
    bool whole = true;
    for (; taken < length; ++taken) {
      if (i + taken >= n) {
        whole = false;
        break;
      }
      const unsigned b = p[i + taken];
      if (b < (taken == 1 ? low : 0x80u) || b > (taken == 1 ? high : 0xBFu)) {
        whole = false;
        break;
      }
      cp = (cp << 6) | (b & 0x3F);
    }
    out.push_back(whole ? cp : REPLACEMENT);
    i += taken;
  }
  return out;
}

namespace freetype {

// 26.6 fixed point to whole pixels, rounding down and up.
int floorPixels(FT_Pos v) { return static_cast<int>((v & -64) / 64); }
int ceilPixels(FT_Pos v) { return static_cast<int>(((v + 63) & -64) / 64); }

// Light hinting: vertical only, so shapes keep their widths.
constexpr FT_Int32 LOAD_FLAGS = FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT;

std::string describe(FT_Error e) {
  switch (e) {
    case FT_Err_Cannot_Open_Resource:
      return "the file is missing or cannot be read";
    case FT_Err_Unknown_File_Format:
      return "the file is not a font";
    case FT_Err_Invalid_Stream_Operation:  // a read past its end
      return "the file is not a font or is cut short";
    case FT_Err_Invalid_File_Format:
    case FT_Err_Invalid_Table:
      return "the font file is damaged";
    case FT_Err_Invalid_Pixel_Size:
      return "the font has no such size";
    case FT_Err_Out_Of_Memory:
      return "out of memory";
    default:
      return "FreeType error " + std::to_string(e);
  }
}

class FontFile;

// A font file read with pread as FreeType asks: the process then holds only the tables it
// keeps and no mapped pages of the file (the kernel maps those 64 KB around each touch).
unsigned long readStream(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count) {
  if (count == 0) return offset > stream->size ? 1 : 0;  // a seek: 0 when it is within the file
  const int fd = static_cast<int>(stream->descriptor.value);
  unsigned long done = 0;
  while (done < count) {
    const ssize_t n = ::pread(fd, buffer + done, count - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<unsigned long>(n);
  }
  return done;
}

void closeStream(FT_Stream stream) {
  if (stream->descriptor.value >= 0) ::close(static_cast<int>(stream->descriptor.value));
  stream->descriptor.value = -1;
}

// Opens a font file on a stream of its own; FreeType closes the stream with the face (or
// at once when the file is not a font). The stream record must outlive the face.
FT_Error openFace(FT_Library library, const std::string& path, FT_StreamRec& stream, FT_Face& face) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return FT_Err_Cannot_Open_Resource;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) {
    ::close(fd);
    return st.st_size <= 0 && S_ISREG(st.st_mode) ? FT_Err_Unknown_File_Format : FT_Err_Cannot_Open_Resource;
  }
  stream = FT_StreamRec{};
  stream.size = static_cast<unsigned long>(st.st_size);
  stream.descriptor.value = fd;
  stream.read = readStream;
  stream.close = closeStream;
  FT_Open_Args args{};
  args.flags = FT_OPEN_STREAM;
  args.stream = &stream;
  const FT_Error e = FT_Open_Face(library, &args, 0, &face);
  if (e != 0) closeStream(&stream);
  return e;
}

}  // namespace freetype

struct FreeTypeFonts::Library {
  FT_Library ft = nullptr;
  FT_Error initError = 0;
  std::map<std::string, std::weak_ptr<freetype::FontFile>> files;

  Library() { initError = FT_Init_FreeType(&ft); }
  ~Library() {
    if (ft) FT_Done_FreeType(ft);
  }
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;
};

namespace freetype {

// One font file, opened once for every pixel size asked of it.
class FontFile {
 public:
  FontFile(std::shared_ptr<FreeTypeFonts::Library> library, std::string path, std::unique_ptr<FT_StreamRec> stream,
           FT_Face face)
      : _library(std::move(library)), _path(std::move(path)), _stream(std::move(stream)), _face(face) {}
  ~FontFile() {
    FT_Done_Face(_face);
    _library->files.erase(_path);
  }
  FontFile(const FontFile&) = delete;
  FontFile& operator=(const FontFile&) = delete;
  FT_Face face() const { return _face; }

 private:
  std::shared_ptr<FreeTypeFonts::Library> _library;
  std::string _path;
  std::unique_ptr<FT_StreamRec> _stream;
  FT_Face _face;
};

class Face : public engine::FontFace {
 public:
  Face(std::shared_ptr<FontFile> file, FT_Size size, int ascent, int lineHeight)
      : _file(std::move(file)), _size(size), _ascent(ascent), _lineHeight(lineHeight) {
    // 64ths of a pixel per em, then 16.16 per font unit.
    const FT_Face f = face();
    if (f->units_per_EM > 0) {
      const FT_Long perEm = (size->metrics.x_scale * static_cast<FT_Long>(f->units_per_EM) + (1 << 15)) >> 16;
      _kerningScale = (perEm << 16) / f->units_per_EM;
    }
  }
  ~Face() override { FT_Done_Size(_size); }
  Face(const Face&) = delete;
  Face& operator=(const Face&) = delete;

  int ascent() const override { return _ascent; }
  int lineHeight() const override { return _lineHeight; }

  int measure(const std::string& utf8) const override {
    if (utf8.empty()) return 0;
    return layOut(decodeUtf8(utf8)).width();
  }

  void draw(const std::string& utf8, engine::Color color, engine::Bitmap& into, int x, int y) const override;

 private:
  // Where a glyph's picture lies from its pen position, and the pen's advance (26.6).
  struct Box {
    FT_Pos advance = 0;
    int left = 0, top = 0, width = 0, rows = 0;
  };
  struct Placed {
    FT_UInt index;
    int penX;  // whole pixels from the run's origin
  };
  // A run laid out from its origin: the pictures' extent and the pen's end, in pixels.
  struct Run {
    std::vector<Placed> glyphs;
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    int width() const { return maxX - minX; }
  };

  FT_Face face() const { return _file->face(); }
  const Box& box(FT_UInt index) const;
  Run layOut(const std::u32string& text) const;

  std::shared_ptr<FontFile> _file;
  FT_Size _size;
  int _ascent;
  int _lineHeight;
  FT_Long _kerningScale = 0;
  mutable std::unordered_map<FT_UInt, Box> _boxes;
};

const Face::Box& Face::box(FT_UInt index) const {
  auto it = _boxes.find(index);
  if (it != _boxes.end()) return it->second;
  Box b;
  FT_Activate_Size(_size);
  if (FT_Load_Glyph(face(), index, LOAD_FLAGS) == 0) {
    // FreeType presets the bitmap's place and size at load, as rendering would make it.
    const FT_GlyphSlot slot = face()->glyph;
    b.left = slot->bitmap_left;
    b.top = slot->bitmap_top;
    b.width = static_cast<int>(slot->bitmap.width);
    b.rows = static_cast<int>(slot->bitmap.rows);
  }
  // Light hinting leaves advances unrounded: the pen moves in 64ths of a pixel and each
  // picture sits at the whole pixel below it.
  FT_Fixed advance = 0;
  if (FT_Get_Advance(face(), index, LOAD_FLAGS, &advance) == 0) b.advance = (advance + (1 << 9)) >> 10;
  return _boxes.emplace(index, b).first->second;
}

Face::Run Face::layOut(const std::u32string& text) const {
  Run run;
  run.glyphs.reserve(text.size());
  FT_Activate_Size(_size);
  const bool kerning = FT_HAS_KERNING(face());
  FT_Pos pen = 0;
  FT_UInt previous = 0;
  for (const char32_t cp : text) {
    const FT_UInt index = FT_Get_Char_Index(face(), cp);
    if (kerning && previous && index) {
      FT_Vector delta{0, 0};
      // Font units scaled to 64ths of a pixel, not rounded to whole pixels: the pen keeps
      // the fraction.
      if (FT_Get_Kerning(face(), previous, index, FT_KERNING_UNSCALED, &delta) == 0)
        pen += (delta.x * _kerningScale + (1 << 15)) >> 16;
    }
    const Box& b = box(index);
    const int x = floorPixels(pen) + b.left;
    const int y = _ascent - b.top;
    run.minX = std::min(run.minX, x);
    run.maxX = std::max(run.maxX, x + b.width);
    run.minY = std::min(run.minY, y);
    run.maxY = std::max(run.maxY, y + b.rows);
    run.glyphs.push_back({index, floorPixels(pen)});
    pen += b.advance;
    previous = index;
  }
  // The pen's end counts too, so trailing spaces have a width.
  run.maxX = std::max(run.maxX, floorPixels(pen));
  return run;
}

void Face::draw(const std::string& utf8, engine::Color color, engine::Bitmap& into, int x, int y) const {
  if (utf8.empty() || into.isEmpty()) return;
  const Run run = layOut(decodeUtf8(utf8));
  // (x, y) is the top-left of the run's box: a picture reaching left of the pen's start or
  // above the ascent moves the origin in.
  const int originX = x - std::min(run.minX, 0);
  const int originY = y - std::min(run.minY, 0);
  // Coverage of the whole run, cut to the bitmap. Neighbours meeting in a pixel cover
  // parts of it side by side, so their coverages add up.
  const int x0 = std::max(0, originX + run.minX), x1 = std::min(into.width, originX + run.maxX);
  const int y0 = std::max(0, originY + run.minY), y1 = std::min(into.height, originY + run.maxY);
  if (x0 >= x1 || y0 >= y1) return;
  const int w = x1 - x0;
  std::vector<std::uint8_t> cover(static_cast<std::size_t>(w) * (y1 - y0), 0);
  FT_Activate_Size(_size);
  for (const Placed& g : run.glyphs) {
    const Box& b = box(g.index);
    if (b.width <= 0 || b.rows <= 0) continue;
    const int gx = originX + g.penX + b.left, gy = originY + _ascent - b.top;
    if (gx >= x1 || gx + b.width <= x0 || gy >= y1 || gy + b.rows <= y0) continue;
    if (FT_Load_Glyph(face(), g.index, LOAD_FLAGS) != 0) continue;
    const FT_GlyphSlot slot = face()->glyph;
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) continue;
    const FT_Bitmap& bm = slot->bitmap;
    const bool mono = bm.pixel_mode == FT_PIXEL_MODE_MONO;
    if (!mono && bm.pixel_mode != FT_PIXEL_MODE_GRAY) continue;
    const int left = originX + g.penX + slot->bitmap_left, top = originY + _ascent - slot->bitmap_top;
    const int pitch = bm.pitch < 0 ? -bm.pitch : bm.pitch;
    for (int row = 0; row < static_cast<int>(bm.rows); ++row) {
      const int ty = top + row;
      if (ty < y0 || ty >= y1) continue;
      const unsigned char* src = bm.buffer + static_cast<std::ptrdiff_t>(
                                                 bm.pitch < 0 ? static_cast<int>(bm.rows) - 1 - row : row) *
                                                 pitch;
      std::uint8_t* dst = &cover[static_cast<std::size_t>(ty - y0) * w];
      for (int col = 0; col < static_cast<int>(bm.width); ++col) {
        const int tx = left + col;
        if (tx < x0 || tx >= x1) continue;
        const std::uint8_t a = mono ? ((src[col >> 3] >> (7 - (col & 7))) & 1 ? 255 : 0) : src[col];
        std::uint8_t& c = dst[tx - x0];
        c = static_cast<std::uint8_t>(std::min(255, c + a));
      }
    }
  }
  // Straight-alpha "over" onto what is in the bitmap already.
  const unsigned rgb[3] = {engine::red(color), engine::green(color), engine::blue(color)};
  for (int ty = y0; ty < y1; ++ty) {
    const std::uint8_t* src = &cover[static_cast<std::size_t>(ty - y0) * w];
    for (int tx = x0; tx < x1; ++tx) {
      const unsigned sa = src[tx - x0];
      if (sa == 0) continue;
      std::uint8_t* d = into.at(tx, ty);
      const unsigned da = d[3];
      const unsigned oa = sa + da * (255 - sa) / 255;
      for (int k = 0; k < 3; ++k)
        d[k] = static_cast<std::uint8_t>((rgb[k] * sa + d[k] * da * (255 - sa) / 255) / (oa ? oa : 1));
      d[3] = static_cast<std::uint8_t>(oa);
    }
  }
}

}  // namespace freetype

FreeTypeFonts::FreeTypeFonts() : _library(std::make_shared<Library>()) {}

FreeTypeFonts::~FreeTypeFonts() = default;

std::size_t FreeTypeFonts::openFiles() const { return _library->files.size(); }

std::unique_ptr<engine::FontFace> FreeTypeFonts::open(const std::string& path, int pixelSize, std::string& error) {
  if (!_library->ft) {
    error = "the font library did not start (" + freetype::describe(_library->initError) + ")";
    return nullptr;
  }
  if (pixelSize <= 0 || pixelSize > 4096) {
    error = "the font size " + std::to_string(pixelSize) + " is out of range (1 to 4096 pixels)";
    return nullptr;
  }
  std::shared_ptr<freetype::FontFile> file = _library->files[path].lock();
  if (!file) {
    FT_Face face = nullptr;
    auto stream = std::make_unique<FT_StreamRec>();
    const FT_Error e = freetype::openFace(_library->ft, path, *stream, face);
    if (e != 0) {
      _library->files.erase(path);
      error = freetype::describe(e);
      return nullptr;
    }
    file = std::make_shared<freetype::FontFile>(_library, path, std::move(stream), face);
    _library->files[path] = file;
  }
  FT_Face face = file->face();
  FT_Size size = nullptr;
  FT_Error e = FT_New_Size(face, &size);
  if (e != 0) {
    error = freetype::describe(e);
    return nullptr;
  }
  FT_Activate_Size(size);
  int ascent = 0, lineHeight = 0;
  if (FT_IS_SCALABLE(face)) {
    e = FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(pixelSize) * 64, 0, 0);
    const FT_Fixed scale = face->size->metrics.y_scale;
    ascent = freetype::ceilPixels(FT_MulFix(face->ascender, scale));
    lineHeight = freetype::ceilPixels(FT_MulFix(face->height, scale));
  } else if (face->num_fixed_sizes > 0) {
    // A bitmap font: its nearest size.
    int best = 0;
    for (int i = 1; i < face->num_fixed_sizes; ++i)
      if (std::abs(face->available_sizes[i].height - pixelSize) <
          std::abs(face->available_sizes[best].height - pixelSize))
        best = i;
    e = FT_Select_Size(face, best);
    ascent = freetype::ceilPixels(face->size->metrics.ascender);
    lineHeight = freetype::ceilPixels(face->size->metrics.height);
  } else {
    e = FT_Err_Invalid_File_Format;
  }
  if (e != 0) {
    FT_Done_Size(size);
    error = freetype::describe(e);
    return nullptr;
  }
  return std::make_unique<freetype::Face>(std::move(file), size, ascent, lineHeight);
}

}  // namespace spider::platform
