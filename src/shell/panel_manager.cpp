/*
 * Keeps one panel open over the tower and a stack of the panels that led to it. Opening a panel
 * first updates the stack through Remember, then changes openPanel, swaps the objects at once or
 * through the door, and tells the tutorial. Back pops one level and opens it again with goingBack_
 * set, so the stack is not touched twice. Renames share one hidden field, whose end-of-edit event
 * reaches the handler stored by EditName, and Update mirrors that field and measures one frame to
 * decide whether the door is skipped.
 */
#include "shell/panel_manager.h"

#include <algorithm>
#include <stdexcept>

#include "shell/tutorial.h"

namespace kt {

namespace {
// Sets a flag for a scope, and clears it however the scope ends.
class FlagScope {
 public:
  explicit FlagScope(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
  // Restores the value found on entry rather than false, so a nested scope does not end the outer
  // one early.
  ~FlagScope() { flag_ = was_; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& flag_;
  bool was_;
};

struct PanelInfo {
  const char* name;
  std::string_view titleKey;
};
// The enum's number is the index here, so rows must follow the order of PanelType. A row missing
// at the end would still compile and leave a null name.
constexpr PanelInfo kPanels[kPanelCount] = {
    {"BUYMOVIES", TextKey("panel.buy_movies.title")},
    {"MANAGEMOVIES", TextKey("panel.my_movies.title")},
    {"MOVIEDETAILS", TextKey("panel.movie_details.title")},
    {"MANAGETHEATRE", TextKey("panel.theatre.title")},
    {"THEATRESTATS", TextKey("panel.theatre_statistics.title")},
    {"BUYFOOD", TextKey("panel.food_market.title")},
    {"BUYTHEATRE", TextKey("panel.theatre_for_sale.title")},
    {"ADVERTISEMENT", TextKey("panel.advertising.title")},
    {"OFFICE", TextKey("panel.office.title")},
    {"THEATREUPGRADE", TextKey("panel.theatre_upgrades.title")},
    {"PROJECTBASICS", TextKey("panel.new_movie.title")},
    {"PROJECTOVERVIEW", TextKey("panel.movie_project.title")},
    {"PROJECTSCRIPT", TextKey("panel.script.title")},
    {"PROJECTCAST", TextKey("panel.cast.title")},
    {"PROJECTBUDGET", TextKey("panel.budget.title")},
    {"PROJECTONGOING", TextKey("panel.in_production.title")},
    {"SALESMAIN", TextKey("panel.licensing_sales.title")},
    {"MOVIEARCHIVE", TextKey("panel.movie_archive.title")},
    {"MOVIEARCHIVEDETAILS", TextKey("panel.archived_movie.title")},
    {"BOXOFFIC", TextKey("panel.box_office.title")},
    {"MARKETINGOVERVIEW", TextKey("panel.marketing.title")},
    {"MARKETINGDETAILS", TextKey("panel.campaigns.title")},
    {"MARKETINGONGOING", TextKey("panel.campaign_running.title")},
    {"IAPSHOP", TextKey("panel.shop.title")},
    {"MOVIECLASSICS", TextKey("panel.classics.title")},
    {"SETTINGS", TextKey("panel.settings.title")},
    {"MODERNIZE", TextKey("panel.modernize.title")},
    {"TIMEMACHINE", TextKey("panel.time_machine.title")},
};
}  // namespace

// NONE is -1 and so falls outside the table; PanelTypeNamed does not turn "NONE" back into a value
// but returns nothing.
const char* PanelName(PanelType type) {
  int i = static_cast<int>(type);
  return i >= 0 && i < kPanelCount ? kPanels[i].name : "NONE";
}

std::optional<PanelType> PanelTypeNamed(const std::string& name) {
  for (int i = 0; i < kPanelCount; ++i)
    if (name == kPanels[i].name) return static_cast<PanelType>(i);
  return std::nullopt;
}

std::string_view PanelTitleKey(PanelType type) {
  int i = static_cast<int>(type);
  return i >= 0 && i < kPanelCount ? kPanels[i].titleKey : std::string_view();
}

PanelManager::PanelManager(std::vector<UiObject*> panels, DoorAnimation& door, UiObject& field,
                           Input& input, Log* log)
    : allPanels(std::move(panels)),
      doorAni(&door),
      invisibleInputField(&field),
      input_(input),
      log_(log) {
  // PanelOf indexes this list without a bounds check, so a wrong count has to stop here.
  if (allPanels.size() != static_cast<size_t>(kPanelCount))
    throw std::invalid_argument("PanelManager needs one panel per PanelType");
  for (UiObject* p : allPanels) p->Hide();
  invisibleInputField->GetInput().onEndEdit = [this](const std::string& text) {
    InputFieldEnded(text);
  };
}

PanelManager::~PanelManager() {
  // The handler captures this manager, and the field may live longer.
  if (invisibleInputField->input) invisibleInputField->input->onEndEdit = nullptr;
}

UiObject* PanelManager::PanelOf(PanelType type) const {
  if (type == PanelType::NONE) return nullptr;
  return allPanels[static_cast<size_t>(type)];
}

bool PanelManager::Valid(int toShow, const char* operation) const {
  if (toShow >= 0 && toShow < kPanelCount) return true;
  // No caller does this; a bad number must not index past the panels.
  if (log_) log_->Warning(std::string(operation) + ": no panel " + std::to_string(toShow));
  return false;
}

void PanelManager::TellTutorial(PanelType type) const {
  if (tutorial) tutorial->OnPanelOpened(static_cast<int>(type));
}

void PanelManager::ShowPanel(PanelType toShow) { ShowPanel(static_cast<int>(toShow)); }

void PanelManager::ShowPanel(int toShow) {
  if (!Valid(toShow, "ShowPanel")) return;
  // Must run while openPanel still names the old panel, because that is the one it puts on the
  // stack.
  Remember(static_cast<PanelType>(toShow), false);
  UiObject* toClose = PanelOf(openPanel);
  // Changed at once, even though the door swaps the objects later, so PanelOpen and Back already
  // answer for the new panel.
  openPanel = static_cast<PanelType>(toShow);
  UiObject* panel = PanelOf(openPanel);
  // Asking again for the panel that is open keeps it open, rather than showing and then
  // closing the same panel at the black moment.
  if (toClose == panel)
    toClose = nullptr;
  else
    Opening(*panel);
  if (skipLowFPSDoorAnimation) {
    if (toClose) toClose->Hide();
    panel->Show();
  } else {
    doorAni->EnterDoor(panel, true, toClose);
  }
  TellTutorial(openPanel);
}

void PanelManager::ShowPanelInstant(int toShow) {
  if (!Valid(toShow, "ShowPanelInstant")) return;
  Remember(static_cast<PanelType>(toShow), true);
  UiObject* old = PanelOf(openPanel);
  UiObject* panel = PanelOf(static_cast<PanelType>(toShow));
  if (old != panel) Opening(*panel);
  // Asking for the panel that is already open hides it and shows it again, but skips Opening, so
  // its lists are not scrolled to the top.
  if (old) old->Hide();
  openPanel = static_cast<PanelType>(toShow);
  panel->Show();
  TellTutorial(openPanel);
}

void PanelManager::CloseActivePanel() {
  UiObject* panel = PanelOf(openPanel);
  if (!panel) return;  // nothing open: the tower is already showing
  FinishInput();       // a rename ends with its screen
  if (skipLowFPSDoorAnimation)
    panel->Hide();
  else
    doorAni->EnterDoor(panel, false, nullptr);
  openPanel = PanelType::NONE;
  // The tower is the bottom of every path, so the next panel starts with no way back but closing.
  backStack_.clear();
  TellTutorial(PanelType::NONE);
}

// Going from MANAGEMOVIES to MOVIEDETAILS to BUYFOOD leaves the first two on the stack. Opening
// MOVIEDETAILS again then cuts the stack there, and only MANAGEMOVIES remains.
void PanelManager::Remember(PanelType toShow, bool instant) {
  if (goingBack_) return;  // Back has taken its level already
  if (openPanel == PanelType::NONE) {
    backStack_.clear();  // opened from the tower: Back closes it
    return;
  }
  if (toShow == openPanel) return;
  auto below = std::find_if(backStack_.begin(), backStack_.end(),
                            [toShow](const Level& l) { return l.panel == toShow; });
  if (below != backStack_.end()) {
    backStack_.erase(below, backStack_.end());  // back to it: what lay above it is left
    return;
  }
  // In place, the open panel is left off the stack, so Back skips it and goes to the level below.
  if (!inPlace_) backStack_.push_back({openPanel, instant});
}

void PanelManager::Back() {
  if (!PanelOpen()) return;
  if (backStack_.empty()) {
    CloseActivePanel();
    return;
  }
  // Copied and popped before anything opens, so a reopen handler already sees the shorter stack.
  const Level back = backStack_.back();
  backStack_.pop_back();
  const PanelType leaving = openPanel;
  {
    // While this is set, Remember leaves the stack alone and Opening does not scroll the lists.
    FlagScope going(goingBack_);
    // The index is valid because Remember pushes only an open panel, and never NONE.
    const Reopen& reopen = (*reopens_)[static_cast<size_t>(back.panel)];
    if (reopen)
      reopen(back.instant);
    else if (back.instant)
      ShowPanelInstant(static_cast<int>(back.panel));
    else
      ShowPanel(back.panel);
  }
  // A screen with nothing left to show again (a theatre no longer owned) does not keep Back
  // in place.
  if (openPanel == leaving) CloseActivePanel();
}

void PanelManager::OpenInPlace(const std::function<void()>& open) {
  // The flag lasts only for this call, so the panel has to be opened inside it; one opened later
  // is stacked as usual.
  FlagScope inPlace(inPlace_);
  if (open) open();
}

// Each panel has one slot: a later call overwrites the earlier handler, so register one at a time.
Subscription PanelManager::SetReopen(PanelType type, Reopen reopen) {
  const int i = static_cast<int>(type);
  if (!Valid(i, "SetReopen")) return {};
  (*reopens_)[static_cast<size_t>(i)] = std::move(reopen);
  // A weak pointer lets a subscription outlive the manager: once the array is gone, its end does
  // nothing.
  std::weak_ptr<Reopens> weak = reopens_;
  return Subscription([weak, i] {
    if (auto r = weak.lock()) (*r)[static_cast<size_t>(i)] = nullptr;
  });
}

std::vector<PanelType> PanelManager::BackStack() const {
  std::vector<PanelType> panels;
  for (const Level& l : backStack_) panels.push_back(l.panel);
  return panels;
}

// Replaces the long first wait with one second, and also starts a new measurement after an earlier
// one has finished.
void PanelManager::MeasureFPS() { measureDelay = 1; }

void PanelManager::Opening(UiObject& panel) {
  // A rename ends with its screen, and a panel opens with its lists at the top; one that Back
  // returns to keeps them where the player left them.
  FinishInput();
  if (!goingBack_) ScrollAllToTop(panel);
}

void PanelManager::FinishInput() {
  // Without this check, switching panels would submit the field's old text although nobody is
  // editing.
  if (input_.Focused() == invisibleInputField)
    input_.SubmitText(invisibleInputField->GetInput().text);
}

void PanelManager::Update(float dt) {
  if (inputPreview && inputPreviewText) {
    bool editing = input_.Focused() == invisibleInputField;
    // Follows the focus each frame, so the bar disappears however the edit ended.
    inputPreview->SetActive(editing);
    if (editing) {
      const InputField& field = invisibleInputField->GetInput();
      // A selected placeholder reads as marked, the caret before it: typing replaces it.
      inputPreviewText->GetText().text =
          field.selected ? "|<color=#" + std::string(kSelectedInk) + ">" + field.text + "</color>"
                         : field.text + "|";
    }
  }
  // At 0 or above the delay is still running, just below 0 the next frame is measured, and -10
  // marks the measurement as done.
  if (measureDelay >= 0) {
    measureDelay -= dt;
  } else if (measureDelay > -5) {
    // One frame decides: longer than 0.04 s, which is under 25 frames per second, turns the door
    // off.
    if (dt > kSlowFrameSeconds) skipLowFPSDoorAnimation = true;
    measureDelay = -10;
  }
}

void PanelManager::EditName(const std::string& currentName, InputFieldAction handler,
                            bool placeholder) {
  invisibleInputField->GetInput().text = currentName;
  invisibleInputField->GetInput().selected = placeholder;
  // Read at each edit, so a change to maxNameLength takes effect from the next rename.
  invisibleInputField->input->characterLimit = maxNameLength;
  input_.Focus(*invisibleInputField);
  inputEnded = std::move(handler);
}

void PanelManager::InputFieldEnded(const std::string& input) {
  // The handler stays stored until the next EditName replaces it; before the first one, finished
  // text is dropped.
  if (inputEnded) inputEnded(input);
}

}  // namespace kt
