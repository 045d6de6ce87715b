// SPDX-License-Identifier: MIT
#include "engine/AssetManager.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <optional>
#include <set>

#include "base/StartupTrace.h"
#include "base/Trace.h"
#include "engine/Atlas.h"
#include "engine/Engine.h"
#include "engine/FileRead.h"

namespace fs = std::filesystem;

namespace spider::engine {
namespace {
constexpr std::size_t MAX_ATLAS_JSON = 4u << 20;
constexpr double UNKNOWN_SIZE = 64;  // stand-in for a name no atlas lists
constexpr double MIN_SCALE = 0.25, MAX_SCALE = 4;
constexpr double SAME_SCALE = 0.01;  // closer than this: no resampling
// A page whose regions fit in this share of its area or less is laid out anew when it is
// paged in (art drawn with room to spare, the four suits' faces: 13 cards on 22 places).
constexpr double REPACK_BELOW = 0.8;
constexpr int MAX_PACKED_SIDE = 4096;  // what every renderer takes

// Decodes an image and brings it from the scale it was drawn at to the one we keep.
bool loadScaled(Backend& backend, const std::string& path, double from, double to, Bitmap& out, std::string& error) {
  if (std::abs(from - to) < SAME_SCALE) return backend.decodeImage(path, out, error);
  return backend.decodeImageScaled(path, to / from, out, error);
}

// The side a picture has once brought from `from` to `to` (what loadScaled makes).
int keptSide(int side, double from, double to) {
  if (std::abs(from - to) < SAME_SCALE) return side;
  return std::max(1, static_cast<int>(std::lround(side * (to / from))));
}

// Decodes a page row by row, each region going straight onto its kept place (see
// placeRegions): the decoded page is never whole in memory.
bool loadRegionsPlaced(Backend& backend, const std::string& path, const std::vector<Rect>& regions,
                       const std::vector<Rect>& places, int w, int h, Bitmap& out, std::string& error) {
  std::optional<RegionPlacer> placer;
  const bool read = backend.decodeImageRows(
      path, [&](int pageWidth, int pageHeight) { placer.emplace(pageWidth, pageHeight, regions, places, w, h); },
      [&](const std::uint8_t* row) { placer->push(row); }, error);
  if (!read || !placer) return false;
  out = placer->finish();
  return true;
}

// Makes a picture's pixels when it is first drawn (and again after it was let go); says
// why it could not each time it is asked, which the texture makes once. With `places`,
// each of `regions` (source pixels) goes onto its place of a w x h page (resized when
// kept at another scale); without, the picture is decoded whole.
TextureRestore pageInHook(Backend& backend, std::string path, double from, double to, int w, int h,
                          std::vector<Rect> regions = {}, std::vector<Rect> places = {}) {
  return [&backend, path = std::move(path), from, to, w, h, regions = std::move(regions),
          places = std::move(places)](Bitmap& out) {
    std::string error;
    if (!places.empty() ? loadRegionsPlaced(backend, path, regions, places, w, h, out, error)
                        : loadScaled(backend, path, from, to, out, error)) {
      if (out.width == w && out.height == h) return true;
      error = "it is now " + std::to_string(out.width) + "x" + std::to_string(out.height) + " pixels, not " +
              std::to_string(w) + "x" + std::to_string(h);
    }
    spider::trace("assets: cannot read " + path + ": " + error);
    out = Bitmap();
    return false;
  };
}

std::vector<fs::path> filesWithExtension(const fs::path& dir, const std::string& ext) {
  std::vector<fs::path> out;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return out;
  for (const auto& e : fs::directory_iterator(dir, ec))
    if (e.is_regular_file(ec) && e.path().extension() == ext) out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}
}  // namespace

AssetManager::AssetManager(Engine& engine, std::string root, double scaleFactor)
    : _engine(engine), _root(std::move(root)), _textureScale(std::clamp(scaleFactor, MIN_SCALE, MAX_SCALE)) {}

AssetManager::~AssetManager() = default;

void AssetManager::enqueue(const std::string& directory) { _queue.push_back(directory); }

void AssetManager::scan(const std::string& directory) {
  const fs::path base = fs::path(_root) / directory;
  std::error_code ec;
  if (!fs::is_directory(base, ec)) {
    spider::trace("assets: no directory " + base.string());
    return;
  }
  if (directory == "sounds") {
    for (const auto& p : filesWithExtension(base, ".wav")) _jobs.push_back({Job::Sound, p.string()});
    return;
  }
  // Textures: the set for our scale, else the other one.
  const std::string wanted = _textureScale > 1 + SAME_SCALE ? "2x" : "1x";
  const std::string other = wanted == "2x" ? "1x" : "2x";
  fs::path set = base / wanted;
  if (!fs::is_directory(set, ec)) {
    spider::trace("assets: no " + wanted + " textures, using " + other);
    set = base / other;
  }
  const auto wantedName = [this](const fs::path& p) {
    const std::string stem = p.stem().string();
    if (_skip && _skip(stem)) return false;
    return _filter.empty() || std::find(_filter.begin(), _filter.end(), stem) != _filter.end();
  };
  std::set<std::string> inAtlas;
  for (const auto& p : filesWithExtension(set, ".json")) {
    inAtlas.insert(p.stem().string());
    if (wantedName(p)) _jobs.push_back({Job::Atlas, p.string()});
  }
  for (const auto& p : filesWithExtension(set, ".png"))
    if (!inAtlas.count(p.stem().string()) && wantedName(p)) _jobs.push_back({Job::LooseImage, p.string()});
}

void AssetManager::loadQueue(std::function<void(double)> onProgress) {
  _onProgress = std::move(onProgress);
  for (const auto& d : _queue) scan(d);
  _queue.clear();
  _loading = true;
  std::weak_ptr<int> alive = _alive;
  _engine.addFrameTask([this, alive] { return !alive.expired() && step(); });
}

void AssetManager::loadQueueNow() {
  for (const auto& d : _queue) scan(d);
  _queue.clear();
  for (; _done < _jobs.size(); ++_done) runJob(_jobs[_done]);
  _jobs.clear();
  _done = 0;
}

bool AssetManager::step() {
  // As many jobs as fit in the frame's budget, and at least one: the bar still moves at
  // the frame rate, but a frame is not spent on a job that takes a millisecond.
  const auto start = std::chrono::steady_clock::now();
  const auto budget = std::chrono::duration<double>(_frameBudget);
  while (_done < _jobs.size()) {
    runJob(_jobs[_done++]);
    if (std::chrono::steady_clock::now() - start >= budget) break;
  }
  const bool finished = _done >= _jobs.size();
  if (StartupTrace::on()) StartupTrace::step("loaded " + std::to_string(_done) + " of " + std::to_string(_jobs.size()));
  const double ratio = _jobs.empty() ? 1.0 : static_cast<double>(_done) / static_cast<double>(_jobs.size());
  if (finished) {
    _jobs.clear();
    _done = 0;
    _loading = false;
  }
  if (_onProgress) {
    auto fn = _onProgress;  // the callback may start the next stage
    fn(finished ? 1.0 : ratio);
  }
  return !finished;
}

void AssetManager::runJob(const Job& job) {
  switch (job.kind) {
    case Job::Atlas: loadAtlas(job.path); break;
    case Job::LooseImage: loadLooseImage(job.path); break;
    case Job::Sound: _engine.audio().load(fs::path(job.path).stem().string(), job.path); break;
  }
}

void AssetManager::loadAtlas(const std::string& jsonPath) {
  const FileReadResult file = readWholeFile(jsonPath, MAX_ATLAS_JSON);
  std::string error;
  auto info = file.ok() ? parseAtlas(file.data, error) : std::nullopt;
  if (!info) {
    spider::trace("assets: bad atlas " + jsonPath + ": " + (file.ok() ? error : file.error));
    return;
  }
  const std::string imagePath = (fs::path(jsonPath).parent_path() / info->image).string();
  Backend& backend = _engine.backend();
  const auto own = _atlasScales.find(fs::path(jsonPath).stem().string());
  const double from = info->scale,
               to = own != _atlasScales.end() ? std::clamp(own->second, MIN_SCALE, MAX_SCALE) : _textureScale;
  const double k = std::abs(from - to) < SAME_SCALE ? 1 : to / from;
  // Only the header is read now: the pixels are decoded when the art is first drawn.
  int w = 0, h = 0;
  std::shared_ptr<Texture> texture;
  std::vector<Rect> sources, places;
  std::map<std::string, std::size_t> placeOf;
  if (backend.readImageSize(imagePath, w, h, error)) {
    std::string rangeError;
    if (!parseAtlas(file.data, rangeError, w, h)) {
      spider::trace("assets: atlas " + jsonPath + ": " + rangeError);
    } else {
      int keptW = keptSide(w, from, to), keptH = keptSide(h, from, to);
      // Each distinct source rectangle once, and where it is kept.
      for (const auto& entry : info->regions) {
        const std::string& name = entry.first;
        const Rect& rect = entry.second;
        auto same = [&rect](const Rect& r) {
          return r.x == rect.x && r.y == rect.y && r.width == rect.width && r.height == rect.height;
        };
        const auto at = std::find_if(sources.begin(), sources.end(), same);
        placeOf[name] = static_cast<std::size_t>(at - sources.begin());
        if (at == sources.end()) {
          sources.push_back(rect);
          places.push_back(keptRegion(rect, k));
        }
      }
      const PackedPage packed = packRegions(places, MAX_PACKED_SIDE);
      const bool repack = packed.width > 0 && static_cast<double>(packed.width) * packed.height <=
                                                  REPACK_BELOW * static_cast<double>(keptW) * keptH;
      if (repack) {
        places = packed.places;
        keptW = packed.width;
        keptH = packed.height;
      }
      // Decoded whole when kept as drawn; else region by region onto their places.
      std::vector<Rect> hookSources, hookPlaces;
      if (repack || k != 1) {
        hookSources = sources;
        hookPlaces = places;
      }
      texture = _engine.graphics().createPagedTexture(
          keptW, keptH, k == 1 ? from : to,
          pageInHook(backend, imagePath, from, to, keptW, keptH, std::move(hookSources), std::move(hookPlaces)));
      if (texture) texture->setIndexed(info->indexed);
    }
  } else {
    spider::trace("assets: cannot read " + imagePath + ": " + error);
  }
  for (const auto& [name, rect] : info->regions) {
    if (_regions.count(name)) spider::trace("assets: region " + name + " appears in two atlases; the later wins");
    if (texture) {
      TextureRegion region{texture, places[placeOf[name]], name};
      if (k != 1) {
        region.pointWidth = rect.width / from;
        region.pointHeight = rect.height / from;
      }
      _regions[name] = region;
    } else {
      // The art is broken: a stand-in of the size the description promises.
      _regions[name] = _engine.graphics().placeholder(rect.width / from, rect.height / from, to, name);
    }
  }
  if (texture) _textures.push_back(texture);
}

void AssetManager::loadLooseImage(const std::string& pngPath) {
  Backend& backend = _engine.backend();
  std::string error;
  const std::string name = fs::path(pngPath).stem().string();
  // A loose image was drawn at the scale of its set.
  const double from = fs::path(pngPath).parent_path().filename() == "2x" ? 2 : 1, to = _textureScale;
  int w = 0, h = 0;
  if (!backend.readImageSize(pngPath, w, h, error)) {
    spider::trace("assets: cannot read " + pngPath + ": " + error);
    return;
  }
  const int keptW = keptSide(w, from, to), keptH = keptSide(h, from, to);
  auto texture =
      _engine.graphics().createPagedTexture(keptW, keptH, to, pageInHook(backend, pngPath, from, to, keptW, keptH));
  if (!texture) return;
  _regions[name] = TextureRegion::whole(texture, name);
  _textures.push_back(texture);
}

bool AssetManager::hasTexture(const std::string& name) const { return _regions.count(name) > 0; }

TextureRegion AssetManager::getTexture(const std::string& name) {
  auto it = _regions.find(name);
  if (it != _regions.end()) return it->second;
  auto p = _placeholders.find(name);
  if (p != _placeholders.end()) return p->second;
  spider::trace("assets: no texture named " + name);
  return _placeholders[name] = _engine.graphics().placeholder(UNKNOWN_SIZE, UNKNOWN_SIZE, _textureScale, name);
}

std::vector<std::string> AssetManager::textureNames(const std::string& prefix) const {
  std::vector<std::string> out;
  for (const auto& [name, r] : _regions)
    if (name.compare(0, prefix.size(), prefix) == 0) out.push_back(name);
  return out;
}

bool AssetManager::hasSound(const std::string& name) const { return _engine.audio().has(name); }

std::vector<std::string> AssetManager::soundNames() const { return _engine.audio().names(); }

std::size_t AssetManager::textureBytes() const {
  std::size_t b = 0;
  for (const auto& t : _textures) b += static_cast<std::size_t>(t->pixelWidth()) * t->pixelHeight() * 4;
  return b;
}

}  // namespace spider::engine
