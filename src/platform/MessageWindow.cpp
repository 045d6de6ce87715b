// SPDX-License-Identifier: MIT
#include "platform/MessageWindow.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/TextLayout.h"
#include "platform/FreeTypeFonts.h"
#include "platform/WindowBackend.h"

namespace spider::platform {
namespace {

// The window's layout in window units (scaled on high-DPI screens).
constexpr int WIDTH = 480;
constexpr int PADDING = 24;
constexpr int GAP = 20;  // between the text and the button
constexpr int BUTTON_WIDTH = 104;
constexpr int BUTTON_HEIGHT = 34;
constexpr int MAX_TEXT_HEIGHT = 420;  // a very long path is cut, the button stays in view
constexpr double TEXT_SIZE = 16;
constexpr double BUTTON_TEXT_SIZE = 16;
constexpr int WAKE_MS = 250;  // the longest event wait, so the time limit is kept

constexpr engine::Color BACKGROUND = 0xF3F1EC;
constexpr engine::Color TEXT = 0x202020;
constexpr engine::Color BUTTON = 0x2E6B3F;  // the felt's green
constexpr engine::Color BUTTON_HOVER = 0x3C8A52;
constexpr engine::Color BUTTON_PRESSED = 0x225230;
constexpr engine::Color BUTTON_TEXT = 0xFFFFFF;

// SDL's video for the length of one message.
struct Video {
  // SDL counts the starts of a subsystem, so the quit below gives back only this one; after a
  // failed start there is nothing to give back.
  bool started = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
  ~Video() {
    if (started) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
};

struct Window {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  ~Window() {
    // The renderer draws into the window, so it goes first.
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
  }
};

// Owns its SDL texture, which must be destroyed before its renderer: a Texture has to be declared
// after the Window it draws in.
struct Texture {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;  // pixels
  ~Texture() {
    if (texture) SDL_DestroyTexture(texture);
  }
};

// Makes a texture of the same size as the bitmap, whose rows are tightly packed at 4 bytes a
// pixel. On false, SDL_GetError still holds the reason for the caller.
bool upload(SDL_Renderer* renderer, const engine::Bitmap& pixels, Texture& out) {
  out.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, pixels.width,
                                  pixels.height);
  if (!out.texture) return false;
  SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
  SDL_UpdateTexture(out.texture, nullptr, pixels.rgba.data(), pixels.width * 4);
  out.width = pixels.width;
  out.height = pixels.height;
  return true;
}

void setColor(SDL_Renderer* r, engine::Color c) {
  SDL_SetRenderDrawColor(r, engine::red(c), engine::green(c), engine::blue(c), 255);
}

// The right and bottom edges are outside: a button at x 188 and 104 wide takes 188 to 291.
bool inside(const SDL_Rect& r, int x, int y) { return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h; }

// The text and the button of one message, laid out for a pixel scale.
struct Drawing {
  Texture text, label;
  int height = 0;                // window units
  SDL_Rect textArea{}, button{};  // window units
};

// Fills `d` with both textures, rendered at `scale`, and with rectangles that stay in window
// units. On false `error` is set, and a texture already made is freed by `d`'s destructor.
bool layOut(engine::TextSystem& texts, SDL_Renderer* renderer, const Message& message, double scale, Drawing& d,
            std::string& error) {
  engine::TextFormat body;
  body.size = TEXT_SIZE;
  body.color = TEXT;
  body.leading = 2;
  const double wrapWidth = WIDTH - 2 * PADDING;
  const engine::TextLayout text = texts.layout(message.text, body, wrapWidth, scale);
  engine::TextFormat caption = body;
  caption.size = BUTTON_TEXT_SIZE;
  caption.color = BUTTON_TEXT;
  caption.bold = true;
  const engine::TextLayout label = texts.layout(message.button, caption, 0, scale);
  if (text.lines.empty() || label.lines.empty()) {
    error = "no font to write the message with";
    return false;
  }
  if (!upload(renderer, texts.render(text, body), d.text) || !upload(renderer, texts.render(label, caption), d.label)) {
    error = std::string("cannot draw the message: ") + SDL_GetError();
    return false;
  }
  // Rounded up so that a fraction of a pixel row is not cut from the last line.
  const int textHeight = std::min(MAX_TEXT_HEIGHT, static_cast<int>(std::ceil(text.bounds.height)));
  d.textArea = {PADDING, PADDING, static_cast<int>(wrapWidth), textHeight};
  // Stacked from the top: a text 60 high puts the button at 24 + 60 + 20 = 104 and makes the
  // window 104 + 34 + 24 = 162 high.
  d.button = {(WIDTH - BUTTON_WIDTH) / 2, PADDING + textHeight + GAP, BUTTON_WIDTH, BUTTON_HEIGHT};
  d.height = d.button.y + BUTTON_HEIGHT + PADDING;
  return true;
}

void draw(SDL_Renderer* r, const Drawing& d, double scale, bool hover, bool pressed) {
  // Window units to output pixels: at scale 1.5 the padding of 24 becomes 36.
  const auto px = [scale](int v) { return static_cast<int>(std::lround(v * scale)); };
  const auto pxRect = [&](const SDL_Rect& a) { return SDL_Rect{px(a.x), px(a.y), px(a.w), px(a.h)}; };
  setColor(r, BACKGROUND);
  SDL_RenderClear(r);
  // The text from the top of its area, cut at the area's foot.
  const SDL_Rect area = pxRect(d.textArea);
  // The texture is already in output pixels, so source and target share one size and the text is
  // cropped, never stretched.
  const SDL_Rect source{0, 0, std::min(d.text.width, area.w), std::min(d.text.height, area.h)};
  const SDL_Rect text{area.x, area.y, source.w, source.h};
  SDL_RenderCopy(r, d.text.texture, &source, &text);
  const SDL_Rect button = pxRect(d.button);
  // Pressed wins over hover, and lasts until the button is released even if the pointer has moved
  // off.
  setColor(r, pressed ? BUTTON_PRESSED : hover ? BUTTON_HOVER : BUTTON);
  SDL_RenderFillRect(r, &button);
  const SDL_Rect label{button.x + (button.w - d.label.width) / 2, button.y + (button.h - d.label.height) / 2,
                       d.label.width, d.label.height};
  SDL_RenderCopy(r, d.label.texture, nullptr, &label);
  SDL_RenderPresent(r);
}

}  // namespace

// The system's box blocks until it is dismissed; our window is tried only when SDL reports that
// the box failed.
MessageOutcome showMessage(const Message& message, std::string& error) {
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, message.title.c_str(), message.text.c_str(), nullptr) == 0)
    return MessageOutcome::SystemBox;
  // Copied now, because the SDL calls of our own window can overwrite the error text.
  const std::string boxError = SDL_GetError();
  const MessageOutcome own = showMessageWindow(message, error);
  if (own == MessageOutcome::NotShown) error = "the system's box: " + boxError + "; our window: " + error;
  return own;
}

