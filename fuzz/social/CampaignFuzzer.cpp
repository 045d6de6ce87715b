// SPDX-License-Identifier: MIT
// Reads arbitrary bytes as a campaign server's answer and as a kept campaign: whatever is
// taken must hold only openable addresses and come back the same from its stored form.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/Trace.h"
#include "persistence/ValueLimits.h"
#include "social/Campain.h"

using spider::social::Campain;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (spider::setTraceSink([](std::string_view) {}), true);
  (void)quiet;
  const std::string body(reinterpret_cast<const char*>(data), size);

  Campain answer;
  std::string why;
  if (Campain::fromAnswer(body, 1.7e12, answer, why) == Campain::Answer::Campaign) {
    if (!Campain::isOpenableLink(answer.crossPromotionValue) || !Campain::isPictureAddress(answer.imageURL) ||
        answer.interval < 0 || answer.currentVisualization != 0)
      __builtin_trap();
    auto back = Campain::fromStored(answer.toStored());
    if (!back || *back != answer) __builtin_trap();
  }

  // The same bytes as a kept record (text or MessagePack, as the store holds it; the
  // store refuses a value nested too deep before building it).
  if (size > 0 && data[0] != '{' &&
      spider::persistence::checkMessagePackDepth(data, size) == spider::persistence::DepthCheck::TooDeep) {
    return 0;
  }
  nlohmann::json stored = size > 0 && data[0] == '{' ? nlohmann::json::parse(body, nullptr, false)
                                                       : nlohmann::json::from_msgpack(data, data + size, true, false);
  if (stored.is_discarded()) return 0;
  if (auto kept = Campain::fromStored(stored)) {
    auto again = Campain::fromStored(kept->toStored());
    if (!again || *again != *kept) __builtin_trap();
  }
  return 0;
}
