#pragma once
// The yes/no dialog other screens ask through. The answer reaches the asking screen's callback
// after the dialog has hidden, so the callback may ask again at once.
#include <array>
#include <functional>
#include <string>

#include "platform/ui.h"

namespace kt {

class SecurityQuestionPopup {
 public:
  using QuestionAnswered = std::function<void(bool yes)>;

  // The dialog's objects; the authored texts of title and buttons are its standard texts.
  SecurityQuestionPopup(UiObject& popupPanel, UiObject& questionTitle, UiObject& questionLabel,
                        std::array<UiObject*, 2> questionButtons);
  ~SecurityQuestionPopup();
  SecurityQuestionPopup(const SecurityQuestionPopup&) = delete;
  SecurityQuestionPopup& operator=(const SecurityQuestionPopup&) = delete;

  void ShowQuestion(const std::string& question, QuestionAnswered callback);
  void ShowCustomQuestion(const std::string& title, const std::string& question,
                          const std::string& btnText1, const std::string& btnText2,
                          QuestionAnswered callback);
  void ButtonPressed(bool yes);

  bool Asking() const { return popupPanel->ActiveSelf(); }

  UiObject* popupPanel;
  UiObject* questionTitle;
  UiObject* questionLabel;
  std::array<UiObject*, 2> questionButtons;  // labels: [0] the yes-button's, [1] the no-button's

 private:
  QuestionAnswered saveCallback_;
  std::string standardTitle_;
  std::array<std::string, 2> standardButtons_;
};

// Ask through `dialog`, or, without one, answer no at once: nothing that needs a yes goes ahead
// unasked.
void AskQuestion(SecurityQuestionPopup* dialog, const std::string& question,
                 SecurityQuestionPopup::QuestionAnswered answer);
void AskCustomQuestion(SecurityQuestionPopup* dialog, const std::string& title,
                       const std::string& question, const std::string& yes, const std::string& no,
                       SecurityQuestionPopup::QuestionAnswered answer);

}  // namespace kt
