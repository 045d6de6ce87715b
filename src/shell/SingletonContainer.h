// SPDX-License-Identifier: MIT
// The container of the single instances of a run: it holds one instance of each
// controller, mediator and model, hands them to whoever asks, routes named bus events to
// their handlers, and tells handlers when a view of their exact class arrives on or
// leaves the stage. Filled by hand in one place (the wiring).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/Event.h"
#include "engine/Stage.h"

namespace spider::shell {

class SingletonContainer {
 public:
  // root is the display root whose bubbling events count as dispatched "from the root".
  SingletonContainer(engine::EventBus& bus, engine::Stage& stage, engine::EventDispatcher& root);
  ~SingletonContainer();
  SingletonContainer(const SingletonContainer&) = delete;
  SingletonContainer& operator=(const SingletonContainer&) = delete;

  engine::EventBus& bus() const { return _bus; }

  // Holds the instance for the whole run; instances go in reverse order of arrival.
  template <class T>
  T& hold(std::unique_ptr<T> instance, std::string name) {
    T& ref = *instance;
    _instances[std::type_index(typeid(T))] = &ref;
    _owned.push_back(std::shared_ptr<void>(std::move(instance)));
    _order.push_back(std::move(name));
    return ref;
  }
  // Lends an instance owned elsewhere (the engine, the native services).
  template <class T>
  T& provide(T& instance) {
    _instances[std::type_index(typeid(T))] = &instance;
    return instance;
  }
  // The same, for an instance that takes its place in the list of single instances.
  template <class T>
  T& provide(T& instance, std::string name) {
    _order.push_back(std::move(name));
    return provide(instance);
  }
  template <class T>
  T* find() const {
    auto it = _instances.find(std::type_index(typeid(T)));
    return it == _instances.end() ? nullptr : static_cast<T*>(it->second);
  }
  // A wiring mistake (asking before providing) is a programming error.
  template <class T>
  T& get() const {
    if (T* p = find<T>()) return *p;
    throw std::logic_error(std::string("no single instance of ") + typeid(T).name());
  }
  // The order the single instances are listed in; instances may be made in another
  // order when one needs another that is listed later.
  void declareOrder(std::vector<std::string> names) { _declared = std::move(names); }
  // Names of the held instances: the declared ones in declared order, then any others
  // in the order they were made.
  std::vector<std::string> order() const;

  // Calls handler whenever `type` is dispatched on the bus or bubbles to the root.
  void handle(const void* owner, const std::string& type, engine::EventHandler handler);

  // Calls fn when an object of exactly class View is added to or removed from the stage.
  template <class View>
  void onViewAdded(const void* owner, std::function<void(View&)> fn) {
    _viewHandlers.push_back({std::type_index(typeid(View)), owner, true,
                             [fn = std::move(fn)](engine::DisplayObject& o) { fn(static_cast<View&>(o)); }});
  }
  template <class View>
  void onViewRemoved(const void* owner, std::function<void(View&)> fn) {
    _viewHandlers.push_back({std::type_index(typeid(View)), owner, false,
                             [fn = std::move(fn)](engine::DisplayObject& o) { fn(static_cast<View&>(o)); }});
  }
  // Drops every handler and view handler of the owner.
  void forget(const void* owner);

 private:
  struct ViewHandler {
    std::type_index type;
    const void* owner;
    bool added;
    std::function<void(engine::DisplayObject&)> fn;
  };
  void viewEvent(engine::DisplayObject& object, bool added);

  engine::EventBus& _bus;
  engine::Stage& _stage;
  engine::EventDispatcher& _root;
  std::map<std::type_index, void*> _instances;
  std::vector<std::shared_ptr<void>> _owned;
  std::vector<std::string> _order;
  std::vector<std::string> _declared;
  std::vector<ViewHandler> _viewHandlers;
};

}  // namespace spider::shell
