// SPDX-License-Identifier: MIT
#include "engine/DisplayObject.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <typeinfo>

#include "engine/Container.h"
#include "engine/Stage.h"

namespace spider::engine {

DisplayObject::DisplayObject() = default;
DisplayObject::~DisplayObject() = default;

// The return leaves the setter that uses the macro, so setting an unchanged value asks for no new
// frame. It fits only void functions, and anything placed after it is skipped when the value is
// the same.
#define SPIDER_SET(field, v)  \
  if ((field) == (v)) return; \
  (field) = (v);              \
  requestRedraw()

void DisplayObject::setX(double v) { SPIDER_SET(_x, v); }
void DisplayObject::setY(double v) { SPIDER_SET(_y, v); }
void DisplayObject::setPivotX(double v) { SPIDER_SET(_pivotX, v); }
void DisplayObject::setPivotY(double v) { SPIDER_SET(_pivotY, v); }
void DisplayObject::setScaleX(double v) { SPIDER_SET(_scaleX, v); }
void DisplayObject::setScaleY(double v) { SPIDER_SET(_scaleY, v); }
void DisplayObject::setRotation(double v) { SPIDER_SET(_rotation, v); }
void DisplayObject::setAlpha(double v) {
  v = v < 0 ? 0 : (v > 1 ? 1 : v);
  SPIDER_SET(_alpha, v);
}
void DisplayObject::setVisible(bool v) { SPIDER_SET(_visible, v); }
void DisplayObject::setBlendMode(BlendMode m) { SPIDER_SET(_blendMode, m); }
#undef SPIDER_SET

// Bounds in the object's own space do not depend on its pivot, so repeated calls give the same
// result. Bounds from -10 with width 40 and ratio 0.5 give a pivot of 10. The position is left
// alone, so the picture shifts when the pivot changes.
void DisplayObject::alignPivot(double rx, double ry) {
  const Rect b = getBounds(this);
  setPivotX(b.x + b.width * rx);
  setPivotY(b.y + b.height * ry);
}

double DisplayObject::width() const { return getBounds(_parent).width; }
double DisplayObject::height() const { return getBounds(_parent).height; }

void DisplayObject::setWidth(double v) {
  const double own = getBounds(this).width;
  // The scale is worked out from the unscaled width: 40 set to 100 gives 2.5, or -2.5 for a
  // mirrored object, which stays mirrored. An object without width is left as it is, since no
  // scale could give it one.
  if (own > 0) setScaleX(v / own * (_scaleX < 0 ? -1 : 1));
}

void DisplayObject::setHeight(double v) {
  const double own = getBounds(this).height;
  if (own > 0) setScaleY(v / own * (_scaleY < 0 ? -1 : 1));
}

Stage* DisplayObject::stage() const {
  const DisplayObject* r = root();
  // A tree not attached to a stage has some other object as its root, and the cast then gives
  // null.
  return dynamic_cast<Stage*>(const_cast<DisplayObject*>(r));
}

const DisplayObject* DisplayObject::root() const {
  const DisplayObject* o = this;
  while (o->_parent) o = o->_parent;
  return o;
}

void DisplayObject::removeFromParent() {
  if (_parent) _parent->removeChild(this);  // destroys this object
}

// The pivot is moved to the origin first, so scaling and rotation happen around it and it lands
// exactly on (x, y). With pivot 10, scale 2 and x 100, local 10 maps to 100 and local 15 to 110.
Matrix DisplayObject::transformationMatrix() const {
  // pivot, scale, rotation, then position
  Matrix m = Matrix::translation(-_pivotX, -_pivotY).then(Matrix::scaling(_scaleX, _scaleY));
  if (_rotation != 0) m = m.then(Matrix::rotation(_rotation));
  return m.then(Matrix::translation(_x, _y));
}

Matrix DisplayObject::transformationMatrixTo(const DisplayObject* target) const {
  if (target == this) return {};
  Matrix m;
  for (const DisplayObject* o = this; o != nullptr; o = o->_parent) {
    // Tested before the multiplication, so the target's own transform stays out and the result is
    // in the space its children live in.
    if (o == target) return m;  // target is an ancestor
    m = m.then(o->transformationMatrix());
  }
  // By now the root's own transform is included. The target's matrix below includes it too, so for
  // two objects in one tree it cancels out.
  if (target == nullptr) return m;
  // Elsewhere in the tree (or in another tree): through the common root space.
  return m.then(target->transformationMatrixTo(nullptr).inverted());
}

Rect DisplayObject::getBounds(const DisplayObject* target) const {
  return transformationMatrixTo(target).applyToRect(localBounds());
}

Point DisplayObject::localToGlobal(Point p) const { return transformationMatrixTo(nullptr).apply(p); }
Point DisplayObject::globalToLocal(Point p) const { return transformationMatrixTo(nullptr).inverted().apply(p); }

DisplayObject* DisplayObject::hitTest(Point local) {
  if (!_visible || !_touchable) return nullptr;
  return localBounds().contains(local) ? this : nullptr;
}

std::string DisplayObject::className() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  // The demangler allocates the text with malloc, hence the free below, which also accepts null.
  // If it fails, the raw type name is used.
  char* d = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = (status == 0 && d) ? d : mangled;
  std::free(d);
  // Cuts after the last scope mark: spider::engine::Button becomes Button.
  const auto colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

// Off the stage this does nothing; Container::addChildAt() asks for the redraw when a subtree is
// attached.
void DisplayObject::requestRedraw() const {
  if (Stage* s = stage()) s->setNeedsRedraw();
}

// Bubbling follows the display tree and ends at the root, whose parent is null.
EventDispatcher* DisplayObject::bubbleParent() const { return _parent; }

}  // namespace spider::engine
