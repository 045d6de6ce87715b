// SPDX-License-Identifier: MIT
// One playing card on screen: a back and a front image, one shown at a time, that moves,
// turns and flips to an animation target. Its position is the centre of the card.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "cards/CardAnimationParams.h"
#include "cards/CardGeometry.h"
#include "engine/Container.h"
#include "engine/Geometry.h"

namespace spider::engine {
class Image;
class Juggler;
class Tween;
}  // namespace spider::engine

namespace spider::cards {

class CardGroupView;

class CardView : public engine::Container {
 public:
  static constexpr engine::Color SELECTION_COLOR = 0xF2D554;
  static constexpr engine::Color NO_SELECTION_COLOR = 0xFFFFFF;
  // The horizontal scale a flip passes through when the card is edge-on.
  static constexpr double FLIP_EDGE_SCALE = 0.05;

  // Shows the back image; the card's centre is its pivot. Tweens run on `juggler`.
  CardView(engine::Juggler& juggler, std::unique_ptr<engine::Image> backImage);
  ~CardView() override;

  engine::Image* backImage() const { return _back; }
  engine::Image* frontImage() const { return _front; }
  // Sets the front (the card face), once after construction; a later call replaces it in
  // place. The back's texture is changed through backImage()->setTexture().
  void setFrontImage(std::unique_ptr<engine::Image> image);
  bool isFrontShown() const;
  bool isBackShown() const;

  // The card's size at its rest scale (a flip in progress does not change it).
  double cardWidth() const;
  double cardHeight() const;
  // The card's size at scale 1, whatever its rest scale.
  double unscaledWidth() const;
  double unscaledHeight() const;
  // The hit rectangle in the parent group's coordinates: the image's size at the rest
  // scale around the centre, wherever the card is now.
  Rect boundingBox() const;
  bool containsPoint(Point point) const { return boundingBox().contains(point); }

  void select();
  void unselect();

  // Called once when the running animation has finished, then forgotten. A new animate()
  // that interrupts a running one inherits a callback not yet called: it is waiting for the
  // card to arrive, wherever the card is sent next.
  void setOnAnimationDoneDelegate(std::function<void()> callback) { _onDone = std::move(callback); }
  // Runs one animation, settling the previous one first. An animation without a point never
  // reports completion.
  void animate(const CardAnimationParams& params);
  // Stops the running animation where it is, back at the rest scale and showing the face it
  // aimed at; its completion is never reported.
  void stopAnimation();
  bool isAnimating() const;
  // Where the card is headed: the target of a running move, else where it is.
  Point restingPosition() const;
  CardFace targetFacing() const { return _targetFacing; }

  // The scale a flip returns to.
  double restScaleX() const { return _restScaleX; }
  double restScaleY() const { return _restScaleY; }
  void setRestScaleX(double v);
  void setRestScaleY(double v);
  void setRestScale(double v) { setRestScaleX(v), setRestScaleY(v); }

  CardGroupView* parentCardGroupView() const { return _group; }

  // Lets the card-view map forget a card that the display tree destroys.
  void setDestroyListener(std::function<void(CardView*)> listener) { _onDestroy = std::move(listener); }

 private:
  friend class CardGroupView;
  void setParentCardGroupView(CardGroupView* group) { _group = group; }
  bool needsFlipTo(CardFace facing) const;
  void swapImages();
  void startFlip(double duration, double delay);
  void startRescale(double scale, bool flipping, double duration, double delay);
  void reportIfDone();

  engine::Juggler& _juggler;
  // The image that is not shown is kept here; the shown one is the view's only child.
  std::unique_ptr<engine::Image> _hidden;
  engine::Image* _back = nullptr;
  engine::Image* _front = nullptr;
  double _boxWidth = 0;
  double _boxHeight = 0;
  double _restScaleX = 1;
  double _restScaleY = 1;
  bool _moveDone = true;
  bool _flipDone = true;
  CardFace _targetFacing = CARD_FACE_SAME;
  std::optional<Point> _moveTarget;  // while a move tween runs
  bool _selected = false;
  std::function<void()> _onDone;
  CardGroupView* _group = nullptr;
  std::function<void(CardView*)> _onDestroy;
};

}  // namespace spider::cards
