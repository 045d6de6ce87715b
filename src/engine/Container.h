// SPDX-License-Identifier: MIT
// A display object that owns an ordered list of children (index 0 is drawn first).
// Sprite is the plain container screens build with.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/DisplayObject.h"

namespace spider::engine {

class Container : public DisplayObject {
 public:
  Container();
  ~Container() override;

  // Takes ownership; returns the child for further set-up. A child that has a parent
  // is not accepted (remove it first) and null is returned.
  DisplayObject* addChild(std::unique_ptr<DisplayObject> child);
  DisplayObject* addChildAt(std::unique_ptr<DisplayObject> child, int index);
  template <class T>
  T* add(std::unique_ptr<T> child) {
    return static_cast<T*>(addChild(std::unique_ptr<DisplayObject>(std::move(child))));
  }
  // Detaches a child and hands it back (null when it is not a child).
  std::unique_ptr<DisplayObject> removeChild(DisplayObject* child);
  std::unique_ptr<DisplayObject> removeChildAt(int index);
  void removeChildren();  // destroys them

  int numChildren() const { return static_cast<int>(_children.size()); }
  DisplayObject* childAt(int index) const;
  int childIndex(const DisplayObject* child) const;  // -1 when absent
  DisplayObject* childByName(const std::string& name) const;
  // Depth-first search of the subtree (this object excluded).
  DisplayObject* findByName(const std::string& name) const;
  bool contains(const DisplayObject* object) const;  // itself or a descendant
  void setChildIndex(DisplayObject* child, int index);
  void swapChildren(DisplayObject* a, DisplayObject* b);
  void forEachChild(const std::function<void(DisplayObject&)>& fn) const;

  // When set, a touch anywhere inside reports the container as its target.
  bool touchGroup() const { return _touchGroup; }
  void setTouchGroup(bool v) { _touchGroup = v; }

  Rect getBounds(const DisplayObject* target) const override;
  DisplayObject* hitTest(Point local) override;
  void render(RenderContext& ctx, const Matrix& toOutput, double alpha) override;

 private:
  std::vector<std::unique_ptr<DisplayObject>> _children;
  bool _touchGroup = false;
};

class Sprite : public Container {};

}  // namespace spider::engine
