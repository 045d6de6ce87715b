// SPDX-License-Identifier: MIT
#include "engine/Atlas.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

namespace spider::engine {

// Turns an atlas description into region rectangles, and builds pages with those regions moved or
// resized. parseAtlas stops at the first problem it meets. resizeRegions gets its destinations
// from keptRegion and goes through placeRegions, which feeds a RegionPlacer; packRegions only
// computes a layout, touching no pixels. A RegionPlacer is built, given each page row from the top
// by push, then emptied once by finish.
std::optional<AtlasInfo> parseAtlas(const std::string& text, std::string& error, int imageWidth, int imageHeight) {
  // With exceptions turned off by the last argument, malformed text comes back as a discarded
  // value, caught by the next test.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  AtlasInfo info;
  if (j.contains("scale")) {
    // The type test must come first, since get<double> throws on a string. 0 is refused, 8 still
    // accepted.
    if (!j["scale"].is_number() || j["scale"].get<double>() <= 0 || j["scale"].get<double>() > 8) {
      error = "\"scale\" must be a number between 0 and 8";
      return std::nullopt;
    }
    info.scale = j["scale"].get<double>();
  }
  if (j.contains("indexed")) {
    if (!j["indexed"].is_boolean()) {
      error = "\"indexed\" must be true or false";
      return std::nullopt;
    }
    info.indexed = j["indexed"].get<bool>();
  }
  // Accepts a single path component: "cards.png" passes, "../cards.png" does not.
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
    // Tests run from the outside in: indexing a const value by a key it lacks is undefined in this
    // JSON library.
    const auto num = [&r](const char* k) { return r.is_object() && r.contains(k) && r[k].is_number(); };
    if (!num("x") || !num("y") || !num("w") || !num("h")) {
      error = "region \"" + name + "\" needs numbers x, y, w, h";
      return std::nullopt;
    }
    const Rect rect{r["x"].get<double>(), r["y"].get<double>(), r["w"].get<double>(), r["h"].get<double>()};
    // Touching the edge counts as inside: in an image 100 wide, x 90 with w 10 passes and w 11
    // fails.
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

// Position and size are rounded separately, so equal sizes stay equal wherever they lie. With k
// 1.5, x 3 and width 5 become 5 and 8: the right edge is 13, not the exact 12. A page made for
// these rectangles must leave room for that.
Rect keptRegion(const Rect& r, double k) {
  const double x = std::round(r.x * k), y = std::round(r.y * k);
  return {x, y, std::max(1.0, std::round(r.width * k)), std::max(1.0, std::round(r.height * k))};
}

Bitmap resizeRegions(const Bitmap& page, double k, const std::vector<Rect>& regions, int w, int h) {
  std::vector<Rect> to;
  for (const Rect& r : regions) to.push_back(keptRegion(r, k));
  return placeRegions(page, regions, to, w, h);
}

Bitmap placeRegions(const Bitmap& page, const std::vector<Rect>& from, const std::vector<Rect>& to, int w, int h) {
  RegionPlacer placer(page.width, page.height, from, to, w, h);
  for (int y = 0; y < page.height; ++y) placer.push(page.at(0, y));
  return placer.finish();
}

RegionPlacer::RegionPlacer(int pageWidth, int pageHeight, const std::vector<Rect>& from, const std::vector<Rect>& to,
                           int w, int h)
    : _pageWidth(pageWidth), _pageHeight(pageHeight), _out(w, h) {
  // Pairs go by index, up to the shorter list. A pair that does not fit its page on either side is
  // skipped, and nothing is drawn for it.
  for (std::size_t i = 0; i < from.size() && i < to.size(); ++i) {
    const Rect& r = from[i];
    const int x0 = static_cast<int>(r.x), y0 = static_cast<int>(r.y);
    const int rw = static_cast<int>(r.width), rh = static_cast<int>(r.height);
    if (rw <= 0 || rh <= 0 || x0 < 0 || y0 < 0 || x0 + rw > pageWidth || y0 + rh > pageHeight) continue;
    const Rect& t = to[i];
    const int tx = static_cast<int>(t.x), ty = static_cast<int>(t.y), tw = static_cast<int>(t.width),
              th = static_cast<int>(t.height);
    if (tx < 0 || ty < 0 || tx + tw > w || ty + th > h || tw <= 0 || th <= 0) continue;
    const bool copied = tw == rw && th == rh;
    _pieces.push_back({x0, y0, rw, rh, tx, ty, copied,
                       RowResizer(copied ? 0 : rw, rh, tw, th, _out.at(tx, ty), static_cast<std::size_t>(w) * 4)});
  }
}

void RegionPlacer::push(const std::uint8_t* row) {
  if (_y >= _pageHeight) return;
  // One pixel that is not opaque settles it for the whole page, and later rows are no longer
  // scanned.
  for (int x = 0; x < _pageWidth && _opaque; ++x) _opaque = row[x * 4 + 3] == 255;
  for (Piece& p : _pieces) {
    // Each piece takes just its own h rows. With y0 10 and ty 2, page row 12 goes to output row 4.
    if (_y < p.y0 || _y >= p.y0 + p.h) continue;
    const std::uint8_t* part = row + static_cast<std::size_t>(p.x0) * 4;
    if (p.copied)
      std::copy_n(part, static_cast<std::size_t>(p.w) * 4, _out.at(p.tx, p.ty + _y - p.y0));
    else
      p.resizer.push(part);
  }
  ++_y;
}

// Only alpha bytes are filled. _opaque speaks for the rows pushed so far, so the last row must be
// in; the result is moved out, so a second call has no page to give.
Bitmap RegionPlacer::finish() {
  // A page opaque everywhere stays so between the regions (which are opaque too).
  if (_opaque)
    for (std::size_t i = 3; i < _out.rgba.size(); i += 4) _out.rgba[i] = 255;
  // The resizers were given addresses inside _out, so they go before its pixels do.
  _pieces.clear();
  return std::move(_out);
}

PackedPage packRegions(const std::vector<Rect>& sizes, int maxSide) {
  constexpr int G = PackedPage::PACK_GAP;
  PackedPage best;
  if (sizes.empty()) return best;
  std::vector<std::size_t> order(sizes.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Indices are sorted, not sizes, so that places[i] still belongs to sizes[i].
  std::stable_sort(order.begin(), order.end(), [&sizes](std::size_t a, std::size_t b) {
    return sizes[a].height != sizes[b].height ? sizes[a].height > sizes[b].height : sizes[a].width > sizes[b].width;
  });
  int widest = 0;
  for (const Rect& s : sizes) widest = std::max(widest, static_cast<int>(s.width));
  // Each candidate width holds the first n regions of the order in its top row.
  int row = G;
  for (std::size_t n = 0; n < order.size(); ++n) {
    row += static_cast<int>(sizes[order[n]].width) + G;
    // With G 2 and widths 30 then 50 in order, the first row sum is 34 but the page is 54, so that
    // the wider region fits too.
    const int width = std::max(row, widest + 2 * G);
    // The row sum only grows, so every later candidate would be too wide as well.
    if (width > maxSide) break;
    PackedPage page;
    page.width = width;
    page.places.resize(sizes.size());
    int x = G, y = G, rowHeight = 0;
    for (std::size_t i : order) {
      const int w = static_cast<int>(sizes[i].width), h = static_cast<int>(sizes[i].height);
      // The first region of a row is placed without this test, so no row stays empty.
      if (x > G && x + w + G > width) {
        y += rowHeight + G;
        x = G;
        rowHeight = 0;
      }
      rowHeight = std::max(rowHeight, h);
      page.places[i] = Rect{static_cast<double>(x), static_cast<double>(y), static_cast<double>(w),
                            static_cast<double>(h)};
      x += w + G;
    }
    page.height = y + rowHeight + G;
    // Goes on rather than stopping, as a wider page may need fewer rows.
    if (page.height > maxSide) continue;
    // On equal areas the earlier, narrower page stays. The products are 64-bit to avoid overflow.
    if (best.width == 0 ||
        static_cast<long long>(page.width) * page.height < static_cast<long long>(best.width) * best.height)
      best = std::move(page);
  }
  return best;
}

}  // namespace spider::engine
