// SPDX-License-Identifier: MIT
// The ad state for the automation script.
#include "ads/AdsAutomation.h"

#include <nlohmann/json.hpp>

#include "ads/SmartAdController.h"
#include "engine/Automation.h"

namespace spider::ads {

std::string adsJson(const SmartAdController* c) {
  using nlohmann::ordered_json;
  // The ordered variant keeps keys as they were added, so the line has a stable, documented
  // layout; plain json would sort them by name.
  ordered_json out;
  // Without a controller only these three keys are written, so a script must not count on "banner"
  // or the others being present.
  if (!c) {
    out["supported"] = false;
    out["initialized"] = false;
    out["version"] = nullptr;
    return out.dump();
  }
  // The return type is spelled out because the two returns differ in type. The count is kept by
  // the controller and looked up by the ad's pointer.
  auto shown = [c](const IFullscreenAd* ad) -> ordered_json {
    if (!ad) return nullptr;
    return ordered_json{{"shown", c->shownCount(ad)}};
  };
  out["supported"] = c->isSupported();
  out["initialized"] = c->initialized();
  // Both arms are wrapped because the conditional needs one common type; the version is null as
  // long as there is no model.
  out["version"] = c->adModel() ? ordered_json(c->adModel()->version()) : ordered_json(nullptr);
  if (const SmartBanner* b = c->banner())
    out["banner"] = {{"enabled", b->enabled()}, {"received", c->bannerIngameReceived()}, {"position", c->bannerPosition()}};
  else
    out["banner"] = nullptr;
  out["fullbanner"] = shown(c->fullbanner());
  out["matchStartSP"] = shown(c->matchStartFullbanner());
  out["matchEndSP"] = shown(c->matchEndFullbanner());
  if (const MediumRectAd* m = c->mediumRect())
    out["mediumRect"] = {{"enabled", m->enabled()}, {"received", c->mediumRectReceived()}};
  else
    out["mediumRect"] = nullptr;
  out["fatFinger"] = {{"enabled", c->fatFingerEnabled()}, {"probability", c->fatFingerProbability()}};
  out["removeViewsVisible"] = c->removeViewsShown();
  return out.dump();
}

void registerAdsCommand(engine::Automation& automation, std::function<const SmartAdController*()> controller) {
  // The lookup function is captured by value, since the command outlives this call and its
  // parameter.
  automation.add("ads", "ads", [controller](engine::CommandContext& ctx) -> std::string {
    if (!ctx.args.empty()) return "ads takes no arguments";
    ctx.out << adsJson(controller()) << "\n";
    return "";
  });
}

}  // namespace spider::ads
