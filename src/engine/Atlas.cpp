// SPDX-License-Identifier: MIT
#include "engine/Atlas.h"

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

}  // namespace spider::engine
