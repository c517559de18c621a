/*
 * Covers two windows that open over the game: the yes/no dialog and the error window. The dialog
 * holds one callback at a time, hides, and then hands it the answer once; its texts are the
 * standard ones unless a question brings its own. The error handler follows the log and, for an
 * exception, shows the text, copies it to the clipboard and reports a shortened form.
 */
#include "shell/security_question_popup.h"

#include <gtest/gtest.h>

#include "platform/fake_services.h"
#include "shell/error_handler.h"

namespace kt {
namespace {

// The labels have their texts before the dialog is built, and these are the standard ones it
// returns to.
struct DialogFixture : ::testing::Test {
  UiObject root;
  UiObject& panel = root.AddChild("SecurityQuestionPopup");
  UiObject& title = panel.AddChild("questionTitle").Label("Are you sure?");
  UiObject& label = panel.AddChild("questionLabel");
  UiObject& yes = panel.AddChild("yes").Label("Yes");
  UiObject& no = panel.AddChild("no").Label("No");
  SecurityQuestionPopup dialog{panel, title, label, {&yes, &no}};
};

TEST_F(DialogFixture, TheDialogHidesBeforeTheCallbackSoItMayAskAgain) {
  std::vector<std::string> seen;
  dialog.ShowQuestion("Delete the movie?", [&](bool answer) {
    seen.push_back(std::string(answer ? "yes" : "no") +
                   (panel.ActiveSelf() ? " shown" : " hidden"));
    // Asked from within the answer to the first question. If the panel were hidden after the
    // callback, this question would vanish with it.
    dialog.ShowQuestion("Really?",
                        [&](bool again) { seen.push_back(again ? "again yes" : "again no"); });
  });
  dialog.ButtonPressed(true);
  EXPECT_TRUE(panel.ActiveSelf());
  EXPECT_EQ(label.text->text, "Really?");
  dialog.ButtonPressed(false);
  EXPECT_FALSE(panel.ActiveSelf());
  EXPECT_EQ(seen, (std::vector<std::string>{"yes hidden", "again no"}));
}

TEST_F(DialogFixture, CustomTextsThenAPlainQuestionWithTheStandardOnes) {
  dialog.ShowCustomQuestion("Couldn't Load Savegame", "Damaged.", "Reset", "Retry", [](bool) {});
  EXPECT_EQ(title.text->text, "Couldn't Load Savegame");
  EXPECT_EQ(yes.text->text, "Reset");
  EXPECT_EQ(no.text->text, "Retry");
  dialog.ButtonPressed(false);
  // The title and the buttons of the custom question before must not linger.
  dialog.ShowQuestion("Cancel the production?", [](bool) {});
  EXPECT_EQ(title.text->text, "Are you sure?");
  EXPECT_EQ(yes.text->text, "Yes");
  EXPECT_EQ(no.text->text, "No");
}

TEST_F(DialogFixture, ASecondQuestionReplacesTheFirstCallback) {
  int first = 0, second = 0;
  dialog.ShowQuestion("One", [&](bool) { ++first; });
  // The first callback is dropped without an answer, not kept for later, so its count stays 0.
  dialog.ShowQuestion("Two", [&](bool) { ++second; });
  dialog.ButtonPressed(true);
  dialog.ButtonPressed(true);  // a stray tap after the answer calls nobody
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST(ErrorWindow, AnExceptionIsShownCopiedAndReportedWithTheStartOfItsTrace) {
  FakeServiceSet fakes;
  UiObject root;
  UiObject& window = root.AddChild("errorWindow");
  UiObject& text = window.AddChild("errorText");
  ErrorHandler handler(fakes.services, window, text, true);
  EXPECT_FALSE(window.ActiveSelf());
  fakes.log.Warning("not an exception");
  EXPECT_FALSE(window.ActiveSelf());
  // Longer than the 90 characters that are reported, so the cut can be seen; the window and the
  // clipboard get all 200.
  std::string trace(200, 't');
  fakes.log.Exception("boom", trace);
  EXPECT_TRUE(window.ActiveSelf());
  EXPECT_EQ(text.text->text, "boom\n" + trace);
  EXPECT_EQ(fakes.clipboard.GetText(), "boom\n" + trace);
  ASSERT_FALSE(fakes.analytics.events.empty());
  const auto& e = fakes.analytics.events.back();
  EXPECT_EQ(e.name, "exception");
  EXPECT_EQ(e.params, (EventParams{{"type", "boom"}, {"stack", trace.substr(0, 90)}}));
  handler.CloseError();
  EXPECT_FALSE(window.ActiveSelf());
}

}  // namespace
}  // namespace kt
