// SPDX-License-Identifier: MIT
// The second analytics service's sessions as navigation starts and ends them, with every
// call wrapped: a failing service is traced and the app goes on coming back from the
// background.
#pragma once

#include "native/AnalyticsServices.h"

namespace spider::services {

class GuardedSessionService : public native::SessionAnalyticsService {
 public:
  // service: null means there is none.
  explicit GuardedSessionService(native::SessionAnalyticsService* service) : _service(service) {}
  void startSession(const std::string& key) override;
  void endSession() override;
  bool sessionActive() const override;

 private:
  native::SessionAnalyticsService* _service;
};

}  // namespace spider::services
