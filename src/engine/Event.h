// SPDX-License-Identifier: MIT
// Named events with small event objects, and the dispatcher that display objects and the
// bus share. Handlers are registered with an owner so that a mediator can drop all of its
// handlers in one call.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace spider::engine {

class EventDispatcher;

// Event types every display object may receive.
namespace events {
inline constexpr const char* ADDED = "added";                     // bubbles, to the new child
inline constexpr const char* REMOVED = "removed";                 // bubbles, to the old child
inline constexpr const char* ADDED_TO_STAGE = "addedToStage";     // each object of the subtree
inline constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
inline constexpr const char* TRIGGERED = "triggered";             // bubbles, from a Button
inline constexpr const char* ENTER_FRAME = "enterFrame";          // on the stage, each frame
inline constexpr const char* RESIZE = "resize";                   // on the stage
inline constexpr const char* ACTIVATE = "activate";               // on Engine::app()
inline constexpr const char* DEACTIVATE = "deactivate";           // on Engine::app()
}  // namespace events

class Event {
 public:
  explicit Event(std::string type, bool bubbles = false) : _type(std::move(type)), _bubbles(bubbles) {}
  virtual ~Event() = default;

  const std::string& type() const { return _type; }
  bool bubbles() const { return _bubbles; }
  // The object the event was dispatched on, and the one whose handler runs now.
  EventDispatcher* target() const { return _target; }
  EventDispatcher* currentTarget() const { return _currentTarget; }

  // Stops bubbling after the current object's handlers.
  void stopPropagation() { _stopped = true; }
  // Stops the remaining handlers of the current object too.
  void stopImmediatePropagation() { _stopped = _stoppedNow = true; }
  bool isPropagationStopped() const { return _stopped; }

 private:
  friend class EventDispatcher;
  std::string _type;
  bool _bubbles;
  bool _stopped = false;
  bool _stoppedNow = false;
  EventDispatcher* _target = nullptr;
  EventDispatcher* _currentTarget = nullptr;
};

using EventHandler = std::function<void(Event&)>;
using ListenerId = std::uint64_t;

class EventDispatcher {
 public:
  EventDispatcher() = default;
  virtual ~EventDispatcher();
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;

  // Registers a handler; `owner` (any pointer, may be null) groups handlers for removal.
  ListenerId addEventListener(const std::string& type, EventHandler handler, const void* owner = nullptr);
  // The same, run before every handler already registered (what covers everything, such
  // as a dialog over the stage, hears the keys first and may stop them).
  ListenerId prependEventListener(const std::string& type, EventHandler handler, const void* owner = nullptr);
  void removeEventListener(ListenerId id);
  // Drops every handler registered with this owner, of any type.
  void removeEventListeners(const void* owner);
  void removeEventListenersOfType(const std::string& type);
  void removeAllEventListeners();
  bool hasEventListener(const std::string& type) const;
  std::size_t listenerCount() const;

  // Expires when this object is destroyed: lets tweens, touches and event chains notice
  // an object that a handler deleted.
  std::weak_ptr<void> lifeToken() const { return _life; }

  // Runs this object's handlers, then bubbles to bubbleParent() while the event bubbles.
  // A handler removed during dispatch is not called afterwards; one added is not called
  // for the event in flight.
  void dispatchEvent(Event& event);
  // Convenience for events without payload.
  void dispatchEventWith(const std::string& type, bool bubbles = false);

 protected:
  // Display objects return their parent so events can bubble up the display tree.
  virtual EventDispatcher* bubbleParent() const { return nullptr; }

 private:
  struct Listener {
    ListenerId id;
    std::string type;
    const void* owner;
    EventHandler handler;
    bool removed = false;
  };
  void invoke(Event& event);
  void compact();

  std::shared_ptr<int> _life = std::make_shared<int>(0);
  std::vector<std::shared_ptr<Listener>> _listeners;
  int _dispatchDepth = 0;
  bool _needsCompact = false;
};

// The application-wide bus: one dispatcher the wiring hands to every controller and
// mediator. Events carry string types ("game_undo_last_move").
class EventBus : public EventDispatcher {
 public:
  void dispatch(const std::string& type) { dispatchEventWith(type); }
};

}  // namespace spider::engine
