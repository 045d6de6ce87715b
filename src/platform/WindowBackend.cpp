// SPDX-License-Identifier: MIT
#include "platform/WindowBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

#include "base/StartupTrace.h"
#include "platform/FreeTypeFonts.h"
#include "platform/KeyMap.h"
#include "platform/PngDecoder.h"
#include "platform/SdlAudio.h"
#include "platform/SdlRenderer.h"

namespace spider::platform {

// Runs an SDL window as the engine's backend. create() starts SDL video, opens the window, settles
// on a GPU or software renderer and builds drawing, fonts and audio on top. pollEvents() then
// turns SDL's queue into calls on an input sink, while waitForEvents() sleeps until there is
// something to poll. All of it shares one state struct, which remembers the last windowed size and
// place for leaving full screen and for reopening. Its destructor also cleans up when create()
// fails halfway.
struct WindowBackend::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<SdlRenderer> renderer;
  std::unique_ptr<FreeTypeFonts> fonts;
  std::unique_ptr<SdlAudio> audio;
  // The state last reported to the sink, so that a repeated focus event is not reported again.
  bool active = true;
  // True between a left press and its release: motion is a drag then and a hover otherwise.
  bool mouseDown = false;
  // SDL's finger ids mapped to the touch numbers given to the sink, for fingers now down.
  std::map<SDL_FingerID, int> fingers;
  // Counts up from 100 with each finger press, clear of touch 0, which the mouse uses.
  int nextFinger = 100;
  // An event of our own that only ends the event wait (tasks posted from other threads).
  Uint32 wakeEvent = SDL_USEREVENT;
  // The last size and place out of full screen.
  SDL_Rect windowed{0, 0, 0, 0};

  void rememberWindowed() {
    // In full screen SDL reports the screen-filling size, which must not overwrite the remembered
    // one.
    if (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) return;
    SDL_GetWindowPosition(window, &windowed.x, &windowed.y);
    SDL_GetWindowSize(window, &windowed.w, &windowed.h);
  }

  // The wrapper goes before the SDL renderer it draws with, and that renderer before its window.
  // The quit pairs with the start in create(), so an Impl may be made only after that start
  // succeeded.
  ~Impl() {
    audio.reset();
    fonts.reset();
    renderer.reset();
    if (sdl) SDL_DestroyRenderer(sdl);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
};

WindowBackend::WindowBackend() : _impl(std::make_unique<Impl>()) {}
// Defaulted here rather than in the header because destroying the unique_ptr needs the complete
// Impl.
WindowBackend::~WindowBackend() = default;

namespace {
bool machineHasGpu() {
  std::error_code ec;
  // With the error code passed, a missing /dev/dri gives an empty loop instead of an exception,
  // and Auto then means software.
  for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec)) {
    const std::string n = e.path().filename().string();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // "renderD128" and "card0" both count.
    if (n.rfind("renderD", 0) == 0 || n.rfind("card", 0) == 0) return true;
  }
  return false;
}
}  // namespace

std::string WindowBackend::rendererName() const {
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(_impl->sdl, &info);
  return (info.flags & SDL_RENDERER_SOFTWARE) ? "software" : "gpu";
}

bool WindowBackend::videoShowsNothing() {
  const char* driver = SDL_GetCurrentVideoDriver();
  // SDL_GetHint also reads the SDL_VIDEODRIVER environment variable, so a run started with it set
  // to dummy is accepted.
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (!driver || (asked && SDL_strcasecmp(asked, driver) == 0)) return false;
  return SDL_strcasecmp(driver, "offscreen") == 0 || SDL_strcasecmp(driver, "dummy") == 0;
}

std::unique_ptr<WindowBackend> WindowBackend::create(const std::string& title, int width, int height, bool muted,
                                                     std::string& error, RendererKind kind) {
  // Position and full screen keep their defaults, so this form opens a centred, ordinary window.
  WindowPlacement placement;
  placement.width = width;
  placement.height = height;
  return create(title, placement, muted, error, kind);
}

