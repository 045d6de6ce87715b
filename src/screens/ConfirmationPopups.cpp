// SPDX-License-Identifier: MIT
// The question layout shared by the four confirmations.
#include "screens/ConfirmationPopups.h"

namespace spider::screens {

QuestionPopupView::QuestionPopupView(shell::ViewContext& context, const QuestionTexts& texts,
                                     const std::string& affirmativeName, const std::string& cancelName)
    : BasePopupView(context) {
  createQuestionPopup(texts.title, texts.message, texts.affirmative, texts.cancel);
  affirmativeButton()->setName(affirmativeName);
  cancelButton()->setName(cancelName);
  // Long words in some languages: the label shrinks rather than spill off its button.
  for (engine::Button* b : {affirmativeButton(), cancelButton()})
    if (engine::TextField* label = b->textField()) label->setAutoScale(true);
}

}  // namespace spider::screens
