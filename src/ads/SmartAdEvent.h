// SPDX-License-Identifier: MIT
// What the native ad service reports about one ad, routed to that ad's object.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/Event.h"

namespace spider::ads {

// Carries one report about an ad as an engine event. The type text says what happened, two
// integers tell which ad and which of its views it concerns, and an error code may come along. The
// fields added here are set once in the constructor and have no setters, so a listener can only
// read them.
class SmartAdEvent : public engine::Event {
 public:
  static constexpr const char* RECEIVED_AD = "receivedAd";
  static constexpr const char* NO_FILL = "noFill";
  static constexpr const char* FAILED_TO_RECEIVE_AD = "failedToReceiveAd";
  static constexpr const char* LEAVE_APPLICATION = "leaveApplication";
  static constexpr const char* PRESENT_SCREEN = "presentScreen";
  static constexpr const char* DISMISS_SCREEN = "dismissScreen";

  SmartAdEvent(std::string type, std::int32_t adIdentifier, std::int32_t adViewIndex,
               std::optional<std::string> errorCode = std::nullopt)
      : engine::Event(std::move(type)),
        _errorCode(std::move(errorCode)),
        _adIdentifier(adIdentifier),
        _adViewIndex(adViewIndex) {}

  // Unset when the sender passed no code, whatever the event type, so test it before use.
  const std::optional<std::string>& errorCode() const { return _errorCode; }
  std::int32_t adIdentifier() const { return _adIdentifier; }
  std::int32_t adViewIndex() const { return _adViewIndex; }
  // "[SmartAdEvent type=receivedAd, adIdentifier=0, adViewIndex: 0, errorCode: null]"
  std::string toString() const {
    // An unset code prints as null.
    return "[SmartAdEvent type=" + type() + ", adIdentifier=" + std::to_string(_adIdentifier) +
           ", adViewIndex: " + std::to_string(_adViewIndex) + ", errorCode: " + _errorCode.value_or("null") + "]";
  }

 private:
  std::optional<std::string> _errorCode;
  std::int32_t _adIdentifier;
  std::int32_t _adViewIndex;
};

}  // namespace spider::ads
