/*
 * Exercises the engine's sound, music and haptic calls in real time on SDL's dummy audio driver,
 * so no hardware is needed. The fixture writes short sine files once for the suite; for each test
 * it opens an eight-channel device, loads two tones and closes the device afterwards. End
 * callbacks are delivered by engine::pollAudio, so tests poll, mostly through waitFor, before they
 * check what a callback recorded. Elapsed time is compared with the lengths of the written tones.
 * The driver variable and the music volume outlast a device, so tests that depend on them set them
 * first.
 */
#include <SDL.h>
#include <SDL_mixer.h>
#include <engine/audio.h>
#include <gtest/gtest.h>
#include <support/temp_dir.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <thread>

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using engine::PlayEnd;

namespace {

// A mono 16-bit sine WAV of the given length.
void writeTone(const fs::path& path, double seconds, double hz = 440) {
  // The fields that follow form the 44-byte header of a plain PCM file. The RIFF size leaves out
  // its first 8 bytes, hence 36 plus the data: 2.0 s is 88200 frames, 176400 data bytes and a RIFF
  // size of 176436.
  const int rate = 44100;
  const auto frames = static_cast<std::uint32_t>(seconds * rate);
  auto put32 = [](std::ofstream& o, std::uint32_t v) { o.write(reinterpret_cast<char*>(&v), 4); };
  auto put16 = [](std::ofstream& o, std::uint16_t v) { o.write(reinterpret_cast<char*>(&v), 2); };
  std::ofstream o(path, std::ios::binary);
  o.write("RIFF", 4);
  put32(o, 36 + frames * 2);
  o.write("WAVEfmt ", 8);
  put32(o, 16);
  put16(o, 1);  // PCM
  put16(o, 1);  // mono
  put32(o, rate);
  // Bytes per second, then bytes per frame and bits per sample: one channel of two bytes each.
  // They have to agree with the mono and 16-bit samples written below.
  put32(o, rate * 2);
  put16(o, 2);
  put16(o, 16);
  o.write("data", 4);
  put32(o, frames * 2);
  for (std::uint32_t i = 0; i < frames; ++i)
    put16(o, static_cast<std::uint16_t>(
                 static_cast<std::int16_t>(8000 * std::sin(2 * M_PI * hz * i / rate))));
}

// Polls as the frame loop would until `done` holds or the limit passes.
template <class F>
bool waitFor(F done, std::chrono::milliseconds limit = 5000ms) {
  // The condition is tested before each poll, so one that already holds returns without polling at
  // all. Polling inside the loop is what lets conditions set by callbacks come true, and the limit
  // turns a sound that never ends into a failed test instead of a hang.
  auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    engine::pollAudio();
    std::this_thread::sleep_for(2ms);
  }
  return true;
}

class AudioTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The tones are only read by the tests, so one set serves the whole suite. The lengths matter:
    // the timing checks below are worked out from 0.12 s and 0.2 s.
    dir_ = testsupport::makeTempDir("hovix_audio");
    writeTone(dir_ / "short.wav", 0.12);
    writeTone(dir_ / "long.wav", 2.0);
    writeTone(dir_ / "music.wav", 0.2);
    // Starts with a real RIFF tag but has no valid content after it, so recognising the tag alone
    // is not enough to load it.
    std::ofstream(dir_ / "garbage.wav") << "RIFF not really";
  }
  static void TearDownTestSuite() { fs::remove_all(dir_); }

  // The driver is set again with overwrite on, because some tests leave or pass through a driver
  // name that does not exist. It has to be set before initAudio, as SDL reads it when audio
  // starts.
  void SetUp() override {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(engine::initAudio(8)) << SDL_GetError();
    shortTone = engine::loadSound(path("short.wav"));
    longTone = engine::loadSound(path("long.wav"));
    ASSERT_TRUE(shortTone && longTone);
  }
  // The device closes here while the fixture still holds its tones; those members are destroyed
  // only afterwards.
  void TearDown() override {
    engine::shutdownAudio();
    engine::clearHapticPulses();
  }

  static std::string path(const char* name) { return (dir_ / name).string(); }
  static std::string mp3() {
    return std::string(HOVIX_SOURCE_DIR) + "/tests/fixtures/audio/tone.mp3";
  }

  static fs::path dir_;
  engine::SoundRef shortTone, longTone;
  engine::Owner owner;
};
fs::path AudioTest::dir_;

