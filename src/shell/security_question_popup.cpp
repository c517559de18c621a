/*
 * Runs one yes/no question at a time: a Show call fills in the texts, stores the caller's callback
 * and shows the panel, and ButtonPressed hides it and passes the answer on. The two Ask functions
 * serve callers that may have no dialog. The texts found on the objects at construction are kept,
 * because both Show calls overwrite the same labels.
 */
#include "shell/security_question_popup.h"

namespace kt {

SecurityQuestionPopup::SecurityQuestionPopup(UiObject& panel, UiObject& title, UiObject& label,
                                             std::array<UiObject*, 2> buttons)
    : popupPanel(&panel), questionTitle(&title), questionLabel(&label), questionButtons(buttons) {
  // Read before the first question can replace them.
  standardTitle_ = questionTitle->GetText().text;
  for (size_t i = 0; i < 2; ++i) standardButtons_[i] = questionButtons[i]->GetText().text;
  popupPanel->Hide();
}

SecurityQuestionPopup::~SecurityQuestionPopup() = default;

void SecurityQuestionPopup::ShowQuestion(const std::string& question, QuestionAnswered callback) {
  // There is one slot: a question asked while another is open replaces its callback, and the
  // earlier one gets no answer.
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
  // A moved-from std::function has an unspecified value, so it is emptied by hand, and a further
  // press without a new question calls nothing. Done after the call, this would wipe the callback
  // of a question asked from inside it.
  saveCallback_ = nullptr;
  if (callback) callback(yes);
}

void AskQuestion(SecurityQuestionPopup* dialog, const std::string& question,
                 SecurityQuestionPopup::QuestionAnswered answer) {
  if (dialog)
    dialog->ShowQuestion(question, std::move(answer));
  else if (answer)
    answer(false);
}

void AskCustomQuestion(SecurityQuestionPopup* dialog, const std::string& title,
                       const std::string& question, const std::string& yes, const std::string& no,
                       SecurityQuestionPopup::QuestionAnswered answer) {
  if (dialog)
    dialog->ShowCustomQuestion(title, question, yes, no, std::move(answer));
  else if (answer)
    answer(false);
}

}  // namespace kt
