#include "shell/news_paper.h"

#include "platform/format.h"

namespace kt {

NewsPaper* NewsPaper::Instance = nullptr;

NewsPaper::NewsPaper(Scheduler& scheduler, Services& services, DataManager& dm, const Objects& o)
    : parent(o.parent),
      headLine(o.headLine),
      newsContent(o.newsContent),
      rotateAni(o.rotateAni),
      bonusPanel(o.bonusPanel),
      bonusAmountDisplay(o.bonusAmountDisplay),
      crystalDisplay(o.crystalDisplay),
      scheduler_(scheduler),
      services_(services),
      dataManager_(dm) {
  Instance = this;
  parent->Hide();
}

NewsPaper::~NewsPaper() {
  scheduler_.StopAll(this);
  if (Instance == this) Instance = nullptr;
}

void NewsPaper::ShowNews(const EventData& data, EventClosed toCall) {
  saveCallback_ = std::move(toCall);
  headLine->GetText().text = data.newsTitle;
  newsContent->GetText().text = data.newsContent;
  crystalDisplay->Hide();
  parent->Show();

  PlayerData* player = dataManager_.data ? dataManager_.data->player.get() : nullptr;
  if (data.levelUpBonus <= 0 || !player) {
    bonusPanel->Hide();
  } else {
    bonusPanel->Show();
    bonusAmountDisplay->GetText().text = FormatMoney(data.levelUpBonus);
    if (data.crystalReward) {
      GrantCrystal(*player);
      crystalDisplay->Show();
    }
    // Stamp first, so the save that comes with the payment keeps the boost too.
    player->ChangeMoney(data.levelUpBonus, false, true);
  }

  if (countLastNewsTime <= 0) {
    PlayAnimation(*rotateAni, kRotateState);
    countLastNewsTime = kRotateEverySeconds;
  }

  closeBlocked = true;
  scheduler_.Stop(unblock_);
  unblock_ = scheduler_.Invoke(kCloseBlockSeconds, [this] { UnBlock(); }, this);
}

void NewsPaper::GrantCrystal(PlayerData& player) {
  int64_t now = services_.clock->NowTicks();
  // Rewards stack: a running boost is extended, one that has run out starts from now.
  if (player.timeMachineStampUltra < now) player.timeMachineStampUltra = now;
  player.timeMachineStampUltra += kCrystalRewardTicks;
}

void NewsPaper::CloseNews() {
  if (closeBlocked || !parent->ActiveSelf()) return;
  parent->Hide();
  // Taken out first, so a second close cannot end the next event too.
  EventClosed callback = std::move(saveCallback_);
  saveCallback_ = nullptr;
  if (callback) callback();
}

void NewsPaper::Update(float dt) {
  if (countLastNewsTime > 0) countLastNewsTime -= dt;
}

}  // namespace kt
