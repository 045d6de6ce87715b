// SPDX-License-Identifier: MIT
// One playing card on screen: a back and a front image, one shown at a time, that moves,
// turns and flips to an animation target. Its position is the centre of the card.
#include "cards/CardView.h"

#include <stdexcept>

#include "engine/Image.h"
#include "engine/Juggler.h"
#include "engine/Tween.h"

namespace spider::cards {

namespace {
// Keeps both images but has one at a time in the display tree; the other waits in _hidden, and
// swapImages() trades them. animate() settles the previous animation, then either applies the
// target at once or hands separate move, rescale and flip tweens to the juggler. Move and flip
// each raise a done flag, and reportIfDone() fires the completion callback once both are up. The
// rest scale is kept apart from the live scale, which a flip squeezes, so sizes and hit tests stay
// steady during a turn.
constexpr double DEGREES_TO_RADIANS = 3.14159265358979323846 / 180.0;
constexpr const char* NO_FRONT_ERROR = "CardView is turning face up without a front image.";

double shownWidth(const engine::Image& image) { return image.imageWidth() * image.scaleX(); }
double shownHeight(const engine::Image& image) { return image.imageHeight() * image.scaleY(); }
}  // namespace

// The raw pointer is taken before add() receives ownership. The hit box is fixed here from the
// back image, and the pivot at half its size makes the view's position the card's centre.
CardView::CardView(engine::Juggler& juggler, std::unique_ptr<engine::Image> backImage)
    : _juggler(juggler) {
  if (!backImage) throw std::invalid_argument("CardView needs a back image");
  _back = backImage.get();
  _boxWidth = shownWidth(*_back);
  _boxHeight = shownHeight(*_back);
  add(std::move(backImage));
  setPivotX(_boxWidth * 0.5);
  setPivotY(_boxHeight * 0.5);
}

CardView::~CardView() {
  if (_onDestroy) _onDestroy(this);
}

// Null is ignored. isFrontShown() looks at the old _front, so that pointer is replaced last. The
// new image takes the current selection tint.
void CardView::setFrontImage(std::unique_ptr<engine::Image> image) {
  if (!image) return;
  image->setColor(_selected ? SELECTION_COLOR : NO_SELECTION_COLOR);
  engine::Image* raw = image.get();
  if (isFrontShown()) {
    removeChild(_front);
    add(std::move(image));
  } else {
    _hidden = std::move(image);
  }
  _front = raw;
}

bool CardView::isFrontShown() const { return _front != nullptr && _front->parent() == this; }
bool CardView::isBackShown() const { return _back->parent() == this; }

double CardView::cardWidth() const { return shownWidth(*_back) * _restScaleX; }
double CardView::cardHeight() const { return shownHeight(*_back) * _restScaleY; }
double CardView::unscaledWidth() const { return shownWidth(*_back); }
double CardView::unscaledHeight() const { return shownHeight(*_back); }

// Example: a 100 x 140 box at rest scale 0.5, centred on (200, 300), gives left 175, top 265,
// width 50 and height 70.
Rect CardView::boundingBox() const {
  return {x() - pivotX() * _restScaleX, y() - pivotY() * _restScaleY, _boxWidth * _restScaleX,
          _boxHeight * _restScaleY};
}

void CardView::select() {
  _selected = true;
  _back->setColor(SELECTION_COLOR);
  if (_front) _front->setColor(SELECTION_COLOR);
}

void CardView::unselect() {
  _selected = false;
  _back->setColor(NO_SELECTION_COLOR);
  if (_front) _front->setColor(NO_SELECTION_COLOR);
}

void CardView::setRestScaleX(double v) {
  _restScaleX = v;
  setScaleX(v);
}

void CardView::setRestScaleY(double v) {
  _restScaleY = v;
  setScaleY(v);
}

bool CardView::isAnimating() const { return _juggler.containsTweens(static_cast<const engine::DisplayObject*>(this)); }

Point CardView::restingPosition() const { return _moveTarget.value_or(Point{x(), y()}); }

// CARD_FACE_SAME matches neither case, so it never asks for a flip.
bool CardView::needsFlipTo(CardFace facing) const {
  return (facing == CARD_FACE_UP && !isFrontShown()) ||
         (facing == CARD_FACE_DOWN && !isBackShown());
}

// Throws before anything moves if there is no second image. The cast holds because only images are
// ever added as children here.
void CardView::swapImages() {
  if (!_hidden) throw std::logic_error(NO_FRONT_ERROR);
  std::unique_ptr<engine::DisplayObject> shown = removeChild(childAt(0));
  add(std::move(_hidden));
  _hidden.reset(static_cast<engine::Image*>(shown.release()));
}

void CardView::animate(const CardAnimationParams& params) {
  // Checked first so a refused animation leaves the card as it was.
  if (params.facing() == CARD_FACE_UP && _front == nullptr) throw std::logic_error(NO_FRONT_ERROR);
  // stopAnimation() clears the callback, so it is set aside and put back for the new animation to
  // inherit.
  std::function<void()> onDone = std::move(_onDone);
  stopAnimation();
  _onDone = std::move(onDone);

  // A zero duration with a delay still goes through the tweens, so the change waits for the delay.
  const bool animated = params.duration() > 0 || params.delay() > 0;
  // Only the point branch below raises this flag again, which is why an animation without a point
  // never reports.
  _moveDone = false;
  _flipDone = false;
  _targetFacing = params.facing();

  if (const auto& point = params.point()) {
    const double radians = params.rotation() * DEGREES_TO_RADIANS;
    if (animated) {
      auto move = std::make_shared<engine::Tween>(static_cast<engine::DisplayObject*>(this),
                                                  params.duration(), engine::Transition::EaseOut);
      move->moveTo(point->x, point->y).rotateTo(radians).setDelay(params.delay());
      _moveTarget = *point;
      move->onComplete([this] {
        // Cleared before reporting, so a callback that asks for restingPosition() gets the card's
        // actual position.
        _moveTarget.reset();
        _moveDone = true;
        reportIfDone();
      });
      _juggler.add(move);
    } else {
      setPosition(point->x, point->y);
      setRotation(radians);
      _moveDone = true;
    }
  }

  // Settled before rescaling, because a flip drives the horizontal scale itself and startRescale()
  // must then leave that axis alone.
  const bool flipping = needsFlipTo(params.facing());
  if (const auto& scale = params.scale(); scale && (*scale != _restScaleX || *scale != _restScaleY)) {
    if (animated) {
      startRescale(*scale, flipping, params.duration(), params.delay());
    } else {
      setRestScale(*scale);
    }
  }
  if (!flipping) {
    _flipDone = true;
  } else if (animated) {
    // Comes after the rescale, since the flip reads the new rest scale: going from 1 to 0.8, it
    // narrows to 0.04 and reopens to 0.8.
    startFlip(params.duration(), params.delay());
  } else {
    swapImages();
    _flipDone = true;
  }
  reportIfDone();
}

// Sets no done flag, so completion depends on the move and the flip alone.
void CardView::startRescale(double scale, bool flipping, double duration, double delay) {
  // The rest scale is the target at once: a flip started next turns about it, and a
  // stopped animation settles there.
  _restScaleX = _restScaleY = scale;
  auto tween = std::make_shared<engine::Tween>(static_cast<engine::DisplayObject*>(this), duration,
                                               engine::Transition::EaseOut);
  tween->animate(engine::Property::ScaleY, scale).setDelay(delay);
  if (!flipping) tween->animate(engine::Property::ScaleX, scale);
  _juggler.add(tween);
}

void CardView::startFlip(double duration, double delay) {
  // Edge-on halfway: the faces swap while the card is too thin to see the change.
  auto toEdge = std::make_shared<engine::Tween>(static_cast<engine::DisplayObject*>(this),
                                                duration * 0.5, engine::Transition::EaseIn);
  toEdge->animate(engine::Property::ScaleX, FLIP_EDGE_SCALE * _restScaleX).setDelay(delay);
  toEdge->onComplete([this, duration] {
    swapImages();
    auto back = std::make_shared<engine::Tween>(static_cast<engine::DisplayObject*>(this),
                                                duration * 0.5, engine::Transition::EaseOut);
    back->animate(engine::Property::ScaleX, _restScaleX);
    back->onComplete([this] {
      _flipDone = true;
      reportIfDone();
    });
    _juggler.add(back);
  });
  _juggler.add(toEdge);
}

void CardView::stopAnimation() {
  _juggler.removeTweens(static_cast<const engine::DisplayObject*>(this));
  _moveTarget.reset();
  setScaleX(_restScaleX);
  setScaleY(_restScaleY);
  // Needed when the flip was cut off before its midpoint; after it, the right face already shows
  // and nothing is swapped.
  if (needsFlipTo(_targetFacing)) swapImages();
  _moveDone = true;
  _flipDone = true;
  _onDone = nullptr;
}

void CardView::reportIfDone() {
  if (!_moveDone || !_flipDone || !_onDone) return;
  // Moved out and cleared before the call, so the callback can start another animation or set a
  // new delegate without it being wiped afterwards.
  std::function<void()> onDone = std::move(_onDone);
  _onDone = nullptr;
  onDone();
}

}  // namespace spider::cards
