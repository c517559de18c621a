/*
 * Fills one upgrade row for the current theatre and passes a purchase tap to the screen. Fill
 * picks the icon from the theatre level and the previous upgrade, enables the button only if the
 * purchase rules agree as well, and swaps the button for the installed mark once the upgrade is
 * owned. BuyUpgrade relies on the button state that Fill left, so Fill must run again after a
 * purchase or a change of theatre.
 */
#include "theatres/fill_upgrade_item.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "commands/theatre_commands.h"
#include "platform/format.h"
#include "state/config_tables.h"
#include "state/data_manager.h"
#include "theatres/manage_theatre.h"

namespace kt {

namespace {
const char* const kLockIcon = "upgrades/lock";
const char* const kIconFolder = "upgrades/";

// Screens and projectors leave the switch and share the tickets text. There is no default case, so
// compilers can warn when a new type is not handled.
std::string_view EffectKey(UpgradeConfigItem::UpgradeType type) {
  switch (type) {
    case UpgradeConfigItem::UpgradeType::SEATS:
      return TextKey("upgrades.effect.seats");
    case UpgradeConfigItem::UpgradeType::LOBBY:
      return TextKey("upgrades.effect.food");
    case UpgradeConfigItem::UpgradeType::SCREEN:
    case UpgradeConfigItem::UpgradeType::PROJECTOR:
      break;
  }
  return TextKey("upgrades.effect.tickets");
}
}  // namespace

FillUpgradeItem::FillUpgradeItem(UiObject& row, const DataManager& data,
                                 const ManageTheatre& theatres)
    : upgradeIcon(&RequiredPart(row, kIcon)),
      lockText(&RequiredPart(row, kLockText)),
      itemName(&RequiredPart(row, kName)),
      description(&RequiredPart(row, kDescription)),
      buyButton(&RequiredPart(row, kBuyButton)),
      upgradeInstalled(&RequiredPart(row, kInstalled)),
      data_(data),
      theatres_(theatres) {
  tap_ = buyButton->OnTap([this] { BuyUpgrade(); });
}

void FillUpgradeItem::Fill(int theatreLevel, const UpgradeConfigItem& toFill, UpgradeAction toCall,
                           bool prevUpgradeUnlocked) {
  saveItem = toFill;
  saveAction = std::move(toCall);
  // The label is optional: a button without one simply shows no price, while the parts found in
  // the constructor are required.
  if (UiObject* label = buyButton->Find("label"))
    label->GetText().text = FormatMoney(toFill.upgradePrice);
  itemName->GetText().text = toFill.itemName;
  description->GetText().text = data_.world.tables.texts.Get(EffectKey(toFill.upgradeType));

  bool buyable = true;
  // The level is checked before the previous upgrade, so a row shut for both reasons shows the
  // level. At theatre level 2, an upgrade of level 3 shows the lock with "3"; one waiting only for
  // its predecessor shows the lock without a number.
  if (theatreLevel < toFill.unlockLevel) {
    upgradeIcon->GetImage().sprite = kLockIcon;
    lockText->GetText().text = std::to_string(toFill.unlockLevel);
    buyable = false;
  } else if (prevUpgradeUnlocked) {
    upgradeIcon->GetImage().sprite = kIconFolder + toFill.iconName;
    lockText->GetText().text.clear();
  } else {
    upgradeIcon->GetImage().sprite = kLockIcon;
    lockText->GetText().text.clear();
    buyable = false;
  }
  // The text left by the branches above doubles as the flag: only a row shut by level has one to
  // show.
  lockText->SetActive(!lockText->GetText().text.empty());
  const TheatrePtr theatre = theatres_.GetCurrentTheatre();
  // The icon tells why a row is shut; the purchase's own check opens its button.
  buyButton->GetButton().enabled =
      buyable && theatre && CheckBuyUpgrade(data_.world, theatre->ID, toFill.index).ok;
  // Ownership is looked up by the upgrade's index in this theatre's own list, so the same upgrade
  // may be installed in one theatre and for sale in another.
  const bool installed =
      theatre && std::find(theatre->boughtUpgrades.begin(), theatre->boughtUpgrades.end(),
                           toFill.index) != theatre->boughtUpgrades.end();
  buyButton->SetActive(!installed);
  upgradeInstalled->SetActive(installed);
}

void FillUpgradeItem::BuyUpgrade() {
  // Repeats the button's state for direct calls: a disabled button, or one hidden because the
  // upgrade is installed, buys nothing.
  if (!buyButton->GetButton().enabled || !buyButton->ActiveSelf()) return;
  // The screen rebuilds the list after a purchase: keep what the call needs first.
  UpgradeAction action = saveAction;
  UpgradeConfigItem item = saveItem;
  if (action) action(item);
}

}  // namespace kt
