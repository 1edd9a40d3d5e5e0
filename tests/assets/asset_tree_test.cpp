// Checks the built asset tree (HOVIX_ASSET_ROOT) against what the game names and what the sources
// declare: every named file is there, every picture has its size at 1x, 2x and 3x, every sound
// decodes, loops meet without a jump, and the generated art sources are current.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Built files are looked up under kRoot, and the declarations they are checked against under
// kSource. The build has to define both macros. Asset names start at "assets/", so they join
// straight onto kRoot.
const fs::path kRoot = HOVIX_ASSET_ROOT;
const fs::path kSource = HOVIX_SOURCE_DIR;

// "a{1..3}b" and "a{x,y}b" expand like the shell; nested braces are not needed.
std::vector<std::string> expandBraces(const std::string& s) {
  // Only the first pair of braces is expanded here; the recursive call on the tail does the rest.
  // For "c{1,2}_{x,y}.mp3" the head is "c", the alternatives are 1 and 2, and the tail
  // "_{x,y}.mp3" gives two strings, so four come out. A string without a closed pair comes back
  // unchanged as the only element, which also ends the recursion.
  auto open = s.find('{');
  if (open == std::string::npos) return {s};
  auto close = s.find('}', open);
  if (close == std::string::npos) return {s};
  std::string head = s.substr(0, open), body = s.substr(open + 1, close - open - 1);
  std::vector<std::string> alts;
  std::smatch m;
  static const std::regex range(R"((\d+)\.\.(\d+))");
  // The whole body has to match, so "1..3" is a range while "1,2" goes to the comma split. Numbers
  // come out unpadded: "01..03" gives 1, 2 and 3.
  if (std::regex_match(body, m, range)) {
    for (int i = std::stoi(m[1]); i <= std::stoi(m[2]); ++i) alts.push_back(std::to_string(i));
  } else {
    std::stringstream in(body);
    for (std::string part; std::getline(in, part, ',');) alts.push_back(part);
  }
  std::vector<std::string> out;
  for (const auto& a : alts)
    for (const auto& rest : expandBraces(s.substr(close + 1))) out.push_back(head + a + rest);
  return out;
}

bool isPicture(const std::string& p) {
  auto ext = fs::path(p).extension().string();
  return ext == ".png" || ext == ".jpg";
}

std::string variant(const std::string& p, const std::string& suffix) {
  fs::path path(p);
  auto stem = path.stem().string();
  return (path.parent_path() / (stem + suffix + path.extension().string())).string();
}

// Files the game needs for one named path: a picture comes in three resolutions.
std::vector<std::string> filesFor(const std::string& p) {
  if (!isPicture(p)) return {p};
  // The order 1x, 2x, 3x matters: the picture size test takes the scale from the position in this
  // list.
  return {p, variant(p, "@2x"), variant(p, "@3x")};
}

// Reports files rather than the names asked for, so a picture that lacks only its @3x file shows
// up as that one file.
std::vector<std::string> missingOf(const std::vector<std::string>& named) {
  std::vector<std::string> missing;
  for (const auto& p : named)
    for (const auto& f : filesFor(p))
      if (!fs::is_regular_file(kRoot / f)) missing.push_back(f);
  return missing;
}

std::vector<std::string> manifest() {
  std::ifstream in(kSource / "assets/manifest.txt");
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) {
    // On a line of blanks find_first_not_of returns npos and the erase clears the whole line, so
    // the empty check has to come before line[0]. The loop that follows also strips a carriage
    // return.
    line.erase(0, line.find_first_not_of(" \t"));
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    for (const auto& p : expandBraces(line)) out.push_back(p);
  }
  return out;
}

std::string join(const std::vector<std::string>& v) {
  std::string s;
  for (const auto& x : v) s += "\n  " + x;
  return s;
}

// Names a data table gives: paths starting with "assets/", and bare file names under the keys whose
// folder the game fixes.
void namesInJson(const nlohmann::json& j, const std::string& key, std::set<std::string>& out) {
  // The key travels down with the value, because a bare file name means nothing without it. An
  // object replaces it with the key of each member.
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) namesInJson(it.value(), it.key(), out);
  } else if (j.is_array()) {
    // Array elements keep the key of the array, so {"tile": ["a.png", "b.png"]} gives
    // assets/tiles/a.png and assets/tiles/b.png.
    for (const auto& v : j) namesInJson(v, key, out);
  } else if (j.is_string()) {
    const auto s = j.get<std::string>();
    // rfind with position 0 is a starts-with test. The extension is required so that a string
    // naming a folder is not looked for as a file.
    if (s.rfind("assets/", 0) == 0 && fs::path(s).has_extension()) {
      out.insert(s);
    } else if ((key == "tile" || key == "top" || key == "corner") && fs::path(s).has_extension()) {
      out.insert("assets/tiles/" + s);
    } else if (key == "song" && !s.empty()) {
      // A song may leave out its extension: "theme" becomes assets/sounds/theme.mp3, while
      // "theme.wav" keeps its own. An empty string means no name is added.
      out.insert("assets/sounds/" + (fs::path(s).has_extension() ? s : s + ".mp3"));
    }
  }
}

