// SPDX-License-Identifier: MIT
// The base of every screen, popup and menu: fixes the interface scale and builds images
// and buttons from named textures.
#pragma once

#include <memory>
#include <string>

#include "engine/Button.h"
#include "engine/Container.h"
#include "engine/Image.h"
#include "engine/Scale9Image.h"
#include "shell/CompositeButton.h"
#include "shell/ViewContext.h"

namespace spider::shell {

class BaseView : public engine::Sprite {
 public:
  explicit BaseView(ViewContext& context);

  ViewContext& context() const { return _context; }
  double drawScale() const { return _context.drawScale(); }
  double stageWidth() const { return _context.currentStageWidth(); }
  double stageHeight() const { return _context.currentStageHeight(); }

  // Screens that carry the ad banner set this; navigation reads it.
  bool shouldShowAdBanner() const { return _shouldShowAdBanner; }
  void setShouldShowAdBanner(bool show) { _shouldShowAdBanner = show; }

  // The number of the builder that made the view (a screen, popup or menu number; -1
  // for none): what a resize builds it again with.
  int builderKey() const { return _builderKey; }
  void setBuilderKey(int key) { _builderKey = key; }
  // Takes over from the view it replaces after a resize what the player changed on it
  // and its mediator does not set again from the models (a page turned, say).
  virtual void keepStateOf(const BaseView& /*before*/) {}

  // --- builders (sizes times drawScale unless said otherwise; centring = stage middle) ---
  std::unique_ptr<engine::Image> gameImage(const std::string& name, bool centralize = false);
  std::unique_ptr<engine::Image> localizedGameImage(const std::string& name, bool centralize = false);
  // Not scaled, at (0, 0), drawn without blending; stretched to the stage when full-screen.
  std::unique_ptr<engine::Image> backgroundImage(const std::string& name, bool fullScreen = true);
  std::unique_ptr<engine::Button> simpleButton(const std::string& upState, const std::string& downState = "",
                                               bool centralize = false);
  // The background with the foreground over it at the top-left, as one button.
  std::unique_ptr<CompositeButton> compositeTextureButton(const std::string& foreground,
                                                          const std::string& background);
  std::unique_ptr<CompositeButton> localizedCompositeTextureButton(const std::string& foreground,
                                                                   const std::string& background);
  std::unique_ptr<CompositeButton> compositeButton(const std::string& foreground, const std::string& background,
                                                   bool centralize = false);
  std::unique_ptr<CompositeButton> localizedCompositeButton(const std::string& foreground,
                                                            const std::string& background, bool centralize = false);
  std::unique_ptr<engine::Scale9Image> scale9Image(const std::string& name, engine::Rect centre);
  // Centres the label over the background, untouchable, at opacity 0.999999.
  static void centralizeLabel(const engine::DisplayObject& background, engine::DisplayObject& label);
  engine::TextureRegion gameTexture(const std::string& name) { return _context.texture(name); }
  engine::TextureRegion backgroundTexture(const std::string& name) { return _context.texture(name); }
  static void scaleDisplayObject(engine::DisplayObject& object, double scale) { object.setScale(scale); }
  // Puts the object in the middle of the stage.
  void centralize(engine::DisplayObject& object) const;

 private:
  ViewContext& _context;
  bool _shouldShowAdBanner = false;
  int _builderKey = -1;
};

}  // namespace spider::shell
