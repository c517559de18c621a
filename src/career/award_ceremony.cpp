#include "career/award_ceremony.h"

#include <algorithm>
#include <utility>

#include "platform/format.h"
#include "production/crew_member.h"
#include "sim/time_manager.h"
#include "state/config_tables.h"

namespace kt {

namespace {

// The rolls of the company's chances (percent, the tables' awards.ceremony): a draw in
// [0, kRollRange) below the chance wins.
constexpr int kRollRange = 100;
// Craft awards look at these budget categories.
constexpr size_t kEffectsBudget = 1;
constexpr size_t kCostumesBudget = 2;
constexpr const char* kBestGrade = "A";
constexpr const char* kUnknownMovie = "???";

bool Roll(Random& random, int chance) { return random.Range(0, kRollRange) < chance; }

// The person who wins an acting award for `project`, or null. `male`: the actor's award.
CrewPtr ActingWinner(const MovieProjectData& p, bool male, const AwardCeremonyConfig& k,
                     Random& random) {
  if (p.crewFitRating.str() != kBestGrade) return nullptr;
  for (const CrewPtr& role : {p.role1, p.role2})
    if (role && role->male == male && Roll(random, k.actingChance)) return role;
  return nullptr;
}

bool CraftWins(const MovieProjectData& p, size_t budget, int offset, const AwardCeremonyConfig& k,
               Random& random) {
  if (p.budgets.size() <= budget) return false;  // no budget chosen: no chance
  return random.Range(0, k.craftPerLevel * p.budgets[budget] + offset) >= k.craftWin;
}

// Whether `p` wins `name`; `person` gets the winning person where the award has one.
bool ProjectWins(const std::string& name, const MovieProjectData& p, const AwardCeremonyConfig& k,
                 Random& random, CrewPtr& person) {
  if (name == "Best Actor" || name == "Best Actress") {
    person = ActingWinner(p, name == "Best Actor", k, random);
    return person != nullptr;
  }
  if (name == "Best Direction") {
    if (p.crewFitRating.str() != kBestGrade || !Roll(random, k.directionChance)) return false;
    person = p.director;
    return true;
  }
  if (name == "Best Script")
    return p.scriptRating.str() == kBestGrade && Roll(random, k.scriptChance);
  if (name == "Best Special Effects")
    return CraftWins(p, kEffectsBudget, k.effectsOffset, k, random);
  if (name == "Best Costumes") return CraftWins(p, kCostumesBudget, k.costumesOffset, k, random);
  if (name == "Best Movie") {
    const int32_t rating = p.movie->rating;
    if (rating > k.goodRating && Roll(random, k.goodChance)) return true;
    return rating > k.greatRating && Roll(random, k.greatChance);
  }
  return false;  // a name no rule knows: only rivals win it
}

int YearOf(int64_t gameHour) { return TimeManager::GetSpecificTime(gameHour).year; }

}  // namespace

std::string Ordinal(int n) {
  const int lastTwo = std::abs(n % 100);
  const char* suffix = "th";
  if (lastTwo < 11 || lastTwo > 13) {
    switch (std::abs(n % 10)) {
      case 1:
        suffix = "st";
        break;
      case 2:
        suffix = "nd";
        break;
      case 3:
        suffix = "rd";
        break;
      default:
        break;
    }
  }
  return std::to_string(n) + suffix;
}

int64_t AwardPrize(const AwardCategoryItem& category, float reputationFactor,
                   const AwardCeremonyConfig& rules) {
  const float scaled = reputationFactor *
                       (static_cast<float>(category.basePrize) * rules.prizeScale) *
                       rules.prizeRound;
  return static_cast<int64_t>(RoundToInt(scaled)) * rules.prizeUnit;
}

AwardWinner GetWinner(const AwardCategoryItem& forCategory, int currentYear,
                      const AwardDraw& draw) {
  Random& random = draw.world.Rng();
  const std::string& name = forCategory.categoryName;
  AwardWinner winner;
  for (const ProjectPtr& p : draw.world.Player().movieProjectArchive) {
    if (!p || !p->movie || YearOf(p->movie->releaseTime) != currentYear) continue;
    CrewPtr person;
    if (!ProjectWins(name, *p, draw.world.tables.awards.ceremony, random, person)) continue;
    winner.movieName = p->movie->movieTitle.str();
    winner.itemName = person ? person->crewName.str() : "";
    winner.isPlayer = true;
    winner.whoWon = std::move(person);
    winner.project = p;
    return winner;
  }

  // A rival of that year, each equally likely.
  const MovieData* rival = nullptr;
  ShuffleKey best{};
  for (const MovieData& m : draw.catalogue.allMovies) {
    if (m.movieYear != currentYear) continue;
    const ShuffleKey key = random.NewKey();
    if (!rival || key < best) rival = &m, best = key;
  }
  if (!rival) return winner;
  winner.movieName = rival->movieTitle.str();
  const bool actor = name == "Best Actor";
  if (actor || name == "Best Actress" || name == "Best Direction") {
    auto person = std::make_shared<CrewMember>();
    std::string personName = draw.names.GetName(actor, random);
    if (name == "Best Direction")
      CreateDirector(*person, false, std::move(personName), draw.portraits, draw.world);
    else
      CreateActor(*person, actor, std::move(personName), draw.portraits, draw.world);
    winner.itemName = person->crewName.str();
    winner.whoWon = std::move(person);
  }
  return winner;
}

AwardCeremony::AwardCeremony(DataManager& data, Scheduler& routines,
                             const std::vector<AwardCategoryItem>& awards,
                             const MovieDataBase& catalogue, const PortraitDatabase& portraits,
                             const NameDatabase& names, const AwardObjects& o)
    : awardPanel(o.awardPanel),
      closedStage(o.closedStage),
      awardTitle(o.awardTitle),
      categoryTitle(o.categoryTitle),
      categoryImage(o.categoryImage),
      envelope(o.envelope),
      itemName(o.itemName),
      movieTitle(o.movieTitle),
      rewardAmount(o.rewardAmount),
      hint(o.hint),
      portraitFrame(o.portrait),
      portrait(*o.portrait, portraits),
      data_(data),
      routines_(routines),
      awards_(awards),
      catalogue_(catalogue),
      portraits_(portraits),
      names_(names) {
  awardPanel->Hide();
}

AwardCeremony::~AwardCeremony() {
  routines_.StopAll(this);
  if (heldBack_ != 0) HoldBack(0);
}

void AwardCeremony::HoldBack(int64_t dollars) {
  heldBack_ = dollars;
  if (MoneyDisplay* display = data_.world.moneyDisplay) display->HoldBack(dollars);
}

void AwardCeremony::StartCeremony(const CeremonyEvent& ceremony, EventClosed callback) {
  saveCallback_ = std::move(callback);
  const int year = ceremony.year;
  if (Analytics* analytics = data_.world.services.analytics)
    analytics->Event("year_complete", {{"year", std::to_string(year)}});
  routines_.Stop(show_);
  if (heldBack_ != 0) HoldBack(0);  // a show stopped without its end reveals nothing more
  running_ = true;
  show_ = routines_.Start(ShowAnimation(year), this);
}

void AwardCeremony::OpenEnvelope() {
  if (!running_ || !waitForClick) return;
  waitForClick = false;
}

void AwardCeremony::SkipToEnd() {
  if (!running_) return;
  routines_.Stop(show_);
  show_ = 0;
  Finish();
}

AwardWinner AwardCeremony::GetWinner(const AwardCategoryItem& forCategory, int currentYear) {
  return kt::GetWinner(forCategory, currentYear, {data_.world, catalogue_, portraits_, names_});
}

void AwardCeremony::Settle(int currentYear) {
  World& world = data_.world;
  PlayerData& player = world.Player();
  winners_.clear();
  prizes_.clear();
  int64_t total = 0;
  const float reputation = CrewReputationFactor(world);
  for (size_t counter = 0; counter < awards_.size(); ++counter) {
    winners_.push_back(GetWinner(awards_[counter], currentYear));
    const AwardWinner& winner = winners_.back();
    int64_t prize = 0;
    if (winner.isPlayer && winner.project) {
      prize = AwardPrize(awards_[counter], reputation, world.tables.awards.ceremony);
      std::vector<bool>& won = winner.project->wonAwards;
      if (counter < static_cast<size_t>(kAwardCategories)) {
        if (won.size() < static_cast<size_t>(kAwardCategories)) won.resize(kAwardCategories);
        won[counter] = true;
      }
    }
    prizes_.push_back(prize);
    total += prize;
  }
  ++player.awardCount;
  // Prizes are not company revenue. The payment's save also keeps the count and the flags. The
  // money is the player's from now on, whatever becomes of the show; the top bar shows each prize
  // only when its envelope opens.
  if (total > 0) {
    HoldBack(total);
    player.ChangeMoney(total, false, true, world, MoneyKind::AWARDS);
  } else {
    data_.SaveState();
  }
}

Routine AwardCeremony::ShowAnimation(int currentYear) {
  Settle(currentYear);
  awardPanel->Show();
  closedStage->Show();
  envelope->Hide();
  portraitFrame->Hide();
  categoryImage->Hide();
  if (hint) hint->Hide();
  for (UiObject* label : {categoryTitle, itemName, movieTitle, rewardAmount})
    label->GetText().text = "";
  awardTitle->GetText().text = "The " + Ordinal(data_.world.Player().awardCount) + " Annual";
  co_await WaitSeconds{kTitleSeconds};

  closedStage->Hide();
  for (size_t counter = 0; counter < awards_.size(); ++counter) {
    const AwardCategoryItem& category = awards_[counter];
    const AwardWinner& winner = winners_[counter];

    envelope->Show();
    if (hint) hint->Show();
    categoryTitle->GetText().text = category.categoryName;
    portraitFrame->Hide();
    categoryImage->Hide();
    rewardAmount->GetText().text = "";
    itemName->GetText().text = "";
    movieTitle->GetText().text = kUnknownMovie;
    if (!category.catSprite.empty()) {
      categoryImage->Sprite(category.catSprite);
      categoryImage->Show();
    }

    waitForClick = true;
    co_await WaitUntil{[this] { return !waitForClick; }};

    envelope->Hide();
    if (hint) hint->Hide();
    if (winner.whoWon) {
      categoryImage->Hide();
      portrait.FillPortrait(winner.whoWon);
      portraitFrame->Show();
    }
    itemName->GetText().text = winner.itemName;
    movieTitle->GetText().text = winner.movieName.empty() ? "No winner" : winner.movieName;
    if (prizes_[counter] > 0) {
      rewardAmount->GetText().text = FormatMoney(prizes_[counter]);
      HoldBack(heldBack_ - prizes_[counter]);
    }
    co_await WaitSeconds{kRevealSeconds};
  }
  Finish();
}

void AwardCeremony::Finish() {
  // Ended, or cut short by Back: the bar shows the whole balance.
  HoldBack(0);
  awardPanel->Hide();
  waitForClick = false;
  running_ = false;
  EventClosed callback = std::move(saveCallback_);
  saveCallback_ = nullptr;
  if (callback) callback();
}

}  // namespace kt