struct Size {
  // 0 by 0 stands for a size that could not be read. It never equals an expected size, since the
  // size test demands positive ones.
  int w = 0, h = 0;
};

// The first byte is widened before its shift because a value of 128 or more moved up 24 bits would
// not fit a signed int; the other bytes stay well inside it.
uint32_t be32(const unsigned char* p) { return (uint32_t(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3]; }

Size pictureSize(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<unsigned char> d((std::istreambuf_iterator<char>(in)), {});
  // In a PNG the 8-byte signature and the length and type of the IHDR chunk fill the first 16
  // bytes, so the big-endian width is at 16 and the height at 20.
  if (d.size() > 24 && d[0] == 0x89 && d[1] == 'P') return {int(be32(&d[16])), int(be32(&d[20]))};
  // JPEG: walk the segments to the frame header
  for (size_t i = 2; i + 9 < d.size();) {
    if (d[i] != 0xFF) break;
    unsigned marker = d[i + 1];
    size_t len = (d[i + 2] << 8) | d[i + 3];
    // C0 and C2 are the baseline and progressive frame headers. Height is stored before width, so
    // the later pair of bytes is returned first.
    if (marker == 0xC0 || marker == 0xC2) return {(d[i + 7] << 8) | d[i + 8], (d[i + 5] << 8) | d[i + 6]};
    // The length counts its own two bytes but not the two of the marker: from offset 2, a length
    // of 16 leads to offset 20.
    i += 2 + len;
  }
  return {};
}

// Every picture source: art/<path>.svg, and "<name>.png.svg" inside the copied folders.
std::vector<std::pair<fs::path, std::string>> pictureSources() {
  std::vector<std::pair<fs::path, std::string>> out;
  const fs::path assets = kSource / "assets";
  for (const auto& e : fs::recursive_directory_iterator(assets)) {
    if (!e.is_regular_file() || e.path().extension() != ".svg") continue;
    // The generic form has forward slashes on every platform, which the "art/" test below relies
    // on.
    auto rel = fs::relative(e.path(), assets).generic_string();
    // Under art/, both the 4-character prefix and the ".svg" go: "art/tiles/a.png.svg" has 19
    // characters, and the 11 from position 4 are "tiles/a.png". Elsewhere only the ".svg" goes,
    // and an SVG without a picture extension before it is skipped, as it is no picture source.
    std::string target;
    if (rel.rfind("art/", 0) == 0)
      target = "assets/" + rel.substr(4, rel.size() - 8);
    else if (std::regex_search(rel, std::regex(R"(\.(png|jpg)\.svg$)")))
      target = "assets/" + rel.substr(0, rel.size() - 4);
    else
      continue;
    out.emplace_back(e.path(), target);
  }
  return out;
}

}  // namespace

TEST(AssetTree, BraceExpansionOfTheManifest) {
  EXPECT_EQ(expandBraces("a/b{1..3}.wav"), (std::vector<std::string>{"a/b1.wav", "a/b2.wav", "a/b3.wav"}));
  EXPECT_EQ(expandBraces("c{1,2}_{x,y}.mp3"),
            (std::vector<std::string>{"c1_x.mp3", "c1_y.mp3", "c2_x.mp3", "c2_y.mp3"}));
  EXPECT_EQ(filesFor("assets/a.png"),
            (std::vector<std::string>{"assets/a.png", "assets/a@2x.png", "assets/a@3x.png"}));
  EXPECT_EQ(filesFor("assets/s.mp3"), (std::vector<std::string>{"assets/s.mp3"}));
}

TEST(AssetTree, EveryNamedAssetIsBuilt) {
  auto named = manifest();
  // An empty or half-read manifest would name little and so miss little; this lower bound keeps
  // such a run from passing.
  ASSERT_GT(named.size(), 350u) << "the manifest looks truncated";
  auto missing = missingOf(named);
  EXPECT_TRUE(missing.empty()) << "missing from " << kRoot << ":" << join(missing);
}

