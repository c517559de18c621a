/*
 * Fills one set of dialog objects for each question and keeps one callback for the answer. Both
 * ways of asking store the callback and show the panel, and ButtonPressed hides it and passes the
 * answer on. A question asked before the last one is answered replaces it, and the earlier
 * callback is dropped uncalled.
 */
#include "shell/security_question_popup.h"

namespace kt {

SecurityQuestionPopup* SecurityQuestionPopup::Instance = nullptr;

SecurityQuestionPopup::SecurityQuestionPopup(UiObject& panel, UiObject& title, UiObject& label,
                                             std::array<UiObject*, 2> buttons)
    : popupPanel(&panel), questionTitle(&title), questionLabel(&label), questionButtons(buttons) {
  Instance = this;
  // The authored texts are read here, before a custom question can overwrite them.
  standardTitle_ = questionTitle->GetText().text;
  for (size_t i = 0; i < 2; ++i) standardButtons_[i] = questionButtons[i]->GetText().text;
  popupPanel->Hide();
}

SecurityQuestionPopup::~SecurityQuestionPopup() {
  // If a later dialog has taken over Instance, destroying this one leaves that pointer alone.
  if (Instance == this) Instance = nullptr;
}

void SecurityQuestionPopup::ShowQuestion(const std::string& question, QuestionAnswered callback) {
  saveCallback_ = std::move(callback);
  questionLabel->GetText().text = question;
  // A plain question after a custom one reads with the dialog's own title and buttons again.
  questionTitle->GetText().text = standardTitle_;
  for (size_t i = 0; i < 2; ++i) questionButtons[i]->GetText().text = standardButtons_[i];
  popupPanel->Show();
}

void SecurityQuestionPopup::ShowCustomQuestion(const std::string& title,
                                               const std::string& question,
                                               const std::string& btnText1,
                                               const std::string& btnText2,
                                               QuestionAnswered callback) {
  saveCallback_ = std::move(callback);
  questionLabel->GetText().text = question;
  questionTitle->GetText().text = title;
  questionButtons[0]->GetText().text = btnText1;
  questionButtons[1]->GetText().text = btnText2;
  popupPanel->Show();
}

void SecurityQuestionPopup::ButtonPressed(bool yes) {
  popupPanel->Hide();
  // Taken out first: the callback may ask the next question.
  QuestionAnswered callback = std::move(saveCallback_);
  // A moved-from function may still hold something, so it is emptied explicitly; a second press
  // then calls nothing. Clearing it after the call would wipe the callback of a follow-up
  // question.
  saveCallback_ = nullptr;
  if (callback) callback(yes);
}

}  // namespace kt
