#pragma once
// Sound effects on mixer channels, one streamed music track apart from them, and haptic
// pulses.
//
// Effects are loaded whole (WAV, MP3, OGG) and played on a free channel or a given one.
// Music streams from its file and has its own volume; it is not one of the effect channels.
// When no audio device opens, everything here still works as calls and does nothing
// audible: the game runs silently. File paths are asset paths (engine/assets.h).
//
// On-complete callbacks are raised on the game thread by pollAudio(), once per tick.
#include <engine/lifetime.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Opens the audio device (44100 Hz stereo) with `channels` effect channels. False when no
// device could be opened; the engine then stays silent until initAudio succeeds.
bool initAudio(int channels = 32, int frequency = 44100);
// The same on a thread of its own, while the caller goes on (builds its first screen).
// Every call here that needs the device waits until it is open or known missing; until then
// the game hears nothing it would not have heard.
void openAudioAhead(int channels = 32, int frequency = 44100);
void shutdownAudio();
bool audioAvailable();
int channelCount();  // effect channels (0 when silent)

// The level and the limiter of the whole mix. Effects and music are mixed in floating point at
// their own volumes, where a busy moment may sum past full scale. Before the device gets the
// samples the mix is set to `level` (the volumes keep their balance; at half, the sounds of a
// busy level add up below full scale nearly always) and then held at or below `ceiling`: the
// gain drops at once to what the loudest sample of a frame needs and comes back smoothly
// (`releaseMs`), so a loud moment is turned down, never clipped.
class MixLimiter {
 public:
  explicit MixLimiter(float level = kLevel, float ceiling = kCeiling, float releaseMs = 250,
                      int rate = 44100);
  // Interleaved samples, `channels` per frame, limited in place.
  void process(float* samples, int frames, int channels);
  float gain() const { return gain_; }
  float lowestGain() const { return lowest_; }  // the most it has turned the mix down
  static constexpr float kLevel = 0.5f;         // -6 dB
  static constexpr float kCeiling = 0.89f;      // about -1 dB below full scale

 private:
  float level_, ceiling_, release_, gain_ = 1, lowest_ = 1;
};

// ---- effects ------------------------------------------------------------------------------

class Sound;  // a loaded effect
using SoundRef = std::shared_ptr<Sound>;

// Loads an effect; nullptr (and logged) when the file is missing or unreadable, or when
// there is no audio device.
SoundRef loadSound(const std::string& path);
const std::string& soundPath(const SoundRef& sound);
double soundSeconds(const SoundRef& sound);  // length of one play

struct PlayOptions {
  int channel = -1;  // -1: any free channel; otherwise that channel, stopping what plays
  int loops = 0;     // repeats after the first play; -1 repeats until stopped
  int fadeInMs = 0;
  float volume = -1;  // 0..1 sets the channel's volume first; below 0 keeps the channel's
};

// How a play ended.
enum class PlayEnd { Finished, Stopped };

// Plays the sound; returns its channel, or -1 when nothing played (no free channel, no
// sound, no device). `onComplete` runs from pollAudio() once the play ends, unless `owner`
// is gone by then.
int playSound(const SoundRef& sound, const PlayOptions& options = {});
int playSound(const SoundRef& sound, const PlayOptions& options, const Owner& owner,
              std::function<void(PlayEnd)> onComplete);

void stopChannel(int channel);
void stopAllChannels();
bool channelPlaying(int channel);
void setChannelVolume(int channel, float volume);  // 0..1; -1 sets every channel
float channelVolume(int channel);
// The sound a channel plays now, or nullptr.
SoundRef channelSound(int channel);

// Raises the on-complete callbacks of plays that have ended.
void pollAudio();

// ---- music --------------------------------------------------------------------------------

struct MusicOptions {
  int loops = -1;  // plays in all = loops + 1; -1 loops forever
  int fadeInMs = 0;
  bool keepIfSame = false;  // the same file already playing (or paused) goes on untouched
};

// Streams the music file, replacing what plays. False when it could not be played.
bool playMusic(const std::string& path, const MusicOptions& options = {});
void stopMusic();  // and forgets the file
void pauseMusic();
void resumeMusic();
// The whole mix stands still while the application is suspended (effects and music) and goes
// on where it was; music the game paused itself stays paused.
void suspendAudio(bool suspended);
bool seekMusic(double seconds);     // from the start of the track
void setMusicVolume(float volume);  // 0..1; kept when no music plays and when silent
float musicVolume();
bool musicPlaying();  // playing or paused
bool musicPaused();
const std::string& currentMusic();  // the file now playing, or empty
// How many times the music was (re)started from its beginning, for tests and logs.
int musicStarts();

// ---- haptics ------------------------------------------------------------------------------
// A stand-in: this machine has no vibration motor. Pulses are logged and recorded.

enum class Haptic { Light, Medium, Heavy };
const char* hapticName(Haptic kind);  // "light", "medium", "heavy"
bool hapticAvailable(Haptic kind);
void hapticPulse(Haptic kind);
const std::vector<Haptic>& hapticPulses();
void clearHapticPulses();

}  // namespace engine