TEST(AssetTree, EveryAssetTheDataTablesNameIsBuilt) {
  // A set, so a file named by several tables is checked and reported once.
  std::set<std::string> names;
  const fs::path data = kSource / "assets/data";
  if (fs::is_directory(data)) {
    for (const auto& e : fs::recursive_directory_iterator(data)) {
      if (!e.is_regular_file() || e.path().extension() != ".json") continue;
      std::ifstream in(e.path());
      // With exceptions turned off, a syntax error gives a discarded value, and the assertion can
      // then say which file is at fault.
      auto j = nlohmann::json::parse(in, nullptr, false);
      ASSERT_FALSE(j.is_discarded()) << e.path() << " is not valid JSON";
      namesInJson(j, "", names);
    }
  }
  auto missing = missingOf({names.begin(), names.end()});
  EXPECT_TRUE(missing.empty()) << "named by assets/data but not built:" << join(missing);
}

TEST(AssetTree, EveryParticleTextureAndLevelTextureIsBuilt) {
  std::vector<std::string> named;
  const fs::path emitters = kRoot / "assets/emitters";
  if (fs::is_directory(emitters)) {
    for (const auto& e : fs::recursive_directory_iterator(emitters)) {
      if (e.path().extension() != ".rg") continue;
      std::ifstream in(e.path());
      auto j = nlohmann::json::parse(in, nullptr, false);
      // A failed parse gives a discarded value, which is not an object either, so this one check
      // covers both cases.
      ASSERT_TRUE(j.is_object()) << e.path() << " is not a JSON object";
      if (j.contains("textureFileName") && j["textureFileName"].is_string())
        named.push_back("assets/emitters/" + j["textureFileName"].get<std::string>());
    }
  }
  const fs::path levels = kRoot / "assets/levels";
  if (fs::is_directory(levels)) {
    for (const auto& e : fs::recursive_directory_iterator(levels)) {
      if (e.path().filename() != "level.svg") continue;
      pugi::xml_document doc;
      ASSERT_TRUE(doc.load_file(e.path().c_str())) << e.path();
      for (auto node : doc.select_nodes("//*[@texture]"))
        named.push_back("assets/objects/" + std::string(node.node().attribute("texture").value()));
    }
  }
  auto missing = missingOf(named);
  EXPECT_TRUE(missing.empty()) << "named by emitters or levels but not built:" << join(missing);
}

TEST(AssetTree, EveryPictureHasItsDeclaredSizeAtEachScale) {
  auto sources = pictureSources();
  ASSERT_GT(sources.size(), 50u);
  std::vector<std::string> wrong;
  for (const auto& [src, target] : sources) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(src.c_str())) << src;
    auto svg = doc.child("svg");
    double w = svg.attribute("width").as_double(), h = svg.attribute("height").as_double();
    // A missing attribute reads as 0 and is rejected here too. Fractions are refused because the
    // size is cut to int and multiplied by the scale below.
    if (w <= 0 || h <= 0 || w != std::floor(w) || h != std::floor(h)) {
      wrong.push_back(src.string() + ": width and height must be whole units");
      continue;
    }
    // A source of 32x20 must give 32x20, 64x40 and 96x60. A missing file reads as 0x0 and is
    // listed as wrong.
    int k = 1;
    for (const auto& file : filesFor(target)) {
      Size s = pictureSize(kRoot / file);
      if (s.w != int(w) * k || s.h != int(h) * k)
        wrong.push_back(file + " is " + std::to_string(s.w) + "x" + std::to_string(s.h) + ", expected " +
                        std::to_string(int(w) * k) + "x" + std::to_string(int(h) * k));
      ++k;
    }
  }
  EXPECT_TRUE(wrong.empty()) << join(wrong);
}

