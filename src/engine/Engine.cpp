// SPDX-License-Identifier: MIT
#include "engine/Engine.h"

#include <algorithm>
#include <limits>

#include "base/Trace.h"

namespace spider::engine {

Engine::Engine(Backend& backend)
    : _backend(backend),
      _graphics(std::make_unique<GraphicsContext>(backend.renderer())),
      _text(std::make_unique<TextSystem>(backend.fonts())),
      _audio(std::make_unique<Audio>(backend.audio())) {
  const Size s = backend.stageSize();
  _stage = std::make_unique<Stage>(s.width, s.height);
}

Engine::~Engine() {
  // Views first: their handlers may still reach the bus and the clocks.
  _stage.reset();
}

void Engine::start() {
  if (_running) return;
  _running = true;
  requestRedraw();
}

void Engine::stop() { _running = false; }

void Engine::readFileAsync(const std::string& path, std::size_t maxBytes, FileReadCallback callback) {
  _reads.push_back({path, maxBytes, std::move(callback), _frame});
}

void Engine::addFrameTask(std::function<bool()> fn) { _tasks.push_back(std::move(fn)); }

double Engine::idleFor() const {
  if (!_reads.empty() || !_tasks.empty() || _stage->needsRedraw()) return 0;
  double t = _timers.nextDueIn();
  if (_running) t = std::min(t, _juggler.nextDueIn());
  return t;
}

void Engine::advanceFrame(double seconds) {
  ++_frame;
  _time += seconds;
  _backend.pollEvents(*this);
  _timers.advanceTime(seconds);
  if (_running) _juggler.advanceTime(seconds);

  // Reads queued in an earlier frame complete now; ones queued by these callbacks wait.
  std::vector<PendingRead> due;
  for (auto it = _reads.begin(); it != _reads.end();) {
    if (it->frameQueued < _frame) {
      due.push_back(std::move(*it));
      it = _reads.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& r : due) {
    const FileReadResult result = readWholeFile(r.path, r.maxBytes);
    if (!result.ok()) spider::trace("file: " + result.error);
    if (r.callback) r.callback(result);
  }

  auto tasks = std::move(_tasks);
  _tasks.clear();
  for (auto& t : tasks)
    if (t()) _tasks.push_back(std::move(t));

  if (_running) {
    _stage->dispatchEventWith(events::ENTER_FRAME);
    if (_stage->needsRedraw()) renderNow();
  }
}

void Engine::renderNow() {
  Renderer& r = _backend.renderer();
  r.beginFrame(_stage->color());
  RenderContext ctx{r};
  const double s = _backend.contentScale();
  _stage->render(ctx, Matrix::scaling(s, s), 1.0);
  r.endFrame();
  _stage->clearNeedsRedraw();
  _lastDrawCalls = ctx.drawCalls;
  ++_framesDrawn;
}

void Engine::onTouch(int id, TouchPhase phase, double x, double y) {
  if (!_running) return;
  _stage->processTouch(id, phase, x, y);
}

void Engine::onKey(Key key) {
  if (!_running) return;
  _stage->processKey(key);
}

void Engine::onActivate() { _app.dispatchEventWith(events::ACTIVATE); }
void Engine::onDeactivate() { _app.dispatchEventWith(events::DEACTIVATE); }

void Engine::onResize(double w, double h, double) {
  _stage->setSize(w, h);
  requestRedraw();
}

void Engine::onTexturesLost() {
  spider::trace("graphics: renderer lost its textures, restoring");
  _graphics->restoreAll();
  requestRedraw();
}

}  // namespace spider::engine
