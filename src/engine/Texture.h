// SPDX-License-Identifier: MIT
// Textures uploaded to the renderer, named regions of them (atlas sub-images), and the
// registry that re-uploads every live texture when the renderer loses its pixels.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Backend.h"

namespace spider::engine {

// Recreates a texture's pixels (same size) after a lost graphics context.
using TextureRestore = std::function<bool(Bitmap& out)>;

class Texture {
 public:
  Texture(std::unique_ptr<NativeTexture> native, int pixelWidth, int pixelHeight, double scale);

  int pixelWidth() const { return _pixelWidth; }
  int pixelHeight() const { return _pixelHeight; }
  // Pixels per stage unit: 2 for the 2x atlases and for text rendered on 2x screens.
  double scale() const { return _scale; }
  double width() const { return _pixelWidth / _scale; }
  double height() const { return _pixelHeight / _scale; }
  const NativeTexture* native() const { return _native.get(); }
  // Unique for the run: two textures never share it, even at one address.
  std::uint64_t id() const { return _id; }

  // The hook that makes the pixels again when the renderer loses them.
  void setRestore(TextureRestore restore) { _restore = std::move(restore); }
  bool hasRestore() const { return static_cast<bool>(_restore); }
  // Runs the hook and uploads the result; false (texture kept as is) when it fails.
  bool restore(Renderer& renderer);

 private:
  std::unique_ptr<NativeTexture> _native;
  std::uint64_t _id;
  int _pixelWidth;
  int _pixelHeight;
  double _scale;
  TextureRestore _restore;
};

// What images draw: a rectangle of a texture (the whole texture when frame is empty).
// Sizes in stage units are pixels divided by the texture's scale.
struct TextureRegion {
  std::shared_ptr<Texture> texture;
  Rect frame;  // texture pixels
  std::string name;
  // The size the art was drawn at, when resizing the pixels rounded it (else 0): images
  // keep exactly the size their name promises (a card is 88 x 114 at any scale).
  double pointWidth = 0, pointHeight = 0;

  bool isValid() const { return texture != nullptr; }
  double width() const { return pointWidth > 0 ? pointWidth : (texture ? frame.width / texture->scale() : 0); }
  double height() const { return pointHeight > 0 ? pointHeight : (texture ? frame.height / texture->scale() : 0); }
  static TextureRegion whole(std::shared_ptr<Texture> texture, std::string name = {});
};

// Makes textures and remembers them (weakly) so that all can be restored at once.
class GraphicsContext {
 public:
  explicit GraphicsContext(Renderer& renderer) : _renderer(renderer) {}

  Renderer& renderer() { return _renderer; }
  // Uploads pixels; `restore` (optional) recreates them after a loss. Null when the
  // renderer refuses.
  std::shared_ptr<Texture> createTexture(const Bitmap& pixels, double scale, TextureRestore restore = {});
  // A solid magenta stand-in of the given size in stage units, for missing art.
  TextureRegion placeholder(double width, double height, double scale, const std::string& name);
  // Re-uploads every live texture through its restore hook; returns how many failed.
  int restoreAll();
  std::size_t liveTextures() const;
  // Pixel memory of live textures, for the memory report.
  std::size_t liveTextureBytes() const;

 private:
  Renderer& _renderer;
  std::vector<std::weak_ptr<Texture>> _textures;
};

}  // namespace spider::engine
