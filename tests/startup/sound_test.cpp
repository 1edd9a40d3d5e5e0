// Sound events, variants, haptics and the music stream.
#include "game/sound.h"

#include "startup_fixture.h"

using startuptest::StartupTest;
namespace snd = game::sound;

// variantIndex() turns a draw from 0 up to 1 into an index that starts at 0. With 4 variants a
// draw of 0 gives 0, a draw just above 0.25 gives 1 and a draw just below 1 gives 3.
TEST(SoundVariant, EveryDrawNamesARealVariant) {
  for (size_t n : {1u, 3u, 4u}) {
    EXPECT_EQ(snd::variantIndex(0.0, n), 0u) << n;  // ceil(0) would name variant 0
    EXPECT_EQ(snd::variantIndex(0.9999999, n), n - 1) << n;
    // For a single variant this draw lies slightly above 1, and the index still has to stay at 0.
    EXPECT_EQ(snd::variantIndex(1.0 / n + 1e-9, n), n > 1 ? 1u : 0u) << n;
  }
}

TEST(SoundTable, EventsAndTheirSettings) {
  // The flag chooses between the ordinary table and the remix table. They hold different events:
  // "win" is absent from the remix one.
  auto t = snd::buildSoundEvents(false);
  EXPECT_EQ(t.at("damage").size(), 4u);
  EXPECT_EQ(t.at("damage")[2].src, "damage3.wav");
  EXPECT_EQ(t.at("damage")[0].haptic, "heavy");
  EXPECT_EQ(t.at("laserOn")[0].loops, 2);
  EXPECT_TRUE(t.at("leftThrusterOn")[0].solo);
  // -1 loops without end, so the sound plays until another event ends it. That is the work of the
  // "Off" events, whose `stop` field names the event to silence.
  EXPECT_EQ(t.at("leftThrusterOn")[0].loops, -1);
  EXPECT_EQ(t.at("rightThrusterOff")[0].stop, "rightThrusterOn");
  EXPECT_EQ(t.at("char_1_2")[3].src, "char2_happy4.mp3");
  EXPECT_FALSE(t.count("waterSplash"));
  auto remix = snd::buildSoundEvents(true);
  EXPECT_FALSE(remix.count("win"));
  EXPECT_EQ(remix.at("confettiCannon")[0].src, "applause.mp3");
  EXPECT_EQ(remix.at("remixGameOverCount")[0].haptic, "light");
}

namespace {
// Counts the channels now playing a file whose path contains `file`. The sound is checked for null
// before its path is asked for.
int playingCount(const std::string& file) {
  int n = 0;
  for (int c = 0; c < engine::channelCount(); ++c)
    if (engine::channelPlaying(c) && engine::channelSound(c) &&
        engine::soundPath(engine::channelSound(c)).find(file) != std::string::npos)
      ++n;
  return n;
}
}  // namespace

TEST_F(StartupTest, ThrusterLoopIsSoloAndItsStopIsIdempotent) {
  start();
  ASSERT_TRUE(engine::audioAvailable());
  global::snd("leftThrusterOn");
  // The loop is solo: asking for it while it already plays must not take a second channel, or one
  // "Off" might leave a copy running.
  global::snd("leftThrusterOn");
  EXPECT_EQ(playingCount("thrusterLeft.wav"), 1);
  global::snd("leftThrusterOff");
  EXPECT_EQ(playingCount("thrusterLeft.wav"), 0);
  global::snd("leftThrusterOff");  // nothing left to stop
  EXPECT_EQ(playingCount("thrusterLeft.wav"), 0);
}

// A thruster loop has no end of its own, so its stop event must work whatever the sound setting
// says. If "soundOn" also blocked stops, a loop started before the switch would go on playing.
TEST_F(StartupTest, StopRunsEvenWhenSoundWasSwitchedOffMeanwhile) {
  start();
  global::snd("rightThrusterOn");
  ASSERT_EQ(playingCount("thrusterRight.wav"), 1);
  G().saveSetting("soundOn", false);
  global::snd("rightThrusterOff");
  EXPECT_EQ(playingCount("thrusterRight.wav"), 0);
  global::snd("rightThrusterOn");  // sound off: nothing starts
  EXPECT_EQ(playingCount("thrusterRight.wav"), 0);
}

