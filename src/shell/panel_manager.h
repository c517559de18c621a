#pragma once
// Opens and closes the full-screen panels over the tower, one at a time, with the door fade in
// between unless the device proved slow; lends the one hidden text field to every rename.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine.h"
#include "platform/event.h"
#include "platform/input.h"
#include "platform/services.h"
#include "platform/ui.h"
#include "shell/door_animation.h"
#include "state/game_ports.h"
#include "state/text_table.h"

namespace kt {

enum class PanelType : int {
  NONE = -1,
  BUYMOVIES = 0,
  MANAGEMOVIES = 1,
  MOVIEDETAILS = 2,
  MANAGETHEATRE = 3,
  THEATRESTATS = 4,
  BUYFOOD = 5,
  BUYTHEATRE = 6,
  ADVERTISEMENT = 7,
  OFFICE = 8,
  THEATREUPGRADE = 9,
  PROJECTBASICS = 10,
  PROJECTOVERVIEW = 11,
  PROJECTSCRIPT = 12,
  PROJECTCAST = 13,
  PROJECTBUDGET = 14,
  PROJECTONGOING = 15,
  SALESMAIN = 16,
  MOVIEARCHIVE = 17,
  MOVIEARCHIVEDETAILS = 18,
  BOXOFFIC = 19,
  MARKETINGOVERVIEW = 20,
  MARKETINGDETAILS = 21,
  MARKETINGONGOING = 22,
  IAPSHOP = 23,
  MOVIECLASSICS = 24,
  SETTINGS = 25,
  MODERNIZE = 26,
  TIMEMACHINE = 27,
};
inline constexpr int kPanelCount = 28;

// The object name of a panel ("BUYMOVIES") and the title the player reads ("Buy Movies").
const char* PanelName(PanelType type);
// The panel of that name ("BUYMOVIES"), if there is one.
std::optional<PanelType> PanelTypeNamed(const std::string& name);
std::string_view PanelTitleKey(PanelType type);

class Tutorial;

class PanelManager : public Component, public FrameRateProbe {
 public:
  using InputFieldAction = std::function<void(const std::string& input)>;

  static constexpr float kSlowFrameSeconds = 0.04f;
  static constexpr const char* kSelectedInk = "2F76B3";  // a selected placeholder in the preview
  static constexpr float kFirstMeasureDelay = 200;

  // `allPanels` holds one panel per PanelType, in order.
  // `input`: where the hidden rename field takes the keyboard.
  PanelManager(std::vector<UiObject*> allPanels, DoorAnimation& doorAni,
               UiObject& invisibleInputField, Input& input, Log* log = nullptr);
  ~PanelManager() override;
  PanelManager(const PanelManager&) = delete;
  PanelManager& operator=(const PanelManager&) = delete;

  void ShowPanel(PanelType toShow);
  void ShowPanel(int toShow);
  void ShowPanelInstant(int toShow);
  void CloseActivePanel();
  bool PanelOpen() const { return openPanel != PanelType::NONE; }
  void MeasureFPS() override;

  // The Back key: returns to the panel the open one was opened from, shown again as it was
  // (the same way it was left, instantly or through the door); a panel opened from the tower
  // closes. Opening a panel Back would reach returns to it, so a screen's own back button and
  // the key agree.
  void Back();
  // Runs `open`, whose panel takes the place of the open one: Back from it goes where Back from
  // the open one would have gone (a bought theatre's screen replaces its sale, a started
  // production its plan, a campaign running its choice).
  void OpenInPlace(const std::function<void()>& open);
  // How a screen that fills its panel by hand (not on being shown) shows it again on Back;
  // `instant` says how. Without one, Back shows the panel, which rebuilds itself if it watches.
  using Reopen = std::function<void(bool instant)>;
  [[nodiscard]] Subscription SetReopen(PanelType type, Reopen reopen);
  // The panels Back goes through, the nearest last.
  std::vector<PanelType> BackStack() const;

  // The rename protocol: the field gets the current name and the keyboard, and the text the
  // player finishes with goes, unchanged, to `handler`. With `placeholder`, the name is selected:
  // the first key typed replaces it.
  void EditName(const std::string& currentName, InputFieldAction handler, bool placeholder = false);
  void InputFieldEnded(const std::string& input);

  void Update(float dt) override;

  std::vector<UiObject*> allPanels;
  DoorAnimation* doorAni;
  UiObject* invisibleInputField;
  // Optional: a visible bar that mirrors the hidden field while it is edited (no system
  // keyboard shows it on the desktop); its text label and its done button.
  UiObject* inputPreview = nullptr;
  UiObject* inputPreviewText = nullptr;
  // Finishes the edit in progress as the keyboard's return key would. Closing or switching the
  // panel does it too, so an edit never outlives its screen.
  void FinishInput();
  // Whether a rename is being typed.
  bool Editing() const { return input_.Focused() == invisibleInputField; }
  // The longest name a rename takes, in characters (0: no limit).
  size_t maxNameLength = 0;
  Tutorial* tutorial = nullptr;  // told of each panel that opens; null: no guide
  InputFieldAction inputEnded;
  PanelType openPanel = PanelType::NONE;
  bool skipLowFPSDoorAnimation = false;
  float measureDelay = kFirstMeasureDelay;

 private:
  UiObject* PanelOf(PanelType type) const;
  bool Valid(int toShow, const char* operation) const;
  void TellTutorial(PanelType type) const;
  // What happens whenever another panel is about to show.
  void Opening(UiObject& panel);
  // Keeps the way back before `toShow` opens over the open panel.
  void Remember(PanelType toShow, bool instant);

  struct Level {
    PanelType panel;
    bool instant;  // how the panel above it was opened, so Back returns the same way
  };
  using Reopens = std::array<Reopen, kPanelCount>;

  Input& input_;
  Log* log_;
  std::vector<Level> backStack_;
  bool inPlace_ = false;
  bool goingBack_ = false;
  std::shared_ptr<Reopens> reopens_ = std::make_shared<Reopens>();
};

}  // namespace kt
