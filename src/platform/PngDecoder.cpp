// SPDX-License-Identifier: MIT
#include "platform/PngDecoder.h"

#include <png.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/SdlRenderer.h"

namespace spider::platform {
namespace {

// Decodes PNG files to 8-bit RGBA, whole, resampled or row by row, writes bitmaps as PNG and reads
// sizes from raw header bytes. The decoders start with openPng, which fills a reader on the stack
// with the file, the libpng structs and the row format. A libpng error lands in onError, which
// stores its text in the reader and jumps back to the wrapper that last called setjmp; that one
// returns false and its caller copies the message out. The destructors clean up on early returns.
struct PngReader {
  png_structp png = nullptr;
  png_infop info = nullptr;
  std::FILE* file = nullptr;
  char message[200] = "broken PNG";
  ~PngReader() {
    if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    if (file) std::fclose(file);
  }
};

// libpng requires an error handler not to return, hence the jump. The text is copied first, cut to
// 199 characters, because the caller reads it after the jump.
void onError(png_structp png, png_const_charp text) {
  auto* r = static_cast<PngReader*>(png_get_error_ptr(png));
  std::snprintf(r->message, sizeof r->message, "%s", text);
  png_longjmp(png, 1);
}
void onWarning(png_structp, png_const_charp) {}

// The setjmp frames hold nothing that needs destroying, so a longjmp back is safe.
bool readHeader(PngReader& r, png_uint_32& w, png_uint_32& h, bool& interlaced) {
  if (setjmp(png_jmpbuf(r.png))) return false;
  png_init_io(r.png, r.file);
  png_read_info(r.png, r.info);
  int depth = 0, color = 0, interlace = 0;
  png_get_IHDR(r.png, r.info, &w, &h, &depth, &color, &interlace, nullptr, nullptr);
  interlaced = interlace != PNG_INTERLACE_NONE;
  // Everything to 8-bit RGBA.
  if (color == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(r.png);
  if (color == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(r.png);
  // A tRNS chunk becomes real alpha here; pictures with neither that nor an alpha channel get a
  // constant 255 below, so pixels end up four bytes wide.
  if (png_get_valid(r.png, r.info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(r.png);
  if (depth == 16) png_set_strip_16(r.png);
  if (color == PNG_COLOR_TYPE_GRAY || color == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(r.png);
  if (!(color & PNG_COLOR_MASK_ALPHA) && !png_get_valid(r.png, r.info, PNG_INFO_tRNS))
    png_set_filler(r.png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(r.png);  // whole-image reads of interlaced files get every pass
  // Makes info describe the rows after the transforms, not as stored. Callers' buffers have w * 4
  // bytes a row, so a different size is refused: a 100-pixel row must take 400 bytes.
  png_read_update_info(r.png, r.info);
  return png_get_rowbytes(r.png, r.info) == w * 4;
}

// Sets its own jump point for each row: the one left by readHeader belongs to a frame that has
// returned, and jumping there would be undefined.
bool readRow(PngReader& r, png_bytep row) {
  if (setjmp(png_jmpbuf(r.png))) return false;
  png_read_row(r.png, row, nullptr);
  return true;
}

bool readImage(PngReader& r, std::vector<png_bytep>& rows) {
  if (setjmp(png_jmpbuf(r.png))) return false;
  png_read_image(r.png, rows.data());
  return true;
}

// At the limit in both directions a bitmap takes 16384 * 16384 * 4 = 1,073,741,824 bytes, which
// still fits a 32-bit int.
constexpr png_uint_32 MAX_SIDE = 16384;

}  // namespace

namespace {

enum class Opened { Ok, NotStreamable, Failed };

// Opens a PNG and reads its header, set to give 8-bit RGBA rows. Interlaced files are
// NotStreamable: their rows only exist after all passes.
Opened openPng(PngReader& r, const std::string& path, png_uint_32& w, png_uint_32& h, std::string& error) {
  r.file = std::fopen(path.c_str(), "rb");
  if (!r.file) {
    error = std::strerror(errno);
    return Opened::Failed;
  }
  unsigned char sig[8] = {};
  if (std::fread(sig, 1, 8, r.file) != 8 || png_sig_cmp(sig, 0, 8) != 0) {
    error = "not a PNG image";
    return Opened::Failed;
  }
  r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &r, onError, onWarning);
  r.info = r.png ? png_create_info_struct(r.png) : nullptr;
  if (!r.info) {
    error = "out of memory";
    return Opened::Failed;
  }
  // The signature check already consumed these bytes, so libpng must not look for them again.
  png_set_sig_bytes(r.png, 8);
  bool interlaced = false;
  if (!readHeader(r, w, h, interlaced) || w == 0 || h == 0 || w > MAX_SIDE || h > MAX_SIDE) {
    // When libpng raised nothing, as for a side of 20000, this is still the initial "broken PNG".
    error = r.message;
    return Opened::Failed;
  }
  return interlaced ? Opened::NotStreamable : Opened::Ok;
}

bool decodeWholeScaled(const std::string& path, double factor, engine::Bitmap& out, std::string& error) {
  if (!decodeImageFile(path, out, error)) return false;
  out = engine::resampleBitmap(out, std::max(1, static_cast<int>(std::lround(out.width * factor))),
                               std::max(1, static_cast<int>(std::lround(out.height * factor))));
  return true;
}

}  // namespace

// If opening fails, out keeps its former content; if reading fails, it is emptied, so no
// half-decoded picture gets out.
bool decodeImageFile(const std::string& path, engine::Bitmap& out, std::string& error) {
  PngReader r;
  png_uint_32 w = 0, h = 0;
  const Opened opened = openPng(r, path, w, h, error);
  if (opened == Opened::Failed) return false;
  // Rows go straight into the result: no decoder surface and no converted copy beside it.
  out = engine::Bitmap(static_cast<int>(w), static_cast<int>(h));
  bool ok = true;
  if (opened == Opened::Ok) {
    for (png_uint_32 y = 0; y < h && ok; ++y) ok = readRow(r, out.at(0, static_cast<int>(y)));
  } else {
    // Interlace passes revisit rows, so libpng needs all of them at once. The pointers lead into
    // out, which must not be reallocated before readImage is done.
    std::vector<png_bytep> rows(h);
    for (png_uint_32 y = 0; y < h; ++y) rows[y] = out.at(0, static_cast<int>(y));
    ok = readImage(r, rows);
  }
  if (!ok) {
    error = r.message;
    out = engine::Bitmap();
  }
  return ok;
}

namespace {
struct PngWriter {
  png_structp png = nullptr;
  png_infop info = nullptr;
  std::FILE* file = nullptr;
  char message[200] = "cannot write PNG";
  ~PngWriter() {
    if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
    if (file) std::fclose(file);
  }
};

void onWriteError(png_structp png, png_const_charp text) {
  auto* w = static_cast<PngWriter*>(png_get_error_ptr(png));
  std::snprintf(w->message, sizeof w->message, "%s", text);
  png_longjmp(png, 1);
}

bool writeRows(PngWriter& w, const engine::Bitmap& pixels) {
  if (setjmp(png_jmpbuf(w.png))) return false;
  png_init_io(w.png, w.file);
  png_set_IHDR(w.png, w.info, static_cast<png_uint_32>(pixels.width), static_cast<png_uint_32>(pixels.height), 8,
               PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(w.png, w.info);
  for (int y = 0; y < pixels.height; ++y) png_write_row(w.png, pixels.at(0, y));
  png_write_end(w.png, nullptr);
  return true;
}
}  // namespace

bool writePngFile(const engine::Bitmap& pixels, const std::string& path, std::string& error) {
  if (pixels.isEmpty()) {
    error = "empty image";
    return false;
  }
  PngWriter w;
  w.file = std::fopen(path.c_str(), "wb");
  if (!w.file) {
    error = std::strerror(errno);
    return false;
  }
  w.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &w, onWriteError, onWarning);
  w.info = w.png ? png_create_info_struct(w.png) : nullptr;
  if (!w.info) {
    error = "out of memory";
    return false;
  }
  if (!writeRows(w, pixels)) {
    error = w.message;
    return false;
  }
  // Closed by hand because buffered bytes may reach the disk just now, so a full disk can first
  // show up here. Nulling the pointer keeps the destructor from closing it twice.
  if (std::fclose(w.file) != 0) {
    w.file = nullptr;
    error = std::strerror(errno);
    return false;
  }
  w.file = nullptr;
  return true;
}

bool decodePngScaled(const std::string& path, double factor, engine::Bitmap& out, std::string& error) {
  PngReader r;
  png_uint_32 w = 0, h = 0;
  switch (openPng(r, path, w, h, error)) {
    case Opened::Failed: return false;
    case Opened::NotStreamable: return decodeWholeScaled(path, factor, out, error);
    case Opened::Ok: break;
  }
  std::vector<png_byte> row(static_cast<std::size_t>(w) * 4);
  int next = 0;
  bool failed = false;
  // Reads forward up to row y into one shared buffer: with next at 3, a request for 5 reads rows
  // 3, 4 and 5 and leaves next at 6. A y already passed gets the latest row, so requests must not
  // go backwards. After a failure it supplies zeros, and the finished result is thrown away below.
  const auto source = [&](int y) -> const std::uint8_t* {
    while (next <= y && !failed) {
      failed = !readRow(r, row.data());
      ++next;
    }
    if (failed) std::fill(row.begin(), row.end(), 0);
    return row.data();
  };
  // lround takes halves away from zero, so 101 at factor 0.5 gives 51; a side that would round to
  // 0 becomes 1.
  out = engine::resampleRows(static_cast<int>(w), static_cast<int>(h), source,
                             std::max(1, static_cast<int>(std::lround(w * factor))),
                             std::max(1, static_cast<int>(std::lround(h * factor))));
  if (failed) {
    error = r.message;
    out = engine::Bitmap();
    return false;
  }
  return true;
}

// False can come after start and some rows were already delivered, when a later row is broken.
// Streamed rows share one buffer, so the callback must copy what it wants to keep.
bool decodePngRows(const std::string& path, const std::function<void(int, int)>& start,
                   const std::function<void(const std::uint8_t*)>& row, std::string& error) {
  PngReader r;
  png_uint_32 w = 0, h = 0;
  switch (openPng(r, path, w, h, error)) {
    case Opened::Failed: return false;
    case Opened::NotStreamable: {
      engine::Bitmap whole;
      if (!decodeImageFile(path, whole, error)) return false;
      start(whole.width, whole.height);
      for (int y = 0; y < whole.height; ++y) row(whole.at(0, y));
      return true;
    }
    case Opened::Ok: break;
  }
  std::vector<png_byte> line(static_cast<std::size_t>(w) * 4);
  start(static_cast<int>(w), static_cast<int>(h));
  for (png_uint_32 y = 0; y < h; ++y) {
    if (!readRow(r, line.data())) {
      error = r.message;
      return false;
    }
    row(line.data());
  }
  return true;
}

bool readPngSize(const std::string& path, int& width, int& height, std::string& error) {
  // Signature, then the IHDR chunk: length 13, "IHDR", width, height, depth, colour
  // type, compression, filter, interlace.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
  if (!file) {
    error = std::strerror(errno);
    return false;
  }
  unsigned char head[8 + 8 + 13] = {};
  if (std::fread(head, 1, sizeof head, file.get()) != sizeof head || png_sig_cmp(head, 0, 8) != 0) {
    error = "not a PNG image";
    return false;
  }
  // PNG stores numbers high byte first: 00 00 02 80 gives 2 * 256 + 128 = 640.
  const auto be32 = [&](int at) {
    return static_cast<png_uint_32>(head[at]) << 24 | static_cast<png_uint_32>(head[at + 1]) << 16 |
           static_cast<png_uint_32>(head[at + 2]) << 8 | head[at + 3];
  };
  const png_uint_32 w = be32(16), h = be32(20);
  const int depth = head[24], color = head[25];
  // The depths allowed depend on the colour type: a palette picture (3) with 16 bits is refused, a
  // grey one (0) is not.
  const bool depthFits = (color == 0 && (depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16)) ||
                         (color == 3 && (depth == 1 || depth == 2 || depth == 4 || depth == 8)) ||
                         ((color == 2 || color == 4 || color == 6) && (depth == 8 || depth == 16));
  if (be32(8) != 13 || std::memcmp(head + 12, "IHDR", 4) != 0 || !depthFits || head[26] != 0 || head[27] != 0 ||
      head[28] > 1) {
    error = "broken PNG header";
    return false;
  }
  if (w == 0 || h == 0 || w > MAX_SIDE || h > MAX_SIDE) {
    error = "image size out of range";
    return false;
  }
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

}  // namespace spider::platform
