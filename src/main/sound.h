#pragma once
// The entry module's sound events and music: every sound a module plays goes through `snd`.
#include <string>

namespace global {

void snd(const std::string& name, bool noHaptic = false);
void playSoundEvent(const std::string& name);
void playMusic(const std::string& file, bool keepIfSame = false, int fadeIn = 0);
void stopMusic();
// The music volume the setting "musicOn" asks for: MUSIC_VOLUME when true, else 0.
void applyMusicVolume();
// Sound handles that are never assigned; calls with them are silent.
inline void playSound(int /*handle*/) {}

}  // namespace global