TEST_F(AudioTest, LoadsWavAndMp3AndRefusesWhatIsNotSound) {
  EXPECT_NEAR(engine::soundSeconds(shortTone), 0.12, 0.01);
  // tone.mp3: a 0.4 s sine made with sox and encoded with lame (the encoder pads it a little).
  auto encoded = engine::loadSound(mp3());
  ASSERT_TRUE(encoded);
  // Accepts 0.37 s to 0.47 s, which leaves room for the encoder's padding.
  EXPECT_NEAR(engine::soundSeconds(encoded), 0.42, 0.05);
  EXPECT_EQ(engine::soundPath(encoded), mp3());
  EXPECT_EQ(engine::loadSound(path("missing.wav")), nullptr);
  EXPECT_EQ(engine::loadSound(path("garbage.wav")), nullptr);
}

TEST_F(AudioTest, PlaysOnAFreeChannelAndReportsTheEndOnThePollingThread) {
  std::vector<PlayEnd> ends;
  std::thread::id where;
  auto start = std::chrono::steady_clock::now();
  int ch = engine::playSound(shortTone, {}, owner, [&](PlayEnd e) {
    ends.push_back(e);
    where = std::this_thread::get_id();
  });
  ASSERT_GE(ch, 0);
  EXPECT_TRUE(engine::channelPlaying(ch));
  EXPECT_EQ(engine::channelSound(ch), shortTone);

  ASSERT_TRUE(waitFor([&] { return !engine::channelPlaying(ch); }, 3000ms));
  // Gives a callback that wrongly ran on another thread time to show up before the check that none
  // has run.
  std::this_thread::sleep_for(20ms);
  EXPECT_TRUE(ends.empty()) << "callbacks wait for pollAudio";
  engine::pollAudio();
  ASSERT_EQ(ends, std::vector<PlayEnd>{PlayEnd::Finished});
  // The callback noted the thread it ran on; it has to be the one that called pollAudio.
  EXPECT_EQ(where, std::this_thread::get_id());
  // The tone lasts 120 ms; the bound is lower because the mixer works in blocks.
  EXPECT_GE(std::chrono::steady_clock::now() - start, 100ms);
  EXPECT_EQ(engine::channelSound(ch), nullptr);
}

TEST_F(AudioTest, LoopsRepeatTheSoundBeforeItEnds) {
  // Three plays of the short tone against one: the single play must end first, and the
  // looped one cannot end before three lengths have passed.
  std::vector<std::string> order;
  // Taken before either play starts, so the measured time cannot come out shorter than the
  // playback itself.
  auto start = std::chrono::steady_clock::now();
  std::chrono::steady_clock::duration loopedTook{};
  engine::PlayOptions looped;
  // Loops counts the repeats after the first play: 2 means three plays, 3 x 0.12 = 0.36 s. The 330
  // ms bound below leaves 30 ms of slack.
  looped.loops = 2;
  ASSERT_GE(engine::playSound(shortTone, looped, owner,
                              [&](PlayEnd) {
                                order.push_back("looped");
                                loopedTook = std::chrono::steady_clock::now() - start;
                              }),
            0);
  ASSERT_GE(engine::playSound(shortTone, {}, owner, [&](PlayEnd) { order.push_back("once"); }), 0);
  ASSERT_TRUE(waitFor([&] { return order.size() == 2; }));
  EXPECT_EQ(order, (std::vector<std::string>{"once", "looped"}));
  EXPECT_GE(loopedTook, 330ms);
}

TEST_F(AudioTest, EndlessLoopPlaysUntilStopped) {
  std::vector<PlayEnd> ends;
  engine::PlayOptions forever;
  forever.loops = -1;
  int ch = engine::playSound(shortTone, forever, owner, [&](PlayEnd e) { ends.push_back(e); });
  ASSERT_GE(ch, 0);
  std::this_thread::sleep_for(400ms);  // over three lengths
  engine::pollAudio();
  EXPECT_TRUE(engine::channelPlaying(ch));
  EXPECT_TRUE(ends.empty());
  engine::stopChannel(ch);
  EXPECT_FALSE(engine::channelPlaying(ch));
  engine::pollAudio();
  EXPECT_EQ(ends, std::vector<PlayEnd>{PlayEnd::Stopped});
  engine::stopChannel(ch);  // stopping a quiet channel again ends nothing more
  engine::pollAudio();
  EXPECT_EQ(ends.size(), 1u);
}

