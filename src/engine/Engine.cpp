// SPDX-License-Identifier: MIT
#include "engine/Engine.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/StartupTrace.h"
#include "base/Trace.h"

namespace spider::engine {

// The wake callback captures the backend by reference, so the backend must outlive the engine and
// any thread that posts to it.
Engine::Engine(Backend& backend)
    : _backend(backend),
      _graphics(std::make_unique<GraphicsContext>(backend.renderer())),
      _text(std::make_unique<TextSystem>(backend.fonts())),
      _audio(std::make_unique<Audio>(backend.audio())),
      _posted([&backend] { backend.wakeFromAnyThread(); }) {
  const Size s = backend.stageSize();
  _stage = std::make_unique<Stage>(s.width, s.height);
  _overlay = std::make_unique<Stage>(s.width, s.height);
  // An untouched overlay should not count as work in idleFor() or cause a draw.
  _overlay->clearNeedsRedraw();
  _graphics->setEvictionOnArrival(TEXTURE_ARRIVAL_IDLE_SECONDS, TEXTURE_EVICT_MIN_BYTES);
}

// Left to member order, _posted, _tasks and _reads would be destroyed before the stages, and a
// handler queuing work during teardown would reach a dead container.
Engine::~Engine() {
  // Views first: their handlers may still reach the bus and the clocks.
  _overlay.reset();
  _stage.reset();
}

// _running is true from construction, so this acts only after stop(). The redraw shows whatever
// changed on the stage meanwhile.
void Engine::start() {
  if (_running) return;
  _running = true;
  requestRedraw();
}

// Only the juggler, "enterFrame", stage input and stage-driven draws check this flag; timers,
// posted tasks, file reads and frame tasks carry on.
void Engine::stop() { _running = false; }

void Engine::readFileAsync(const std::string& path, std::size_t maxBytes, FileReadCallback callback) {
  _reads.push_back({path, maxBytes, std::move(callback), _frame});
}

void Engine::addFrameTask(std::function<bool()> fn) { _tasks.push_back(std::move(fn)); }

// The juggler counts only while running, since a stopped engine does not advance it and its due
// time would wake the loop for nothing.
double Engine::idleFor() const {
  if (!_reads.empty() || !_tasks.empty() || !_posted.empty() || _stage->needsRedraw() || _overlay->needsRedraw()) return 0;
  double t = _timers.nextDueIn();
  if (_running) t = std::min(t, _juggler.nextDueIn());
  return t;
}

void Engine::advanceFrame(double seconds) {
  // Counted first, so a read queued by this frame's input or timers carries the current number and
  // waits for the next frame.
  ++_frame;
  _time += seconds;
  _backend.pollEvents(*this);
  _posted.runPending();
  _timers.advanceTime(seconds);
  if (_running) _juggler.advanceTime(seconds);

  // Reads queued in an earlier frame complete now; ones queued by these callbacks wait.
  std::vector<PendingRead> due;
  // Due reads are moved out before any callback runs, because a callback may call readFileAsync
  // and grow _reads under the iterator.
  for (auto it = _reads.begin(); it != _reads.end();) {
    if (it->frameQueued < _frame) {
      due.push_back(std::move(*it));
      it = _reads.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& r : due) {
    // The read itself blocks here, on the calling thread. A failure is traced and still reaches
    // the callback, which must check the result.
    const FileReadResult result = readWholeFile(r.path, r.maxBytes);
    if (!result.ok()) spider::trace("file: " + result.error);
    if (r.callback) r.callback(result);
  }

  // The list is taken out so that a task may call addFrameTask while it runs; the added one first
  // runs next frame. Tasks that return true are put back.
  auto tasks = std::move(_tasks);
  _tasks.clear();
  for (auto& t : tasks)
    if (t()) _tasks.push_back(std::move(t));

  if (_running) _stage->dispatchEventWith(events::ENTER_FRAME);
  if ((_running && _stage->needsRedraw()) || _overlay->needsRedraw()) renderFrame(false);
}

// Leaves _frame alone, so queued reads do not come due here.
void Engine::passIdleTime(double seconds) {
  if (seconds <= 0) return;
  _time += seconds;
  _timers.advanceTime(seconds);
  if (_running) _juggler.advanceTime(seconds);
}

void Engine::renderNow() { renderFrame(true); }

namespace {

// Collects a frame's draws instead of drawing them.
class DrawList : public Renderer {
 public:
  // Keeps a reference to the caller's vector, which must outlive the list.
  explicit DrawList(std::vector<DrawQuad>& out) : _out(out) {}
  std::unique_ptr<NativeTexture> createTexture(const Bitmap&) override { return nullptr; }
  bool updateTexture(NativeTexture&, const Bitmap&) override { return false; }
  void beginFrame(Color) override {}
  void draw(const DrawQuad& q) override { _out.push_back(q); }
  void endFrame() override {}
  bool readFrame(Bitmap&) override { return false; }

 private:
  std::vector<DrawQuad>& _out;
};

// Compares exactly, so the smallest movement counts as a change. The texture id is checked beside
// the pointer, as a freed texture's address can be used again.
bool sameDraw(const DrawQuad& a, const DrawQuad& b) {
  if (a.texture != b.texture || a.textureId != b.textureId || a.alpha != b.alpha || a.blend != b.blend || a.smoothing != b.smoothing) return false;
  if (a.source.x != b.source.x || a.source.y != b.source.y || a.source.width != b.source.width ||
      a.source.height != b.source.height)
    return false;
  for (int i = 0; i < 4; ++i)
    if (a.corners[i].x != b.corners[i].x || a.corners[i].y != b.corners[i].y || a.colors[i] != b.colors[i]) return false;
  return true;
}

// Pixels a draw may touch: its corners' box, grown for filtering and rounding.
Rect footprint(const DrawQuad& q) {
  double l = q.corners[0].x, t = q.corners[0].y, r = l, b = t;
  for (const Point& p : q.corners) {
    l = std::min(l, p.x);
    t = std::min(t, p.y);
    r = std::max(r, p.x);
    b = std::max(b, p.y);
  }
  // Corners from x = 10.4 to 20.2 give a left edge of 8 and a right edge of 23, so a width of 15.
  l = std::floor(l) - 2;
  t = std::floor(t) - 2;
  return {l, t, std::ceil(r) + 2 - l, std::ceil(b) + 2 - t};
}

bool overlaps(const Rect& a, const Rect& b) {
  // Strict comparisons: 0..10 and 10..20 share an edge but no pixels, so they do not overlap.
  return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

double areaOf(const Rect& r) { return r.width * r.height; }

// Separate damaged areas, merged when they touch; past the limit, the two whose union
// adds the least undamaged area are merged (ten cards dealt in a fan would otherwise be
// redrawn as one wide band of felt).
void addDamage(std::vector<Rect>& areas, Rect r) {
  constexpr std::size_t MAX_AREAS = 16;
  // A grown r may reach areas the scan has already passed, so each merge starts the scan again.
  // Each merge also removes an area, so the loop ends.
  for (bool merged = true; merged;) {
    merged = false;
    for (auto it = areas.begin(); it != areas.end(); ++it)
      if (overlaps(*it, r)) {
        r = r.united(*it);
        areas.erase(it);
        merged = true;
        break;
      }
  }
  areas.push_back(r);
  while (areas.size() > MAX_AREAS) {
    std::size_t bi = 0, bj = 1;
    double least = -1;
    for (std::size_t i = 0; i < areas.size(); ++i)
      for (std::size_t j = i + 1; j < areas.size(); ++j) {
        // Two 10 by 10 areas with a gap of 10 between them have a 30 by 10 union: 300 - 100 - 100
        // = 100 wasted.
        const double waste = areaOf(areas[i].united(areas[j])) - areaOf(areas[i]) - areaOf(areas[j]);
        if (least < 0 || waste < least) least = waste, bi = i, bj = j;
      }
    areas[bi] = areas[bi].united(areas[bj]);
    // bj is always greater than bi, so erasing it does not move the merged area.
    areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(bj));
  }
}

}  // namespace

// Eviction comes after painting, so the textures this frame draws have been used before idle ones
// are let go.
void Engine::renderFrame(bool full) {
  _graphics->beginFrame(_time);
  paintFrame(full);
  const double idle = _graphics->pagedInThisFrame() ? TEXTURE_ARRIVAL_IDLE_SECONDS : TEXTURE_IDLE_SECONDS;
  _graphics->evictIdle(idle, TEXTURE_EVICT_MIN_BYTES);
}

// Both trees are first rendered into a list, which is compared with the previous frame's list to
// find the damage; only then does the real renderer draw.
void Engine::paintFrame(bool full) {
  Renderer& r = _backend.renderer();
  std::vector<DrawQuad> draws;
  draws.reserve(_drawn.size() + 8);
  DrawList list(draws);
  RenderContext ctx{list};
  const double s = _backend.contentScale();
  const Size stage = _backend.stageSize();
  // Rounded up so that a partly covered last pixel belongs to the surface: 100.5 at scale 1.5 is
  // 150.75, so 151.
  const Rect surface{0, 0, std::ceil(stage.width * s), std::ceil(stage.height * s)};
  ctx.visible = surface;
  _stage->render(ctx, Matrix::scaling(s, s), 1.0);
  _stage->clearNeedsRedraw();
  // Rendered into the same list after the stage, so its draws come last and land on top.
  _overlay->render(ctx, Matrix::scaling(s, s), 1.0);
  _overlay->clearNeedsRedraw();
  _lastDrawCalls = ctx.drawCalls;

  // Partial drawing needs the renderer's old pixels and the same background; a colour change
  // affects pixels no quad covers.
  full = full || _forceFull || !_partial || !r.keepsFrame() || _drawnColor != _stage->color();
  std::vector<Rect> damage;
  if (!full) {
    const std::size_t n = std::max(draws.size(), _drawn.size());
    // Draws are paired by position, so one inserted early makes the later ones differ too: more is
    // repainted, but nothing is missed.
    for (std::size_t i = 0; i < n; ++i) {
      const bool inNew = i < draws.size(), inOld = i < _drawn.size();
      if (inNew && inOld && sameDraw(draws[i], _drawn[i])) continue;
      if (inNew) addDamage(damage, footprint(draws[i]));
      // The old place must be repainted as well, or a moved object would leave its former image
      // behind.
      if (inOld) addDamage(damage, footprint(_drawn[i]));
    }
    if (damage.empty()) {  // changed nothing visible
      _drawn = std::move(draws);
      // The renderer is not touched, so the kept picture stands and the draw counters still
      // describe the last painted frame.
      return;
    }
  }
  if (full) damage = {surface};
  _lastRedrawn = 0;
  // Set before beginFrame so that its clear stays within the first area and spares the pixels
  // being kept.
  if (!full) r.setClip(&damage.front());
  r.beginFrame(_stage->color());  // clears the clip (the whole surface when full)
  for (std::size_t k = 0; k < damage.size(); ++k) {
    Rect area = damage[k];
    const double l = std::max(area.x, 0.0), t = std::max(area.y, 0.0);
    // Footprints are padded and may leave the surface: one starting at x = -2 is cut to 0. Areas
    // wholly outside end up with no size and are skipped.
    area = {l, t, std::min(area.right(), surface.right()) - l, std::min(area.bottom(), surface.bottom()) - t};
    if (area.width <= 0 || area.height <= 0) continue;
    _lastRedrawn += area.width * area.height;
    if (!full) r.setClip(&area);
    if (!full) {
      DrawQuad clear;
      for (Color& c : clear.colors) c = _stage->color();
      // Without blending, the fill replaces old pixels outright. beginFrame cleared only the first
      // area, so the others depend on this quad.
      clear.blend = BlendMode::None;
      clear.corners[0] = {area.x, area.y};
      clear.corners[1] = {area.right(), area.y};
      clear.corners[2] = {area.x, area.bottom()};
      clear.corners[3] = {area.right(), area.bottom()};
      r.draw(clear);
    }
    // Unchanged draws that cross the area are repeated too, in list order, since the fill has
    // wiped them; the clip protects everything around.
    for (const DrawQuad& q : draws)
      if (full || overlaps(footprint(q), area)) r.draw(q);
  }
  if (!full) r.setClip(nullptr);
  r.endFrame();
  _drawn = std::move(draws);
  _drawnColor = _stage->color();
  _forceFull = false;
  ++_framesDrawn;
  StartupTrace::frameDrawn(_framesDrawn, _lastRedrawn);
}

// A touch belongs to the tree where it began. Once recorded in _overlayTouches, its id goes to the
// overlay until Ended, even if the finger slides off, so the stage never sees part of that
// gesture.
void Engine::onTouch(int id, TouchPhase phase, double x, double y) {
  auto onOverlay = std::find(_overlayTouches.begin(), _overlayTouches.end(), id);
  if (phase == TouchPhase::Began && onOverlay == _overlayTouches.end() && _overlay->hitTestStage({x, y}))
    onOverlay = _overlayTouches.insert(_overlayTouches.end(), id);
  if (onOverlay != _overlayTouches.end()) {
    if (phase == TouchPhase::Ended) _overlayTouches.erase(onOverlay);
    _overlay->processTouch(id, phase, x, y);
    return;
  }
  if (!_running) return;
  _stage->processTouch(id, phase, x, y);
}

void Engine::onHover(double x, double y) {
  if (!_running) return;
  _stage->processHover(x, y);
}

// The overlay gets its own event, and the stage sees the key only if no overlay handler stopped
// it.
void Engine::onKey(const KeyPress& press) {
  KeyboardEvent overlayKey(press);
  _overlay->dispatchEvent(overlayKey);
  if (overlayKey.isPropagationStopped() || !_running) return;
  _stage->processKey(press);
}

void Engine::onQuit() {
  if (_quit) return;
  // Runs before _quit is set, so deactivation handlers still see quitRequested() as false.
  onDeactivate();
  _quit = true;
}

void Engine::onActivate() { _app.dispatchEventWith(events::ACTIVATE); }
void Engine::onDeactivate() { _app.dispatchEventWith(events::DEACTIVATE); }

void Engine::onResize(double w, double h, double) {
  _stage->setSize(w, h);
  _overlay->setSize(w, h);
  // The comparison in paintFrame covers draws, not the surface size, so an unchanged list could
  // otherwise skip the repaint.
  _forceFull = true;
  requestRedraw();
}

void Engine::onTexturesLost() {
  spider::trace("graphics: renderer lost its textures, restoring");
  _graphics->restoreAll();
  // The draws may equal the last frame's although the textures behind them were lost, so
  // comparison alone cannot be relied on.
  _forceFull = true;
  requestRedraw();
}

}  // namespace spider::engine
