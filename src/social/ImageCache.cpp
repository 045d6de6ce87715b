// SPDX-License-Identifier: MIT
// The kept promotion picture and its stored form.
#include "social/ImageCache.h"

#include "persistence/PackedText.h"

namespace spider::social {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Raw DEFLATE of the ARGB words, each written most significant byte first.
bool deflatePixels(const std::vector<std::uint32_t>& argb, std::size_t cap, Bytes& out) {
  // Four bytes a pixel. Shifting, rather than copying memory, fixes the byte order whatever the
  // processor: 0x80FF0010 is written as 80 FF 00 10, and inflatePixels() relies on that order.
  Bytes raw(argb.size() * 4);
  for (std::size_t i = 0; i < argb.size(); ++i) {
    raw[4 * i] = std::uint8_t(argb[i] >> 24);
    raw[4 * i + 1] = std::uint8_t(argb[i] >> 16);
    raw[4 * i + 2] = std::uint8_t(argb[i] >> 8);
    raw[4 * i + 3] = std::uint8_t(argb[i]);
  }
  out = persistence::deflateBytes(raw.data(), raw.size(), persistence::DEFLATE_DEFAULT_LEVEL, cap);
  // An empty result is taken as failure, which toStored() reports as a picture too big for the
  // store.
  return !out.empty();
}

bool inflatePixels(const Bytes& packed, std::size_t expected, std::vector<std::uint32_t>& argb) {
  Bytes raw;
  // Exactly the size: a longer stream is refused at the cap, a shorter one here.
  if (persistence::inflateBytes(packed.data(), packed.size(), expected, raw) != persistence::InflateFailure::None ||
      raw.size() != expected)
    return false;
  // `expected` has to be a multiple of 4, as fromStored() ensures by passing width x height x 4.
  // The output is touched only after the size check, so a refused stream leaves it as it was.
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
    // The bitmap holds bytes in the order R, G, B, A, while a word here has alpha on top: bytes 10
    // 20 30 FF become 0xFF102030. getBitmap() undoes exactly this, so change both together.
    c.pixels[i] = std::uint32_t(p[3]) << 24 | std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
  }
  return c;
}

engine::Bitmap ImageCache::getBitmap() const {
  engine::Bitmap b(static_cast<int>(width), static_cast<int>(height));
  // The second test stops at the bitmap's end, since the public width, height and pixels can
  // disagree.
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
  // The pixels are a JSON binary value, and fromStored() refuses any other kind. Passing this
  // through plain JSON text would lose that kind.
  return nlohmann::json{{"width", width},
                        {"height", height},
                        {"imageURL", imageURL},
                        {"pixels", nlohmann::json::binary(std::move(packed))}};
}

std::optional<ImageCache> ImageCache::fromStored(const nlohmann::json& value, std::string& why) {
  // Set in advance so that every early return below carries a reason; cleared only on success.
  why = "the kept picture is unreadable";
  if (!value.is_object()) return std::nullopt;
  auto w = value.find("width"), h = value.find("height"), url = value.find("imageURL"), px = value.find("pixels");
  if (w == value.end() || h == value.end() || url == value.end() || px == value.end()) return std::nullopt;
  if (!w->is_number_unsigned() || !h->is_number_unsigned() || !url->is_string() || !px->is_binary())
    return std::nullopt;
  ImageCache c;
  // Read as 64 bits and compared with MAX_SIDE before narrowing. Otherwise a stored width of
  // 4294967297 would turn into 1 and pass.
  const auto width = w->get<std::uint64_t>(), height = h->get<std::uint64_t>();
  if (width == 0 || height == 0 || width > MAX_SIDE || height > MAX_SIDE) return std::nullopt;
  if (px->get_binary().size() > MAX_STORED_BYTES) return std::nullopt;
  c.width = static_cast<std::uint32_t>(width);
  c.height = static_cast<std::uint32_t>(height);
  c.imageURL = url->get<std::string>();
  // With both sides at most 2048, the inflated size is at most 2048 x 2048 x 4 = 16777216 bytes,
  // which bounds the memory a stored value can ask for.
  if (!inflatePixels(px->get_binary(), std::size_t(c.width) * c.height * 4, c.pixels)) return std::nullopt;
  why.clear();
  return c;
}

}  // namespace spider::social
