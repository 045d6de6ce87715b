// SPDX-License-Identifier: MIT
// Event routing and view notification of the single-instance container.
#include "shell/SingletonContainer.h"

#include <algorithm>

namespace spider::shell {

SingletonContainer::SingletonContainer(engine::EventBus& bus, engine::Stage& stage, engine::EventDispatcher& root)
    : _bus(bus), _stage(stage), _root(root) {
  _stage.addStageObserver(
      this, [this](engine::DisplayObject& o) { viewEvent(o, true); },
      [this](engine::DisplayObject& o) { viewEvent(o, false); });
}

SingletonContainer::~SingletonContainer() {
  _stage.removeStageObservers(this);
  _viewHandlers.clear();
  // Instances may still hold handlers under their own owner pointers: drop all that
  // this container routed before the instances go.
  for (auto it = _owned.rbegin(); it != _owned.rend(); ++it) {
    _bus.removeEventListeners(it->get());
    _root.removeEventListeners(it->get());
  }
  while (!_owned.empty()) _owned.pop_back();
}

std::vector<std::string> SingletonContainer::order() const {
  std::vector<std::string> names;
  for (const std::string& name : _declared)
    if (std::find(_order.begin(), _order.end(), name) != _order.end()) names.push_back(name);
  for (const std::string& name : _order)
    if (std::find(_declared.begin(), _declared.end(), name) == _declared.end()) names.push_back(name);
  return names;
}

void SingletonContainer::handle(const void* owner, const std::string& type, engine::EventHandler handler) {
  _bus.addEventListener(type, handler, owner);
  _root.addEventListener(type, std::move(handler), owner);
}

void SingletonContainer::forget(const void* owner) {
  _bus.removeEventListeners(owner);
  _root.removeEventListeners(owner);
  _viewHandlers.erase(std::remove_if(_viewHandlers.begin(), _viewHandlers.end(),
                                     [owner](const ViewHandler& h) { return h.owner == owner; }),
                      _viewHandlers.end());
}

void SingletonContainer::viewEvent(engine::DisplayObject& object, bool added) {
  std::type_index type(typeid(object));
  // A handler may add or remove views (and so handlers): walk a copy.
  std::vector<ViewHandler> handlers;
  for (const ViewHandler& h : _viewHandlers)
    if (h.type == type && h.added == added) handlers.push_back(h);
  for (const ViewHandler& h : handlers) h.fn(object);
}

}  // namespace spider::shell
