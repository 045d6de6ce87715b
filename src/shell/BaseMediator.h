// SPDX-License-Identifier: MIT
// The base of screen mediators: the bus, and the mappings a mediator makes when its view
// arrives and drops all at once when the view leaves. Every mapped press plays the click
// sound before its handler.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "shell/SoundPlayer.h"

namespace spider::shell {

class BaseMediator {
 public:
  BaseMediator(engine::EventBus& bus, SoundPlayer* sound) : _bus(bus), _sound(sound) {}
  virtual ~BaseMediator() { unmapAll(); }
  BaseMediator(const BaseMediator&) = delete;
  BaseMediator& operator=(const BaseMediator&) = delete;

  engine::EventBus& bus() const { return _bus; }
  std::size_t mappingCount() const { return _mappings.size(); }

 protected:
  // A press of the button ("triggered"): click sound, then the handler. `view` groups
  // the mapping under the view it belongs to.
  void mapButton(engine::EventDispatcher* button, std::function<void()> handler, const void* view = nullptr);
  // Any other listener that lives as long as the view is shown.
  void mapListener(engine::EventDispatcher* target, const std::string& type, engine::EventHandler handler,
                   const void* view = nullptr);
  // Drops the mappings made for that view; all of them when view is null. A view that
  // arrives while another of its class is leaving keeps its own mappings.
  void unmapAll(const void* view = nullptr);

 private:
  struct Mapping {
    engine::EventDispatcher* target;
    std::weak_ptr<void> alive;
    engine::ListenerId id;
    const void* view;
  };
  engine::EventBus& _bus;
  SoundPlayer* _sound;
  std::vector<Mapping> _mappings;
};

}  // namespace spider::shell
