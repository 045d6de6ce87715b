// SPDX-License-Identifier: MIT
// The kept promotion picture: its width, height and 32-bit ARGB pixels row by row from
// the top-left, and the address it came from. Stored in the campaign's store under
// "imageCache" with the pixels deflated; a picture whose stored form would pass
// MAX_STORED_BYTES is not kept, so a campaign never bloats the store. Encoding and
// decoding the stored form are slow for a big picture: run them off the frame thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Bitmap.h"

namespace spider::social {

class ImageCache {
 public:
  static constexpr const char* STORE_KEY = "imageCache";
  static constexpr std::size_t MAX_STORED_BYTES = 3 * 1024 * 1024;
  static constexpr std::uint32_t MAX_SIDE = 2048;

  std::uint32_t width = 0, height = 0;
  std::vector<std::uint32_t> pixels;  // ARGB
  std::string imageURL;

  static ImageCache fromBitmapData(const engine::Bitmap& bitmap, std::string imageURL);
  engine::Bitmap getBitmap() const;

  // Nothing (why set) when the deflated pixels pass the cap.
  std::optional<nlohmann::json> toStored(std::string& why) const;
  // Nothing (why set) for anything that is not a kept picture of at most MAX_SIDE a side
  // whose pixels inflate to exactly width x height.
  static std::optional<ImageCache> fromStored(const nlohmann::json& value, std::string& why);
};

}  // namespace spider::social
