// SPDX-License-Identifier: MIT
// A page of the built art (a suit's faces) as the game keeps it at a scale: each region
// of the 2x page resized on its own, as paging in does.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/Atlas.h"
#include "engine/FileRead.h"
#include "platform/SdlRenderer.h"

namespace spider::platform::testing {

struct AtlasPage {
  engine::Bitmap pixels;
  std::map<std::string, engine::Rect> regions;  // kept places
  bool indexed = false;                         // what the description says
};

inline AtlasPage atlasPage(const std::string& name, double scale) {
  const std::string dir = std::string(SPIDER_ASSETS) + "/textures/2x/";
  AtlasPage out;
  engine::Bitmap page;
  std::string error;
  EXPECT_TRUE(decodeImageFile(dir + name + ".png", page, error)) << error;
  const engine::FileReadResult json = engine::readWholeFile(dir + name + ".json", 1 << 20);
  EXPECT_TRUE(json.ok());
  const auto atlas = engine::parseAtlas(json.data, error, page.width, page.height);
  EXPECT_TRUE(atlas) << error;
  if (!atlas) return out;
  out.indexed = atlas->indexed;
  const double k = scale / atlas->scale;
  std::vector<engine::Rect> regions;
  int w = 1, h = 1;
  for (const auto& [name, rect] : atlas->regions) {
    regions.push_back(rect);
    const engine::Rect kept = engine::keptRegion(rect, k);
    out.regions[name] = kept;
    w = std::max(w, static_cast<int>(kept.right()));
    h = std::max(h, static_cast<int>(kept.bottom()));
  }
  out.pixels = engine::resizeRegions(page, k, regions, w, h);
  return out;
}

}  // namespace spider::platform::testing
