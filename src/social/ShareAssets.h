// SPDX-License-Identifier: MIT
// The invitation popup's images, from the "share" atlas of their own: the atlas is only
// listed at start-up, its pixels are read when the popup is first drawn, and the regions
// are kept here after their first use.
#pragma once

#include <map>
#include <string>

#include "shell/ViewContext.h"

namespace spider::social {

class ShareAssets {
 public:
  static constexpr const char* ATLAS = "share";
  static constexpr const char* BACKGROUND = "popup_bkg_9slice";
  static constexpr const char* CLOSE = "popup_btnClose";
  static constexpr const char* FACEBOOK_ICON = "popup_btnFacebook_icon";
  static constexpr const char* SMS_ICON = "popup_btnSMS_icon";
  static constexpr const char* OTHERS_ICON = "popup_btnOthers_icon";
  static constexpr const char* DIVIDER = "popup_div_9slice";

  explicit ShareAssets(shell::ViewContext& views) : _views(views) {}

  // The named image; a visible stand-in (traced) for a name the atlas lacks.
  engine::TextureRegion getTexture(const std::string& name);

 private:
  shell::ViewContext& _views;
  std::map<std::string, engine::TextureRegion> _cache;
};

}  // namespace spider::social