std::unique_ptr<WindowBackend> WindowBackend::create(const std::string& title, const WindowPlacement& placement,
                                                     bool muted, std::string& error, RendererKind kind) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  StartupTrace::step("video started");
  if (videoShowsNothing()) {
    error = std::string("no display to open a window on (only SDL's ") + SDL_GetCurrentVideoDriver() + " video)";
    // No Impl exists yet to undo the start, so it is undone here, after the message has read the
    // driver's name. From the next step on, the Impl's destructor does it on every return.
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  std::unique_ptr<WindowBackend> b(new WindowBackend());
  Impl& i = *b->_impl;
  // When SDL has no event numbers left it returns -1 as unsigned, and the default SDL_USEREVENT
  // stays in use.
  if (const Uint32 type = SDL_RegisterEvents(1); type != static_cast<Uint32>(-1)) i.wakeEvent = type;
  const int x = placement.x.value_or(SDL_WINDOWPOS_CENTERED), y = placement.y.value_or(SDL_WINDOWPOS_CENTERED);
  // The minimum is set on the window only after it exists, so a small placement is raised here:
  // 640 by 400 opens as 800 by 480.
  i.window = SDL_CreateWindow(title.c_str(), x, y, std::max(placement.width, MIN_WIDTH),
                              std::max(placement.height, MIN_HEIGHT),
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                                  (placement.fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
  if (!i.window) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(i.window, MIN_WIDTH, MIN_HEIGHT);
  StartupTrace::step("window made");
  const bool gpu = kind == RendererKind::Gpu || (kind == RendererKind::Auto && machineHasGpu());
  // Failure here is not an error: the pointer stays null and the software renderer below takes
  // over, even when Gpu was asked for by name.
  if (gpu) i.sdl = SDL_CreateRenderer(i.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!i.sdl) {
    // Present the software frame straight to the window, not through a GPU texture
    // (which would load a GL stack only to copy one picture).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    i.sdl = SDL_CreateRenderer(i.window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!i.sdl) {
    error = std::string("cannot draw in the window: ") + SDL_GetError();
    return nullptr;
  }
  // The requested values go in first because rememberWindowed() leaves them alone in full screen;
  // otherwise it replaces them with what the window really got. An unset position stays as SDL's
  // centred marker, which setFullScreen() and placement() test for.
  i.windowed = {x, y, placement.width, placement.height};
  i.rememberWindowed();
  i.renderer = std::make_unique<SdlRenderer>(i.sdl, nullptr);
  StartupTrace::step(b->rendererName() + " renderer made");
  i.fonts = std::make_unique<FreeTypeFonts>();
  StartupTrace::step("fonts started");
  i.audio = std::make_unique<SdlAudio>(muted);
  StartupTrace::step("audio device opening on its own thread");
  return b;
}

bool WindowBackend::isFullScreen() const {
  return (SDL_GetWindowFlags(_impl->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

bool WindowBackend::setFullScreen(bool on) {
  if (on == isFullScreen()) return true;
  Impl& i = *_impl;
  // Must come before the switch, while the window still has its own size. On the way out of full
  // screen it changes nothing.
  i.rememberWindowed();
  if (SDL_SetWindowFullscreen(i.window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return false;
  // A window opened full screen has no windowed size of SDL's own to go back to.
  if (!on && i.windowed.w > 0 && i.windowed.h > 0) {
    SDL_SetWindowSize(i.window, i.windowed.w, i.windowed.h);
    // A centred marker is not a coordinate to move to, so only the size is restored then.
    if (!SDL_WINDOWPOS_ISCENTERED(i.windowed.x) && !SDL_WINDOWPOS_ISCENTERED(i.windowed.y))
      SDL_SetWindowPosition(i.window, i.windowed.x, i.windowed.y);
  }
  return true;
}

bool WindowBackend::setWindowSize(int width, int height) {
  if (isFullScreen() || width < 1 || height < 1) return false;
  SDL_SetWindowSize(_impl->window, width, height);
  return true;
}

WindowPlacement WindowBackend::placement() const {
  // Refreshes the remembered rectangle when windowed; in full screen the last windowed one is kept
  // and returned.
  _impl->rememberWindowed();
  WindowPlacement p;
  p.width = _impl->windowed.w;
  p.height = _impl->windowed.h;
  // Opened full screen and never left it: no place of its own yet.
  if (!SDL_WINDOWPOS_ISCENTERED(_impl->windowed.x) && !SDL_WINDOWPOS_ISCENTERED(_impl->windowed.y)) {
    p.x = _impl->windowed.x;
    p.y = _impl->windowed.y;
  }
  p.fullScreen = isFullScreen();
  return p;
}

engine::Renderer& WindowBackend::renderer() { return *_impl->renderer; }
engine::FontSystem& WindowBackend::fonts() { return *_impl->fonts; }
engine::AudioDevice& WindowBackend::audio() { return *_impl->audio; }

engine::Size WindowBackend::stageSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(_impl->window, &w, &h);
  return {double(w), double(h)};
}

double WindowBackend::contentScale() const {
  int w = 0, h = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(_impl->window, &w, &h);
  SDL_GetRendererOutputSize(_impl->sdl, &pw, &ph);
  // Pixels per window unit: a window 800 wide with 1600 pixels of output gives 2.0. A zero width
  // on either side gives 1.0, which also avoids dividing by zero.
  return w > 0 && pw > 0 ? double(pw) / w : 1.0;
}

// Seconds from a counter with an arbitrary zero, so only the difference between two calls means
// anything.
double WindowBackend::now() const { return SDL_GetPerformanceCounter() / double(SDL_GetPerformanceFrequency()); }

void WindowBackend::pollEvents(engine::InputSink& sink) {
  Impl& i = *_impl;
  SDL_Event e;
  // One change can raise several window events, such as focus lost and then minimised; only the
  // first reaches the sink.
  const auto setActive = [&](bool active) {
    if (active == i.active) return;
    i.active = active;
    if (active) {
      sink.onActivate();
    } else {
      sink.onDeactivate();
    }
  };
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: sink.onQuit(); break;
      case SDL_MOUSEBUTTONDOWN:
        // SDL also makes mouse events out of touches, marked with this id. Without the check a tap
        // could arrive twice, as touch 0 and as a finger.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        i.mouseDown = true;
        sink.onTouch(0, engine::TouchPhase::Began, e.button.x, e.button.y);
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        if (i.mouseDown) {
          sink.onTouch(0, engine::TouchPhase::Moved, e.motion.x, e.motion.y);
        } else {
          sink.onHover(e.motion.x, e.motion.y);
        }
        break;
      case SDL_MOUSEBUTTONUP:
        // Requiring a press seen earlier means touch 0 never ends without having begun.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !i.mouseDown) break;
        i.mouseDown = false;
        sink.onTouch(0, engine::TouchPhase::Ended, e.button.x, e.button.y);
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        const engine::Size s = stageSize();
        // Finger positions run from 0 to 1 across the window: 0.5 on a stage 1280 wide becomes
        // 640.
        const double x = e.tfinger.x * s.width, y = e.tfinger.y * s.height;
        if (e.type == SDL_FINGERDOWN) i.fingers[e.tfinger.fingerId] = i.nextFinger++;
        auto it = i.fingers.find(e.tfinger.fingerId);
        // A move or release of a finger whose press was not seen has no touch number and is
        // dropped.
        if (it == i.fingers.end()) break;
        const auto phase = e.type == SDL_FINGERDOWN   ? engine::TouchPhase::Began
                           : e.type == SDL_FINGERUP ? engine::TouchPhase::Ended
                                                    : engine::TouchPhase::Moved;
        sink.onTouch(it->second, phase, x, y);
        // Erased only after the sink was told, since the entry supplies the touch number. SDL may
        // use the same id for a later press, which then gets a new number.
        if (e.type == SDL_FINGERUP) i.fingers.erase(it);
        break;
      }
      case SDL_KEYDOWN:
        if (isFullScreenKey(e.key.keysym.sym, e.key.keysym.mod)) {
          // Held down, the key repeats and would flip the mode back and forth. Repeats are
          // ignored, and the key does not reach the sink either way.
          if (!e.key.repeat) setFullScreen(!isFullScreen());
        } else if (auto press = keyPressOf(e.key.keysym.sym, e.key.keysym.mod, e.key.repeat != 0)) {
          sink.onKey(*press);
        }
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_LOST:
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN: setActive(false); break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SHOWN: setActive(true); break;
          case SDL_WINDOWEVENT_MOVED: i.rememberWindowed(); break;
          // SDL sends this for resizes by the user and by calls alike, so the changes made by
          // setFullScreen() and setWindowSize() reach the sink here too.
          case SDL_WINDOWEVENT_SIZE_CHANGED: {
            i.rememberWindowed();
            const engine::Size s = stageSize();
            sink.onResize(s.width, s.height, contentScale());
            break;
          }
          case SDL_WINDOWEVENT_EXPOSED: sink.onExposed(); break;
          // A point outside the stage tells the sink that the pointer is over nothing.
          case SDL_WINDOWEVENT_LEAVE: sink.onHover(-1, -1); break;
          default: break;
        }
        break;
      // A targets reset loses only the contents of render targets and a device reset loses the
      // textures themselves; both are reported as the greater loss.
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET: sink.onTexturesLost(); break;
      default: break;
    }
  }
}

void WindowBackend::waitForEvents(double seconds) {
  // Sleeps the whole time asked: an idle screen wakes only for input or its next timer.
  constexpr double FOREVER_MS = 24.0 * 3600 * 1000;
  // Rounded up so that a wait of 0.4 ms becomes 1 ms; cut to 0 it would return at once and make
  // the caller spin until its timer is due.
  const double ms = std::ceil(seconds * 1000);
  if (ms <= 0) return;
  // A day or more, infinity included, waits without limit. This also keeps the cast below in
  // range, as 86400000 fits an int.
  if (ms >= FOREVER_MS) {
    // With a null event SDL leaves what it found in the queue, where pollEvents() picks it up.
    SDL_WaitEvent(nullptr);
  } else {
    SDL_WaitEventTimeout(nullptr, static_cast<int>(ms));
  }
}

void WindowBackend::wakeFromAnyThread() {
  // SDL_PushEvent is safe from any thread; pollEvents drops the event as unknown.
  SDL_Event e{};
  e.type = _impl->wakeEvent;
  // A wake pushed before the wait begins stays queued and ends that wait at once, so it is not
  // lost.
  SDL_PushEvent(&e);
}

bool WindowBackend::decodeImage(const std::string& path, engine::Bitmap& out, std::string& error) {
  return decodeImageFile(path, out, error);
}

bool WindowBackend::decodeImageScaled(const std::string& path, double factor, engine::Bitmap& out, std::string& error) {
  return decodePngScaled(path, factor, out, error);
}

bool WindowBackend::readImageSize(const std::string& path, int& width, int& height, std::string& error) {
  return readPngSize(path, width, height, error);
}

bool WindowBackend::setClipboardText(const std::string& text, std::string& error) {
  // The text is passed as a C string, so it ends at the first zero byte.
  if (SDL_SetClipboardText(text.c_str()) != 0) {
    error = SDL_GetError();
    return false;
  }
  return true;
}

bool WindowBackend::writePng(const engine::Bitmap& pixels, const std::string& path, std::string& error) {
  return writePngFile(pixels, path, error);
}

}  // namespace spider::platform
