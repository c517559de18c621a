#pragma once
// The short sounds that answer the player: a click on every tap that reaches a button, a till's
// chime on every purchase. They follow the settings' sound switch, as the music does.
#include "platform/services.h"

namespace kt {

class SoundEffects {
 public:
  static constexpr const char* kTap = "tap";
  static constexpr const char* kPurchase = "purchase";

  SoundEffects(Audio* audio, Preferences& prefs) : audio_(audio), prefs_(prefs) {}

  bool SoundOn() const;
  void Tap() { Play(kTap); }
  void Purchase() { Play(kPurchase); }

 private:
  void Play(const char* effect);

  Audio* audio_;
  Preferences& prefs_;
};

}  // namespace kt
