#pragma once
// A crew member's portrait: a background and the head, hair and face parts tinted with the
// member's skin and hair colours. Any screen can place one (BuildCrewPortrait in cast_layout.h)
// and fill it; the background turns light blue for a member of the project's cast.
#include "platform/geometry.h"
#include "platform/ui.h"
#include "state/game_data.h"
#include "state/portrait_database.h"

namespace kt {

class FillCrewPortrait {
 public:
  // `portrait` holds "backgroundImage", "headImage", "hairImage" and "faceImage".
  FillCrewPortrait(UiObject& portrait, const PortraitDatabase& parts);

  // No member or a blank one leaves the portrait empty. `project`: whose cast is marked.
  void FillPortrait(const CrewPtr& toFill, const MovieProjectData* project = nullptr);

  UiObject* backgroundImage;
  UiObject* headImage;
  UiObject* hairImage;
  UiObject* faceImage;

 private:
  const PortraitDatabase& parts_;
  Color ownBackground_;  // the background's colour for anyone not in the cast
};

// Whether `member` holds one of the project's three roles.
bool InCast(const MovieProjectData& project, const CrewMember* member);

}  // namespace kt
