// Desktop conventions in-process: the options, what window events mean, the limiter on the mix
// and the move of a saved game into the game's own data folder.
#include <SDL.h>
#include <engine/app.h>
#include <engine/audio.h>
#include <engine/system.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "game/saveFolder.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// The program name goes in front because argument parsers take the first entry for it. The error
// text is dropped, so a refused command line shows only as an empty optional.
std::optional<engine::AppOptions> parse(std::vector<const char*> args) {
  args.insert(args.begin(), "hovix");
  std::string error;
  return engine::parseAppOptions(static_cast<int>(args.size()), args.data(), error);
}

// Every field but the type and the window event code stays zero, so the functions under test are
// judged on those two alone.
SDL_Event windowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

}  // namespace

TEST(DesktopOptions, HelpAndVersionEndTheReadingVerboseIsAFlag) {
  struct Case {
    std::vector<const char*> args;
    bool ok, help, version, verbose;
  };
  const std::vector<Case> cases = {
      {{"--help"}, true, true, false, false},
      {{"-h"}, true, true, false, false},
      {{"--version"}, true, false, true, false},
      {{"--verbose", "--headless"}, true, false, false, true},
      // What follows --help is not read, so a mistake after it does not matter ...
      {{"--help", "--frames", "ten"}, true, true, false, false},
      // ... but one before it does.
      {{"--frames", "ten", "--help"}, false, false, false, false},
      {{}, true, false, false, false},
  };
  for (const Case& c : cases) {
    const auto o = parse(c.args);
    // A mismatch ends the whole test here, so the lines below the loop run only if the row without
    // arguments parsed. That is why the last lookup can use its result unchecked.
    ASSERT_EQ(o.has_value(), c.ok) << (c.args.empty() ? "(none)" : c.args[0]);
    if (!o) continue;
    EXPECT_EQ(o->help, c.help);
    EXPECT_EQ(o->version, c.version);
    EXPECT_EQ(o->verbose, c.verbose);
  }
  // The window the screens are laid out for, unless asked otherwise.
  const auto d = parse({});
  EXPECT_EQ(d->width, 1136);
  EXPECT_EQ(d->height, 640);
}

