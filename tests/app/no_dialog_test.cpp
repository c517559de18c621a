// The whole game built without the yes/no dialog: whatever asks for a yes first is taken as
// answered no, so nothing that needs a player's yes happens unasked.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeindex>

#include "../shell/guide_over.h"
#include "../support/started_scene.h"
#include "market/market_module.h"
#include "market/movie_details.h"
#include "platform/input.h"
#include "production/movie_project_overview.h"
#include "shell/security_question_popup.h"
#include "shop/my_iap_manager.h"
#include "theatres/manage_theatre.h"

namespace kt::testing {
namespace {

// Works as a module factory only for its side effect: it takes the dialog's type out of the
// context, then hands back a plain Module because an entry has to produce one.
std::unique_ptr<Module> WithdrawDialog(GameContext& ctx) {
  ctx.Withdraw(std::type_index(typeid(SecurityQuestionPopup)));
  return std::make_unique<Module>();
}

// Each test starts from a scene whose guide has been ended, so taps reach the panels under test.
struct NoDialogTest : StartedScene {
  const std::vector<ModuleEntry>& Modules() override {
    // Built once by the lambda and kept static, since the function returns a reference that must
    // outlive the call.
    static const std::vector<ModuleEntry> modules = [] {
      std::vector<ModuleEntry> m = GameModules();
      // The position matters: the withdrawal sits second, behind the first entry and ahead of all
      // the rest, so later modules are set up with the dialog gone.
      m.insert(m.begin() + 1, {"no dialog", WithdrawDialog});
      return m;
    }();
    return modules;
  }
  void SetUp() override {
    StartedScene::SetUp();
    EndGuide(*scene);
  }
  // Throws on a wrong path, so a renamed object ends the test with its path in the message instead
  // of a null dereference.
  UiObject& Find(const std::string& path) {
    UiObject* o = scene->Root().Find(path);
    if (!o) throw std::runtime_error("no " + path);
    return *o;
  }
  void Open(PanelType type) {
    Panels().ShowPanelInstant(static_cast<int>(type));
    Frames(2);
  }
};

TEST_F(NoDialogTest, ModernizingDoesNotGoAheadUnasked) {
  SetMoney(1'000'000);
  TheatreData& theatre = *Player().GetTheatreByID(0);
  theatre.totalRevenue = 2'000'000;  // grown past the level modernizing needs
  scene->Get<ManageTheatre>().ShowTheatre(0, true);
  Open(PanelType::MODERNIZE);
  UiObject& button = Find("panels/MODERNIZE/frame/content/modernizeGroup/StartModernization");
  // Without this check the test could pass for the wrong reason, as a hidden or disabled button
  // would leave the theatre untouched too.
  ASSERT_TRUE(button.ActiveInHierarchy() && button.GetButton().enabled);
  ASSERT_TRUE(Input::Tap(button));
  Frames(1);
  EXPECT_EQ(theatre.modLevel, 0);
  EXPECT_EQ(theatre.totalRevenue, 2'000'000);
  EXPECT_EQ(Player().Money(), 1'000'000);
}

TEST_F(NoDialogTest, NeitherAProductionIsCancelledNorAMovieDeleted) {
  MovieProjectData& project = *Player().currentProject;
  project.movie->movieTitle = "Harbour Lights";
  project.movie->genre = MovieGenre::DRAMA;
  project.scriptRating = "B";
  // Loops over the addresses of the three roles, so the project's own pointers are filled and not
  // copies of them.
  for (CrewPtr* role : {&project.role1, &project.role2, &project.director}) {
    *role = std::make_shared<CrewMember>();
    (*role)->headSprite = 0;
    (*role)->crewName = "Crew";
    (*role)->salary = 5'000;
  }
  project.budgets = {0, 5, 10};
  project.budgetNumbers = {10'000, 5'000, 3'000};
  SetMoney(2'000'000);
  Open(PanelType::PROJECTOVERVIEW);
  scene->Get<MovieProjectOverview>().StartMovieProject();
  // Read through the player again rather than through `project`, so the ID belongs to whichever
  // project is current after the start.
  const int32_t produced = Player().currentProject->movie->ID;
  ASSERT_TRUE(Player().HasBoughtMovieID(produced));
  // Taken after the start, so what the production itself cost does not disturb the comparison
  // below.
  const int64_t money = Player().Money();
  ASSERT_TRUE(Input::Tap(Find("panels/PROJECTONGOING/frame/content/CancelMovieProduction")));
  Frames(1);
  EXPECT_TRUE(Player().HasBoughtMovieID(produced));
  EXPECT_EQ(Player().Money(), money);

  // A second movie besides the first, so that deleting is offered.
  MoviePtr owned = Player().boughtMovies[0];
  ASSERT_GE(Player().boughtMovies.size(), 2u);
  MovieDetails& details = *scene->Get<MarketModule>().movieDetails;
  Open(PanelType::MOVIEDETAILS);
  details.ShowMovie(owned);
  Frames(2);
  ASSERT_TRUE(details.deleteButton->GetButton().enabled);
  ASSERT_TRUE(Input::Tap(*details.deleteButton));
  Frames(2);
  EXPECT_TRUE(Player().HasBoughtMovieID(owned->ID));
  EXPECT_EQ(Panels().openPanel, PanelType::MOVIEDETAILS);
}

TEST_F(NoDialogTest, AMoneyPackIsNotBought) {
  SetMoney(1'000);
  // `yes` starts out true, so EXPECT_FALSE holds only if the callback really delivered a no;
  // `answered` tells a no apart from silence. No frames run in between, so the answer has to come
  // within the call.
  bool answered = false, yes = true;
  scene->Get<MyIAPManager>().ConfirmPurchase("5euro_google", "5.00 EUR", [&](bool a) {
    answered = true;
    yes = a;
  });
  EXPECT_TRUE(answered);
  EXPECT_FALSE(yes);
  EXPECT_EQ(Player().Money(), 1'000);
}

}  // namespace
}  // namespace kt::testing
