// SPDX-License-Identifier: MIT
// The house ads on the engine's overlay.
#include "ads/HouseAdScreen.h"

#include <utility>

#include "ads/AdTypes.h"
#include "base/Trace.h"
#include "engine/Image.h"
#include "engine/Quad.h"
#include "engine/Touch.h"

namespace spider::ads {
namespace {

constexpr double COVER_BACKDROP_ALPHA = 0.85;

struct DpSize {
  double width, height;
};

// Sizes are in density-independent units. The smart banners take the full stage width, which is
// why the caller passes it in the same units; a name not listed gets the plain 320 x 50 banner.
DpSize sizeOf(const std::string& size, double stageWidthDp) {
  if (size == AdSize::IAB_BANNER) return {468, 60};
  if (size == AdSize::IAB_LEADERBOARD) return {728, 90};
  if (size == AdSize::IAB_MRECT) return {300, 250};
  if (size == AdSize::SMART_BANNER_LANDSCAPE) return {stageWidthDp, 32};
  if (size == AdSize::SMART_BANNER_PORTRAIT) return {stageWidthDp, 50};
  return {320, 50};
}

// The picture for a size: the wide one for the wider banners.
std::string artFor(const std::string& size, int design) {
  // There is a single medium rectangle picture, so the design number is ignored. For design 1 the
  // other sizes give "house_leaderboard_1" or "house_banner_1".
  if (size == AdSize::IAB_MRECT) return "house_mrect";
  const bool wide = size == AdSize::IAB_BANNER || size == AdSize::IAB_LEADERBOARD ||
                    size == AdSize::SMART_BANNER_LANDSCAPE || size == AdSize::SMART_BANNER_PORTRAIT;
  return std::string(wide ? "house_leaderboard_" : "house_banner_") + std::to_string(design);
}

}  // namespace

HouseAdScreen::HouseAdScreen(engine::Engine& engine, shell::ViewContext& views, ScreenMetrics metrics)
    : _engine(engine), _views(views), _metrics(metrics), _units(metrics) {
  // Counts designs without gaps, since place() accepts each number below _designs. A design needs
  // both its pictures: with 0 and 2 complete but 1 missing, the count stops at 1.
  while (_designs < DESIGNS && _views.hasTexture(artFor(AdSize::BANNER, _designs)) &&
         _views.hasTexture(artFor(AdSize::IAB_LEADERBOARD, _designs)))
    ++_designs;
  // One missing shared picture turns all house ads off: with _designs at 0, place() only removes
  // and present() refuses.
  if (!_views.hasTexture("house_fullscreen") || !_views.hasTexture("house_close") || !_views.hasTexture("house_mrect"))
    _designs = 0;
  if (_designs == 0) trace("ads: no house ad pictures; house ad units get no fill");
}

HouseAdScreen::~HouseAdScreen() {
  // The overlay owns the placed views and the cover; the pointers here only refer to them, so they
  // have to be taken off the overlay explicitly.
  for (auto& [key, view] : _placed) view->removeFromParent();
  if (_cover) _cover->removeFromParent();
}

engine::Rect HouseAdScreen::layout(const Placement& p) const {
  // stageX(1) is the stage units in one density-independent unit. With a 960 px screen, a 960
  // stage and density 320 it is 2, so the stage is 480 wide and a smart banner converts back to
  // 960.
  const double stageWidthDp = _metrics.stageWidth / _units.stageX(1);
  const DpSize dp = sizeOf(p.size, stageWidthDp);
  const double w = _units.stageX(dp.width) * p.scale, h = _units.stageY(dp.height) * p.scale;
  const double W = _engine.stage().stageWidth(), H = _engine.stage().stageHeight();
  const std::string& pos = p.position;
  // A 320 x 50 banner on a 960 x 640 stage, at one stage unit per density-independent unit, starts
  // at x 320, y 590.
  double x = (W - w) / 2, y = H - h;  // bottom centre unless told otherwise
  if (pos.find("Left") != std::string::npos) x = 0;
  if (pos.find("Right") != std::string::npos) x = W - w;
  // The vertical word must open the name, while "Left" and "Right" count anywhere in it, with
  // their capital. "topRight" thus gives x = W - w and y = 0; "bottom" needs no test because it is
  // the default.
  if (pos.rfind("top", 0) == 0) y = 0;
  if (pos.rfind("middle", 0) == 0) y = (H - h) / 2;
  // Offsets are screen pixels, turned into stage units like the sizes.
  x += p.offsetX / _metrics.screenWidthPx * _metrics.stageWidth;
  // Positive offsets move the view right and down. On a screen 1280 px high with a stage of 640,
  // 20 px become 10 units.
  y += p.offsetY / _metrics.screenHeightPx * _metrics.stageHeight;
  return {x, y, w, h};
}

void HouseAdScreen::place(const std::string& key, const Placement& placement) {
  // A design out of range also takes away what an earlier call placed under this key, so no
  // outdated ad stays on the stage.
  if (placement.design < 0 || placement.design >= _designs) return remove(key);
  const engine::Rect r = layout(placement);
  // A new key gets a null entry here, so the cast below yields null and an image is made. A known
  // key reuses its image with another texture.
  engine::DisplayObject*& view = _placed[key];
  auto* image = dynamic_cast<engine::Image*>(view);
  const std::string art = artFor(placement.size, placement.design);
  if (!image) {
    image = _engine.overlay().add(std::make_unique<engine::Image>(_views.texture(art)));
    image->setName("houseAd " + key);
    // A banner takes no touch of its own here: the table's corner lies under it.
    image->setTouchable(false);
    view = image;
  } else {
    image->setTexture(_views.texture(art));
  }
  image->setSmoothing(true);
  image->setPosition(r.x, r.y);
  image->setWidth(r.width);
  image->setHeight(r.height);
  _engine.overlay().setNeedsRedraw();
}

void HouseAdScreen::remove(const std::string& key) {
  auto it = _placed.find(key);
  if (it == _placed.end()) return;
  it->second->removeFromParent();
  _placed.erase(it);
  _engine.overlay().setNeedsRedraw();
}

std::optional<engine::Rect> HouseAdScreen::boundsOf(const std::string& key) const {
  auto it = _placed.find(key);
  if (it == _placed.end()) return std::nullopt;
  return it->second->getBounds(nullptr);
}

std::optional<engine::Rect> HouseAdScreen::closeButtonBounds() const {
  if (!_closeButton) return std::nullopt;
  return _closeButton->getBounds(nullptr);
}

bool HouseAdScreen::present(bool stretched, std::function<void()> onClosed) {
  _retired.clear();
  // One cover at a time. On refusal onClosed is dropped without being called, so the caller has to
  // go by the result.
  if (_cover || _designs == 0) return false;
  const double W = _engine.stage().stageWidth(), H = _engine.stage().stageHeight();
  auto cover = std::make_unique<engine::Sprite>();
  cover->setName(COVER_NAME);
  // The backdrop takes every touch that misses the button: the app lies under it.
  auto backdrop = cover->add(std::make_unique<engine::Quad>(W, H, engine::BLACK));
  backdrop->setAlpha(stretched ? 1.0 : COVER_BACKDROP_ALPHA);
  engine::Rect box{0, 0, W, H};
  // The unstretched cover is 300 x 250 density-independent units in the middle: on a 960 x 640
  // stage, at one unit each, it lies at 330, 195.
  if (!stretched) {
    box.width = _units.stageX(300);
    box.height = _units.stageY(250);
    box.x = (W - box.width) / 2;
    box.y = (H - box.height) / 2;
  }
  auto picture = cover->add(std::make_unique<engine::Image>(_views.texture(stretched ? "house_fullscreen" : "house_mrect")));
  picture->setSmoothing(true);
  picture->setPosition(box.x, box.y);
  picture->setWidth(box.width);
  picture->setHeight(box.height);
  // Both come from stageX(), also for the vertical margin, so the button stays square in stage
  // units.
  const double side = _units.stageX(CLOSE_SIDE), margin = _units.stageX(CLOSE_MARGIN);
  auto button = cover->add(std::make_unique<engine::Image>(_views.texture("house_close")));
  button->setName(CLOSE_NAME);
  button->setSmoothing(true);
  button->setWidth(side);
  button->setHeight(side);
  // Measured from the picture's corner, not the stage's. For the 300 x 250 box at 330, 195 with
  // side 40 and margin 8 this gives 582, 203.
  button->setPosition(box.x + box.width - side - margin, box.y + margin);
  button->addEventListener(engine::events::TOUCH, [this, button](engine::Event& e) {
    auto& touch = static_cast<engine::TouchEvent&>(e);
    if (touch.getTouch(button, engine::TouchPhase::Ended)) close();
  });
  _closeButton = button;
  _onClosed = std::move(onClosed);
  _cover = _engine.overlay().add(std::move(cover));
  // The back key closes it, and goes no further.
  _engine.overlay().addEventListener(engine::events::KEY_DOWN, [this](engine::Event& e) {
    auto& key = static_cast<engine::KeyboardEvent&>(e);
    if (!_cover || key.key() != engine::Key::Back) return;
    e.stopPropagation();
    close();
  }, this);
  _engine.overlay().setNeedsRedraw();
  trace("ads: house ad covers the app");
  return true;
}

void HouseAdScreen::close() {
  if (!_cover) return;
  // Takes off the key listener that present() added; without this, each further cover would add
  // one more.
  _engine.overlay().removeEventListeners(this);
  _retired.push_back(_engine.overlay().removeChild(_cover));
  _cover = nullptr;
  _closeButton = nullptr;
  _engine.overlay().setNeedsRedraw();
  trace("ads: house ad closed");
  // The callback is moved out before it runs, so it runs once per cover, and presenting() is
  // already false by then.
  if (auto done = std::exchange(_onClosed, nullptr)) done();
}

}  // namespace spider::ads
