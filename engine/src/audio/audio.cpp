// Effects and music over SDL_mixer. The mixer reports ended plays from its own thread; they
// are queued here and their callbacks raised on the game thread by pollAudio().
#include <SDL.h>
#include <SDL_mixer.h>
#include <engine/assets.h>
#include <engine/audio.h>
#include <engine/log.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>

#include "window/subsystems.h"

namespace engine {

class Sound {
 public:
  Sound(std::string path, Mix_Chunk* chunk, double seconds)
      : path(std::move(path)), chunk(chunk), seconds(seconds) {}
  ~Sound() {
    if (chunk) Mix_FreeChunk(chunk);
  }
  const std::string path;
  Mix_Chunk* const chunk;
  const double seconds;
};

namespace {

struct Play {
  SoundRef sound;  // held while the play lasts, so its samples stay valid
  bool hasCallback = false;
  Life life;
  std::function<void(PlayEnd)> onComplete;
  bool stopped = false;
};

struct Ended {
  Life life;
  std::function<void(PlayEnd)> onComplete;
  PlayEnd how;
};

struct AudioState {
  bool open = false;
  bool subsystemStarted = false;
  int frequency = 0;
  Uint16 format = 0;
  int outChannels = 0;
  // Plays per channel in the order they started; every start ends exactly once (played out,
  // halted or replaced), so each ending the mixer reports belongs to the oldest entry.
  std::vector<std::deque<Play>> plays;
  std::vector<Ended> ended;  // callbacks waiting for pollAudio

  Mix_Music* music = nullptr;
  std::string musicPath;
  float musicVolume = 1;
  int musicStarts = 0;
  bool suspended = false, musicWasPaused = false;

