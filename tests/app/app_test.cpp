/*
 * Tests the app layer from its parsers up to whole runs. The first tests feed command lines and
 * input scripts to the parsers, checking both the values read and the refusals. The later ones
 * start the app headless, in this process through runApp or as the built program through the
 * shell, and judge a run by its exit code, its JSON dump or counters that the test's own scenes
 * change. Scripts and dumps share one scratch directory, so their names must differ between runs
 * whose files are still needed.
 */
#include <engine/app.h>
#include <engine/display.h>
#include <engine/dump.h>
#include <engine/random.h>
#include <engine/runtime.h>
#include <engine/scene.h>
#include <engine/time.h>
#include <engine/tween.h>
#include <gtest/gtest.h>
#include <support/temp_dir.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Puts a program name in front, because the parser takes arguments in the layout of main, where
// the first entry isn't an option.
std::optional<AppOptions> parse(std::vector<const char*> args, std::string& error) {
  args.insert(args.begin(), "hovix");
  return parseAppOptions(static_cast<int>(args.size()), args.data(), error);
}

std::optional<std::vector<ScriptedEvent>> parseScript(const std::string& text, std::string& error) {
  std::istringstream in(text);
  return parseInputScript(in, error);
}

std::string tempPath(const std::string& name) {
  static const testsupport::TempDir scratch("hovix_app");
  return (scratch / name).string();
}

// With exceptions switched off, a missing or malformed file gives a discarded value instead of a
// throw. That value is not an object, so callers assert is_object() before looking at fields.
nlohmann::json readJson(const std::string& path) {
  std::ifstream in(path);
  return nlohmann::json::parse(in, nullptr, false);
}

}  // namespace

TEST(AppOptions, EveryOptionIsRead) {
  std::string error;
  auto o = parse({"--headless",
                  "--frames",
                  "120",
                  "--seed",
                  "77",
                  "--window",
                  "1136x640",
                  "--assets",
                  "/a",
                  "--save-dir",
                  "/s",
                  "--url",
                  "hovix://abc",
                  "--locale",
                  "SE",
                  "--scene",
                  "game.titleScreen",
                  "--params",
                  "{\"level\":\"1/2\"}",
                  "--screenshot",
                  "10:a.png",
                  "--screenshot",
                  "20:b.png",
                  "--dump",
                  "30:c.json",
                  "--input",
                  "in.txt"},
                 error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->frames, 120);
  EXPECT_EQ(o->seed, 77u);
  EXPECT_EQ(o->width, 1136);
  EXPECT_EQ(o->height, 640);
  EXPECT_EQ(o->assets, "/a");
  EXPECT_EQ(o->saveDir, "/s");
  EXPECT_EQ(o->url, "hovix://abc");
  EXPECT_EQ(o->locale, "SE");
  EXPECT_EQ(o->scene, "game.titleScreen");
  EXPECT_EQ(o->sceneParams["level"], "1/2");
  // A repeated --screenshot adds an entry and keeps the order given, where a single-valued option
  // would replace the earlier one.
  ASSERT_EQ(o->screenshots.size(), 2u);
  EXPECT_EQ(o->screenshots[1], (std::pair<long, std::string>{20, "b.png"}));
  EXPECT_EQ(o->dumps[0], (std::pair<long, std::string>{30, "c.json"}));
  EXPECT_EQ(o->inputFile, "in.txt");
}

TEST(AppOptions, BadOptionsAreRefusedWithAReason) {
  // Covers missing values, wrong types, out-of-range numbers and an unknown option. --params
  // appears twice for different reasons: alone it lacks the scene it belongs to, and with a scene
  // it still fails because [1] is not a JSON object.
  const std::vector<std::vector<const char*>> bad = {
      {"--frames"},           {"--frames", "ten"},
      {"--frames", "-3"},     {"--seed", "-1"},
      {"--window", "800"},    {"--window", "0x600"},
      {"--params", "{}"},     {"--scene", "x", "--params", "[1]"},
      {"--dump", "abc.json"}, {"--screenshot", "5:"},
      {"--nonsense"},
  };
  for (const auto& args : bad) {
    std::string error;
    EXPECT_FALSE(parse(args, error)) << args[0];
    EXPECT_FALSE(error.empty()) << args[0];
  }
}

