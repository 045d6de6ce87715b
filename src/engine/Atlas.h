// SPDX-License-Identifier: MIT
// The atlas description beside each atlas image:
//   {"scale": 1, "image": "cards.png", "regions": {"card_hearts_a": {"x":0,"y":0,"w":88,"h":114}}}
// and optionally "indexed": true for flat art of few colours (kept in a palette).
#pragma once

#include <map>
#include <optional>
#include <string>

#include <vector>

#include "engine/Bitmap.h"
#include "engine/Geometry.h"

namespace spider::engine {

struct AtlasInfo {
  double scale = 1;
  std::string image;                  // file name beside the description
  std::map<std::string, Rect> regions;  // pixels
  bool indexed = false;
};

// Parses a description; nullopt with `error` set for malformed input. Regions must lie
// inside imageWidth x imageHeight when those are given (> 0).
std::optional<AtlasInfo> parseAtlas(const std::string& json, std::string& error, int imageWidth = 0,
                                    int imageHeight = 0);

// A region's rectangle once its page is kept at k times the scale: whole pixels, the size
// within half a pixel of the exact one so that it is drawn texel for pixel.
Rect keptRegion(const Rect& region, double k);

// A page of w x h pixels with each region of `page` resized on its own onto its kept
// rectangle: resized with the page, a region would start and end between pixels, and be
// drawn stretched (slower, and redrawn parts of it would not meet exactly). A page that is
// opaque everywhere stays so between the regions.
Bitmap resizeRegions(const Bitmap& page, double k, const std::vector<Rect>& regions, int w, int h);

// The same onto any places: region `from[i]` of `page` is resized (or copied, at the same
// size) onto `to[i]` of a w x h page.
Bitmap placeRegions(const Bitmap& page, const std::vector<Rect>& from, const std::vector<Rect>& to, int w, int h);

// The same from a page handed over a row at a time, top to bottom (a decoder streaming
// it): each region is copied or resized straight onto its place as its rows come, so the
// page is never whole in memory beside the result.
class RegionPlacer {
 public:
  RegionPlacer(int pageWidth, int pageHeight, const std::vector<Rect>& from, const std::vector<Rect>& to, int w,
               int h);
  // The page's next row (pageWidth RGBA pixels).
  void push(const std::uint8_t* row);
  // The placed page, once every row is in.
  Bitmap finish();

 private:
  struct Piece {
    int x0, y0, w, h;  // in the page
    int tx, ty;        // its place
    bool copied;       // same size: copied, else resized
    RowResizer resizer;
  };
  int _pageWidth, _pageHeight, _y = 0;
  bool _opaque = true;
  Bitmap _out;
  std::vector<Piece> _pieces;
};

// A page laid out anew for regions of the given sizes: rows of them, tallest first, each
// PACK_GAP pixels from its neighbours and the edges, at the width with the least area (no
// side over maxSide). Empty (width 0) when nothing fits.
struct PackedPage {
  static constexpr int PACK_GAP = 2;
  int width = 0, height = 0;
  std::vector<Rect> places;  // for sizes[i], in the same order
};
PackedPage packRegions(const std::vector<Rect>& sizes, int maxSide);

}  // namespace spider::engine