TEST_F(AudioTest, AGivenChannelCutsShortWhatPlaysThere) {
  std::vector<std::string> log;
  engine::PlayOptions on3;
  // The first sound loops without end, so being cut off is the only way it can finish, and its
  // callback must report Stopped.
  on3.channel = 3;
  on3.loops = -1;
  ASSERT_EQ(
      engine::playSound(longTone, on3, owner,
                        [&](PlayEnd e) {
                          log.push_back(e == PlayEnd::Stopped ? "long stopped" : "long finished");
                        }),
      3);
  // The same options are used again with the loop turned off, so the second sound ends by itself
  // on the same channel.
  on3.loops = 0;
  ASSERT_EQ(
      engine::playSound(shortTone, on3, owner,
                        [&](PlayEnd e) {
                          log.push_back(e == PlayEnd::Stopped ? "short stopped" : "short finished");
                        }),
      3);
  EXPECT_EQ(engine::channelSound(3), shortTone);
  ASSERT_TRUE(waitFor([&] { return log.size() == 2; }));
  EXPECT_EQ(log, (std::vector<std::string>{"long stopped", "short finished"}));

  // The fixture opened 8 channels, so 99 is out of range and the play is refused.
  on3.channel = 99;
  EXPECT_EQ(engine::playSound(shortTone, on3), -1);
}

TEST_F(AudioTest, BusyChannelsAreNeverTakenAndStopAllEndsEveryPlay) {
  int stopped = 0;
  std::vector<int> used;
  engine::PlayOptions forever;
  forever.loops = -1;
  // Endless loops keep each channel busy, so no channel can fall free while the others are being
  // filled.
  for (int i = 0; i < engine::channelCount(); ++i) {
    int ch = engine::playSound(longTone, forever, owner,
                               [&](PlayEnd e) { stopped += e == PlayEnd::Stopped; });
    ASSERT_GE(ch, 0);
    used.push_back(ch);
  }
  // std::unique only finds equal neighbours, so the numbers are sorted first. It returns the end
  // only when no channel was handed out twice.
  std::sort(used.begin(), used.end());
  EXPECT_EQ(std::unique(used.begin(), used.end()), used.end()) << "each play its own channel";
  EXPECT_EQ(engine::playSound(shortTone), -1) << "no free channel left";
  engine::stopAllChannels();
  engine::pollAudio();
  // Each play has one callback counting only Stopped, so the total equals the channel count when
  // every play was ended exactly once.
  EXPECT_EQ(stopped, engine::channelCount());
  EXPECT_GE(engine::playSound(shortTone), 0);
}

TEST_F(AudioTest, CallbackOfAReleasedOwnerNeverRuns) {
  int ran = 0;
  {
    // Two ways for an owner to go: scene is destroyed at the end of the block, while other is
    // released by hand. The counter lives outside the block so that it can be checked once both
    // sounds are over.
    engine::Owner scene;
    ASSERT_GE(engine::playSound(shortTone, {}, scene, [&](PlayEnd) { ++ran; }), 0);
    engine::Owner other;
    ASSERT_GE(engine::playSound(shortTone, {}, other, [&](PlayEnd) { ++ran; }), 0);
    other.release();
  }
  ASSERT_TRUE(waitFor([&] { return !engine::channelPlaying(0) && !engine::channelPlaying(1); }));
  engine::pollAudio();
  EXPECT_EQ(ran, 0);
}

TEST_F(AudioTest, VolumesPerChannelAndForAll) {
  // Channel -1 addresses all channels at once.
  engine::setChannelVolume(-1, 0.5f);
  for (int ch = 0; ch < engine::channelCount(); ++ch)
    EXPECT_NEAR(engine::channelVolume(ch), 0.5f, 1.0 / 128);
  engine::PlayOptions quiet;
  quiet.volume = 0.3f;
  int ch = engine::playSound(longTone, quiet);
  ASSERT_GE(ch, 0);
  EXPECT_NEAR(engine::channelVolume(ch), 0.3f, 1.0 / 128);
  engine::setChannelVolume(ch, 2.0f);
  EXPECT_FLOAT_EQ(engine::channelVolume(ch), 1.0f) << "clamped";
  int other = engine::playSound(longTone);  // keeps its channel's volume
  ASSERT_GE(other, 0);
  EXPECT_NEAR(engine::channelVolume(other), 0.5f, 1.0 / 128);
}