TEST(InputScript, ReadsEveryKindOfLine) {
  std::string error;
  auto s = parseScript(
      "# a comment\n"
      "\n"
      "1 touch began 3 100.5 -20\n"
      "2 touch moved 3 110 -25   # trailing comment\n"
      "3 touch ended 3 110 -25\n"
      "4 key down left\n"
      "5 key up back\n"
      "6 app suspend\n"
      "7 app open hovix://xyz\n"
      "0 key down 7\n",
      error);
  ASSERT_TRUE(s) << error;
  // Ten lines go in, but the comment and the blank line produce no events.
  ASSERT_EQ(s->size(), 8u);
  const ScriptedEvent& t = (*s)[0];
  EXPECT_EQ(t.kind, ScriptedEvent::Kind::Touch);
  EXPECT_EQ(t.frame, 1);
  EXPECT_EQ(t.id, 3);
  EXPECT_FLOAT_EQ(t.x, 100.5f);
  EXPECT_FLOAT_EQ(t.y, -20);
  EXPECT_EQ((*s)[1].touchPhase, TouchPhase::Moved);
  EXPECT_EQ((*s)[2].touchPhase, TouchPhase::Ended);
  EXPECT_EQ((*s)[3].key, "left");
  EXPECT_EQ((*s)[4].keyPhase, KeyPhase::Up);
  EXPECT_EQ((*s)[5].app.type, AppEventType::Suspend);
  EXPECT_EQ((*s)[6].app.type, AppEventType::Open);
  EXPECT_EQ((*s)[6].app.url, "hovix://xyz");
  // The line for frame 0 was written last and is still last here: the parser keeps the order of
  // the script and doesn't sort by frame.
  EXPECT_EQ((*s)[7].key, "7");
}

TEST(InputScript, TextTakesTheRestOfTheLine) {
  // Blanks around the text and a trailing comment are dropped, while runs of blanks inside it are
  // kept. A bare "text" is accepted and gives an empty string.
  struct Case {
    const char* line;
    const char* text;
  } cases[] = {
      {"9 text Road trip", "Road trip"},
      {"9 text   spaced   out  ", "spaced   out"},
      {"9 text Åsa  # who made it", "Åsa"},
      {"9 text", ""},
  };
  for (const Case& c : cases) {
    std::string error;
    auto s = parseScript(std::string(c.line) + "\n", error);
    ASSERT_TRUE(s) << c.line << ": " << error;
    ASSERT_EQ(s->size(), 1u);
    EXPECT_EQ((*s)[0].kind, ScriptedEvent::Kind::Text);
    EXPECT_EQ((*s)[0].frame, 9);
    EXPECT_EQ((*s)[0].text, c.text) << c.line;
  }
  std::string error;
  // The bytes 0xff and 0xfe can't occur anywhere in valid UTF-8, so this line has to be refused
  // whatever follows.
  EXPECT_FALSE(parseScript("1 text \xff\xfe\n", error)) << "text must be UTF-8";
}

TEST(InputScript, MistakesNameTheirLine) {
  const std::vector<std::string> bad = {
      "x touch began 1 0 0",   "-1 key down a",       "1 touch began 1 0", "1 touch pressed 1 0 0",
      "1 touch began one 0 0", "1 touch began 1 0 y", "1 key down f1",     "1 key sideways a",
      "1 app start now",       "1 app reboot",        "1 swipe",           "1",
  };
  for (const std::string& line : bad) {
    std::string error;
    EXPECT_FALSE(parseScript("1 key down a\n" + line + "\n", error)) << line;
    EXPECT_NE(error.find("line 2"), std::string::npos) << line << ": " << error;
  }
}

namespace {

// A small scene that turns touches, keys and time into random-driven state, so that two runs
// agree only if input, clock and the random generator all replay exactly.
class Scatter : public Scene {
 public:
  // Holds the timer's random numbers and the key listener's values in the order they happened, so
  // a change in timing or order shows up as well as a change in value.
  std::vector<float> samples;
  void create(const SceneParams&) override {
    view().onTouch = nullptr;
    auto pad = newRect(&view(), 240, 160, 480, 320);
    pad->alpha = 0.01f;
    pad->onTouch = [this](const TouchEvent& e) {
      // Only the start of a touch adds a circle and draws random numbers; other phases are
      // consumed without changing the state.
      if (e.phase != TouchPhase::Began) return true;
      auto c = newCircle(&view(), e.x + static_cast<float>(engine::random(-20, 20)), e.y,
                         static_cast<float>(engine::random(5)));
      TweenOptions o;
      o.time = 100 + 50 * static_cast<double>(engine::random(4));
      o.easing = static_cast<Easing>(engine::random(0, static_cast<long>(Easing::ContinuousLoop)));
      tweenTo(c, {{"x", static_cast<float>(engine::random() * 480)}, {"alpha", 0.5f}}, o);
      return true;
    };
  }
  void show(ScenePhase phase, const SceneParams&) override {
    // show is called for more than one phase; acting on Did alone keeps the timer and the key
    // listener from being registered twice.
    if (phase != ScenePhase::Did) return;
    startTimer(
        showLife(), 70, [this] { samples.push_back(static_cast<float>(engine::random())); },
        kForever);
    addKeyListener(showLife(), [this](const KeyEvent& k) {
      // Adding the clock to the key code makes the sample depend on when the key arrived, not just
      // on which key it was.
      samples.push_back(static_cast<float>(k.nativeKeyCode) + static_cast<float>(now()));
      return true;
    });
  }
};

// Plays the fixed script for 90 frames and returns the dump taken at the last one. `tag` names
// both files, so runs that are to be compared by file need different tags.
nlohmann::json runScatter(std::uint64_t seed, const std::string& tag) {
  const std::string script = tempPath(tag + ".txt"), dump = tempPath(tag + ".json");
  {
    // The stream lives in its own block so that it is closed, and the script fully written, before
    // runApp reads the file.
    std::ofstream out(script);
    out << "3 touch began 1 100 100\n"
           "5 touch began 2 300 200\n"
           "9 touch ended 1 100 100\n"
           "12 key down left\n"
           "20 touch began 3 50 60\n"
           "40 key up left\n";
  }
  AppOptions o;
  o.headless = true;
  o.frames = 90;
  o.seed = seed;
  o.inputFile = script;
  o.scene = "test.scatter";
  o.dumps = {{90, dump}};
  o.draw = false;  // the logic alone: drawing does not change the state
  const int rc = runApp(o, [] {
    registerScene("test.scatter", [] { return std::make_shared<Scatter>(); });
    addDumpProvider("scatter", [] {
      nlohmann::json j = nlohmann::json::object();
      // The cast holds because the factory registered under this name makes nothing but Scatter
      // scenes. While the scene doesn't exist the provider gives an empty object.
      auto* s = static_cast<Scatter*>(getScene("test.scatter"));
      if (s == nullptr) return j;
      j["samples"] = s->samples;
      nlohmann::json objects = nlohmann::json::array();
      for (const Ref& c : s->view().children()) objects.push_back({c->x, c->y, c->alpha, c->width});
      j["objects"] = objects;
      j["clock"] = now();
      return j;
    });
  });
  EXPECT_EQ(rc, 0);
  return readJson(dump);
}

}  // namespace

