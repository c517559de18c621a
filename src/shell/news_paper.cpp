/*
 * Fills and shows the news page, pays a level-up reward if it is still due, and blocks closing for
 * a moment. CloseNews then hides the page and runs the callback given to ShowNews, while Update
 * counts down the time until the page may spin in again.
 */
#include "shell/news_paper.h"

#include "platform/format.h"

namespace kt {

std::string NewsPaper::BonusText(int64_t bonus) { return "+" + FormatMoney(bonus) + " added"; }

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
  parent->Hide();
}

NewsPaper::~NewsPaper() { scheduler_.StopAll(this); }

void NewsPaper::ShowNews(const NewsEvent& data, bool shown, EventClosed toCall) {
  saveCallback_ = std::move(toCall);
  headLine->GetText().text = data.title;
  newsContent->GetText().text = data.content;
  crystalDisplay->Hide();
  parent->Show();

  PlayerData* player = dataManager_.world.HasGame() ? &dataManager_.world.Player() : nullptr;
  // Without a positive bonus or a running game nothing is paid, and the crystal stays hidden
  // whatever crystalReward says.
  if (data.levelUpBonus <= 0 || !player) {
    bonusPanel->Hide();
  } else {
    bonusPanel->Show();
    bonusAmountDisplay->GetText().text = BonusText(data.levelUpBonus);
    if (data.crystalReward) crystalDisplay->Show();
    // Shown before the game closed: the reward is in the save already.
    if (!shown) PayLevelReward(dataManager_.world, data.levelUpBonus, data.crystalReward);
  }

  // A page shown 10 s after the last spin finds 5 s left and appears without one.
  if (countLastNewsTime <= 0) {
    PlayAnimation(*rotateAni, kRotateState);
    countLastNewsTime = kRotateEverySeconds;
  }

  closeBlocked = true;
  // Restarts the block for this page: a timer left from a page shown 0.5 s ago would lift it after
  // 0.3 s.
  scheduler_.Stop(unblock_);
  unblock_ = scheduler_.Invoke(
      kCloseBlockSeconds, [this] { UnBlock(); }, this);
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