TEST_F(AudioTest, MusicKeepsTheSameFileOnlyWhenAskedAndStaysOffTheEffectChannels) {
  engine::MusicOptions loop;
  loop.fadeInMs = 100;
  // Starts are compared with this count, so plays made earlier do not affect the checks.
  const int before = engine::musicStarts();
  ASSERT_TRUE(engine::playMusic(mp3(), loop));
  EXPECT_TRUE(engine::musicPlaying());
  EXPECT_EQ(engine::currentMusic(), mp3());
  // Music has its own stream in the mixer and must not use up a channel meant for effects.
  for (int ch = 0; ch < engine::channelCount(); ++ch) EXPECT_FALSE(engine::channelPlaying(ch));

  engine::MusicOptions keep;
  keep.keepIfSame = true;
  ASSERT_TRUE(engine::playMusic(mp3(), keep));
  EXPECT_EQ(engine::musicStarts(), before + 1) << "same file kept";
  ASSERT_TRUE(engine::playMusic(mp3()));
  EXPECT_EQ(engine::musicStarts(), before + 2) << "restarted without keepIfSame";

  engine::pauseMusic();
  EXPECT_TRUE(engine::musicPaused());
  ASSERT_TRUE(engine::playMusic(mp3(), keep));
  EXPECT_EQ(engine::musicStarts(), before + 2) << "paused music is still the one playing";
  engine::resumeMusic();
  EXPECT_FALSE(engine::musicPaused());
  EXPECT_TRUE(engine::seekMusic(0.2));

  // The keep option does not help here, since it applies only when the path is the one already
  // playing.
  ASSERT_TRUE(engine::playMusic(path("music.wav"), keep));
  EXPECT_EQ(engine::musicStarts(), before + 3) << "another file replaces it";
  EXPECT_EQ(engine::currentMusic(), path("music.wav"));

  engine::setMusicVolume(0.25f);
  EXPECT_FLOAT_EQ(engine::musicVolume(), 0.25f);
  engine::setChannelVolume(-1, 0);  // effects muted, music untouched
  EXPECT_FLOAT_EQ(engine::musicVolume(), 0.25f);

  engine::stopMusic();
  EXPECT_FALSE(engine::musicPlaying());
  EXPECT_EQ(engine::currentMusic(), "");
  // A failed start after a stop must leave nothing playing and no half-set state behind.
  EXPECT_FALSE(engine::playMusic(path("missing.mp3")));
  EXPECT_FALSE(engine::musicPlaying());
}

TEST_F(AudioTest, MusicWithAFiniteLoopCountEnds) {
  engine::MusicOptions twice;
  // One repeat, so 2 x 0.2 = 0.4 s in all; the check below asks for 350 ms.
  twice.loops = 1;
  auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(engine::playMusic(path("music.wav"), twice));
  ASSERT_TRUE(waitFor([] { return !engine::musicPlaying(); }));
  EXPECT_GE(std::chrono::steady_clock::now() - start, 350ms) << "two plays of 0.2 s";
  engine::MusicOptions keep;
  keep.keepIfSame = true;
  // The name is the same as before, so only the fact that the music has ended can force the new
  // start.
  const int starts = engine::musicStarts();
  ASSERT_TRUE(engine::playMusic(path("music.wav"), keep));
  EXPECT_EQ(engine::musicStarts(), starts + 1) << "ended music is not kept: it starts again";
}

TEST_F(AudioTest, NoDeviceLeavesTheGameRunningSilently) {
  // SetUp has already opened a device, so it has to be closed before the unknown driver can take
  // effect.
  engine::shutdownAudio();
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  EXPECT_FALSE(engine::initAudio());
  EXPECT_FALSE(engine::audioAvailable());
  EXPECT_EQ(engine::loadSound(path("short.wav")), nullptr);
  // The tone was loaded while a device was open and is still held, yet playing it without one is
  // refused.
  EXPECT_EQ(engine::playSound(shortTone), -1);
  int ran = 0;
  // A refused play must not report an end either: the counter is still 0 after the poll further
  // down.
  EXPECT_EQ(engine::playSound(nullptr, {}, owner, [&](PlayEnd) { ++ran; }), -1);
  engine::stopChannel(0);
  engine::stopAllChannels();
  engine::setChannelVolume(-1, 0.2f);
  EXPECT_FALSE(engine::channelPlaying(0));
  EXPECT_FALSE(engine::playMusic(mp3()));
  // The volume is remembered without a device and has to survive the later open, which the last
  // line checks.
  engine::setMusicVolume(0.4f);
  EXPECT_FLOAT_EQ(engine::musicVolume(), 0.4f);
  engine::pauseMusic();
  engine::resumeMusic();
  EXPECT_FALSE(engine::seekMusic(1));
  engine::pollAudio();
  EXPECT_EQ(ran, 0);

  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_TRUE(engine::initAudio(8)) << "a later open still works";
  EXPECT_FLOAT_EQ(engine::musicVolume(), 0.4f);
}

