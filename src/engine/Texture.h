// SPDX-License-Identifier: MIT
// Textures uploaded to the renderer, named regions of them (atlas sub-images), and the
// registry that re-uploads live textures when the renderer loses its pixels and lets go
// of art no drawn frame has used for a while (it comes back on its next draw).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Backend.h"

namespace spider::engine {

// Recreates a texture's pixels (same size): after a lost graphics context, and for a
// texture that pages in when first drawn.
using TextureRestore = std::function<bool(Bitmap& out)>;

// What textures share with the context that made them: the real renderer (pages in draw
// through it, never through a collecting one) and the drawn frame now being built.
struct TextureHome {
  Renderer* renderer = nullptr;  // null once the context is gone
  std::uint64_t frame = 0;
  double time = 0;
  std::uint64_t pageIns = 0;  // pictures decoded on first draw, over the run
  // Runs before a picture is decoded: lets go of art out of the picture first, so that
  // it is not held beside the newcomer (see GraphicsContext::setEvictionOnArrival).
  std::function<void()> beforePageIn;
};

class Texture {
 public:
  Texture(std::unique_ptr<NativeTexture> native, int pixelWidth, int pixelHeight, double scale);

  int pixelWidth() const { return _pixelWidth; }
  int pixelHeight() const { return _pixelHeight; }
  std::size_t pixelBytes() const { return static_cast<std::size_t>(_pixelWidth) * _pixelHeight * 4; }
  // Pixels per stage unit: 2 for the 2x atlases and for text rendered on 2x screens.
  double scale() const { return _scale; }
  double width() const { return _pixelWidth / _scale; }
  double height() const { return _pixelHeight / _scale; }
  // The renderer's texture; null while the pixels are not resident.
  const NativeTexture* native() const { return _native.get(); }
  bool isResident() const { return _native != nullptr; }
  // Unique for the run: two textures never share it, even at one address.
  std::uint64_t id() const { return _id; }

  // What drawing takes: marks the texture used by the frame being drawn and pages its
  // pixels in when they are not resident. A page-in that fails leaves a magenta stand-in
  // of the same size.
  const NativeTexture* use();
  // True for textures that may let go of their pixels when unused (atlas art).
  bool isEvictable() const { return _evictable; }
  // The drawn frame and engine time of the last use (creation until first drawn).
  std::uint64_t lastFrame() const { return _lastFrame; }
  double lastUsed() const { return _lastUsed; }

  // Art of few colours, which the renderer may keep in a palette when it pages in.
  void setIndexed(bool indexed) { _indexed = indexed; }
  bool isIndexed() const { return _indexed; }
  // The hook that makes the pixels again when the renderer loses them.
  void setRestore(TextureRestore restore) { _restore = std::move(restore); }
  bool hasRestore() const { return static_cast<bool>(_restore); }
  // Runs the hook and uploads the result; false (texture kept as is) when it fails.
  bool restore(Renderer& renderer);

 private:
  friend class GraphicsContext;
  bool pageIn();
  void evict() { _native.reset(); }

  std::unique_ptr<NativeTexture> _native;
  std::uint64_t _id;
  int _pixelWidth;
  int _pixelHeight;
  double _scale;
  TextureRestore _restore;
  std::shared_ptr<TextureHome> _home;
  bool _evictable = false;
  bool _indexed = false;
  bool _refusedTraced = false;
  std::uint64_t _lastFrame = 0;
  double _lastUsed = 0;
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
  explicit GraphicsContext(Renderer& renderer);
  ~GraphicsContext();
  GraphicsContext(const GraphicsContext&) = delete;
  GraphicsContext& operator=(const GraphicsContext&) = delete;

  Renderer& renderer() { return _renderer; }
  // Uploads pixels; `restore` (optional) recreates them after a loss. Null when the
  // renderer refuses. Such textures stay resident while they live.
  std::shared_ptr<Texture> createTexture(const Bitmap& pixels, double scale, TextureRestore restore = {});
  // A texture of that size whose pixels `load` makes when it is first drawn; evictIdle
  // lets them go again. Null for an empty size.
  std::shared_ptr<Texture> createPagedTexture(int pixelWidth, int pixelHeight, double scale, TextureRestore load);
  // The same for pixels already at hand (a picture shown at once): uploaded now, let go
  // when idle, made again by `load`. Null when the renderer refuses.
  std::shared_ptr<Texture> createPagedTexture(const Bitmap& pixels, double scale, TextureRestore load);
  // A solid magenta stand-in of the given size in stage units, for missing art.
  TextureRegion placeholder(double width, double height, double scale, const std::string& name);
  // Re-uploads every resident texture through its restore hook; returns how many failed.
  // Paged textures that are not resident come back fresh on their next draw.
  int restoreAll();

  // A drawn frame starts at engine time `time`: the textures it draws are marked with it.
  void beginFrame(double time);
  // True when the frame being drawn (since beginFrame) paged art in.
  bool pagedInThisFrame() const { return _home->pageIns != _pageInsAtFrame; }
  // Lets go of the pixels of paged textures of at least `minBytes` that no drawn frame
  // used for `idleSeconds`; never of one the latest frame drew. Returns how many.
  int evictIdle(double idleSeconds, std::size_t minBytes);
  // The same, with these figures, just before any picture pages in (a screen that has
  // left lets go of its art before the next one's comes, not after). Off by default.
  void setEvictionOnArrival(double idleSeconds, std::size_t minBytes);

  // Live textures holding pixels, and their pixel memory as the renderer keeps it (the
  // memory report).
  std::size_t liveTextures() const;
  std::size_t liveTextureBytes() const;

 private:
  void forget();
  void track(const std::shared_ptr<Texture>& t, TextureRestore restore, bool paged);
  Renderer& _renderer;
  std::shared_ptr<TextureHome> _home;
  std::uint64_t _pageInsAtFrame = 0;
  std::vector<std::weak_ptr<Texture>> _textures;
};

}  // namespace spider::engine
