// SPDX-License-Identifier: MIT
// The `ads` automation command: the ad state as one JSON line.
#pragma once

#include <functional>
#include <string>

namespace spider::engine {
class Automation;
}

namespace spider::ads {

class SmartAdController;

// {"supported":true,"initialized":true,"version":7,"banner":{...},"fullbanner":null,
//  "matchStartSP":{"shown":0},"matchEndSP":{"shown":1},"mediumRect":null,
//  "fatFinger":{"enabled":false,"probability":0},"removeViewsVisible":true}
// An ad that does not exist is null; "shown" counts what the native service showed.
std::string adsJson(const SmartAdController* controller);

// Adds `ads`; the controller is looked up when the command runs (none before wiring).
void registerAdsCommand(engine::Automation& automation, std::function<const SmartAdController*()> controller);

}  // namespace spider::ads
