/*
 * Draws a crew member into four image parts that are looked up by name once, at construction. Each
 * fill first decides the background from the project's cast, then either clears the three front
 * parts or gives them sprites and tints. Because every fill sets all the tints again, one portrait
 * can be reused for different members in any order.
 */
#include "production/fill_crew_portrait.h"

#include <stdexcept>
#include <string>

namespace kt {

namespace {

const Color kClear{0, 0, 0, 0};
const Color kWhite{1, 1, 1, 1};
const Color kChosenBackground{0.58f, 0.98f, 1, 1};

UiObject& Part(UiObject& portrait, const char* name) {
  UiObject* o = portrait.FindDescendant(name);
  if (!o) throw std::logic_error(std::string("crew portrait without \"") + name + "\"");
  o->GetImage();
  return *o;
}

// Turns bytes into channels from 0 to 1: {255, 51} gives red 1, green 0.2 and blue 0, as a missing
// channel counts as 0.
Color Tint(const std::vector<uint8_t>& rgb) {
  auto at = [&rgb](size_t i) { return i < rgb.size() ? static_cast<float>(rgb[i]) / 255.0f : 0; };
  return {at(0), at(1), at(2), 1};
}

}  // namespace

// Compares by identity, not content. The null test is needed because no member would otherwise
// match an empty role.
bool InCast(const MovieProjectData& project, const CrewMember* member) {
  return member && (member == project.role1.get() || member == project.role2.get() ||
                    member == project.director.get());
}

FillCrewPortrait::FillCrewPortrait(UiObject& portrait, const PortraitDatabase& parts)
    : backgroundImage(&Part(portrait, "backgroundImage")),
      headImage(&Part(portrait, "headImage")),
      hairImage(&Part(portrait, "hairImage")),
      faceImage(&Part(portrait, "faceImage")),
      parts_(parts),
      ownBackground_(backgroundImage->GetImage().tint) {}

void FillCrewPortrait::FillPortrait(const CrewPtr& toFill, const MovieProjectData* project) {
  // A portrait that showed a member of an earlier cast gets its own colour back.
  const bool chosen = project && InCast(*project, toFill.get());
  backgroundImage->GetImage().tint = chosen ? kChosenBackground : ownBackground_;
  // A head of -1 marks a blank member.
  if (!toFill || toFill->headSprite == -1) {
    for (UiObject* part : {headImage, hairImage, faceImage}) part->GetImage().tint = kClear;
    return;
  }
  const CrewMember& m = *toFill;
  Image& head = headImage->GetImage();
  head.sprite = parts_.GetSprite(PortraitDatabase::kHead, m.headSprite);
  head.tint = Tint(m.skinColor);
  Image& hair = hairImage->GetImage();
  hair.sprite = parts_.GetSprite(PortraitDatabase::kHair, m.hairSprite);
  hair.tint = Tint(m.hairColor);
  Image& face = faceImage->GetImage();
  face.sprite = parts_.GetSprite(PortraitDatabase::kFace, m.faceSprite);
  // A beard takes the hair colour; other faces keep their sprite's own colours under a white tint.
  face.tint = parts_.IsBeard(m.faceSprite) ? Tint(m.hairColor) : kWhite;
  // A part number the table does not hold (a damaged save) draws nothing, not a placeholder.
  for (UiObject* part : {headImage, hairImage, faceImage})
    if (part->GetImage().sprite.empty()) part->GetImage().tint = kClear;
}

}  // namespace kt
