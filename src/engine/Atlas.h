// SPDX-License-Identifier: MIT
// The atlas description beside each atlas image:
//   {"scale": 1, "image": "cards.png", "regions": {"card_hearts_a": {"x":0,"y":0,"w":88,"h":114}}}
#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/Geometry.h"

namespace spider::engine {

struct AtlasInfo {
  double scale = 1;
  std::string image;                  // file name beside the description
  std::map<std::string, Rect> regions;  // pixels
};

// Parses a description; nullopt with `error` set for malformed input. Regions must lie
// inside imageWidth x imageHeight when those are given (> 0).
std::optional<AtlasInfo> parseAtlas(const std::string& json, std::string& error, int imageWidth = 0,
                                    int imageHeight = 0);

}  // namespace spider::engine
