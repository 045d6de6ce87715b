// SPDX-License-Identifier: MIT
// Loads the "textures" and "sounds" directories of the asset root a little each frame,
// reporting progress 0..1, then hands out texture regions and sounds by name. Missing or
// broken files give a trace line and a magenta stand-in, never a failure.
//   textures/1x/<atlas>.png + <atlas>.json, textures/2x/... (double pixels, "scale": 2),
//   loose textures/<1x|2x>/<name>.png are one region each; sounds/<Name>.wav.
// Textures are kept at exactly the scale factor asked for (the 2x set resampled on the
// way in when the factor is not 1 or 2), so images drawn at that scale map one texel to
// one pixel: sharp, and fast on a software renderer. Loading reads only each picture's
// header; the pixels are decoded when the art is first drawn, let go when no frame has
// drawn it for a while, and decoded again when it is next drawn. A picture that turns out
// broken then shows as a magenta stand-in of its size.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Texture.h"

namespace spider::engine {

class Engine;

class AssetManager {
 public:
  // `scaleFactor`: output pixels per stage unit of the images as they will be drawn
  // (content scale times the views' draw scale). Above 1 the 2x set is used.
  AssetManager(Engine& engine, std::string root, double scaleFactor = 1);
  ~AssetManager();

  const std::string& root() const { return _root; }
  // The scale the textures are kept at (the factor given, within 0.25..4).
  double textureScale() const { return _textureScale; }
  // Loads only these atlases (file stems) of the texture set; empty = all.
  void setAtlasFilter(std::vector<std::string> atlasNames) { _filter = std::move(atlasNames); }
  // Leaves out the atlases (file stems) for which this answers true, e.g. the captions of
  // languages other than the one shown.
  void setAtlasSkip(std::function<bool(const std::string& stem)> skip) { _skip = std::move(skip); }
  // Keeps one atlas (file stem) at its own scale, for art drawn at another scale than the
  // rest (the cards, when the table shrinks them to fit): drawn texel for pixel.
  void setAtlasScale(const std::string& atlasName, double scale) { _atlasScales[atlasName] = scale; }

  // Queues a directory of the root ("textures" or "sounds").
  void enqueue(const std::string& directory);
  // Starts loading the queue; onProgress gets increasing ratios, one a frame, and
  // finally exactly 1. A frame runs jobs until its budget (real seconds) is spent, and
  // at least one. An empty queue reports 1 on the next frame.
  void loadQueue(std::function<void(double ratio)> onProgress);
  void setFrameBudget(double seconds) { _frameBudget = seconds; }
  static constexpr double FRAME_BUDGET = 0.010;  // of a 60 Hz frame's 16.7 ms
  bool isLoading() const { return _loading; }
  // Loads everything queued now, without frames (tools, tests).
  void loadQueueNow();

  bool hasTexture(const std::string& name) const;
  // The region of that name; a magenta stand-in (and one trace line) when unknown.
  TextureRegion getTexture(const std::string& name);
  std::vector<std::string> textureNames(const std::string& prefix = "") const;
  bool hasSound(const std::string& name) const;
  std::vector<std::string> soundNames() const;
  // Pixel memory of the loaded art were all of it resident.
  std::size_t textureBytes() const;

 private:
  struct Job {
    enum Kind { Atlas, LooseImage, Sound } kind;
    std::string path;
  };
  void scan(const std::string& directory);
  void runJob(const Job& job);
  void loadAtlas(const std::string& jsonPath);
  void loadLooseImage(const std::string& pngPath);
  bool step();

  Engine& _engine;
  std::string _root;
  double _textureScale;
  std::vector<std::string> _queue;
  std::vector<std::string> _filter;
  std::function<bool(const std::string&)> _skip;
  std::map<std::string, double> _atlasScales;
  std::vector<Job> _jobs;
  std::size_t _done = 0;
  double _frameBudget = FRAME_BUDGET;
  bool _loading = false;
  std::function<void(double)> _onProgress;
  std::map<std::string, TextureRegion> _regions;
  std::map<std::string, TextureRegion> _placeholders;
  std::vector<std::shared_ptr<Texture>> _textures;
  std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace spider::engine
