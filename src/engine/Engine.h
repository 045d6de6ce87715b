// SPDX-License-Identifier: MIT
// The engine context handed to everything that draws: the stage, the clocks, the bus,
// textures, text, audio and async file reads, over one backend. One frame does input,
// timers, tweens and file completions, and draws only when something changed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/MainThreadQueue.h"
#include "engine/Audio.h"
#include "engine/Backend.h"
#include "engine/Event.h"
#include "engine/FileRead.h"
#include "engine/Juggler.h"
#include "engine/Stage.h"
#include "engine/TextLayout.h"
#include "engine/Texture.h"

namespace spider::engine {

class Engine : public InputSink {
 public:
  // Atlas pixels no drawn frame used for this long are let go (they page in again when
  // next drawn): longer than a screen's slide out and back, so going back and forth
  // does not decode the same art again and again.
  static constexpr double TEXTURE_IDLE_SECONDS = 3;
  // Art paging in first lets go of what has been out of the picture this long (and so
  // does the frame that paged it in): the next screen's art (a table's card faces as they
  // are dealt, a tenth of a second after the new-game screen has slid away) is not held
  // beside the last one's. Art shown again within the idle time stays, as before, while
  // nothing new comes in.
  static constexpr double TEXTURE_ARRIVAL_IDLE_SECONDS = 0.1;
  // Smaller textures are not worth a decode when they come back.
  static constexpr std::size_t TEXTURE_EVICT_MIN_BYTES = 64 * 1024;

  explicit Engine(Backend& backend);
  ~Engine() override;
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Backend& backend() { return _backend; }
  Stage& stage() { return *_stage; }
  // What the device draws over the app (the desktop ad stand-in's house ads): drawn above
  // the stage, first to get the touches that land on it and every key (a handler stops
  // the key's propagation to keep it), and drawn and touchable while the app is stopped
  // too, as a phone's own views over a paused app are.
  Stage& overlay() { return *_overlay; }
  // Tweens and delayed/repeating calls of the screens; paused while the engine is stopped.
  Juggler& juggler() { return _juggler; }
  // Calls that must run even while stopped (the 50 ms restart after activation).
  Juggler& timers() { return _timers; }
  EventBus& bus() { return _bus; }
  // "activate" and "deactivate" from the window (focus, minimise) or the script.
  EventDispatcher& app() { return _app; }
  GraphicsContext& graphics() { return *_graphics; }
  TextSystem& text() { return *_text; }
  Audio& audio() { return *_audio; }
  double contentScale() const { return _backend.contentScale(); }

  // Stops and restarts rendering and the juggler (application in the background).
  void start();
  void stop();
  bool isRunning() const { return _running; }

  // One frame of `seconds`: input, posted tasks, timers, juggler, file completions, frame
  // tasks, "enterFrame", then a draw if anything changed.
  void advanceFrame(double seconds);
  // Moves the clocks over time the loop slept with nothing to animate: due timers run,
  // nothing is polled or drawn.
  void passIdleTime(double seconds);
  // Draws the whole frame now, changed or not (screenshots).
  void renderNow();
  // Redraws only the areas whose draws changed since the last frame, when the renderer
  // keeps its pixels (on by default); off = every frame is drawn whole.
  void setPartialRedraw(bool on) { _partial = on; }
  // Output pixels drawn by the last frame (the whole surface for a full frame).
  double lastRedrawnPixels() const { return _lastRedrawn; }
  // Seconds the engine clock has advanced.
  double time() const { return _time; }
  // The backend's time at the last frame a real-time loop ran (< 0: none yet), so that a
  // loop run again after other work (a script's command) counts the time in between.
  double loopFrameAt() const { return _loopFrameAt; }
  void setLoopFrameAt(double t) { _loopFrameAt = t; }
  std::uint64_t framesDrawn() const { return _framesDrawn; }
  int lastDrawCalls() const { return _lastDrawCalls; }
  // Seconds the loop may sleep before it has work again (0 = work now).
  double idleFor() const;
  void requestRedraw() { _stage->setNeedsRedraw(); }

  // Reads a file and calls back on a later frame, never inside this call. More than
  // maxBytes fails with TooLarge; a missing file with NotFound.
  void readFileAsync(const std::string& path, std::size_t maxBytes, FileReadCallback callback);
  // Runs fn once a frame while it returns true (loading work spread over frames).
  void addFrameTask(std::function<bool()> fn);
  // Any thread: runs `task` on the main thread at the start of the next frame, and wakes
  // a loop sleeping in the backend. Runs while stopped too (network answers).
  void postToMainThread(std::function<void()> task) { _posted.post(std::move(task)); }

  bool quitRequested() const { return _quit; }
  void requestQuit() { _quit = true; }

  // InputSink: what the backend reports.
  void onTouch(int id, TouchPhase phase, double stageX, double stageY) override;
  void onHover(double stageX, double stageY) override;
  void onKey(const KeyPress& press) override;
  void onActivate() override;
  void onDeactivate() override;
  void onResize(double stageWidth, double stageHeight, double contentScale) override;
  void onTexturesLost() override;
  // Closing the window ends the app the way a phone does: it is deactivated first, so
  // whatever saves on deactivation (the game and its clock) is saved.
  void onQuit() override;
  void onExposed() override {
    _forceFull = true;
    requestRedraw();
  }

 private:
  struct PendingRead {
    std::string path;
    std::size_t maxBytes;
    FileReadCallback callback;
    std::uint64_t frameQueued;
  };
  Backend& _backend;
  std::unique_ptr<GraphicsContext> _graphics;
  std::unique_ptr<TextSystem> _text;
  std::unique_ptr<Audio> _audio;
  EventBus _bus;
  EventDispatcher _app;
  Juggler _juggler;
  Juggler _timers;
  std::unique_ptr<Stage> _stage;
  std::unique_ptr<Stage> _overlay;
  std::vector<int> _overlayTouches;  // touches that began on the overlay
  std::vector<PendingRead> _reads;
  std::vector<std::function<bool()>> _tasks;
  MainThreadQueue _posted;
  std::uint64_t _frame = 0;
  std::uint64_t _framesDrawn = 0;
  int _lastDrawCalls = 0;
  // Builds the frame's draws and paints what changed; renderFrame adds the texture
  // bookkeeping around it.
  void renderFrame(bool full);
  void paintFrame(bool full);
  std::vector<DrawQuad> _drawn;  // the last frame's draws, in order
  bool _partial = true;
  bool _forceFull = true;
  Color _drawnColor = 0;
  double _lastRedrawn = 0;
  double _time = 0;
  double _loopFrameAt = -1;
  bool _running = true;
  bool _quit = false;
};

}  // namespace spider::engine
