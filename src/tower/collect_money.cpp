/*
 * Pays out money lying in the tower and clears it away afterwards. MoneyDrops makes a bag from the
 * template or raises the reward of one nearby; a tap pays that reward through the world and starts
 * a routine that lifts the amount. When the routine has marked the bag finished, the next Update
 * destroys its object and its entry.
 */
#include "tower/collect_money.h"

#include <algorithm>
#include <cmath>

#include "commands/shop_commands.h"
#include "platform/format.h"
#include "state/game_data.h"
#include "state/world.h"

namespace kt {

CollectMoney::CollectMoney(Scheduler& routines, World& world, UiObject& dropObject, int reward,
                           float floatStep)
    : drop(&dropObject),
      setReward(reward),
      moneyImage(dropObject.Find("moneyImage")),
      moneyDisplay(dropObject.Find("moneyDisplay")),
      routines_(routines),
      world_(world),
      floatStep_(floatStep) {
  if (moneyDisplay) moneyDisplay->Hide();
  tap_ = drop->OnTap([this] { Collect(); });
}

// The float routine writes to this object's members, so it must not outlive it.
CollectMoney::~CollectMoney() { routines_.StopAll(this); }

void CollectMoney::Collect() {
  if (moneyCollected) return;
  // The payment comes before the flag: if it fails, moneyCollected stays false and a later tap can
  // try again.
  if (!DoCollectMoneyDrop(world_, setReward)) return;  // no game loaded: leave the money lying
  moneyCollected = true;
  if (moneyImage) moneyImage->Hide();
  // Nothing more to tap: the floating amount lets taps through to the door behind it.
  drop->GetButton().enabled = false;
  if (drop->image) drop->image->raycastTarget = false;
  routines_.Start(FloatAmount(), this);
}

Routine CollectMoney::FloatAmount() {
  if (moneyDisplay) {
    moneyDisplay->GetText().text = FormatMoney(setReward);
    moneyDisplay->Show();
  }
  // 30 steps of 0.02 s take about 0.6 s; with a floatStep of 2 the amount rises 60 units.
  for (int i = 0; i < kFloatSteps; ++i) {
    if (moneyDisplay) moneyDisplay->rect.anchoredPosition.y += floatStep_;
    co_await WaitSeconds{kFloatStepSeconds};
  }
  finished_ = true;
}

MoneyDrops::MoneyDrops(Scheduler& routines, World& world, const UiObject& moneyDropTemplate,
                       float floatStep)
    : routines_(routines), world_(world), template_(moneyDropTemplate), floatStep_(floatStep) {}

MoneyDrops::~MoneyDrops() {
  for (auto& d : drops) d->drop->Destroy();
}

CollectMoney& MoneyDrops::Create(UiObject& layer, Vec2 at, int reward) {
  // Money dropped where a bag already lies goes into that bag: bags on top of each other could
  // not be told apart by a finger.
  for (const auto& d : drops) {
    // A collected bag has already paid its reward, so an amount added to it would be lost.
    if (d->moneyCollected || d->drop->Parent() != &layer) continue;
    const Vec2 gap = d->drop->rect.anchoredPosition - at;
    // The test is a square, not a circle, and excludes its edge: gaps of 120 by 120 merge, a gap
    // of 130 on either axis does not.
    if (std::abs(gap.x) < kMergeDistance && std::abs(gap.y) < kMergeDistance) {
      d->setReward += reward;
      return *d;
    }
  }
  UiObject& object = template_.Instantiate(&layer);
  object.name = "moneyDrop";
  object.rect.anchoredPosition = at;
  object.Show();
  drops.push_back(std::make_unique<CollectMoney>(routines_, world_, object, reward, floatStep_));
  return *drops.back();
}

void MoneyDrops::Update(float /*dt*/) {
  // Partitioning keeps the finished entries intact at the tail; remove_if could leave empty
  // pointers there, and the next line still needs them.
  auto gone = std::stable_partition(drops.begin(), drops.end(),
                                    [](const auto& d) { return !d->Finished(); });
  for (auto it = gone; it != drops.end(); ++it) (*it)->drop->Destroy();
  drops.erase(gone, drops.end());
}

}  // namespace kt
