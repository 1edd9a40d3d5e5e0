/*
 * Maps event names to lists of sound variants and plays them by name. buildSoundEvents() fills a
 * table and soundEvents() keeps one for the whole run, which also holds run-time state: play()
 * stores the loaded sound and last channel in the variant, and a stop event later reads the
 * channel its loop left there. play() draws a variant, fires the haptic, carries out a stop and
 * only then looks at the sound setting. Haptics need initHaptic() first, since play() checks the
 * set it fills.
 */
#include "game/sound.h"

#include <cmath>

namespace game::sound {

namespace {

// Makes one variant per file, all with the same settings. Several files are alternatives for the
// random draw in play(), not a sequence.
std::vector<SoundVariant> files(std::vector<std::string> srcs, float vol, int loops = 0,
                                std::string haptic = {}, bool solo = false) {
  std::vector<SoundVariant> out;
  for (auto& s : srcs) {
    SoundVariant v;
    v.src = std::move(s);
    v.vol = vol;
    v.loops = loops;
    v.haptic = haptic;
    v.solo = solo;
    out.push_back(std::move(v));
  }
  return out;
}

// Counts from 1 up to and including n: "spark", 3 and ".wav" give spark1.wav, spark2.wav and
// spark3.wav.
std::vector<std::string> numbered(const std::string& stem, int n, const std::string& ext) {
  std::vector<std::string> out;
  for (int i = 1; i <= n; ++i) out.push_back(stem + std::to_string(i) + ext);
  return out;
}

// The variant has no src, so play() returns after the stop step and starts no sound.
std::vector<SoundVariant> stopper(const std::string& event) {
  SoundVariant v;
  v.stop = event;
  return {v};
}

}  // namespace

SoundTable buildSoundEvents(bool remix) {
  SoundTable t;
  t["button"] = files({"button.mp3"}, 1);
  t["buttonSmall"] = files({"buttonSmall.mp3"}, 1);
  t["switchBotButton"] = files({"switchBot.mp3"}, 1);
  t["switchHat"] = files({"switchHat.mp3"}, 1);
  t["back"] = files({"buttonBack.mp3"}, 1);
  // Two repeats after the first play, so the file is heard three times.
  t["laserOn"] = files({"laser_on.wav"}, 0.8f, 2);
  t["settingsChange"] = files({"settingsChange.mp3"}, 0.5f);
  t["dash"] = files({"dash.mp3"}, 0.5f);
  t["hitStatic"] = files(numbered("hitStatic", 3, ".wav"), 0.2f);
  t["getOrb"] = files({"orb.mp3"}, 0.3f);
  t["getSpark"] = files(numbered("spark", 3, ".wav"), 0.4f);
  t["damage"] = files(numbered("damage", 4, ".wav"), 0.4f, 0, "heavy");
  t["hitwood"] = files(numbered("hitwood", 2, ".wav"), 0.4f);
  t["hitmetal"] = files(numbered("hitmetal", 3, ".wav"), 0.4f);
  t["die"] = files({"die.mp3"}, 0.5f);
  t["win"] = files({"win.mp3"}, 1);
  t["confettiCannon"] = files({"confetti.mp3"}, 0.4f, 0, "heavy");
  t["applause"] = files({"applause.mp3"}, 0.4f);
  t["char_0_1"] = files(numbered("char1_worried", 4, ".mp3"), 0.8f);
  t["char_0_2"] = files(numbered("char1_happy", 4, ".mp3"), 0.8f);
  t["char_1_1"] = files(numbered("char2_worried", 4, ".mp3"), 0.8f);
  t["char_1_2"] = files(numbered("char2_happy", 4, ".mp3"), 0.8f);
  t["editorAddObject"] = files({"editorAddObject.mp3"}, 1);
  t["editorRemoveObject"] = files({"editorRemoveObject.mp3"}, 1);
  t["editorDuplicate"] = files({"editorDuplicate.mp3"}, 1);
  t["levelPublished"] = files({"levelPublished.mp3"}, 1);
  // Loops until stopped, and solo because a variant remembers only one channel: a second start
  // would overwrite the number, and the first loop could no longer be stopped by its Off event.
  t["leftThrusterOn"] = files({"thrusterLeft.wav"}, 0.1f, -1, {}, true);
  // The name must match the key of the looping event exactly; play() silently stops nothing when
  // the lookup fails.
  t["leftThrusterOff"] = stopper("leftThrusterOn");
  t["rightThrusterOn"] = files({"thrusterRight.wav"}, 0.1f, -1, {}, true);
  t["rightThrusterOff"] = stopper("rightThrusterOn");
  t["spring"] = files({"spring.wav"}, 0.7f, 0, "light");
  t["bumper"] = files({"bumper.wav"}, 0.5f, 0, "light");
  t["monster"] = files({"monster.mp3", "monster2.mp3", "monster3.mp3"}, 0.6f);
  t["monsterFish"] = files({"monster.mp3", "monster2.mp3", "monster3.mp3"}, 0.6f);
  t["flipper"] = files({"flipper.wav"}, 0.7f);
  t["snail"] = files({"snail.mp3"}, 0.3f);
  t["catLaserOn"] = files({"cat.mp3"}, 1);
  t["cannonShoot"] = files({"cannon.mp3", "cannon2.mp3", "cannon3.mp3"}, 0.6f);
  t["blob"] = files({"blob.mp3", "blob2.mp3", "blob3.mp3"}, 1);
  // These changes are laid over the common table, so they must come after it. With "win" erased,
  // playing it does nothing, like any unknown name.
  if (remix) {
    t.erase("win");
    t["confettiCannon"] = files({"applause.mp3"}, 0.4f, 0, "heavy");
    t["remixContinueCountdown"] = files({"countdown.wav"}, 1, 0, "light");
    t["remixGameOver"] = files({"gameover.mp3"}, 1, 0, "light");
    t["remixButton"] = files({"button.mp3"}, 0.8f, 0, "light");
    t["remixGameOverText"] = files({"gameovertext.mp3"}, 0.8f, 0, "light");
    t["remixGameOverButton"] = files({"gameoverbutton.mp3"}, 0.5f, 0, "light");
    t["remixGameOverCount"] = files({"gameovercount.mp3"}, 0.5f, 0, "light");
  }
  return t;
}

// With n = 3, a draw of 0.5 gives ceil(1.5) = 2 and so index 1. For n = 0 the result 0 is not a
// usable index, so callers must rule out an empty list first, as play() does.
size_t variantIndex(double r, size_t n) {
  if (n == 0) return 0;
  // ceil(r * n) is 0 for a draw of exactly 0, which names no variant: the first takes it.
  auto k = static_cast<size_t>(std::ceil(r * static_cast<double>(n)));
  if (k < 1) k = 1;
  if (k > n) k = n;
  return k - 1;
}

}  // namespace game::sound

