// SPDX-License-Identifier: MIT
// The main menu's more-games button: the store's list of the maker's apps, a search for
// the publisher setting ("market://search?q=pub:NAME"; a desktop opens the store's web
// page for it). Created for landscape on and portrait off; the orientations matter only
// to the game list view of another platform, which this build does not have.
#pragma once

#include <string>

#include "native/DeviceServices.h"

namespace spider::social {

class MoreGamesController {
 public:
  static constexpr const char* STORE_SEARCH = "market://search?q=pub:";

  // urls may be null; publisher is the STORE_PUBLISHER setting (empty: not configured).
  MoreGamesController(bool landscape, bool portrait, native::UrlOpener* urls, std::string publisher);

  // Opens the store search, or says in the log why it cannot.
  void showMoreGames();
  // The address opened, "" without a publisher.
  std::string storeSearchAddress() const;

  bool landscape() const { return _landscape; }
  bool portrait() const { return _portrait; }

 private:
  bool _landscape, _portrait;
  native::UrlOpener* _urls;
  std::string _publisher;
};

}  // namespace spider::social
