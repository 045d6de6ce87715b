// SPDX-License-Identifier: MIT
// Desktop stand-in for the native ad service: its objects, counting and house ads.
#include "native/DesktopAdService.h"

#include <string_view>

#include "base/Trace.h"

namespace spider::native {
namespace {

using Kind = DesktopAdService::Kind;

// Plays a native ad service in memory: named calls come in and status messages go out through the
// post function. A call's name and argument kinds are checked first; then it creates an object,
// changes one, or asks it for an ad. Banners and medium rectangles hold an ad and are redrawn
// after changes, while the full-screen kinds pick one at the moment of showing. An object's number
// is its index in a per-kind list, so destroyed objects are marked and stay in place. Posted and
// scheduled work checks a life marker before it touches the service.
enum class Op {
  Destroy, Refresh, SetAdUnits, SetPosition, SetOffset, SetEnabled, Scale,
  RegisterEvent, Show, SetInterval, SetEventCount, Pause, Resume
};

// One row ties a call name to its object kind, its action and its argument kinds. "setOffset" with
// "ii" takes three integers: the id, x and y. Lookups go by name alone, the first match in call
// and the last in onObject, so a name may appear in one row only.
struct ObjectCall {
  std::string_view name;
  Kind kind;
  Op op;
  std::string_view signature;  // after the leading id: b bool, i int, d double, s text, v list
};

constexpr ObjectCall OBJECT_CALLS[] = {
    {"destroyBanner", Kind::Banner, Op::Destroy, ""},
    {"refreshBanner", Kind::Banner, Op::Refresh, ""},
    {"setAdUnitsForBanner", Kind::Banner, Op::SetAdUnits, "v"},
    {"setPosition", Kind::Banner, Op::SetPosition, "s"},
    {"setOffset", Kind::Banner, Op::SetOffset, "ii"},
    {"setBannerEnabled", Kind::Banner, Op::SetEnabled, "b"},
    {"scaleBanner", Kind::Banner, Op::Scale, "d"},
    {"destroyInterstitial", Kind::Interstitial, Op::Destroy, ""},
    {"setAdUnitsForInterstitial", Kind::Interstitial, Op::SetAdUnits, "v"},
    {"registerEventAndTryToShow", Kind::Interstitial, Op::RegisterEvent, ""},
    {"showInterstitial", Kind::Interstitial, Op::Show, ""},
    {"setExhibitionInterval", Kind::Interstitial, Op::SetInterval, "i"},
    {"setExhibitionEventCount", Kind::Interstitial, Op::SetEventCount, "i"},
    {"pauseInterstitial", Kind::Interstitial, Op::Pause, ""},
    {"resumeInterstitial", Kind::Interstitial, Op::Resume, ""},
    {"destroyFullscreenAd", Kind::Fullscreen, Op::Destroy, ""},
    {"setAdUnitsForFullscreenAd", Kind::Fullscreen, Op::SetAdUnits, "v"},
    {"registerEventAndTryToShowFullscreenAd", Kind::Fullscreen, Op::RegisterEvent, ""},
    {"showFullscreenAd", Kind::Fullscreen, Op::Show, ""},
    {"setExhibitionIntervalForFullscreenAd", Kind::Fullscreen, Op::SetInterval, "i"},
    {"setExhibitionEventCountForFullscreenAd", Kind::Fullscreen, Op::SetEventCount, "i"},
    {"pauseFullscreenAd", Kind::Fullscreen, Op::Pause, ""},
    {"resumeFullscreenAd", Kind::Fullscreen, Op::Resume, ""},
    {"destroyMediumRect", Kind::MediumRect, Op::Destroy, ""},
    {"refreshMediumRect", Kind::MediumRect, Op::Refresh, ""},
    {"setAdUnitsForMediumRect", Kind::MediumRect, Op::SetAdUnits, "v"},
    {"setPositionForMediumRect", Kind::MediumRect, Op::SetPosition, "s"},
    {"setOffsetForMediumRect", Kind::MediumRect, Op::SetOffset, "ii"},
    {"setMediumRectEnabled", Kind::MediumRect, Op::SetEnabled, "b"},
};

bool argIs(const AdArg& arg, char kind) {
  switch (kind) {
    case 'b': return std::holds_alternative<bool>(arg);
    case 'i': return std::holds_alternative<int>(arg);
    // An int passes where a double is expected, so a scale of 2 is as good as 2.0; asDouble then
    // reads either form.
    case 'd': return std::holds_alternative<double>(arg) || std::holds_alternative<int>(arg);
    case 's': return std::holds_alternative<std::string>(arg);
    case 'v': return std::holds_alternative<std::vector<std::string>>(arg);
  }
  return false;
}

bool matches(const std::vector<AdArg>& args, std::string_view signature, std::size_t from = 0) {
  // The exact count comes first, which keeps args[from + i] in range below. With from = 1 the
  // leading id is left to the caller to check.
  if (args.size() != from + signature.size()) return false;
  for (std::size_t i = 0; i < signature.size(); ++i)
    if (!argIs(args[from + i], signature[i])) return false;
  return true;
}

double asDouble(const AdArg& arg) {
  if (const int* i = std::get_if<int>(&arg)) return *i;
  // Throws for anything but a double at this point, so the argument must have passed the 'd'
  // check.
  return std::get<double>(arg);
}

void note(const std::string& text) { trace("ad service stand-in: " + text); }

}  // namespace

const char* adOrigin(Kind kind) {
  switch (kind) {
    case Kind::Banner: return "banner";
    case Kind::Interstitial: return "interstitial";
    case Kind::MediumRect: return "mediumRectAd";
    case Kind::Fullscreen: break;
  }
  return "fullscreenAd";
}

DesktopAdService::DesktopAdService(Post post, std::function<double()> nowMs)
    : _post(std::move(post)), _nowMs(std::move(nowMs)) {}

// Clears the views by the same "origin id" keys that redraw uses. The screen is called here, so a
// screen that is set must still exist when the service is destroyed.
DesktopAdService::~DesktopAdService() {
  if (!_screen) return;
  for (auto& [kind, list] : _objects)
    for (std::size_t id = 0; id < list.size(); ++id) _screen->remove(std::string(adOrigin(kind)) + " " + std::to_string(id));
}

bool DesktopAdService::open() {
  _open = true;
  note("opened (house/NAME ad units are served from the game's art; others get no fill)");
  return true;
}

const std::vector<DesktopAdService::AdObject>& DesktopAdService::objects(Kind kind) const {
  // A shared empty list lets a kind with no objects be answered by reference without adding it to
  // the map.
  static const std::vector<AdObject> none;
  auto it = _objects.find(kind);
  return it == _objects.end() ? none : it->second;
}

void DesktopAdService::emitStatus(const std::string& code, const std::string& level) {
  std::weak_ptr<int> alive = _life;
  _post([this, alive, code, level] {
    // The life marker is tested before any member is read, because the task may run after the
    // service is gone. The listener is looked up on delivery, so the one set at that time gets the
    // status.
    if (!alive.expired() && _listener) _listener(code, level);
  });
}

std::optional<int> DesktopAdService::call(const std::string& name, const std::vector<AdArg>& args) {
  if (!_open) {
    note("call " + name + " refused: service not open");
    return std::nullopt;
  }
  if (name == "setLogEnabled" && matches(args, "b")) {
    _logEnabled = std::get<bool>(args[0]);
    return std::nullopt;
  }
  if (name == "setUILocked" && matches(args, "b")) {
    _uiLocked = std::get<bool>(args[0]);
    return std::nullopt;
  }
  if ((name == "pause" || name == "resume") && args.empty()) {
    // This pause covers the whole service and is separate from an object's own pause. It holds
    // back tryToShow only; banner refreshes go on.
    _paused = name == "pause";
    return std::nullopt;
  }
  // The app's own native log lines: the desktop's native log is the trace the caller
  // writes anyway, so nothing more to do.
  if (name == "logPrint" && matches(args, "bss")) return std::nullopt;
  if (name == "createBanner" && matches(args, "vsi")) return create(Kind::Banner, args);
  if (name == "createInterstitial" && matches(args, "vsis")) return create(Kind::Interstitial, args);
  if (name == "createFullscreenAd" && matches(args, "vsibs")) return create(Kind::Fullscreen, args);
  if (name == "createMediumRect" && matches(args, "v")) return create(Kind::MediumRect, args);
  for (const ObjectCall& c : OBJECT_CALLS) {
    if (c.name != name) continue;
    // The id's kind must be checked before find reads it with std::get. A mismatch leaves the loop
    // and ends in the note below.
    if (args.empty() || !std::holds_alternative<int>(args[0]) || !matches(args, c.signature, 1)) break;
    return onObject(c.kind, name, args);
  }
  note("unknown call or bad arguments: " + name + " (" + std::to_string(args.size()) + " arguments)");
  return std::nullopt;
}

std::optional<int> DesktopAdService::create(Kind kind, const std::vector<AdArg>& args) {
  auto& list = _objects[kind];
  AdObject object;
  object.kind = kind;
  object.adUnits = std::get<std::vector<std::string>>(args[0]);
  // A banner starts disabled: it may receive an ad at once, but redraw keeps it off the screen
  // until setBannerEnabled. The full-screen kinds do not consult this flag.
  object.enabled = kind == Kind::MediumRect;
  // Creation counts as a show, so a time-based object waits one full interval before an event can
  // present its first ad.
  object.lastShownMs = _nowMs ? _nowMs() : 0;
  if (kind == Kind::Banner) {
    object.size = std::get<std::string>(args[1]);
    object.refreshMs = std::get<int>(args[2]);
  }
  if (kind == Kind::Interstitial || kind == Kind::Fullscreen) {
    const std::string& mode = std::get<std::string>(args[1]);
    if (mode != "eventCount" && mode != "timeInterval") {
      note(std::string("create ") + adOrigin(kind) + " refused: unknown mode " + mode);
      // Leaving before the object is stored means that a refused create uses up no number.
      return std::nullopt;
    }
    object.timeBased = mode == "timeInterval";
    object.threshold = std::get<int>(args[2]);
    if (kind == Kind::Fullscreen) object.stretched = std::get<bool>(args[3]);
  }
  int id = static_cast<int>(list.size());
  list.push_back(std::move(object));
  // The ad unit names come from the settings or the server: only their number is logged.
  note(std::string("created ") + adOrigin(kind) + " " + std::to_string(id) + " with " +
       std::to_string(list.back().adUnits.size()) + " ad units");
  if (kind == Kind::Banner || kind == Kind::MediumRect) requestAd(kind, id);
  else preload(kind, id);
  return id;
}

// Turns the leading id into an object, or notes why it cannot. The pointer leads into a vector, so
// it holds only until the next create of that kind.
DesktopAdService::AdObject* DesktopAdService::find(Kind kind, const std::vector<AdArg>& args,
                                                   const std::string& name) {
  int id = std::get<int>(args[0]);
  auto& list = _objects[kind];
  if (id < 0 || id >= static_cast<int>(list.size())) {
    note(name + ": no " + adOrigin(kind) + " " + std::to_string(id));
    return nullptr;
  }
  if (list[id].destroyed) {
    note(name + ": " + adOrigin(kind) + " " + std::to_string(id) + " was destroyed");
    return nullptr;
  }
  return &list[id];
}

std::optional<int> DesktopAdService::onObject(Kind kind, const std::string& name,
                                              const std::vector<AdArg>& args) {
  Op op = Op::Destroy;
  for (const ObjectCall& c : OBJECT_CALLS)
    if (c.name == name) op = c.op;
  AdObject* object = find(kind, args, name);
  if (!object) return std::nullopt;
  int id = std::get<int>(args[0]);
  switch (op) {
    // The break leads on to redraw, which takes the view away. A refresh still scheduled sees the
    // flag and stops.
    case Op::Destroy: object->destroyed = true; break;
    // requestAd redraws by itself, so the redraw at the end is skipped.
    case Op::Refresh: requestAd(kind, id); return std::nullopt;
    case Op::SetAdUnits:
      object->adUnits = std::get<std::vector<std::string>>(args[1]);
      // The old index may lie outside the new list's order, so the next request starts from its
      // first unit. An ad already held stays until that request.
      object->rotation = 0;
      break;
    case Op::SetPosition: object->position = std::get<std::string>(args[1]); break;
    case Op::SetOffset:
      object->offsetX = std::get<int>(args[1]);
      object->offsetY = std::get<int>(args[2]);
      break;
    case Op::SetEnabled: object->enabled = std::get<bool>(args[1]); break;
    case Op::Scale: object->scale = asDouble(args[1]); break;
    case Op::RegisterEvent: tryToShow(kind, id, true); return std::nullopt;
    case Op::Show: tryToShow(kind, id, false); return std::nullopt;
    case Op::SetInterval:
      object->timeBased = true;
      object->threshold = std::get<int>(args[1]);
      break;
    case Op::SetEventCount:
      object->timeBased = false;
      object->threshold = std::get<int>(args[1]);
      // Counting starts afresh, whereas SetInterval leaves lastShownMs alone and so measures from
      // the last show or the creation.
      object->events = 0;
      break;
    case Op::Pause: object->paused = true; break;
    case Op::Resume: object->paused = false; break;
  }
  if (kind == Kind::Banner || kind == Kind::MediumRect) redraw(kind, id);
  return std::nullopt;
}

// Tries each ad unit at most once, starting at rotation, and moves rotation past the one it takes.
// With units "x", "house/a", "house/b" and rotation 0, it takes index 1 and sets rotation to 2;
// the next call takes index 2 and wraps rotation to 0. Without a match rotation does not move.
int DesktopAdService::nextDesign(AdObject& object) {
  const int designs = _screen ? _screen->designs() : 0;
  const std::size_t n = object.adUnits.size();
  for (std::size_t k = 0; k < n && designs > 0; ++k) {
    const std::size_t at = (object.rotation + k) % n;
    const std::string& unit = object.adUnits[at];
    if (unit.rfind(HOUSE_PREFIX, 0) != 0) continue;
    object.rotation = (at + 1) % n;
    // Any name serves: the same name always gets the same picture.
    std::uint32_t hash = 2166136261u;
    // Unsigned 32-bit arithmetic wraps without undefined behaviour, and the remainder stays within
    // 0 .. designs - 1. A different number of designs can change a name's picture.
    for (unsigned char c : unit.substr(std::string_view(HOUSE_PREFIX).size())) hash = (hash ^ c) * 16777619u;
    return static_cast<int>(hash % static_cast<std::uint32_t>(designs));
  }
  return -1;
}

// Replaces the ad held by a banner or medium rectangle. Failure and no fill clear received, so the
// redraw also removes an ad shown earlier. For object 2 the level is "2_0", or "2_0_1" with the
// error code. A banner then schedules its next request, which keeps the refresh cycle going.
void DesktopAdService::requestAd(Kind kind, int id) {
  AdObject& object = _objects[kind][id];
  const std::string level = std::to_string(id) + "_0";
  const std::string origin = adOrigin(kind);
  if (object.adUnits.empty()) {
    // A request without an ad unit is malformed; a device service fails it.
    object.received = false;
    emitStatus(origin + "_onFailedToReceiveAd", level + "_1");
  } else if (int design = nextDesign(object); design >= 0) {
    object.received = true;
    object.design = design;
    emitStatus(origin + "_onReceivedAd", level);
  } else {
    object.received = false;
    emitStatus(origin + "_onNoFill", level);
  }
  redraw(kind, id);
  if (kind == Kind::Banner) scheduleRefresh(id);
}

void DesktopAdService::scheduleRefresh(int id) {
  AdObject& banner = _objects[Kind::Banner][id];
  if (!_later || banner.refreshMs <= 0 || banner.destroyed) return;
  // Each new schedule outdates the one before. If refreshBanner comes while the task with token 1
  // waits, the token becomes 2, and the first task finds the mismatch and does nothing. Without
  // this, each manual refresh would start another cycle.
  const int token = ++banner.refreshToken;
  std::weak_ptr<int> alive = _life;
  _later(banner.refreshMs, [this, alive, id, token] {
    if (alive.expired()) return;
    // The object is looked up again by id, since a reference kept over the delay could dangle once
    // the list has grown.
    AdObject& b = _objects[Kind::Banner][id];
    // A refresh asked for in between has scheduled its own.
    if (b.refreshToken == token && !b.destroyed) requestAd(Kind::Banner, id);
  });
}

void DesktopAdService::redraw(Kind kind, int id) {
  if (!_screen) return;
  const AdObject& object = _objects[kind][id];
  const std::string key = std::string(adOrigin(kind)) + " " + std::to_string(id);
  // Removal is requested even if the view was never placed, so the screen must accept a key it
  // does not know.
  if (!object.received || !object.enabled || object.destroyed) return _screen->remove(key);
  AdScreen::Placement place;
  place.design = object.design;
  place.size = kind == Kind::MediumRect ? "iabMrect" : object.size;
  place.position = object.position;
  place.offsetX = object.offsetX;
  place.offsetY = object.offsetY;
  place.scale = object.scale;
  _screen->place(key, place);
}

// Reports whether an ad could be served but stores none; tryToShow picks again later. nextDesign
// moves rotation, so it is saved before and put back after, and the first show still starts with
// the same unit.
void DesktopAdService::preload(Kind kind, int id) {
  AdObject& object = _objects[kind][id];
  const std::string origin = adOrigin(kind), level = std::to_string(id) + "_0";
  if (object.adUnits.empty()) return emitStatus(origin + "_onFailedToReceiveAd", level + "_1");
  std::size_t rotation = object.rotation;
  const bool house = nextDesign(object) >= 0;
  object.rotation = rotation;  // loading does not use up an ad unit
  emitStatus(origin + (house ? "_onReceivedAd" : "_onNoFill"), level);
}

void DesktopAdService::tryToShow(Kind kind, int id, bool countEvent) {
  AdObject& object = _objects[kind][id];
  // Leaving here, before the count below, means that events during a pause are not counted.
  if (_paused || object.paused) return;
  const double now = _nowMs ? _nowMs() : 0;
  if (countEvent) {
    if (object.timeBased) {
      // With a threshold of 30000 and the last show at 10000, an event at 39999 returns and one at
      // 40000 goes on.
      if (now - object.lastShownMs < object.threshold) return;
    } else if (++object.events < object.threshold) {
      return;
    }
  }
  const std::string origin = adOrigin(kind), level = std::to_string(id) + "_0";
  // This comes before the count is reset, so an object blocked by another ad keeps its events and
  // tries again at the next one.
  if (_screen && _screen->presenting()) {
    note(origin + " " + std::to_string(id) + ": another ad covers the app; not shown");
    return;
  }
  // The reset comes before the outcome is known, so an attempt without fill also costs a full
  // count. A time-based object differs: lastShownMs moves only after a successful show, so its
  // next event may try at once.
  object.events = 0;
  if (object.adUnits.empty()) return emitStatus(origin + "_onFailedToReceiveAd", level + "_1");
  const bool stretched = kind == Kind::Interstitial || object.stretched;
  std::weak_ptr<int> alive = _life;
  auto closed = [this, alive, origin, level] {
    if (!alive.expired()) emitStatus(origin + "_onDismissScreen", level);
  };
  // The order matters: nextDesign gives 0 or more only when a screen is set, which guards the call
  // through _screen. It has also moved rotation by then, so a refused present still uses up the ad
  // unit.
  if (nextDesign(object) < 0 || !_screen->present(stretched, closed)) {
    note(origin + " " + std::to_string(id) + ": nothing to show (no fill)");
    return emitStatus(origin + "_onNoFill", level);
  }
  object.lastShownMs = now;
  ++object.shown;
  emitStatus(origin + "_onPresentScreen", level);
}

}  // namespace spider::native