TEST_F(StartupTest, HapticsFollowTheirOwnSettingAndNoHaptic) {
  start();
  engine::clearHapticPulses();
  // The second argument leaves out the haptic pulse while the sound still plays.
  global::snd("spring", true);
  EXPECT_TRUE(engine::hapticPulses().empty());
  EXPECT_EQ(playingCount("spring.wav"), 1);
  global::snd("spring");
  ASSERT_EQ(engine::hapticPulses().size(), 1u);
  EXPECT_EQ(engine::hapticPulses()[0], engine::Haptic::Light);
  G().saveSetting("soundOn", false);
  global::snd("damage");  // no sound, the pulse still fires
  ASSERT_EQ(engine::hapticPulses().size(), 2u);
  EXPECT_EQ(engine::hapticPulses()[1], engine::Haptic::Heavy);
  // Sound and haptics are separate switches. With both off, the count of pulses stays at 2.
  G().saveSetting("hapticsOn", false);
  global::snd("damage");
  EXPECT_EQ(engine::hapticPulses().size(), 2u);
  global::snd("sparksCannon");  // not in the table: nothing at all
}

TEST_F(StartupTest, EffectsAreDecodedWhenFirstPlayed) {
  start();
  // A reference to the live table, so the checks further down see a sound appear when its event is
  // first played.
  auto& table = game::sound::soundEvents();
  for (const auto& [name, variants] : table)
    for (const auto& v : variants) EXPECT_EQ(v.sound, nullptr) << name << " decoded at start-up";
  global::snd("spring");
  // Keeps the decoded sound, so that the second play can be shown to reuse it instead of decoding
  // the file again.
  const auto spring = table.at("spring").front().sound;
  ASSERT_NE(spring, nullptr);
  global::snd("spring");
  EXPECT_EQ(table.at("spring").front().sound, spring);  // once
  EXPECT_EQ(table.at("damage").front().sound, nullptr);
  G().saveSetting("soundOn", false);
  global::snd("damage");  // not heard: not decoded either
  EXPECT_EQ(table.at("damage").front().sound, nullptr);
}

TEST_F(StartupTest, VariantVolumeReachesTheChannel) {
  start();
  global::snd("getOrb");
  // -1 stands for "no channel found", and the ASSERT below stops the test before it could be used
  // as a channel number.
  int orb = -1;
  for (int c = 0; c < engine::channelCount(); ++c)
    if (engine::channelPlaying(c) && engine::channelSound(c) &&
        engine::soundPath(engine::channelSound(c)).find("orb.mp3") != std::string::npos)
      orb = c;
  ASSERT_GE(orb, 0);
  EXPECT_NEAR(engine::channelVolume(orb), 0.3f, 0.01f);
}

TEST_F(StartupTest, MusicHasItsOwnStreamAndKeepsTheSameFile) {
  start();
  global::playMusic("assets/sounds/title.mp3");
  // musicStarts() counts how often a stream was started, which tells a kept song from a restarted
  // one; musicPlaying() is true in both cases.
  const int starts = engine::musicStarts();
  EXPECT_FLOAT_EQ(engine::musicVolume(), global::MUSIC_VOLUME);
  global::snd("button");
  global::snd("win");
  EXPECT_TRUE(engine::musicPlaying());  // effects never take the music's place
  // `true` keeps the stream if the same file is already playing. Without it, as in the next call,
  // the song starts over.
  global::playMusic("assets/sounds/title.mp3", true);
  EXPECT_EQ(engine::musicStarts(), starts);
  global::playMusic("assets/sounds/title.mp3");
  EXPECT_EQ(engine::musicStarts(), starts + 1);
  G().saveSetting("musicOn", false);
  // Switched-off music runs at volume 0 instead of not at all, so switching it on again needs just
  // applyMusicVolume() and no restart.
  global::playMusic("assets/sounds/song_01.mp3");
  EXPECT_TRUE(engine::musicPlaying());  // still plays, silently
  EXPECT_FLOAT_EQ(engine::musicVolume(), 0);
  G().saveSetting("musicOn", true);
  global::applyMusicVolume();
  EXPECT_FLOAT_EQ(engine::musicVolume(), global::MUSIC_VOLUME);
  global::stopMusic();
  EXPECT_FALSE(engine::musicPlaying());
  // stopMusic() also forgets which file was playing. If it did not, this call would take the song
  // for one still running and leave it silent.
  global::playMusic("assets/sounds/song_01.mp3", true);  // forgotten: starts again
  EXPECT_TRUE(engine::musicPlaying());
}
