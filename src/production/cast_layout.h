#pragma once
// The layout of the cast screen (the PROJECTCAST panel's content) and of a crew portrait that
// any screen can place. Builds objects and returns them; production_module wires them.
#include <string>
#include <vector>

#include "platform/geometry.h"
#include "platform/ui.h"
#include "production/movie_project_cast.h"
#include "state/text_table.h"

namespace kt {

struct CastLayout {
  MovieProjectCastObjects objects;
  UiObject* overviewButton = nullptr;
};

CastLayout BuildProjectCast(const TextTable& texts, const std::vector<UiObject*>& allPanels);

// A portrait: "backgroundImage" and the "headImage", "hairImage" and "faceImage" parts over
// it, none of them taking taps. Fill it with FillCrewPortrait.
UiObject& BuildCrewPortrait(UiObject& parent, const std::string& name, Vec2 anchor, Vec2 at,
                            Vec2 size);

}  // namespace kt