#include <engine/log.h>
#include <engine/random.h>

#include <cstdio>
#include <set>

#include "game/game.h"
#include "main/globals.h"

namespace game::sound {

namespace {
std::set<std::string>& generators() {
  static std::set<std::string> g;
  return g;
}

// Callers dereference the result unchecked. That holds because initHaptic() passes only the three
// known names, and play() asks hapticReady() first, which is true only for names initHaptic()
// inserted.
std::optional<engine::Haptic> hapticKind(const std::string& s) {
  if (s == "light") return engine::Haptic::Light;
  if (s == "medium") return engine::Haptic::Medium;
  if (s == "heavy") return engine::Haptic::Heavy;
  return std::nullopt;
}

json setting(const char* key) { return global::GAME->getSetting(key); }

// The channel still plays this variant's sound (a freed channel may play another one now).
bool stillPlays(const SoundVariant& v) {
  return v.channel && engine::channelPlaying(*v.channel) &&
         engine::channelSound(*v.channel) == v.sound;
}
}  // namespace

SoundTable& soundEvents() {
  // Built on the first call, so global::REMIX must be set by then; a later change has no effect on
  // the table.
  static SoundTable table = buildSoundEvents(global::REMIX);
  return table;
}

namespace {
// A variant's file is decoded when it first plays: start-up and a level hold only what sounds.
const engine::SoundRef& loaded(SoundVariant& v) {
  if (!v.loadTried) {
    // Set before the load so that a file that fails to load is not tried again on each play.
    v.loadTried = true;
    v.sound = engine::loadSound("assets/sounds/" + v.src);
    engine::logf(engine::LogLevel::Debug, "sound", "SOUND LOADED: %s", v.src.c_str());
  }
  return v.sound;
}
}  // namespace

void forgetLoaded() {
  for (auto& [name, variants] : soundEvents())
    for (SoundVariant& v : variants) {
      v.sound = nullptr;
      // Must be cleared together with the sound; otherwise loaded() would skip the load and keep
      // handing back the empty reference.
      v.loadTried = false;
      v.channel.reset();
    }
}

void initHaptic() {
  // Cleared first, so a repeated call drops strengths the device no longer offers.
  generators().clear();
  for (const char* s : {"light", "medium", "heavy"})
    if (engine::hapticAvailable(*hapticKind(s))) generators().insert(s);
}

bool hapticReady(const std::string& strength) { return generators().count(strength) > 0; }

void play(const std::string& name, bool noHaptic) {
  auto& table = soundEvents();
  auto it = table.find(name);
  if (it == table.end() || it->second.empty()) return;
  auto& variants = it->second;
  // A reference, not a copy, because the load state and channel written below must stay in the
  // table.
  SoundVariant& v = variants[variantIndex(engine::random(), variants.size())];

  // Stands before the sound check, so an event still pulses while sound is off. Only a setting
  // equal to false blocks it.
  if (!noHaptic && !v.haptic.empty() && setting("hapticsOn") != false && hapticReady(v.haptic)) {
    engine::hapticPulse(*hapticKind(v.haptic));
    engine::logf(engine::LogLevel::Debug, "sound", "%s HAPTIC", v.haptic.c_str());
  }

  if (!v.stop.empty()) {
    auto target = table.find(v.stop);
    if (target != table.end() && !target->second.empty()) {
      // Only the first variant is looked at, so an event that is to be stopped this way needs its
      // loop there; both thruster events have a single variant.
      SoundVariant& loop = target->second.front();
      if (loop.channel) {
        // The channel may have passed to another sound since, and stopping it unchecked would cut
        // that one off. The stored number is dropped either way.
        if (stillPlays(loop)) engine::stopChannel(*loop.channel);
        loop.channel.reset();
        engine::logf(engine::LogLevel::Debug, "sound", "STOP AUDIO");
      }
    }
  }

  if (v.src.empty() || setting("soundOn") == false) return;
  if (v.solo && v.channel) {
    if (stillPlays(v)) engine::stopChannel(*v.channel);
    v.channel.reset();
  }
  engine::PlayOptions o;
  o.loops = v.loops;
  o.fadeInMs = v.fadeIn.value_or(0);
  // No entry made by buildSoundEvents() sets fadeIn, so those play at v.vol.
  o.volume = v.fadeIn ? -1.0f : v.vol;
  int channel = engine::playSound(loaded(v), o);
  // A negative result is not a channel; storing it would give later stops a number to act on.
  if (channel >= 0) v.channel = channel;
  engine::logf(engine::LogLevel::Debug, "sound", "SOUND PLAYED: %s", v.src.c_str());
}

}  // namespace game::sound
