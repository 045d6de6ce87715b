// SPDX-License-Identifier: MIT
// Desktop stand-in for the native ad service.
#include "native/DesktopAdService.h"

#include <string_view>

#include "base/Trace.h"

namespace spider::native {
namespace {

using Kind = DesktopAdService::Kind;

enum class Op {
  Destroy, Refresh, SetAdUnits, SetPosition, SetOffset, SetEnabled, Scale,
  RegisterEvent, Show, SetInterval, SetEventCount, Pause, Resume
};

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
    case 'd': return std::holds_alternative<double>(arg) || std::holds_alternative<int>(arg);
    case 's': return std::holds_alternative<std::string>(arg);
    case 'v': return std::holds_alternative<std::vector<std::string>>(arg);
  }
  return false;
}

bool matches(const std::vector<AdArg>& args, std::string_view signature, std::size_t from = 0) {
  if (args.size() != from + signature.size()) return false;
  for (std::size_t i = 0; i < signature.size(); ++i)
    if (!argIs(args[from + i], signature[i])) return false;
  return true;
}

double asDouble(const AdArg& arg) {
  if (const int* i = std::get_if<int>(&arg)) return *i;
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

bool DesktopAdService::open() {
  _open = true;
  note("opened (no ad network on this machine: requests get no fill)");
  return true;
}

const std::vector<DesktopAdService::AdObject>& DesktopAdService::objects(Kind kind) const {
  static const std::vector<AdObject> none;
  auto it = _objects.find(kind);
  return it == _objects.end() ? none : it->second;
}

void DesktopAdService::emitStatus(const std::string& code, const std::string& level) {
  _post([this, code, level] {
    if (_listener) _listener(code, level);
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
    _paused = name == "pause";
    note(name);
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
  object.enabled = kind == Kind::MediumRect;
  if (kind == Kind::Banner) object.size = std::get<std::string>(args[1]);
  if (kind == Kind::Interstitial || kind == Kind::Fullscreen) {
    const std::string& mode = std::get<std::string>(args[1]);
    if (mode != "eventCount" && mode != "timeInterval") {
      note(std::string("create ") + adOrigin(kind) + " refused: unknown mode " + mode);
      return std::nullopt;
    }
    object.timeBased = mode == "timeInterval";
    object.threshold = std::get<int>(args[2]);
  }
  int id = static_cast<int>(list.size());
  list.push_back(std::move(object));
  note(std::string("created ") + adOrigin(kind) + " " + std::to_string(id) + " with " +
       std::to_string(list.back().adUnits.size()) + " ad units");
  if (kind == Kind::Banner || kind == Kind::MediumRect) requestAd(kind, id);
  return id;
}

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
    case Op::Destroy: object->destroyed = true; break;
    case Op::Refresh: requestAd(kind, id); break;
    case Op::SetAdUnits: object->adUnits = std::get<std::vector<std::string>>(args[1]); break;
    case Op::SetPosition: object->position = std::get<std::string>(args[1]); break;
    case Op::SetOffset:
      object->offsetX = std::get<int>(args[1]);
      object->offsetY = std::get<int>(args[2]);
      break;
    case Op::SetEnabled: object->enabled = std::get<bool>(args[1]); break;
    case Op::Scale: object->scale = asDouble(args[1]); break;
    case Op::RegisterEvent: tryToShow(kind, id, true); break;
    case Op::Show: tryToShow(kind, id, false); break;
    case Op::SetInterval:
      object->timeBased = true;
      object->threshold = std::get<int>(args[1]);
      break;
    case Op::SetEventCount:
      object->timeBased = false;
      object->threshold = std::get<int>(args[1]);
      object->events = 0;
      break;
    case Op::Pause: object->paused = true; break;
    case Op::Resume: object->paused = false; break;
  }
  return std::nullopt;
}

void DesktopAdService::requestAd(Kind kind, int id) {
  const AdObject& object = _objects[kind][id];
  std::string level = std::to_string(id) + "_0";
  std::string origin = adOrigin(kind);
  if (object.adUnits.empty()) {
    // A request without an ad unit is malformed; a device service fails it.
    emitStatus(origin + "_onFailedToReceiveAd", level + "_1");
  } else {
    emitStatus(origin + (_simulatedFill ? "_onReceivedAd" : "_onNoFill"), level);
  }
}

void DesktopAdService::tryToShow(Kind kind, int id, bool countEvent) {
  AdObject& object = _objects[kind][id];
  if (_paused || object.paused) return;
  if (countEvent) {
    if (object.timeBased) {
      double now = _nowMs ? _nowMs() : 0;
      if (object.lastShownMs >= 0 && now - object.lastShownMs < object.threshold) return;
    } else if (++object.events < object.threshold) {
      return;
    }
  }
  object.events = 0;
  object.lastShownMs = _nowMs ? _nowMs() : 0;
  std::string origin = adOrigin(kind);
  std::string level = std::to_string(id) + "_0";
  if (object.adUnits.empty()) {
    emitStatus(origin + "_onFailedToReceiveAd", level + "_1");
  } else if (!_simulatedFill) {
    note(origin + " " + std::to_string(id) + ": nothing to show (no fill)");
    emitStatus(origin + "_onNoFill", level);
  } else {
    emitStatus(origin + "_onReceivedAd", level);
    emitStatus(origin + "_onPresentScreen", level);
    emitStatus(origin + "_onDismissScreen", level);
  }
}

}  // namespace spider::native
