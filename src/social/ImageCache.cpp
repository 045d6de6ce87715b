// SPDX-License-Identifier: MIT
// The kept promotion picture and its stored form.
#include "social/ImageCache.h"

#include <zlib.h>

#include <algorithm>

namespace spider::social {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Raw DEFLATE of the ARGB words, each written most significant byte first.
bool deflatePixels(const std::vector<std::uint32_t>& argb, std::size_t cap, Bytes& out) {
  Bytes raw(argb.size() * 4);
  for (std::size_t i = 0; i < argb.size(); ++i) {
    raw[4 * i] = std::uint8_t(argb[i] >> 24);
    raw[4 * i + 1] = std::uint8_t(argb[i] >> 16);
    raw[4 * i + 2] = std::uint8_t(argb[i] >> 8);
    raw[4 * i + 3] = std::uint8_t(argb[i]);
  }
  z_stream z{};
  if (deflateInit2(&z, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return false;
  out.resize(std::min<std::size_t>(deflateBound(&z, raw.size()), cap + 1));
  z.next_in = raw.data();
  z.avail_in = static_cast<uInt>(raw.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  const int result = deflate(&z, Z_FINISH);
  const std::size_t written = z.total_out;
  deflateEnd(&z);
  if (result != Z_STREAM_END || written > cap) return false;
  out.resize(written);
  return true;
}

bool inflatePixels(const Bytes& packed, std::size_t expected, std::vector<std::uint32_t>& argb) {
  Bytes raw(expected);
  z_stream z{};
  if (inflateInit2(&z, -15) != Z_OK) return false;
  z.next_in = const_cast<Bytes::value_type*>(packed.data());
  z.avail_in = static_cast<uInt>(packed.size());
  z.next_out = raw.data();
  z.avail_out = static_cast<uInt>(raw.size());
  const int result = inflate(&z, Z_FINISH);
  const std::size_t written = z.total_out;
  inflateEnd(&z);
  // Exactly the size: a longer stream stops at the end of the buffer and is refused too.
  if (result != Z_STREAM_END || written != expected) return false;
  argb.resize(expected / 4);
  for (std::size_t i = 0; i < argb.size(); ++i)
    argb[i] = std::uint32_t(raw[4 * i]) << 24 | std::uint32_t(raw[4 * i + 1]) << 16 |
              std::uint32_t(raw[4 * i + 2]) << 8 | raw[4 * i + 3];
  return true;
}

}  // namespace

ImageCache ImageCache::fromBitmapData(const engine::Bitmap& bitmap, std::string imageURL) {
  ImageCache c;
  c.width = static_cast<std::uint32_t>(bitmap.width);
  c.height = static_cast<std::uint32_t>(bitmap.height);
  c.imageURL = std::move(imageURL);
  c.pixels.resize(std::size_t(c.width) * c.height);
  for (std::size_t i = 0; i < c.pixels.size(); ++i) {
    const std::uint8_t* p = &bitmap.rgba[4 * i];
    c.pixels[i] = std::uint32_t(p[3]) << 24 | std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
  }
  return c;
}

engine::Bitmap ImageCache::getBitmap() const {
  engine::Bitmap b(static_cast<int>(width), static_cast<int>(height));
  for (std::size_t i = 0; i < pixels.size() && i * 4 + 3 < b.rgba.size(); ++i) {
    const std::uint32_t argb = pixels[i];
    b.rgba[4 * i] = std::uint8_t(argb >> 16);
    b.rgba[4 * i + 1] = std::uint8_t(argb >> 8);
    b.rgba[4 * i + 2] = std::uint8_t(argb);
    b.rgba[4 * i + 3] = std::uint8_t(argb >> 24);
  }
  return b;
}

std::optional<nlohmann::json> ImageCache::toStored(std::string& why) const {
  Bytes packed;
  if (!deflatePixels(pixels, MAX_STORED_BYTES, packed)) {
    why = "the picture does not fit in " + std::to_string(MAX_STORED_BYTES) + " bytes of the store";
    return std::nullopt;
  }
  return nlohmann::json{{"width", width},
                        {"height", height},
                        {"imageURL", imageURL},
                        {"pixels", nlohmann::json::binary(std::move(packed))}};
}

std::optional<ImageCache> ImageCache::fromStored(const nlohmann::json& value, std::string& why) {
  why = "the kept picture is unreadable";
  if (!value.is_object()) return std::nullopt;
  auto w = value.find("width"), h = value.find("height"), url = value.find("imageURL"), px = value.find("pixels");
  if (w == value.end() || h == value.end() || url == value.end() || px == value.end()) return std::nullopt;
  if (!w->is_number_unsigned() || !h->is_number_unsigned() || !url->is_string() || !px->is_binary())
    return std::nullopt;
  ImageCache c;
  const auto width = w->get<std::uint64_t>(), height = h->get<std::uint64_t>();
  if (width == 0 || height == 0 || width > MAX_SIDE || height > MAX_SIDE) return std::nullopt;
  if (px->get_binary().size() > MAX_STORED_BYTES) return std::nullopt;
  c.width = static_cast<std::uint32_t>(width);
  c.height = static_cast<std::uint32_t>(height);
  c.imageURL = url->get<std::string>();
  if (!inflatePixels(px->get_binary(), std::size_t(c.width) * c.height * 4, c.pixels)) return std::nullopt;
  why.clear();
  return c;
}

}  // namespace spider::social