TEST(ScriptedRun, TheSameSeedAndInputGiveTheSameRunToTheBit) {
  const nlohmann::json a = runScatter(12345, "a");
  const nlohmann::json b = runScatter(12345, "b");
  ASSERT_TRUE(a.is_object());
  EXPECT_EQ(a["frame"], 90);
  EXPECT_EQ(a["scene"], "test.scatter");
  EXPECT_TRUE(a["overlay"].is_null());
  // Touches begin at frames 3, 5 and 20; the ended touch at frame 9 adds no circle.
  EXPECT_EQ(a["scatter"]["objects"].size(), 4u);        // the pad and three circles
  // The 21st timer sample is due 1470 ms after the scene is shown and a 22nd would need 1540 ms;
  // 90 frames at 60 a second last 1500 ms.
  EXPECT_EQ(a["scatter"]["samples"].size(), 2u + 21u);  // two keys, a sample per 70 ms
  EXPECT_EQ(a.dump(), b.dump());
  // Without a run on another seed the equality above would also pass if the seed had no effect at
  // all.
  const nlohmann::json c = runScatter(999, "c");
  EXPECT_NE(a["scatter"].dump(), c["scatter"].dump());
}

TEST(HovixBinary, RunsHeadlessAndWritesTheDump) {
  const std::string dump = tempPath("binary.json");
  // Removes any dump left under this name, so the file read below can only come from this run.
  std::remove(dump.c_str());
  // The GL driver unloads itself with a small allocation that leak checkers cannot name; the
  // in-process runs above check our own code for leaks.
  const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 " + std::string(HOVIX_BUILD_DIR) +
                          "/hovix --headless --frames 4 --save-dir " + tempPath("save") +
                          " --dump 4:" + dump + " --seed 3 > /dev/null 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  const nlohmann::json j = readJson(dump);
  ASSERT_TRUE(j.is_object());
  EXPECT_EQ(j["frame"], 4);
  EXPECT_TRUE(j.contains("scene"));
  EXPECT_TRUE(j.contains("overlay"));
  // A frame count that isn't a number must reach the shell as a failing exit status, not just as a
  // message.
  const std::string bad = std::string(HOVIX_BUILD_DIR) + "/hovix --frames x > /dev/null 2>&1";
  EXPECT_NE(std::system(bad.c_str()), 0);
}

namespace {
// Counts the scenes of its kind that were made.
class Counted : public Scene {
 public:
  // Counts constructions, not showings, so a scene that is built but never displayed is noticed
  // too. The counter is held by reference only during construction.
  explicit Counted(int& made) { ++made; }
};
}  // namespace

TEST(ScriptedRun, TheNamedSceneReplacesTheOneStartUpChose) {
  int first = 0, loaded = 0, named = 0;
  AppOptions o;
  o.headless = true;
  o.frames = 3;
  o.draw = false;
  o.scene = "test.named";
  const int rc = runApp(o, [&] {
    registerScene("test.first", [&] { return std::make_shared<Counted>(first); });
    registerScene("test.loaded", [&] { return std::make_shared<Counted>(loaded); });
    registerScene("test.named", [&] { return std::make_shared<Counted>(named); });
    // Start-up loads one scene ahead, then asks for another both as the current scene and as an
    // overlay. As `first` must stay 0, neither request may build its scene before the named one
    // takes over.
    loadScene("test.loaded");
    gotoScene("test.first");
    showOverlay("test.first");
  });
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(first, 0);   // neither built nor shown: nothing of it is heard or drawn
  EXPECT_EQ(loaded, 1);  // what start-up loads ahead stays loaded
  EXPECT_EQ(named, 1);
}
