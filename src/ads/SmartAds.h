// SPDX-License-Identifier: MIT
// The app's objects for the ads the native service created: a banner, a medium
// rectangle, and the two full-screen kinds behind one interface. Each turns its
// operations into named native calls with its identifier first, and receives the
// service's statuses for its identifier as SmartAdEvents.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Event.h"

namespace spider::ads {

class VozadUdi;
using AdUnits = std::vector<std::string>;

class AbstractSmartAd : public engine::EventDispatcher {
 public:
  AbstractSmartAd(VozadUdi& facade, std::int32_t identifier) : _facade(facade), _identifier(identifier) {}
  std::int32_t identifier() const { return _identifier; }
  virtual void destroy() {}
  virtual void setAdUnits(const AdUnits&) {}

 protected:
  VozadUdi& _facade;

 private:
  std::int32_t _identifier;
};

// The names of a placed kind's native calls.
struct PlacedCalls {
  const char* destroy;
  const char* setAdUnits;
  const char* refresh;
  const char* setPosition;
  const char* setOffset;
  const char* setEnabled;
};

// An ad with a place on the screen: the banner and the medium rectangle.
class PlacedAd : public AbstractSmartAd {
 public:
  PlacedAd(VozadUdi& facade, std::int32_t identifier, const PlacedCalls& calls)
      : AbstractSmartAd(facade, identifier), _calls(calls) {}
  void destroy() override;
  void setAdUnits(const AdUnits& adUnits) override;
  void refresh();
  void setPosition(const std::string& position);
  void setOffset(std::int32_t horizontalOffset, std::int32_t verticalOffset);
  bool enabled() const { return _enabled; }
  void setEnabled(bool enabled);

 private:
  const PlacedCalls& _calls;
  bool _enabled = true;
};

class SmartBanner : public PlacedAd {
 public:
  static const PlacedCalls CALLS;
  SmartBanner(VozadUdi& facade, std::int32_t identifier) : PlacedAd(facade, identifier, CALLS) {}
  bool scale2x() const { return _scale2x; }
  // iOS only; elsewhere traced and left as it was.
  void setScale2x(bool scale2x);

 private:
  bool _scale2x = false;
};

class MediumRectAd : public PlacedAd {
 public:
  static const PlacedCalls CALLS;
  MediumRectAd(VozadUdi& facade, std::int32_t identifier) : PlacedAd(facade, identifier, CALLS) {}
};

class IFullscreenAd {
 public:
  virtual ~IFullscreenAd() = default;
  virtual void registerEventAndTryToShow() = 0;
  virtual void setExhibitionInterval(std::int32_t interval) = 0;
  virtual void setExhibitionEventCount(std::int32_t eventCount) = 0;
  virtual void show() = 0;
  virtual void pause() = 0;
  virtual void resume() = 0;
  virtual void destroy() = 0;
  virtual void setAdUnits(const AdUnits& adUnits) = 0;
  // Where its SmartAdEvents are dispatched.
  virtual AbstractSmartAd& ad() = 0;
};

// The two full-screen kinds differ only in the names of their native calls.
struct FullscreenCalls {
  const char* destroy;
  const char* setAdUnits;
  const char* registerEvent;
  const char* show;
  const char* setInterval;
  const char* setEventCount;
  const char* pause;
  const char* resume;
};

class FullscreenAdBase : public AbstractSmartAd, public IFullscreenAd {
 public:
  FullscreenAdBase(VozadUdi& facade, std::int32_t identifier, const FullscreenCalls& calls)
      : AbstractSmartAd(facade, identifier), _calls(calls) {}
  void registerEventAndTryToShow() override;
  void setExhibitionInterval(std::int32_t interval) override;
  void setExhibitionEventCount(std::int32_t eventCount) override;
  void show() override;
  void pause() override;
  void resume() override;
  void destroy() override;
  void setAdUnits(const AdUnits& adUnits) override;
  AbstractSmartAd& ad() override { return *this; }

 private:
  void plain(const char* name);
  const FullscreenCalls& _calls;
};

class SmartInterstitial : public FullscreenAdBase {
 public:
  static const FullscreenCalls CALLS;
  SmartInterstitial(VozadUdi& facade, std::int32_t identifier) : FullscreenAdBase(facade, identifier, CALLS) {}
};

class SmartFullscreenAd : public FullscreenAdBase {
 public:
  static const FullscreenCalls CALLS;
  SmartFullscreenAd(VozadUdi& facade, std::int32_t identifier) : FullscreenAdBase(facade, identifier, CALLS) {}
};

}  // namespace spider::ads
