// SPDX-License-Identifier: MIT
// Popup overlay and the alert and question layouts.
#include "shell/BasePopupView.h"

#include "engine/Engine.h"

namespace spider::shell {
namespace {
constexpr const char* POPUP_FONT = "Verdana";
}

BasePopupView::BasePopupView(ViewContext& context) : BaseView(context) {
  _overlay = add(std::make_unique<engine::Quad>(stageWidth(), stageHeight(), engine::BLACK));
  _overlay->setAlpha(OVERLAY_ALPHA);
  _overlay->setName("overlay");
  _popupContainer = add(std::make_unique<engine::Sprite>());
  _popupContainer->setName("popupContainer");
}

std::unique_ptr<engine::TextField> BasePopupView::text(double width, double height, const std::string& content,
                                                       double size, bool bold) {
  engine::Engine& e = context().engine();
  engine::TextFormat format;
  format.font = POPUP_FONT;
  format.size = size;
  format.color = engine::WHITE;
  format.bold = bold;
  format.hAlign = engine::HAlign::Center;
  format.vAlign = engine::VAlign::Center;
  auto field = std::make_unique<engine::TextField>(e.text(), e.graphics(), width, height, content, format);
  field->setPixelScale(e.contentScale());
  field->setTouchable(false);
  return field;
}

std::unique_ptr<engine::Button> BasePopupView::textButton(const std::string& label, const char* background) {
  // Art without the plain button shows the green one rather than the stand-in.
  auto button = simpleButton(context().hasTexture(background) ? background : BUTTON_BACKGROUND);
  engine::Engine& e = context().engine();
  engine::TextFormat format;
  format.font = POPUP_FONT;
  format.size = 32;
  format.color = engine::WHITE;
  format.bold = true;
  format.hAlign = engine::HAlign::Center;
  format.vAlign = engine::VAlign::Center;
  if (engine::TextField* field = button->setText(e.text(), e.graphics(), label, format))
    field->setPixelScale(e.contentScale() * drawScale());
  return button;
}

void BasePopupView::createAlertPopup(const std::string& title, const std::string& message,
                                     const std::string& cancelText) {
  buildAlert(title, message, cancelText, BUTTON_BACKGROUND);
}

void BasePopupView::buildAlert(const std::string& title, const std::string& message, const std::string& cancelText,
                               const char* cancelBackground) {
  double W = stageWidth(), H = stageHeight(), s = drawScale();
  _background = _popupContainer->add(std::make_unique<engine::Image>(gameTexture("popup_bkg")));
  _background->setName("popup_bkg");
  _background->setSize(0.6 * W, 0.6 * H);

  auto titleField = text(0.6 * W, 0.12 * H, title, 35 * s, true);
  titleField->setName("titleText");
  titleField->setY(0.06 * _background->height());
  _popupContainer->add(std::move(titleField));

  bool androidPhone = context().isAndroidPhone();
  auto messageField = text(0.54 * W, 0.27 * H, message, (androidPhone ? 28 : 23) * s, false);
  messageField->setName("messageText");
  messageField->setAutoScale(true);
  messageField->setPosition(0.03 * W, 0.14 * H);
  _popupContainer->add(std::move(messageField));

  auto cancel = textButton(cancelText, cancelBackground);
  cancel->setName("btnCancel");
  cancel->setPosition((_background->width() - cancel->width()) / 2, 0.4 * H);
  _cancelButton = _popupContainer->add(std::move(cancel));

  _popupContainer->setPosition((W - _popupContainer->width()) / 2, (H - _popupContainer->height()) / 2);
}

void BasePopupView::createQuestionPopup(const std::string& title, const std::string& message,
                                        const std::string& affirmativeText, const std::string& cancelText) {
  buildAlert(title, message, cancelText, PLAIN_BUTTON_BACKGROUND);
  double H = stageHeight();
  auto yes = textButton(affirmativeText, BUTTON_BACKGROUND);
  yes->setName("btnYes");
  _affirmativeButton = _popupContainer->add(std::move(yes));
  double containerWidth = _background->width();
  double gap = (0.97 * containerWidth - _affirmativeButton->width() - _cancelButton->width()) / 2;
  if (gap >= 0) {
    _affirmativeButton->setX(gap);
    _cancelButton->setX(_affirmativeButton->x() + _affirmativeButton->width() + 0.03 * containerWidth);
  }
  _affirmativeButton->setY(0.4 * H);
  _cancelButton->setY(0.4 * H);
}

}  // namespace spider::shell
