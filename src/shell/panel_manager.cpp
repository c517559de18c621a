/*
 * Keeps at most one panel open and remembers it in openPanel: a show reads that to find the panel
 * to close, overwrites it, then tells the tutorial. Changes go through the door animation until
 * Update has measured a slow frame; after that panels are shown and hidden directly. A rename
 * borrows the hidden field through EditName, and its text comes back through onEndEdit and
 * InputFieldEnded to the stored handler.
 */
#include "shell/panel_manager.h"

#include <stdexcept>

#include "shell/tutorial.h"

namespace kt {

namespace {
struct PanelInfo {
  const char* name;
  const char* title;
};
// Indexed by the number of the PanelType, so the order must follow the enum: MODERNIZE is 26 and
// has 26 entries before it.
constexpr PanelInfo kPanels[kPanelCount] = {
    {"BUYMOVIES", "Buy Movies"},
    {"MANAGEMOVIES", "My Movies"},
    {"MOVIEDETAILS", "Movie Details"},
    {"MANAGETHEATRE", "Theatre"},
    {"THEATRESTATS", "Theatre Statistics"},
    {"BUYFOOD", "Food Market"},
    {"BUYTHEATRE", "Theatre for Sale"},
    {"ADVERTISEMENT", "Advertising"},
    {"OFFICE", "Office"},
    {"THEATREUPGRADE", "Theatre Upgrades"},
    {"PROJECTBASICS", "New Movie"},
    {"PROJECTOVERVIEW", "Movie Project"},
    {"PROJECTSCRIPT", "Script"},
    {"PROJECTCAST", "Cast"},
    {"PROJECTBUDGET", "Budget"},
    {"PROJECTONGOING", "In Production"},
    {"SALESMAIN", "Licensing Sales"},
    {"MOVIEARCHIVE", "Movie Archive"},
    {"MOVIEARCHIVEDETAILS", "Archived Movie"},
    {"BOXOFFIC", "Box Office"},
    {"MARKETINGOVERVIEW", "Marketing"},
    {"MARKETINGDETAILS", "Campaigns"},
    {"MARKETINGONGOING", "Campaign Running"},
    {"IAPSHOP", "Shop"},
    {"MOVIECLASSICS", "Classics"},
    {"SETTINGS", "Settings"},
    {"MODERNIZE", "Modernize"},
    {"TIMEMACHINE", "Time Machine"},
};
}  // namespace

const char* PanelName(PanelType type) {
  int i = static_cast<int>(type);
  // NONE is -1 and fails the range test, so it gets the fallback instead of indexing the table.
  return i >= 0 && i < kPanelCount ? kPanels[i].name : "NONE";
}

std::optional<PanelType> PanelTypeNamed(const std::string& name) {
  for (int i = 0; i < kPanelCount; ++i)
    if (name == kPanels[i].name) return static_cast<PanelType>(i);
  return std::nullopt;
}

const char* PanelTitle(PanelType type) {
  int i = static_cast<int>(type);
  return i >= 0 && i < kPanelCount ? kPanels[i].title : "";
}

PanelManager::PanelManager(std::vector<UiObject*> panels, DoorAnimation& door, UiObject& field,
                           Input& input, Log* log)
    : allPanels(std::move(panels)),
      doorAni(&door),
      invisibleInputField(&field),
      input_(input),
      log_(log) {
  // PanelOf indexes the list unchecked, so a wrong count is refused at once.
  if (allPanels.size() != static_cast<size_t>(kPanelCount))
    throw std::invalid_argument("PanelManager needs one panel per PanelType");
  for (UiObject* p : allPanels) p->Hide();
  invisibleInputField->GetInput().onEndEdit = [this](const std::string& text) {
    InputFieldEnded(text);
  };
}

PanelManager::~PanelManager() {
  // The handler holds a pointer to this object, so it must come off the field before the manager
  // is gone; the field has to outlive the manager.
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
  if (Tutorial::Instance) Tutorial::Instance->OnPanelOpened(static_cast<int>(type));
}

void PanelManager::ShowPanel(PanelType toShow) { ShowPanel(static_cast<int>(toShow)); }

// With BUYMOVIES (0) open, a call with 8 makes panel 0 the one to close and OFFICE the open one,
// and the door gets both. openPanel changes before Opening runs, so a rename handler called from
// there already finds the new panel open.
void PanelManager::ShowPanel(int toShow) {
  if (!Valid(toShow, "ShowPanel")) return;
  UiObject* toClose = PanelOf(openPanel);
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

// Skips the door whatever speed was measured. For the panel already open, the hide is followed by
// a show and Opening is left out.
void PanelManager::ShowPanelInstant(int toShow) {
  if (!Valid(toShow, "ShowPanelInstant")) return;
  UiObject* old = PanelOf(openPanel);
  UiObject* panel = PanelOf(static_cast<PanelType>(toShow));
  if (old != panel) Opening(*panel);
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
  TellTutorial(PanelType::NONE);
}

// Restarts the countdown, so a frame about one second from now is measured.
void PanelManager::MeasureFPS() { measureDelay = 1; }

void PanelManager::Opening(UiObject& panel) {
  // A rename ends with its screen, and a panel opens with its lists at the top.
  FinishInput();
  ScrollAllToTop(panel);
}

void PanelManager::FinishInput() {
  if (input_.Focused() == invisibleInputField)
    input_.SubmitText(invisibleInputField->GetInput().text);
}

void PanelManager::Update(float dt) {
  if (inputPreview && inputPreviewText) {
    bool editing = input_.Focused() == invisibleInputField;
    inputPreview->SetActive(editing);
    if (editing) inputPreviewText->GetText().text = invisibleInputField->GetInput().text + "|";
  }
  // Below 0 the countdown is over and the next frame is the sample; -10 marks it taken. A delay of
  // 0.01 less a frame of 0.02 gives -0.01, so the following frame is judged: 0.05 seconds exceeds
  // 0.04 and turns the door off.
  if (measureDelay >= 0) {
    measureDelay -= dt;
  } else if (measureDelay > -5) {
    if (dt > kSlowFrameSeconds) skipLowFPSDoorAnimation = true;
    measureDelay = -10;
  }
}

// The limit is copied at each start, so a changed maxNameLength counts from the next rename. The
// handler stays stored until another rename replaces it.
void PanelManager::EditName(const std::string& currentName, InputFieldAction handler) {
  invisibleInputField->GetInput().text = currentName;
  invisibleInputField->input->characterLimit = maxNameLength;
  input_.Focus(*invisibleInputField);
  inputEnded = std::move(handler);
}

void PanelManager::InputFieldEnded(const std::string& input) {
  if (inputEnded) inputEnded(input);
}

}  // namespace kt
