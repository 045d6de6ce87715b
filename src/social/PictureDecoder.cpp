// SPDX-License-Identifier: MIT
// PNG (libpng's simplified reader) and JPEG (libjpeg) from memory, within fixed limits.
#include "social/PictureDecoder.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>

namespace spider::social {
namespace {

// Turns untrusted-size PNG or JPEG bytes into an RGBA bitmap, and supplies the thread on which
// such work can run. decodePicture checks the byte count, picks a decoder by the leading bytes,
// and each decoder checks the sides before it makes room for pixels. The caller's bitmap is
// replaced only on success; a failure leaves it alone and gives a reason. PictureWorker is
// separate from the decoders: it takes any job, and its queue and stop flag are shared under one
// lock.
bool isPng(const std::string& b) { return b.size() >= 8 && std::memcmp(b.data(), "\x89PNG\r\n\x1a\n", 8) == 0; }
bool isJpeg(const std::string& b) { return b.size() >= 3 && std::memcmp(b.data(), "\xFF\xD8\xFF", 3) == 0; }

// The limit is inclusive: a side of 2048 passes and 2049 does not.
bool withinLimits(long width, long height, std::string& why) {
  if (width <= 0 || height <= 0 || width > PICTURE_MAX_SIDE || height > PICTURE_MAX_SIDE) {
    why = "the picture is " + std::to_string(width) + "x" + std::to_string(height) + ", more than " +
          std::to_string(PICTURE_MAX_SIDE) + " on a side";
    return false;
  }
  return true;
}

bool decodePng(const std::string& bytes, engine::Bitmap& out, std::string& why) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  // libpng expects the struct zeroed and its version set before the first call.
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    why = std::string("not a readable PNG: ") + image.message;
    return false;
  }
  if (!withinLimits(image.width, image.height, why)) {
    // After a successful begin, libpng holds read state that has to be freed when the read is not
    // finished.
    png_image_free(&image);
    return false;
  }
  // Set between the two read calls, this makes libpng convert any PNG colour type to four bytes a
  // pixel, the layout of the bitmap's buffer. The stride of 0 below means rows without padding.
  image.format = PNG_FORMAT_RGBA;
  engine::Bitmap pixels(static_cast<int>(image.width), static_cast<int>(image.height));
  if (!png_image_finish_read(&image, nullptr, pixels.rgba.data(), 0, nullptr)) {
    why = std::string("a broken PNG: ") + image.message;
    png_image_free(&image);
    return false;
  }
  out = std::move(pixels);
  return true;
}

// libjpeg reports fatal errors through error_exit, which must not return: it jumps
// back to the decoder's set-up point with the message.
struct JpegError {
  // Must stay the first member: libjpeg hands back a pointer to it, which jpegFail casts to the
  // whole JpegError.
  jpeg_error_mgr manager;
  std::jmp_buf back;
  char message[JMSG_LENGTH_MAX];
};

void jpegFail(j_common_ptr info) {
  auto* error = reinterpret_cast<JpegError*>(info->err);
  (*info->err->format_message)(info, error->message);
  std::longjmp(error->back, 1);
}

// Replaces libjpeg's own handler, which would print warnings to stderr.
void jpegQuiet(j_common_ptr, int) {}

// No object with a destructor lives in this frame, so the jump skips nothing; the
// decoder's state and the pixels live in the caller's frame, which the jump leaves alone.
bool decodeJpegInto(const unsigned char* data, unsigned long size, jpeg_decompress_struct& info,
                    engine::Bitmap& out, JpegError& error, long& width, long& height) {
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = jpegFail;
  error.manager.emit_message = jpegQuiet;
  // Returns 0 when first called and 1 when jpegFail jumps here. It has to come before
  // jpeg_create_decompress, which can itself fail.
  if (setjmp(error.back)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data, size);
  jpeg_read_header(&info, TRUE);
  width = info.image_width;
  height = info.image_height;
  if (width <= 0 || height <= 0 || width > PICTURE_MAX_SIDE || height > PICTURE_MAX_SIDE) {
    jpeg_destroy_decompress(&info);
    // An empty message tells decodeJpeg that the size was refused, not that libjpeg failed.
    error.message[0] = '\0';
    return false;
  }
  // Has to follow jpeg_read_header, which sets a default colour space, and precede the start of
  // decompression.
  info.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&info);
  out.width = static_cast<int>(info.output_width);
  out.height = static_cast<int>(info.output_height);
  out.rgba.assign(static_cast<std::size_t>(out.width) * out.height * 4, 255);
  while (info.output_scanline < info.output_height) {
    // jpeg_read_scanlines advances output_scanline, so each pass finds its own row: in a picture
    // 100 wide, row 3 starts at byte 1200.
    JSAMPROW row = &out.rgba[static_cast<std::size_t>(info.output_scanline) * out.width * 4];
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

bool decodeJpeg(const std::string& bytes, engine::Bitmap& out, std::string& why) {
  JpegError error{};
  jpeg_decompress_struct info{};
  engine::Bitmap pixels;
  long width = 0, height = 0;
  if (!decodeJpegInto(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), info, pixels, error,
                      width, height)) {
    // For a refused size, withinLimits is run again on the sides read from the header, just to
    // word the reason.
    if (error.message[0]) why = std::string("a broken JPEG: ") + error.message;
    else withinLimits(width, height, why);
    return false;
  }
  out = std::move(pixels);
  return true;
}

}  // namespace

bool decodePicture(const std::string& bytes, engine::Bitmap& out, std::string& why) {
  if (bytes.size() > PICTURE_MAX_BYTES) {
    why = "the picture is larger than " + std::to_string(PICTURE_MAX_BYTES) + " bytes";
    return false;
  }
  if (isPng(bytes)) return decodePng(bytes, out, why);
  if (isJpeg(bytes)) return decodeJpeg(bytes, out, why);
  why = "neither a PNG nor a JPEG picture";
  return false;
}

// The join happens after the lock is released, because loop needs the lock to see _stop. A worker
// must not be destroyed from one of its own jobs, as a thread cannot join itself.
PictureWorker::~PictureWorker() {
  {
    std::lock_guard<std::mutex> hold(_lock);
    _stop = true;
    _jobs.clear();
  }
  _wake.notify_all();
  if (_thread.joinable()) _thread.join();
}

void PictureWorker::run(std::function<void()> job) {
  std::lock_guard<std::mutex> hold(_lock);
  // Once stopping has begun, a new job is dropped without notice.
  if (_stop) return;
  _jobs.push_back(std::move(job));
  // Started under the lock, so two callers at once cannot both start a thread.
  if (!_thread.joinable()) _thread = std::thread([this] { loop(); });
  _wake.notify_one();
}

void PictureWorker::loop() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock<std::mutex> hold(_lock);
      _wake.wait(hold, [this] { return _stop || !_jobs.empty(); });
      // Tested before the queue, so stopping wins over waiting jobs.
      if (_stop) return;
      job = std::move(_jobs.front());
      _jobs.pop_front();
    }
    // Runs without the lock, so a job may queue another. An exception that escapes a job ends the
    // program.
    job();
  }
}

}  // namespace spider::social
