// SPDX-License-Identifier: MIT
// The native ad service as the app reaches it: named calls with ordered arguments, and
// status messages back in "origin_status" / "id_viewIndex[_error]" form.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace spider::native {

using AdArg = std::variant<bool, int, double, std::string, std::vector<std::string>>;

class AdService {
 public:
  // code is "origin_status" (e.g. "banner_onNoFill"), level "id_viewIndex[_errorCode]".
  using StatusListener = std::function<void(const std::string& code, const std::string& level)>;

  virtual ~AdService() = default;

  // Opens the service; false when there is none to open.
  virtual bool open() = 0;
  virtual bool isOpen() const = 0;
  // One named call. Create calls answer the new object's number; others answer nothing.
  // A call the service does not know, or with arguments of the wrong kind, answers
  // nothing and changes nothing.
  virtual std::optional<int> call(const std::string& name, const std::vector<AdArg>& args) = 0;
  virtual void setStatusListener(StatusListener listener) = 0;
};

}  // namespace spider::native
