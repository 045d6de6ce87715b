// SPDX-License-Identifier: MIT
#include "engine/AssetManager.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "base/Trace.h"
#include "engine/Atlas.h"
#include "engine/Engine.h"
#include "engine/FileRead.h"

namespace fs = std::filesystem;

namespace spider::engine {
namespace {
constexpr std::size_t MAX_ATLAS_JSON = 4u << 20;
constexpr double UNKNOWN_SIZE = 64;  // stand-in for a name no atlas lists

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
    : _engine(engine), _root(std::move(root)), _textureScale(scaleFactor > 1.5 ? 2 : 1) {}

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
  const std::string wanted = _textureScale > 1 ? "2x" : "1x";
  const std::string other = _textureScale > 1 ? "1x" : "2x";
  fs::path set = base / wanted;
  if (!fs::is_directory(set, ec)) {
    spider::trace("assets: no " + wanted + " textures, using " + other);
    set = base / other;
  }
  std::set<std::string> inAtlas;
  for (const auto& p : filesWithExtension(set, ".json")) {
    _jobs.push_back({Job::Atlas, p.string()});
    inAtlas.insert(p.stem().string());
  }
  for (const auto& p : filesWithExtension(set, ".png"))
    if (!inAtlas.count(p.stem().string())) _jobs.push_back({Job::LooseImage, p.string()});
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
  if (_done < _jobs.size()) runJob(_jobs[_done++]);
  const bool finished = _done >= _jobs.size();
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
  Bitmap pixels;
  std::shared_ptr<Texture> texture;
  if (backend.decodeImage(imagePath, pixels, error)) {
    std::string rangeError;
    if (!parseAtlas(file.data, rangeError, pixels.width, pixels.height)) {
      spider::trace("assets: atlas " + jsonPath + ": " + rangeError);
      pixels = Bitmap();
    } else {
      texture = _engine.graphics().createTexture(pixels, info->scale, [&backend, imagePath](Bitmap& out) {
        std::string e;
        return backend.decodeImage(imagePath, out, e);
      });
    }
  } else {
    spider::trace("assets: cannot read " + imagePath + ": " + error);
  }
  for (const auto& [name, rect] : info->regions) {
    if (_regions.count(name)) spider::trace("assets: region " + name + " appears in two atlases; the later wins");
    if (texture) {
      _regions[name] = {texture, rect, name};
    } else {
      // The art is broken: a stand-in of the size the description promises.
      _regions[name] = _engine.graphics().placeholder(rect.width / info->scale, rect.height / info->scale,
                                                      info->scale, name);
    }
  }
  if (texture) _textures.push_back(texture);
}

void AssetManager::loadLooseImage(const std::string& pngPath) {
  Backend& backend = _engine.backend();
  Bitmap pixels;
  std::string error;
  const std::string name = fs::path(pngPath).stem().string();
  if (!backend.decodeImage(pngPath, pixels, error)) {
    spider::trace("assets: cannot read " + pngPath + ": " + error);
    return;
  }
  auto texture = _engine.graphics().createTexture(pixels, _textureScale, [&backend, pngPath](Bitmap& out) {
    std::string e;
    return backend.decodeImage(pngPath, out, e);
  });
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
