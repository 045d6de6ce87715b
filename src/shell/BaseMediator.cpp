// SPDX-License-Identifier: MIT
// Listener bookkeeping of the mediator base.
#include "shell/BaseMediator.h"

namespace spider::shell {

void BaseMediator::mapButton(engine::EventDispatcher* button, std::function<void()> handler, const void* view) {
  mapListener(
      button, engine::events::TRIGGERED,
      [this, handler = std::move(handler)](engine::Event&) {
        if (_sound) _sound->playClick();
        if (handler) handler();
      },
      view);
}

void BaseMediator::mapListener(engine::EventDispatcher* target, const std::string& type,
                               engine::EventHandler handler, const void* view) {
  if (!target) return;
  engine::ListenerId id = target->addEventListener(type, std::move(handler), this);
  _mappings.push_back({target, target->lifeToken(), id, view});
}

void BaseMediator::unmapAll(const void* view) {
  std::vector<Mapping> kept;
  for (const Mapping& m : _mappings) {
    if (view && m.view != view) {
      kept.push_back(m);
      continue;
    }
    if (!m.alive.expired()) m.target->removeEventListener(m.id);
  }
  _mappings = std::move(kept);
}

}  // namespace spider::shell