TEST_F(AudioTest, ADeviceOpenedAheadPlaysTheFirstSoundAsOneOpenedInPlace) {
  // Each case runs the same steps after openAudioAhead and differs only in what happens before the
  // first sound is loaded.
  struct Case {
    const char* name;
    std::function<void()> before;  // what the game does while the device opens
  } cases[] = {
      {"asked for at once", [] {}},
      // The volume set meanwhile is the music's once the device is open.
      {"volume set meanwhile", [] { engine::setMusicVolume(0.3f); }},
      {"a poll meanwhile", [] { engine::pollAudio(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The tones from SetUp go first, so the sound played below is loaded through the newly opened
    // device.
    shortTone.reset();
    longTone.reset();
    engine::shutdownAudio();
    // The music volume outlives the device, so it is set back to full or the second case would
    // leak into the third.
    engine::setMusicVolume(1);
    engine::openAudioAhead(8);
    c.before();
    // Nothing in the loop calls initAudio: this load has to be enough to make the device ready, or
    // it would return null.
    auto tone = engine::loadSound(path("short.wav"));
    ASSERT_TRUE(tone);
    EXPECT_TRUE(engine::audioAvailable());
    EXPECT_EQ(engine::channelCount(), 8);
    // Passing -1 to Mix_VolumeMusic only asks for the value, so this reads what the mixer really
    // has. A volume of 0.3 is 0.3 x 128 = 38.4, cut to 38.
    EXPECT_EQ(Mix_VolumeMusic(-1), engine::musicVolume() == 1 ? MIX_MAX_VOLUME : 38);
    std::vector<PlayEnd> ends;
    const int ch = engine::playSound(tone, {}, owner, [&](PlayEnd e) { ends.push_back(e); });
    ASSERT_GE(ch, 0);
    EXPECT_TRUE(engine::channelPlaying(ch));
    ASSERT_TRUE(waitFor([&] { return !ends.empty(); }, 3000ms));
    EXPECT_EQ(ends, std::vector<PlayEnd>{PlayEnd::Finished});
    ASSERT_TRUE(engine::playMusic(path("music.wav")));
    engine::stopMusic();
  }
  // Opened ahead and let go before anything asked for it; and ahead without a device.
  engine::shutdownAudio();
  engine::openAudioAhead(8);
  // No call has needed the device since it was asked for, so shutting down must also cope with an
  // opening nobody waited for.
  engine::shutdownAudio();
  EXPECT_FALSE(engine::audioAvailable());
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  engine::openAudioAhead(8);
  // A poll must do no harm after an opening that fails.
  engine::pollAudio();
  EXPECT_FALSE(engine::audioAvailable());
  EXPECT_EQ(engine::loadSound(path("short.wav")), nullptr);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  EXPECT_TRUE(engine::initAudio(8)) << "a later open still works";
  // Leaves full music volume for whatever test runs next in the same process.
  engine::setMusicVolume(1);
}

TEST_F(AudioTest, SoundsMayOutliveTheDevice) {
  engine::PlayOptions forever;
  forever.loops = -1;
  // The sound is still playing when the device goes, so shutdown has to let go of it before the
  // last references are dropped.
  ASSERT_GE(engine::playSound(longTone, forever), 0);
  engine::shutdownAudio();
  longTone.reset();
  shortTone.reset();
  EXPECT_FALSE(engine::audioAvailable());
}

TEST(Haptics, PulsesAreRecordedInOrder) {
  // The pulses are kept in a list shared across tests, so it is emptied first and again at the
  // end. No audio device is needed here.
  engine::clearHapticPulses();
  EXPECT_TRUE(engine::hapticAvailable(engine::Haptic::Light));
  EXPECT_TRUE(engine::hapticAvailable(engine::Haptic::Heavy));
  engine::hapticPulse(engine::Haptic::Heavy);
  engine::hapticPulse(engine::Haptic::Light);
  // Heavy was sent first, so a list sorted by kind or by value would not pass unless it happened
  // to keep this order.
  EXPECT_EQ(engine::hapticPulses(),
            (std::vector<engine::Haptic>{engine::Haptic::Heavy, engine::Haptic::Light}));
  EXPECT_STREQ(engine::hapticName(engine::Haptic::Heavy), "heavy");
  engine::clearHapticPulses();
  EXPECT_TRUE(engine::hapticPulses().empty());
}

}  // namespace