TEST(DesktopWindow, FocusAndMinimisingSuspendAndResumeOnce) {
  using T = engine::AppEventType;
  struct Case {
    Uint8 event;
    bool suspended;
    std::optional<T> means;
  };
  // The middle column is the state before the event. Minimising can bring both a focus loss and a
  // minimise event; whichever comes second finds the app suspended and must mean nothing, or it
  // would be suspended twice.
  const std::vector<Case> cases = {
      {SDL_WINDOWEVENT_FOCUS_LOST, false, T::Suspend},
      {SDL_WINDOWEVENT_MINIMIZED, false, T::Suspend},
      {SDL_WINDOWEVENT_FOCUS_LOST, true, std::nullopt},  // already suspended
      {SDL_WINDOWEVENT_FOCUS_GAINED, true, T::Resume},
      {SDL_WINDOWEVENT_RESTORED, true, T::Resume},
      {SDL_WINDOWEVENT_FOCUS_GAINED, false, std::nullopt},  // the first focus of a new window
      {SDL_WINDOWEVENT_RESIZED, false, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(engine::windowLifecycle(windowEvent(c.event), c.suspended), c.means)
        << int(c.event) << (c.suspended ? " suspended" : "");
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_F11;
  EXPECT_TRUE(engine::isFullscreenKey(key));
  // A held key sends repeats. If they counted, holding F11 would flip the window back and forth.
  key.key.repeat = 1;
  EXPECT_FALSE(engine::isFullscreenKey(key));
  key.key.repeat = 0;
  key.key.keysym.sym = SDLK_F10;
  EXPECT_FALSE(engine::isFullscreenKey(key));
}

// A suspended window draws no frames, so it must draw its last one again when uncovered.
TEST(DesktopWindow, AnUncoveredOrResizedWindowIsRepainted) {
  const std::vector<std::pair<Uint8, bool>> cases = {
      {SDL_WINDOWEVENT_EXPOSED, true},     {SDL_WINDOWEVENT_SIZE_CHANGED, true},
      {SDL_WINDOWEVENT_FOCUS_LOST, false}, {SDL_WINDOWEVENT_MOVED, false},
      {SDL_WINDOWEVENT_MINIMIZED, false},
  };
  for (const auto& [event, repaint] : cases)
    EXPECT_EQ(engine::needsRepaint(windowEvent(event)), repaint) << int(event);
  // SDL_Event is a union, so the window event code has meaning only once the type is checked. A
  // key press must be turned down by its type.
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  EXPECT_FALSE(engine::needsRepaint(key));
}

// Interleaved stereo: the left channel a sine of `amplitude`, the right the same at half.
std::vector<float> sine(float amplitude, int frames, float hz = 440) {
  // The result holds two floats per frame, so callers that step through it by samples must halve
  // their counts to get frames.
  std::vector<float> s;
  for (int i = 0; i < frames; ++i) {
    const float v = amplitude * std::sin(2 * 3.14159265f * hz * static_cast<float>(i) / 44100);
    s.push_back(v);
    s.push_back(v / 2);
  }
  return s;
}

// Looks at both channels and both signs; an empty buffer gives 0.
float peak(const std::vector<float>& s) {
  float p = 0;
  for (float v : s) p = std::max(p, std::fabs(v));
  return p;
}

TEST(MixLimiter, SetsTheMixLevelAndKeepsEveryLoudMomentUnderFullScale) {
  using L = engine::MixLimiter;
  struct Case {
    const char* what;
    float amplitude;  // of the mix as the channels sum it
    bool limited;
  };
  // The fourth amplitude is worked back from the ceiling: multiplied by the level it comes to
  // 0.999 of the ceiling, the loudest case that must pass without limiting.
  const std::vector<Case> cases = {
      {"silence", 0, false},
      {"a quiet mix", 0.5f, false},
      {"one sound at full scale: the level leaves room", 1, false},
      {"just under the ceiling after the level", L::kCeiling / L::kLevel * 0.999f, false},
      {"three loud sounds summed", 2.7f, true},
      {"a burst far past full scale", 40, true},
  };
  for (const Case& c : cases) {
    // A new limiter for each case, so gain lowered by one row cannot carry over into the next.
    L limiter;
    // Half a second is 22050 frames, or 44100 floats. The loop below feeds 21 blocks of 2048
    // floats and a last one of 1092, which is 546 frames, so a short block is covered too.
    std::vector<float> s = sine(c.amplitude, 44100 / 2);
    // The limiter works in place, so the input is kept for comparison.
    const std::vector<float> before = s;
    // In the mixer's own blocks of 1024 frames.
    for (size_t at = 0; at < s.size(); at += 2048)
      limiter.process(s.data() + at, static_cast<int>(std::min<size_t>(2048, s.size() - at) / 2),
                      2);
    EXPECT_LE(peak(s), L::kCeiling + 1e-6f) << c.what;
    if (!c.limited) {
      // Comparing every sample shows that the limiter stayed out of the way throughout, not just
      // at the peak. ASSERT stops at the first difference instead of reporting thousands.
      for (size_t i = 0; i < s.size(); ++i) ASSERT_FLOAT_EQ(s[i], before[i] * L::kLevel) << c.what;
    } else {
      EXPECT_GT(peak(s), 0.8f * L::kCeiling) << c.what << ": turned down, not muted";
    }
  }
}

TEST(MixLimiter, ComesBackToTheMixLevelAfterALoudMoment) {
  engine::MixLimiter limiter;
  // 2048 is a count of frames here, so the buffer holds 4096 floats.
  std::vector<float> loud = sine(6, 2048);
  limiter.process(loud.data(), 2048, 2);
  EXPECT_LT(limiter.gain(), 0.35f);
  EXPECT_LT(limiter.lowestGain(), 0.35f);
  std::vector<float> quiet(2 * 2 * 44100, 0.1f);  // two seconds of a quiet mix
  limiter.process(quiet.data(), 2 * 44100, 2);
  // The gain excludes the fixed mix level: at rest it returns to about 1, while the samples still
  // come out multiplied by kLevel, as the next check shows.
  EXPECT_GT(limiter.gain(), 0.999f);
  EXPECT_NEAR(quiet.back(), 0.1f * engine::MixLimiter::kLevel, 0.002f);
  EXPECT_LT(limiter.lowestGain(), 0.35f);  // remembered
}

// Each test starts with an existing, empty old folder two levels deep and no new folder. The extra
// level lets a test see whether the emptied parent goes as well.
class SaveFolderMove : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = testsupport::makeTempDir("hovix_savefolder");
    old_ = root_ / "engine" / "app";
    new_ = root_ / "hovix";
    fs::create_directories(old_);
  }
  void TearDown() override { fs::remove_all(root_); }
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // move begins.
  static void write(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }
  // A file that cannot be opened reads as an empty string.
  static std::string read(const fs::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  fs::path root_, old_, new_;
};

TEST_F(SaveFolderMove, TheEarlierBoxAndEverythingBesideItMoveOnce) {
  write(old_ / "zephyrgala.json", R"({"totalSparks": 1234})");
  write(old_ / "zephyrgala.json.bak", R"({"totalSparks": 1200})");
  write(old_ / "1136x640_2026121912.png", "shot");
  auto moved = game::saveFolder::adoptEarlierSaves(old_, new_);
  // Directory listings come in no set order, so the names are sorted before comparing.
  std::sort(moved.begin(), moved.end());
  EXPECT_EQ(moved, (std::vector<std::string>{"1136x640_2026121912.png", "zephyrgala.json",
                                             "zephyrgala.json.bak"}));
  EXPECT_EQ(read(new_ / "zephyrgala.json"), R"({"totalSparks": 1234})");
  EXPECT_EQ(read(new_ / "zephyrgala.json.bak"), R"({"totalSparks": 1200})");
  EXPECT_FALSE(fs::exists(old_));              // nothing left behind
  EXPECT_FALSE(fs::exists(root_ / "engine"));  // nor its empty parent
  // A second start finds nothing more to move.
  EXPECT_TRUE(game::saveFolder::adoptEarlierSaves(old_, new_).empty());
}

TEST_F(SaveFolderMove, NothingMovesOverABoxOfTheNewFolderOrWithoutAnEarlierBox) {
  struct Case {
    const char* what;
    bool oldBox, newBox;
  };
  for (const Case& c : {Case{"a box in both", true, true}, Case{"no earlier box", false, false},
                        Case{"only the new box", false, true}}) {
    fs::remove_all(root_ / "engine");
    fs::remove_all(new_);
    fs::create_directories(old_);
    // The new folder exists in every row, so the outcome turns on the boxes and not on whether the
    // folder is there.
    fs::create_directories(new_);
    if (c.oldBox) write(old_ / "zephyrgala.json", "old");
    // A second file shows that the rest of the old folder stays put too when the box does not
    // move.
    write(old_ / "notes.txt", "old notes");
    if (c.newBox) write(new_ / "zephyrgala.json", "new");
    EXPECT_TRUE(game::saveFolder::adoptEarlierSaves(old_, new_).empty()) << c.what;
    if (c.newBox) EXPECT_EQ(read(new_ / "zephyrgala.json"), "new") << c.what;
    EXPECT_TRUE(fs::exists(old_ / "notes.txt")) << c.what;
  }
}

TEST(PreferenceFolder, FollowsTheXdgDataFolder) {
  const char* data = std::getenv("XDG_DATA_HOME");
  // The value is copied because setenv may invalidate the pointer from getenv. Afterwards the
  // pointer serves only to tell whether the variable was set, so one that was unset stays unset.
  const std::string keep = data ? data : "";
  setenv("XDG_DATA_HOME", "/data/here", 1);
  // An empty first name adds no folder level of its own.
  EXPECT_EQ(engine::preferenceFolder("", "hovix"), fs::path("/data/here/hovix"));
  EXPECT_EQ(engine::preferenceFolder("engine", "app"), fs::path("/data/here/engine/app"));
  unsetenv("XDG_DATA_HOME");
  if (const char* home = std::getenv("HOME"))
    EXPECT_EQ(engine::preferenceFolder("", "hovix"), fs::path(home) / ".local/share/hovix");
  if (data) setenv("XDG_DATA_HOME", keep.c_str(), 1);
}
