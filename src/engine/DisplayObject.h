// SPDX-License-Identifier: MIT
// The base of everything on screen: a transform (position, pivot, scale, rotation),
// opacity, visibility, touchability and a name; bounds in any coordinate space and
// conversion between local and stage coordinates.
#pragma once

#include <memory>
#include <string>

#include "engine/Backend.h"
#include "engine/Event.h"
#include "engine/Geometry.h"

namespace spider::engine {

class Container;
class Stage;

// Passed down the tree while drawing.
struct RenderContext {
  Renderer& renderer;
  int drawCalls = 0;
  // The target's area: a picture wholly outside it (a menu bar waiting above the stage, a
  // screen not yet slid in) is neither drawn nor paged in.
  Rect visible{-1e9, -1e9, 2e9, 2e9};
};

class DisplayObject : public EventDispatcher {
 public:
  DisplayObject();
  ~DisplayObject() override;

  double x() const { return _x; }
  double y() const { return _y; }
  virtual void setX(double v);
  virtual void setY(double v);
  void setPosition(double x, double y) { setX(x), setY(y); }
  double pivotX() const { return _pivotX; }
  double pivotY() const { return _pivotY; }
  void setPivotX(double v);
  void setPivotY(double v);
  // Puts the pivot at the centre of the object's own bounds (or its left/top with 0,
  // right/bottom with 1 for the two ratios).
  void alignPivot(double ratioX = 0.5, double ratioY = 0.5);
  double scaleX() const { return _scaleX; }
  double scaleY() const { return _scaleY; }
  void setScaleX(double v);
  void setScaleY(double v);
  void setScale(double v) { setScaleX(v), setScaleY(v); }
  double rotation() const { return _rotation; }  // radians, clockwise on screen
  void setRotation(double radians);
  double alpha() const { return _alpha; }
  void setAlpha(double v);
  bool visible() const { return _visible; }
  void setVisible(bool v);
  bool touchable() const { return _touchable; }
  void setTouchable(bool v) { _touchable = v; }
  const std::string& name() const { return _name; }
  void setName(std::string n) { _name = std::move(n); }
  BlendMode blendMode() const { return _blendMode; }
  void setBlendMode(BlendMode m);

  // Size of the bounds in the parent's space; setting one changes the scale.
  double width() const;
  double height() const;
  void setWidth(double v);
  void setHeight(double v);

  Container* parent() const { return _parent; }
  // The stage this object is on, or null when it is not on one.
  Stage* stage() const;
  // The topmost ancestor (the object itself when it has no parent).
  const DisplayObject* root() const;
  void removeFromParent();

  // Local space to the parent's space.
  Matrix transformationMatrix() const;
  // Local space to `target`'s space; null target = the root's space (stage coordinates).
  Matrix transformationMatrixTo(const DisplayObject* target) const;
  // Axis-aligned bounds of this object (and its children) in `target`'s space.
  virtual Rect getBounds(const DisplayObject* target) const;
  Point localToGlobal(Point local) const;
  Point globalToLocal(Point global) const;

  // The topmost visible, touchable object under a point given in local coordinates.
  virtual DisplayObject* hitTest(Point local);

  // Draws with `toOutput` mapping local units to output pixels.
  virtual void render(RenderContext& ctx, const Matrix& toOutput, double alpha) = 0;

  // Unqualified class name ("MainMenuView"), for the tree dump and the screen query.
  std::string className() const;
  // Tells the stage that the next frame must be drawn.
  void requestRedraw() const;

 protected:
  // Bounds in local coordinates (for leaves; containers unite their children).
  virtual Rect localBounds() const { return {}; }
  EventDispatcher* bubbleParent() const override;

 private:
  friend class Container;
  Container* _parent = nullptr;
  double _x = 0, _y = 0, _pivotX = 0, _pivotY = 0, _scaleX = 1, _scaleY = 1, _rotation = 0;
  double _alpha = 1;
  bool _visible = true;
  bool _touchable = true;
  BlendMode _blendMode = BlendMode::Normal;
  std::string _name;
};

}  // namespace spider::engine
