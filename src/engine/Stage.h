// SPDX-License-Identifier: MIT
// The root of the display tree: its size follows the window, it routes touches and keys,
// announces objects arriving on and leaving the stage, and knows whether anything
// changed since the last frame was drawn.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/Container.h"
#include "engine/Touch.h"

namespace spider::engine {

using StageObserver = std::function<void(DisplayObject& object)>;

class Stage : public Container {
 public:
  Stage(double width, double height);
  ~Stage() override;

  double stageWidth() const { return _width; }
  double stageHeight() const { return _height; }
  // Changes the size and dispatches "resize" on the stage.
  void setSize(double width, double height);
  Color color() const { return _color; }
  void setColor(Color c);

  // Input from the backend. Touches are ignored while the stage is untouchable.
  void processTouch(int id, TouchPhase phase, double x, double y);
  void processKey(const KeyPress& press);
  // The object a touch at this stage point would go to (null for the bare stage).
  DisplayObject* hitTestStage(Point p);

  // Observers of every object arriving on or leaving the stage (each object of an added or
  // removed subtree, parents first on arrival, children first on departure). Mediators use
  // this to learn about views of their kind.
  void addStageObserver(const void* owner, StageObserver added, StageObserver removed);
  void removeStageObservers(const void* owner);

  bool needsRedraw() const { return _dirty; }
  void setNeedsRedraw() { _dirty = true; }
  void clearNeedsRedraw() { _dirty = false; }

  Rect getBounds(const DisplayObject* target) const override;
  DisplayObject* hitTest(Point local) override;

 private:
  friend class Container;
  void announceAdded(DisplayObject& root);
  void announceRemoved(DisplayObject& root);

  struct Observer {
    const void* owner;
    StageObserver added;
    StageObserver removed;
  };
  struct ActiveTouch {
    DisplayObject* target;
    std::weak_ptr<void> alive;
    double x, y;
  };
  double _width;
  double _height;
  Color _color = BLACK;
  bool _dirty = true;
  std::vector<Observer> _observers;
  std::map<int, ActiveTouch> _touches;
};

}  // namespace spider::engine