  std::vector<Haptic> pulses;
};

AudioState& st() {
  static AudioState s;
  return s;
}

// Filled by the mixer, possibly on its thread.
std::mutex endedMutex;
std::vector<int> endedChannels;

void SDLCALL onChannelEnded(int channel) {
  std::lock_guard<std::mutex> lock(endedMutex);
  endedChannels.push_back(channel);
}

int toMix(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// What opening the device says, logged on the game thread once it is known.
struct OpenNote {
  LogLevel level = LogLevel::Info;
  std::string text;
};

// Opening the device takes from a few to a hundred milliseconds (drivers tried in turn, a
// missing one given up on), so a game opens it on a thread of its own while its window and
// GL driver load. Every call that needs to know how that went waits for it here.
struct Opener {
  ~Opener() {
    if (thread.joinable()) thread.join();  // a run cut short by an error never settled
  }
  std::thread thread;
  std::atomic<bool> done{false};
  OpenNote note;
};

Opener& opener() {
  static Opener o;
  return o;
}

void afterOpening(const OpenNote& note) {
  if (!note.text.empty()) logf(note.level, "audio", "%s", note.text.c_str());
  if (st().open) Mix_VolumeMusic(toMix(st().musicVolume));
}

void settle() {
  Opener& o = opener();
  if (!o.thread.joinable()) return;
  o.thread.join();
  afterOpening(o.note);
  o.note = OpenNote();
}

// Whether the opener has finished (then joined); false while it is still at work.
bool settled() {
  Opener& o = opener();
  if (o.thread.joinable() && !o.done.load()) return false;
  settle();
  return true;
}

bool validChannel(int channel) {
  return channel >= 0 && channel < static_cast<int>(st().plays.size());
}

// Moves reported endings from the mixer's queue onto the callback list.
void collectEnded() {
  std::vector<int> channels;
  {
    std::lock_guard<std::mutex> lock(endedMutex);
    channels.swap(endedChannels);
  }
  AudioState& s = st();
  for (int ch : channels) {
    if (!validChannel(ch) || s.plays[ch].empty()) continue;
    Play p = std::move(s.plays[ch].front());
    s.plays[ch].pop_front();
    if (p.hasCallback)
      s.ended.push_back(
          {p.life, std::move(p.onComplete), p.stopped ? PlayEnd::Stopped : PlayEnd::Finished});
  }
}

// The play now sounding on a channel: the newest one started there.
Play* current(int channel) {
  if (!validChannel(channel) || !Mix_Playing(channel) || st().plays[channel].empty())
    return nullptr;
  return &st().plays[channel].back();
}

void markStopped(int channel) {
  if (Play* p = current(channel)) p->stopped = true;
}

int freeChannel() {
  for (int ch = 0; ch < static_cast<int>(st().plays.size()); ++ch)
    if (!Mix_Playing(ch)) return ch;
  return -1;
}

void releaseMusic() {
  AudioState& s = st();
  if (s.music) {
    Mix_HaltMusic();
    Mix_FreeMusic(s.music);
    s.music = nullptr;
  }
}

int startPlay(const SoundRef& sound, const PlayOptions& o, bool hasCallback, Life life,
              std::function<void(PlayEnd)> onComplete) {
  settle();
  AudioState& s = st();
  if (!s.open || !sound || !sound->chunk) return -1;
  collectEnded();
  int ch = o.channel;
  if (ch >= 0) {
    if (!validChannel(ch)) {
      logf(LogLevel::Warning, "audio", "audio: no channel %d (there are %zu)", ch, s.plays.size());
      return -1;
    }
    markStopped(ch);  // what plays there now is cut short
  } else {
    ch = freeChannel();
    if (ch < 0) {
      logf(LogLevel::Warning, "audio", "audio: every channel is busy; %s not played",
           sound->path.c_str());
      return -1;
    }
  }
  if (o.volume >= 0) Mix_Volume(ch, toMix(o.volume));
  const int loops = o.loops < 0 ? -1 : o.loops;
  const int got = o.fadeInMs > 0 ? Mix_FadeInChannel(ch, sound->chunk, loops, o.fadeInMs)
                                 : Mix_PlayChannel(ch, sound->chunk, loops);
  if (got < 0) {
    logf(LogLevel::Warning, "audio", "audio: cannot play %s: %s", sound->path.c_str(),
         Mix_GetError());
    return -1;
  }
  s.plays[ch].push_back({sound, hasCallback, std::move(life), std::move(onComplete), false});
  return ch;
}

}  // namespace

MixLimiter::MixLimiter(float level, float ceiling, float releaseMs, int rate)
    : level_(level),
      ceiling_(ceiling),
      release_(1.0f - std::exp(-1000.0f / (std::max(1.0f, releaseMs) * std::max(1, rate)))) {}

void MixLimiter::process(float* samples, int frames, int channels) {
  for (int f = 0; f < frames; ++f) {
    float* frame = samples + static_cast<std::ptrdiff_t>(f) * channels;
    float peak = 0;
    for (int c = 0; c < channels; ++c) {
      frame[c] *= level_;
      peak = std::max(peak, std::fabs(frame[c]));
    }
    gain_ += (1.0f - gain_) * release_;
    if (peak * gain_ > ceiling_) {
      gain_ = ceiling_ / peak;
      lowest_ = std::min(lowest_, gain_);
    }
    for (int c = 0; c < channels; ++c) frame[c] *= gain_;
  }
}

namespace {

MixLimiter& limiter() {
  static MixLimiter l;
  return l;
}

// On the mixer's thread, after every channel and the music have been mixed.
void limitMix(void*, Uint8* stream, int len) {
  const AudioState& s = st();
  if (s.format != AUDIO_F32SYS || s.outChannels <= 0) return;
  const int frames = len / static_cast<int>(sizeof(float)) / s.outChannels;
  limiter().process(reinterpret_cast<float*>(stream), frames, s.outChannels);
}

}  // namespace

namespace {

// Opens the device. It may run on the opener's thread: it logs nothing, and it touches only
// what no other call reads before `settle` has joined it.
bool openDevice(int channels, int frequency, OpenNote& note) {
  AudioState& s = st();
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    std::lock_guard<std::mutex> lock(sdlSubsystemMutex());
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      note = {LogLevel::Warning,
              std::string("audio: no audio system (") + SDL_GetError() + "); running silently"};
      return false;
    }
    s.subsystemStarted = true;
  }
  Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
  // Mixed in floating point: a sum past full scale stays whole for the limiter to turn down.
  if (Mix_OpenAudio(frequency, AUDIO_F32SYS, 2, 1024) != 0) {
    note = {LogLevel::Warning,
            std::string("audio: no audio device (") + Mix_GetError() + "); running silently"};
    if (s.subsystemStarted) {
      std::lock_guard<std::mutex> lock(sdlSubsystemMutex());
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    s.subsystemStarted = false;
    return false;
  }
  Mix_QuerySpec(&s.frequency, &s.format, &s.outChannels);
  const int n = Mix_AllocateChannels(std::max(1, channels));
  s.plays.assign(static_cast<std::size_t>(n), {});
  Mix_ChannelFinished(onChannelEnded);
  Mix_SetPostMix(limitMix, nullptr);
  s.open = true;
  const char* driver = SDL_GetCurrentAudioDriver();
  char text[160];
  std::snprintf(text, sizeof text, "audio: %d Hz, %d effect channels (driver %s)", s.frequency, n,
                driver ? driver : "?");
  note = {LogLevel::Info, text};
  return true;
}

}  // namespace

bool initAudio(int channels, int frequency) {
  settle();
  if (st().open) return true;
  OpenNote note;
  const bool opened = openDevice(channels, frequency, note);
  afterOpening(note);
  return opened;
}

void openAudioAhead(int channels, int frequency) {
  settle();
  if (st().open) return;
  Opener& o = opener();
  o.done = false;
  o.thread = std::thread([channels, frequency, &o] {
    openDevice(channels, frequency, o.note);
    o.done = true;
  });
}

void shutdownAudio() {
  settle();
  AudioState& s = st();
  if (!s.open) return;
  releaseMusic();
  s.musicPath.clear();
  Mix_HaltChannel(-1);
  Mix_ChannelFinished(nullptr);
  Mix_SetPostMix(nullptr, nullptr);
  {
    std::lock_guard<std::mutex> lock(endedMutex);
    endedChannels.clear();
  }
  s.plays.clear();  // lets go of the sounds of plays that were cut off
  s.ended.clear();
  Mix_CloseAudio();
  // The mixer's thread has stopped: what the limiter did can be read.
  if (limiter().lowestGain() < 1)
    logf(LogLevel::Debug, "audio",
         "audio: the loudest moment of the mix reached %.2f of full scale (limited to %.2f)",
         MixLimiter::kCeiling / limiter().lowestGain(), MixLimiter::kCeiling);
  Mix_Quit();
  if (s.subsystemStarted) {
    std::lock_guard<std::mutex> lock(sdlSubsystemMutex());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  s.subsystemStarted = false;
  s.open = false;
}

bool audioAvailable() {
  settle();
  return st().open;
}

int channelCount() {
  settle();
  return static_cast<int>(st().plays.size());
}

SoundRef loadSound(const std::string& path) {
  settle();
  AudioState& s = st();
  if (!s.open) return nullptr;
  SDL_RWops* rw = openAsset(path);
  if (!rw) {
    logf(LogLevel::Warning, "audio", "audio: sound %s not found", path.c_str());
    return nullptr;
  }
  Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
  if (!chunk) {
    logf(LogLevel::Warning, "audio", "audio: cannot read sound %s: %s", path.c_str(),
         Mix_GetError());
    return nullptr;
  }
  const int bytesPerFrame = SDL_AUDIO_BITSIZE(s.format) / 8 * s.outChannels;
  const double seconds =
      bytesPerFrame > 0 ? static_cast<double>(chunk->alen) / bytesPerFrame / s.frequency : 0;
  return std::make_shared<Sound>(path, chunk, seconds);
}

const std::string& soundPath(const SoundRef& sound) {
  static const std::string none;
  return sound ? sound->path : none;
}

double soundSeconds(const SoundRef& sound) { return sound ? sound->seconds : 0; }

int playSound(const SoundRef& sound, const PlayOptions& options) {
  return startPlay(sound, options, false, Life(), {});
}

int playSound(const SoundRef& sound, const PlayOptions& options, const Owner& owner,
              std::function<void(PlayEnd)> onComplete) {
  const bool hasCallback = static_cast<bool>(onComplete);
  return startPlay(sound, options, hasCallback, owner.life(), std::move(onComplete));
}

void stopChannel(int channel) {
  settle();
  if (!st().open || !validChannel(channel)) return;
  markStopped(channel);
  Mix_HaltChannel(channel);
}

void stopAllChannels() {
  settle();
  if (!st().open) return;
  for (int ch = 0; ch < channelCount(); ++ch) markStopped(ch);
  Mix_HaltChannel(-1);
}

bool channelPlaying(int channel) {
  settle();
  return st().open && validChannel(channel) && Mix_Playing(channel);
}

void setChannelVolume(int channel, float volume) {
  settle();
  if (!st().open || (channel != -1 && !validChannel(channel))) return;
  Mix_Volume(channel, toMix(volume));
}

float channelVolume(int channel) {
  settle();
  if (!st().open || !validChannel(channel)) return 0;
  return static_cast<float>(Mix_Volume(channel, -1)) / MIX_MAX_VOLUME;
}

SoundRef channelSound(int channel) {
  settle();
  Play* p = current(channel);
  return p ? p->sound : nullptr;
}

void pollAudio() {
  // Nothing can have ended before the device is open: no need to wait for it here.
  if (!settled()) return;
  if (!st().open) return;
  collectEnded();
  std::vector<Ended> ended;
  ended.swap(st().ended);  // a callback may start the next play
  for (auto& e : ended)
    if (e.life.alive() && e.onComplete) e.onComplete(e.how);
}

// ---- music --------------------------------------------------------------------------------

bool playMusic(const std::string& path, const MusicOptions& options) {
  settle();
  AudioState& s = st();
  if (options.keepIfSame && path == s.musicPath && musicPlaying()) return true;
  releaseMusic();
  s.musicPath.clear();
  if (!s.open) return false;
  SDL_RWops* rw = openAsset(path);
  if (!rw) {
    logf(LogLevel::Warning, "audio", "audio: music %s not found", path.c_str());
    return false;
  }
  s.music = Mix_LoadMUS_RW(rw, 1);
  if (!s.music) {
    logf(LogLevel::Warning, "audio", "audio: cannot read music %s: %s", path.c_str(),
         Mix_GetError());
    return false;
  }
  // The mixer counts plays in all, where 0 and 1 both mean once.
  const int plays = options.loops < 0 ? -1 : options.loops + 1;
  Mix_VolumeMusic(toMix(s.musicVolume));
  const int r = options.fadeInMs > 0 ? Mix_FadeInMusic(s.music, plays, options.fadeInMs)
                                     : Mix_PlayMusic(s.music, plays);
  if (r != 0) {
    logf(LogLevel::Warning, "audio", "audio: cannot play music %s: %s", path.c_str(),
         Mix_GetError());
    releaseMusic();
    return false;
  }
  s.musicPath = path;
  ++s.musicStarts;
  logf(LogLevel::Debug, "audio", "audio: music %s", path.c_str());
  return true;
}

void stopMusic() {
  releaseMusic();
  st().musicPath.clear();
}

void pauseMusic() {
  if (st().music) Mix_PauseMusic();
}

void resumeMusic() {
  if (st().music) Mix_ResumeMusic();
}

void suspendAudio(bool suspended) {
  settle();
  AudioState& s = st();
  if (!s.open || suspended == s.suspended) return;
  s.suspended = suspended;
  if (suspended) {
    s.musicWasPaused = Mix_PausedMusic() != 0;
    Mix_Pause(-1);
    Mix_PauseMusic();
  } else {
    Mix_Resume(-1);
    if (!s.musicWasPaused) Mix_ResumeMusic();
  }
}

bool seekMusic(double seconds) {
  if (!st().music) return false;
  if (Mix_SetMusicPosition(std::max(0.0, seconds)) != 0) {
    logf(LogLevel::Warning, "audio", "audio: cannot seek %s: %s", st().musicPath.c_str(),
         Mix_GetError());
    return false;
  }
  return true;
}

void setMusicVolume(float volume) {
  AudioState& s = st();
  s.musicVolume = std::clamp(volume, 0.0f, 1.0f);
  // A device still opening takes the volume when it is open.
  if (settled() && s.open) Mix_VolumeMusic(toMix(s.musicVolume));
}

float musicVolume() { return st().musicVolume; }

bool musicPlaying() { return st().music && Mix_PlayingMusic(); }
bool musicPaused() { return st().music && Mix_PausedMusic(); }
const std::string& currentMusic() { return st().musicPath; }
int musicStarts() { return st().musicStarts; }

// ---- haptics ------------------------------------------------------------------------------

const char* hapticName(Haptic kind) {
  switch (kind) {
    case Haptic::Light:
      return "light";
    case Haptic::Medium:
      return "medium";
    case Haptic::Heavy:
      return "heavy";
  }
  return "light";
}

bool hapticAvailable(Haptic) { return true; }

void hapticPulse(Haptic kind) {
  st().pulses.push_back(kind);
  logf(LogLevel::Debug, "haptic", "haptic: %s pulse", hapticName(kind));
}

const std::vector<Haptic>& hapticPulses() { return st().pulses; }
void clearHapticPulses() { st().pulses.clear(); }

}  // namespace engine
