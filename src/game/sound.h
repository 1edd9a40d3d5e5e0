#pragma once
// Sound events: every effect is played by name; a variant is chosen at random, played
// with its volume and loop count, and its haptic pulse (if any) fires.
#include <engine/audio.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace game::sound {

struct SoundVariant {
  std::string src;  // file under "assets/sounds/"; empty for stop variants
  float vol = 1;
  int loops = 0;              // repeats after the first play; -1 until stopped
  std::optional<int> fadeIn;  // ms
  std::string haptic;         // "light", "heavy" or empty
  bool solo = false;
  std::string stop;  // name of the event whose playing loop this variant stops
  // At run time.
  engine::SoundRef sound;  // the loaded sound, once it first played
  bool loadTried = false;
  std::optional<int> channel;  // channel of the last play
};

using SoundTable = std::map<std::string, std::vector<SoundVariant>>;

// The table of this build (remix builds differ).
SoundTable buildSoundEvents(bool remix);
SoundTable& soundEvents();

// Position (0-based) of the variant a draw r in [0, 1) picks among n variants.
// Variant ceil(r * n) of 1..n, with a draw of exactly 0 taking the first.
size_t variantIndex(double r, size_t n);

// Lets go of the effects decoded so far (each is decoded again when it next plays), for a
// start-up on a new audio device.
void forgetLoaded();
// Creates the haptic generators the device can make.
void initHaptic();
// Plays the event; unknown names are ignored. Stop variants stop their loop even while
// sound is off, so a loop started before the switch never outlives its stop.
void play(const std::string& name, bool noHaptic = false);
// Whether the device made the generator of this strength ("light", "medium", "heavy").
bool hapticReady(const std::string& strength);

}  // namespace game::sound
