// SPDX-License-Identifier: MIT
// Reads arbitrary texts as downloaded ad configurations; a model that comes out must
// survive the stored form unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "ads/SmartAdModelParser.h"
#include "base/Trace.h"
#include "persistence/SharedObjectStore.h"

using spider::ads::SmartAdModel;
using spider::ads::SmartAdModelParser;
using spider::persistence::SharedObjectStore;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (spider::setTraceSink([](std::string_view) {}), true);
  (void)quiet;
  auto model = SmartAdModelParser::toSmartAdModel(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!model) return 0;
  const auto bytes = SharedObjectStore::encodeTyped(SmartAdModel::CLASS_NAME, nlohmann::json(*model));
  auto back = SharedObjectStore::decodeTyped(bytes, SmartAdModel::CLASS_NAME);
  if (!back || back->get<SmartAdModel>() != *model) std::abort();
  return 0;
}