class Sounds : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The last argument 0 leaves a driver already chosen in the environment in place.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    Mix_Init(MIX_INIT_MP3);
    // One channel of signed 16-bit samples: decode and the sample counts in the tests depend on
    // this format.
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
  }
  static void TearDownTestSuite() {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_Quit();
  }

  static std::vector<int16_t> decode(const fs::path& file) {
    // Mix_LoadWAV converts to the format of the open device, so two bytes are one sample. The
    // samples are copied because the chunk is freed here. A file that fails to load gives an empty
    // vector, which the callers' length checks catch.
    Mix_Chunk* c = Mix_LoadWAV(file.c_str());
    if (!c) return {};
    std::vector<int16_t> s(c->alen / 2);
    std::copy_n(reinterpret_cast<int16_t*>(c->abuf), s.size(), s.begin());
    Mix_FreeChunk(c);
    return s;
  }

  static std::vector<fs::path> soundFiles() {
    std::vector<fs::path> out;
    for (const auto& e : fs::recursive_directory_iterator(kRoot / "assets")) {
      auto ext = e.path().extension();
      if (e.is_regular_file() && (ext == ".wav" || ext == ".mp3")) out.push_back(e.path());
    }
    return out;
  }
};

TEST_F(Sounds, EverySoundDecodesAndIsAudible) {
  auto files = soundFiles();
  ASSERT_GT(files.size(), 80u);
  std::vector<std::string> bad;
  for (const auto& f : files) {
    auto s = decode(f);
    int peak = 0;
    for (auto v : s) peak = std::max(peak, std::abs(int(v)));
    // 441 samples are 10 ms at 44100 Hz, and a peak of 3000 is about 9 percent of full scale. A
    // failed decode shows up as 0 samples, peak 0.
    if (s.size() < 441 || peak < 3000) bad.push_back(f.string() + " (" + std::to_string(s.size()) + " samples, peak " +
                                                     std::to_string(peak) + ")");
  }
  EXPECT_TRUE(bad.empty()) << join(bad);
}

TEST_F(Sounds, MusicStreamsOpen) {
  // Mix_LoadMUS is the streaming path, separate from the chunk loading that decode uses.
  for (const char* rel : {"assets/sounds/title.mp3", "assets/editor/music/editormusic.mp3"}) {
    Mix_Music* m = Mix_LoadMUS((kRoot / rel).c_str());
    EXPECT_NE(m, nullptr) << rel << ": " << Mix_GetError();
    if (m) Mix_FreeMusic(m);
  }
}

// A looping sound jumps from its last sample back to its first; a large step there is a click.
TEST_F(Sounds, LoopsMeetWithoutAJump) {
  std::vector<std::string> loops = {"assets/sounds/thrusterLeft.wav", "assets/sounds/thrusterRight.wav"};
  // Songs are collected from the built folder, so a new song_ file is covered without being listed
  // here.
  for (const auto& e : fs::directory_iterator(kRoot / "assets/sounds"))
    if (e.path().filename().string().rfind("song_", 0) == 0) loops.push_back("assets/sounds/" + e.path().filename().string());
  loops.push_back("assets/sounds/title.mp3");
  loops.push_back("assets/editor/music/editormusic.mp3");
  for (const auto& rel : loops) {
    auto s = decode(kRoot / rel);
    // Half a second at least; this also has to stop an empty result before front() and back() are
    // called on it.
    ASSERT_GE(s.size(), 22050u) << rel;
    // the largest step between neighbours inside the sound is what the signal does anyway
    int inner = 0;
    for (size_t i = 1; i < s.size(); ++i) inner = std::max(inner, std::abs(s[i] - s[i - 1]));
    int seam = std::abs(s.front() - s.back());
    // The seam may be half the largest inner step, but 600 is always allowed so that quiet or
    // smooth sounds are not held to a tiny limit: an inner step of 4000 allows 2000, one of 800
    // allows 600.
    EXPECT_LE(seam, std::max(600, inner / 2)) << rel << ": loop seam step " << seam << ", inner step " << inner;
  }
}

TEST(AssetSources, GeneratedArtIsCurrent) {
  // Any status but 0 fails the test, including the shell not finding python3.
  std::string cmd = "python3 " + (kSource / "tools/assetgen/drawart.py").string() + " --check";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << "run tools/assetgen/drawart.py and commit assets/art";
}

TEST(AssetSources, EditorMusicOutlastsItsRandomStart) {
  // the editor starts its music at a random point up to 105 s in
  Mix_Init(MIX_INIT_MP3);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  // This test is outside the Sounds fixture, so it opens and closes a device of its own.
  ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0);
  ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024), 0);
  Mix_Music* m = Mix_LoadMUS((kRoot / "assets/editor/music/editormusic.mp3").c_str());
  ASSERT_NE(m, nullptr);
  // Mix_MusicDuration returns a negative number when the length is unknown, which fails here as
  // well.
  EXPECT_GT(Mix_MusicDuration(m), 105.0);
  Mix_FreeMusic(m);
  Mix_CloseAudio();
  SDL_Quit();
}