// The locals are destroyed in reverse order, which the clean-up relies on: the textures in `d`,
// then the renderer and window in `w`, then the video subsystem. Every return path goes through
// this, so keep the order of declaration.
MessageOutcome showMessageWindow(const Message& message, std::string& error) {
  Video video;
  if (!video.started) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return MessageOutcome::NotShown;
  }
  // Asked once video is up, since SDL has a current driver to name only then.
  if (WindowBackend::videoShowsNothing()) {
    error = std::string("no display to open a window on (only SDL's ") + SDL_GetCurrentVideoDriver() + " video)";
    return MessageOutcome::NotShown;
  }
  Window w;
  // Hidden until it has its height, which the text's wrapping decides.
  w.window = SDL_CreateWindow(message.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, WIDTH, 200,
                              SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w.window) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return MessageOutcome::NotShown;
  }
  // A few lines of text: software drawing, no GPU stack loaded for them.
  w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_SOFTWARE);
  if (!w.renderer) {
    error = std::string("cannot draw in a window: ") + SDL_GetError();
    return MessageOutcome::NotShown;
  }
  int pixelWidth = 0, pixelHeight = 0;
  SDL_GetRendererOutputSize(w.renderer, &pixelWidth, &pixelHeight);
  // Output pixels per window unit: 960 pixels across the 480 units give 2. It never falls below 1,
  // even if the size query left the width at 0.
  const double scale = pixelWidth > WIDTH ? double(pixelWidth) / WIDTH : 1.0;

  FreeTypeFonts fonts;
  engine::TextSystem texts(fonts);
  Drawing d;
  if (!layOut(texts, w.renderer, message, scale, d, error)) return MessageOutcome::NotShown;
  // The height is in window units, so it is not multiplied by `scale`. The window is centred again
  // because the first centring used the provisional height of 200.
  SDL_SetWindowSize(w.window, WIDTH, d.height);
  SDL_SetWindowPosition(w.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  SDL_ShowWindow(w.window);
  SDL_RaiseWindow(w.window);

  // A steady clock, so setting the system's time neither shortens nor prolongs the wait.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(message.closeAfterSeconds);
  bool hover = false, pressed = false;
  for (;;) {
    // Redrawn on each turn, so a changed hover or press state shows, and after each timed-out wait
    // as well.
    draw(w.renderer, d, scale, hover, pressed);
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // The cast drops fractions, so less than a whole millisecond counts as over. A limit of zero
    // or below ends after a single drawing.
    if (left.count() <= 0) return MessageOutcome::TimedOut;
    SDL_Event e;
    // With 60 s left this waits 250 ms at most, with 90 ms left only 90. A wait without an event
    // goes back to check the deadline.
    if (!SDL_WaitEventTimeout(&e, static_cast<int>(std::min<long long>(left.count(), WAKE_MS)))) continue;
    // The wait has already filled `e`, so it is handled first; then the queue is emptied before
    // the next drawing, and a burst of mouse moves costs one redraw.
    do {
      switch (e.type) {
        case SDL_QUIT: return MessageOutcome::Closed;
        case SDL_WINDOWEVENT:
          if (e.window.event == SDL_WINDOWEVENT_CLOSE) return MessageOutcome::Closed;
          // No motion event need follow once the pointer is outside, so the highlight is cleared
          // here.
          if (e.window.event == SDL_WINDOWEVENT_LEAVE) hover = false;
          break;
        case SDL_KEYDOWN:
          if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER || e.key.keysym.sym == SDLK_ESCAPE)
            return MessageOutcome::Closed;
          break;
        // Mouse positions come in window units, as `d.button` is, so no scale is applied.
        case SDL_MOUSEMOTION: hover = inside(d.button, e.motion.x, e.motion.y); break;
        case SDL_MOUSEBUTTONDOWN:
          // A press elsewhere stores false, so sliding onto the button and releasing there does
          // not close the window.
          if (e.button.button == SDL_BUTTON_LEFT) pressed = inside(d.button, e.button.x, e.button.y);
          break;
        case SDL_MOUSEBUTTONUP:
          // A press that began on OK and ends on it, as a button does.
          if (e.button.button != SDL_BUTTON_LEFT) break;
          if (pressed && inside(d.button, e.button.x, e.button.y)) return MessageOutcome::Closed;
          // Released off the button: the press is cancelled and the message stays.
          pressed = false;
          break;
        default: break;
      }
    } while (SDL_PollEvent(&e));
  }
}

}  // namespace spider::platform
