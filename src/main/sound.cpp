/*
 * Hands named sound events to the game's sound module and keeps one endlessly looping music track,
 * whose volume follows the "musicOn" setting.
 */
#include "main/sound.h"

#include <engine/audio.h>
#include <engine/log.h>

#include "game/game.h"
#include "game/sound.h"
#include "main/globals.h"

namespace global {

namespace {
std::string g_musicFile;  // the file now playing; empty for none
}

void snd(const std::string& name, bool noHaptic) {
  engine::logf(engine::LogLevel::Debug, "sound", "SOUND EVENT: %s", name.c_str());
  game::sound::play(name, noHaptic);
}

void playSoundEvent(const std::string& name) { snd(name, false); }

void applyMusicVolume() {
  bool on = GAME->getSetting("musicOn") == true;
  engine::setMusicVolume(on ? MUSIC_VOLUME : 0);
}

void playMusic(const std::string& file, bool keepIfSame, int fadeIn) {
  applyMusicVolume();
  // The volume is refreshed before this return, so asking again for the current track picks up a
  // changed setting without restarting the music.
  if (keepIfSame && !g_musicFile.empty() && file == g_musicFile) return;
  g_musicFile = file;
  engine::stopMusic();
  engine::MusicOptions o;
  o.loops = -1;
  o.fadeInMs = fadeIn;
  engine::playMusic(file, o);
  applyMusicVolume();
}

void stopMusic() {
  engine::stopMusic();
  g_musicFile.clear();
}

}  // namespace global
