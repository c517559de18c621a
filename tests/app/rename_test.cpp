// Renaming through the hidden field: a visible bar mirrors what is typed, and its OK finishes.
#include <gtest/gtest.h>

#include <sstream>

#include "../shell/guide_over.h"
#include "app/scene/scene.h"
#include "platform/fake_services.h"
#include "platform/headless/headless.h"
#include "state/config_tables.h"

namespace kt {
namespace {

struct RenameFixture : ::testing::Test {
  FakeServiceSet fakes;
  Scene scene{fakes.services};
  std::ostringstream log;
  headless::AutomationDriver driver{scene.GetEngine(), {}, log};

  // Feeds the text to the driver as a script file would be. A failed command gives false, and the
  // callers print `log` to show why.
  bool Run(const std::string& script) {
    std::istringstream in(script);
    return driver.RunScript(in, "rename.kts");
  }
  // Searches the tree anew on each call and gives null if there is no bar, which is why the first
  // test asserts on it before using it.
  UiObject* Preview() { return scene.Root().FindDescendant("inputPreview"); }
};

TEST_F(RenameFixture, TheBarShowsTheTextWhileEditingAndOkFinishesIt) {
  ASSERT_TRUE(Run("wait 3\n"));
  testing::EndGuide(scene);
  ASSERT_TRUE(Run("tap theatre0/door\nwait 1\n")) << log.str();
  ASSERT_NE(Preview(), nullptr);
  EXPECT_FALSE(Preview()->ActiveInHierarchy());
  ASSERT_TRUE(Run("tap MANAGETHEATRE/frame/content/ChangeTheatreName\nframes 1\n")) << log.str();
  EXPECT_TRUE(Preview()->ActiveInHierarchy());
  // The preview adds a bar character after the name as a cursor; it is not part of the name, as
  // the title check at the end shows.
  EXPECT_EQ(Preview()->FindDescendant("inputPreviewText")->text->text, "The Grandeur|");

  // Typed text goes on at the end of the existing name, and the preview follows only once a frame
  // has handled the queued event.
  scene.GetEngine().Pointer().Queue(InputEvent::Typed(" Two"));
  ASSERT_TRUE(Run("frames 1\n"));
  EXPECT_EQ(Preview()->FindDescendant("inputPreviewText")->text->text, "The Grandeur Two|");

  ASSERT_TRUE(Run("tap inputPreview/InputFieldEnded\nframes 1\n")) << log.str();
  EXPECT_FALSE(Preview()->ActiveInHierarchy());
  EXPECT_TRUE(
      Run("expect MANAGETHEATRE/frame/content/ChangeTheatreName/titleText The Grandeur Two\n"))
      << log.str();
}

TEST_F(RenameFixture, TheBarEndsWithItsScreenAndNamesStopAtTheLimit) {
  ASSERT_TRUE(Run("wait 3\n"));
  testing::EndGuide(scene);
  ASSERT_TRUE(
      Run("tap theatre0/door\nwait 1\n"
          "tap MANAGETHEATRE/frame/content/ChangeTheatreName\nframes 1\n"))
      << log.str();
  // Typing twice the limit overruns it whatever positive value the table holds, so the test
  // survives a changed limit.
  const size_t limit = static_cast<size_t>(scene.Tables().game.maxNameLength);
  scene.GetEngine().Pointer().Queue(InputEvent::Typed(std::string(2 * limit, 'z')));
  ASSERT_TRUE(Run("frames 1\ntap MANAGETHEATRE/frame/header/CloseActivePanel\nwait 1\n"))
      << log.str();
  EXPECT_FALSE(Preview()->ActiveInHierarchy()) << "the bar outlived its screen";
  // The old name comes first and the cut last. With a limit of 20, for example, the 12 characters
  // of "The Grandeur" would be followed by 8 of the typed letters. Closing the panel keeps the
  // edit, unlike Back further down.
  const std::string kept = ("The Grandeur" + std::string(2 * limit, 'z')).substr(0, limit);
  EXPECT_EQ(scene.Data().data->player->theatres[0]->theatreName, kept);

  // Another screen: no bar, so no OK that would rename the theatre from there.
  ASSERT_TRUE(Run("tap BUYMOVIES\nwait 1\n")) << log.str();
  EXPECT_FALSE(Preview()->ActiveInHierarchy());
  // A failed tap is the wanted result here: the OK must not be reachable while its bar is hidden.
  EXPECT_FALSE(Run("tap inputPreview/InputFieldEnded\n"));

  // Back leaves an edit without renaming.
  ASSERT_TRUE(
      Run("tap BUYMOVIES/frame/header/CloseActivePanel\nwait 1\ntap theatre0/door\n"
          "wait 1\ntap MANAGETHEATRE/frame/content/ChangeTheatreName\nframes 1\n"))
      << log.str();
  // Text and Back are queued together, so there is an unsaved change for Back to throw away.
  scene.GetEngine().Pointer().Queue(InputEvent::Typed(" Two"));
  scene.GetEngine().Pointer().Queue(InputEvent::Back());
  ASSERT_TRUE(Run("frames 2\n"));
  EXPECT_FALSE(Preview()->ActiveInHierarchy());
  EXPECT_TRUE(scene.Panels().PanelOpen()) << "the first Back belongs to the edit";
  // Still the name kept from the first edit, without the " Two" typed just before Back.
  EXPECT_EQ(scene.Data().data->player->theatres[0]->theatreName, kept);
}

TEST_F(RenameFixture, AnEmptiedCompanyNameKeepsTheOldOne) {
  ASSERT_TRUE(Run("wait 3\n"));
  testing::EndGuide(scene);
  // Copied into a plain string before any edit, so the comparison below is with the old name and
  // not with the live field.
  const std::string name = scene.Data().data->player->company->companyName.str();
  // If the name were empty from the start, keeping it and losing it would look the same.
  ASSERT_FALSE(name.empty());
  // Covers both ways a name can be blank: no characters at all, and nothing but spaces.
  for (const char* typed : {"type\n", "type    \n"}) {
    SCOPED_TRACE(typed);
    ASSERT_TRUE(Run(std::string("tap OFFICE\nwait 1\ntap OFFICE/frame/content/ChangeCompanyName\n"
                                "frames 1\n") +
                    typed))
        << log.str();
    EXPECT_EQ(scene.Data().data->player->company->companyName.str(), name);
    EXPECT_TRUE(Run("expect OFFICE/frame/content/ChangeCompanyName/nameText " + name + "\n"))
        << log.str();
    // Closes the office again so that the next round can begin with the same tap on OFFICE.
    ASSERT_TRUE(Run("tap OFFICE/frame/header/CloseActivePanel\nwait 1\n")) << log.str();
  }
}

}  // namespace
}  // namespace kt
