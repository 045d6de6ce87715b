// SPDX-License-Identifier: MIT
#include "engine/Atlas.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

namespace spider::engine {

std::optional<AtlasInfo> parseAtlas(const std::string& text, std::string& error, int imageWidth, int imageHeight) {
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  AtlasInfo info;
  if (j.contains("scale")) {
    if (!j["scale"].is_number() || j["scale"].get<double>() <= 0 || j["scale"].get<double>() > 8) {
      error = "\"scale\" must be a number between 0 and 8";
      return std::nullopt;
    }
    info.scale = j["scale"].get<double>();
  }
  const auto plainFileName = [](const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos &&
           name.find('\0') == std::string::npos;
  };
  if (!j.contains("image") || !j["image"].is_string() || !plainFileName(j["image"].get<std::string>())) {
    error = "\"image\" must be a file name beside the description";
    return std::nullopt;
  }
  info.image = j["image"].get<std::string>();
  if (!j.contains("regions") || !j["regions"].is_object()) {
    error = "\"regions\" must be an object";
    return std::nullopt;
  }
  for (const auto& item : j["regions"].items()) {
    const std::string& name = item.key();
    const nlohmann::json& r = item.value();
    const auto num = [&r](const char* k) { return r.is_object() && r.contains(k) && r[k].is_number(); };
    if (!num("x") || !num("y") || !num("w") || !num("h")) {
      error = "region \"" + name + "\" needs numbers x, y, w, h";
      return std::nullopt;
    }
    const Rect rect{r["x"].get<double>(), r["y"].get<double>(), r["w"].get<double>(), r["h"].get<double>()};
    const bool outside = rect.x < 0 || rect.y < 0 || rect.width <= 0 || rect.height <= 0 ||
                         (imageWidth > 0 && rect.right() > imageWidth) ||
                         (imageHeight > 0 && rect.bottom() > imageHeight);
    if (outside) {
      error = "region \"" + name + "\" lies outside the image";
      return std::nullopt;
    }
    info.regions[name] = rect;
  }
  return info;
}

Rect keptRegion(const Rect& r, double k) {
  const double x = std::round(r.x * k), y = std::round(r.y * k);
  return {x, y, std::max(1.0, std::round(r.width * k)), std::max(1.0, std::round(r.height * k))};
}

Bitmap resizeRegions(const Bitmap& page, double k, const std::vector<Rect>& regions, int w, int h) {
  Bitmap out(w, h);
  bool opaque = true;
  for (std::size_t i = 3; i < page.rgba.size() && opaque; i += 4) opaque = page.rgba[i] == 255;
  if (opaque) out.fill(0, 0, 0, 255);
  for (const Rect& r : regions) {
    const int x0 = static_cast<int>(r.x), y0 = static_cast<int>(r.y);
    const int rw = static_cast<int>(r.width), rh = static_cast<int>(r.height);
    if (rw <= 0 || rh <= 0 || x0 < 0 || y0 < 0 || x0 + rw > page.width || y0 + rh > page.height) continue;
    const Rect t = keptRegion(r, k);
    const int tx = static_cast<int>(t.x), ty = static_cast<int>(t.y), tw = static_cast<int>(t.width),
              th = static_cast<int>(t.height);
    if (tx < 0 || ty < 0 || tx + tw > w || ty + th > h) continue;
    Bitmap piece(rw, rh);
    for (int y = 0; y < rh; ++y) std::copy_n(page.at(x0, y0 + y), static_cast<std::size_t>(rw) * 4, piece.at(0, y));
    const Bitmap resized = resampleBitmap(piece, tw, th);
    for (int y = 0; y < th; ++y) std::copy_n(resized.at(0, y), static_cast<std::size_t>(tw) * 4, out.at(tx, ty + y));
  }
  return out;
}

}  // namespace spider::engine
