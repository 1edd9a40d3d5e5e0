// The particle loaders: what they take from the options record, what wins, what they make.
#include "game/pex.h"

#include <engine/assets.h>
#include <engine/system.h>
#include <support/runtime_fixture.h>
#include <support/temp_dir.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;
using game::pex::json;

namespace {

// Runs the particle loaders against small definition files written into a temporary asset root.
// Each load reads a file, merges the caller's options over it and returns the resulting parameters
// together with an emitter, or without one when asked or when the file can't be read. The options
// record is also changed by the call, which several tests depend on. SetUp writes puff.rg as the
// common definition, and TearDown puts the former asset root back before deleting the folder.
class PexTest : public testsupport::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    dir_ = testsupport::makeTempDir("hovix_pex");
    fs::create_directories(dir_ / "assets/emitters");
    previousRoot_ = engine::assetRoot();
    engine::setAssetRoot(dir_.string());
    // The lifespan is deliberately text, to show when a loader turns it into a number, and madeBy
    // is a key with plain text that must survive.
    write("assets/emitters/puff.rg",
          R"({"maxParticles": 12, "duration": 2, "particleLifespan": "0.75",
              "startParticleSize": 9, "textureFileName": "dot.png", "madeBy": "hand"})");
  }
  void TearDown() override {
    engine::setAssetRoot(previousRoot_);
    fs::remove_all(dir_);
    RuntimeTest::TearDown();
  }
  void write(const std::string& rel, const std::string& text) {
    fs::create_directories((dir_ / rel).parent_path());
    // The stream is a temporary, so the file is flushed and closed at the end of the statement,
    // before a loader opens it.
    std::ofstream(dir_ / rel) << text;
  }
  fs::path dir_;
  // The asset root is shared by the whole process, so it has to be restored for the tests that
  // follow.
  std::string previousRoot_;
};

}  // namespace

TEST_F(PexTest, OptionsDecideTextureAndOverrides) {
  struct Case {
    const char* what;
    json options;
    bool emitter;
    std::string texture;
    double duration;
  } cases[] = {
      {"folder, emitter", {{"texturePath", "assets/emitters/"}}, true, "assets/emitters/dot.png", 2},
      {"folder, no emitter", {{"texturePath", "assets/emitters/"}, {"noEmitter", true}}, false,
       "assets/emitters/dot.png", 2},
      {"no folder", json::object(), true, "dot.png", 2},
      {"alternative texture",
       {{"texturePath", "assets/emitters/"}, {"altTexture", "ring.png"}}, true,
       "assets/emitters/ring.png", 2},
      {"an option overrides the file", {{"texturePath", "x/"}, {"duration", 0.5}}, true, "x/dot.png",
       0.5},
  };
  // Taken by non-const reference because the loader removes keys from the record, and the checks
  // below look at that same record.
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int before = engine::stage().numChildren();
    auto loaded = game::pex::loadRG(nullptr, 20, 15, "assets/emitters/puff.rg", c.options);
    // The texture is the folder followed by the alternative name if there is one, else the file's
    // own: "assets/emitters/" and "ring.png" give "assets/emitters/ring.png". None of these images
    // exists in the temporary root, so an emitter is made without its picture being present.
    EXPECT_EQ(loaded.params["textureFileName"], c.texture);
    EXPECT_EQ(loaded.params["duration"].get<double>(), c.duration);
    EXPECT_FALSE(c.options.contains("texturePath"));
    EXPECT_FALSE(c.options.contains("altTexture"));
    if (!c.emitter) {
      EXPECT_EQ(loaded.emitter, nullptr);
      // With noEmitter only the parameters are wanted, so the stage must not gain a child.
      EXPECT_EQ(engine::stage().numChildren(), before);
      continue;
    }
    ASSERT_NE(loaded.emitter, nullptr);
    // A null parent places the emitter on the stage.
    EXPECT_EQ(loaded.emitter->parent(), &engine::stage());
    EXPECT_EQ(loaded.emitter->texture, c.texture);
    EXPECT_FLOAT_EQ(loaded.emitter->x, 20);
    EXPECT_FLOAT_EQ(loaded.emitter->y, 15);
    EXPECT_FLOAT_EQ(loaded.emitter->params.duration, c.duration);
    // The emitter reads the text "0.75" as a number even though these options don't ask for
    // fixNumbers.
    EXPECT_FLOAT_EQ(loaded.emitter->params.particleLifespan, 0.75f);
    EXPECT_EQ(loaded.emitter->state(), engine::EmitterState::Playing);
  }
}

TEST_F(PexTest, ReusedOptionsRecordHasLostItsTextureFolder) {
  json options = {{"texturePath", "assets/emitters/"}, {"altTexture", "ring.png"}};
  auto first = game::pex::loadRG(nullptr, 0, 0, "assets/emitters/puff.rg", options);
  // The first call has already taken out both texture keys, so this one falls back to the bare
  // name in the file. Callers that keep a record must set the keys again before each load.
  auto second = game::pex::loadRG(nullptr, 0, 0, "assets/emitters/puff.rg", options);
  EXPECT_EQ(first.params["textureFileName"], "assets/emitters/ring.png");
  EXPECT_EQ(second.params["textureFileName"], "dot.png");
  EXPECT_EQ(second.emitter->texture, "dot.png");
}

TEST_F(PexTest, FlagsLandInTheParametersAndUnknownKeysAreHarmless) {
  json options = {{"texturePath", "assets/emitters/"}, {"fixNumbers", true}, {"shimmer", 3}};
  auto loaded = game::pex::loadRG(nullptr, 0, 0, "assets/emitters/puff.rg", options);
  ASSERT_NE(loaded.emitter, nullptr);
  // fixNumbers turned the text into a number; texts that are not numbers stay.
  EXPECT_TRUE(loaded.params["particleLifespan"].is_number());
  EXPECT_DOUBLE_EQ(loaded.params["particleLifespan"].get<double>(), 0.75);
  EXPECT_EQ(loaded.params["madeBy"], "hand");
  EXPECT_EQ(loaded.params["fixNumbers"], true);
  EXPECT_EQ(loaded.params["shimmer"], 3);
  // An unknown option stays in the returned parameters but does not become a property of the
  // emitter.
  EXPECT_FALSE(loaded.emitter->get("shimmer"));
  EXPECT_FLOAT_EQ(loaded.emitter->params.maxParticles, 12);
  EXPECT_FLOAT_EQ(loaded.emitter->params.startParticleSize, 9);

  // A fresh record without the flag shows that the conversion above came from fixNumbers: here the
  // lifespan stays text.
  json plain = {{"texturePath", "assets/emitters/"}};
  auto unfixed = game::pex::loadRG(nullptr, 0, 0, "assets/emitters/puff.rg", plain);
  EXPECT_TRUE(unfixed.params["particleLifespan"].is_string());
}

TEST_F(PexTest, MissingOrBrokenDefinitionMakesNothing) {
  // Cut off after the colon, so the file exists but can't be parsed; it must end the same way as a
  // missing one.
  write("assets/emitters/broken.rg", "{\"maxParticles\": ");
  for (const char* path : {"assets/emitters/none.rg", "assets/emitters/broken.rg"}) {
    SCOPED_TRACE(path);
    const int before = engine::stage().numChildren();
    // Built anew for each path, since a load may strip keys from it.
    json options = {{"texturePath", "assets/emitters/"}};
    auto loaded = game::pex::loadRG(nullptr, 0, 0, path, options);
    EXPECT_EQ(loaded.emitter, nullptr);
    EXPECT_TRUE(loaded.params.is_null());
    EXPECT_EQ(engine::stage().numChildren(), before);
  }
}

TEST_F(PexTest, Pd2DefaultsLifespanAndDropsEmbeddedImage) {
  write("assets/emitters/short.rg", R"({"textureFileName": "dot.png", "textureImageData": "H4sI"})");
  json options = {{"texturePath", "assets/emitters/"}, {"noEmitter", true}};
  auto loaded = game::pex::loadPD2(nullptr, 0, 0, "assets/emitters/short.rg", options);
  // The file names no lifespan, so the loader fills in 0.05; the second half shows that a value in
  // the file wins over this default.
  EXPECT_DOUBLE_EQ(loaded.params["particleLifespan"].get<double>(), 0.05);
  EXPECT_FALSE(loaded.params.contains("textureImageData"));
  EXPECT_EQ(loaded.params["textureFileName"], "assets/emitters/dot.png");

  json again = {{"texturePath", "assets/emitters/"}};
  auto withFile = game::pex::loadPD2(nullptr, 0, 0, "assets/emitters/puff.rg", again);
  // The lifespan in puff.rg is text, yet it arrives as a number here without fixNumbers in the
  // options.
  EXPECT_DOUBLE_EQ(withFile.params["particleLifespan"].get<double>(), 0.75);
  EXPECT_FLOAT_EQ(withFile.emitter->params.particleLifespan, 0.75f);
}

TEST_F(PexTest, StarlingFileIsRenamedRoundedAndDefaulted) {
  // Element and attribute names differ in case and form from the parameter names, the numbers have
  // more than two decimals, and several usual settings are left out, so renaming, rounding and
  // defaults all get exercised.
  write("assets/emitters/flare.pex", R"(<?xml version="1.0"?>
<particleEmitterConfig>
  <texture name="flare.png"/>
  <angle value="90"/>
  <speed value="12.125"/>
  <startColor red="0.333" green="1" blue="0.125" alpha="1"/>
  <particleLifeSpan value="1.5"/>
  <FinishParticleSizeVariance value="2"/>
  <sourcePositionVariance x="4.444" y="0"/>
  <mood value="calm"/>
</particleEmitterConfig>)");
  json options = {{"texturePath", "assets/emitters/"}};
  auto loaded = game::pex::loadStarling(nullptr, 5, 6, "assets/emitters/flare.pex", options);
  const json& p = loaded.params;
  // The loader sets this flag in the caller's own record, not just in the result.
  EXPECT_EQ(options["fixNumbers"], true);
  EXPECT_EQ(p["textureFileName"], "assets/emitters/flare.png");
  EXPECT_EQ(p["angle"], 90);
  // Values are rounded to two decimals with halves going up: 12.125 becomes 12.13 and 0.125
  // becomes 0.13, while 0.333 drops to 0.33.
  EXPECT_DOUBLE_EQ(p["speed"].get<double>(), 12.13);
  EXPECT_DOUBLE_EQ(p["startColorRed"].get<double>(), 0.33);
  EXPECT_DOUBLE_EQ(p["startColorBlue"].get<double>(), 0.13);
  EXPECT_DOUBLE_EQ(p["particleLifespan"].get<double>(), 1.5);
  EXPECT_DOUBLE_EQ(p["finishParticleSizeVariance"].get<double>(), 2);
  // Attributes that carry a part of a value are joined to the element's name, so x of
  // sourcePositionVariance ends up in one flat key.
  EXPECT_DOUBLE_EQ(p["sourcePositionVariancex"].get<double>(), 4.44);
  EXPECT_EQ(p["moodvalue"], "calm");  // not in the table: kept as it is
  // This and the next two keys are not in the file; they come from the loader's defaults.
  EXPECT_EQ(p["maxParticles"], 100);
  EXPECT_EQ(p["yCoordFlipped"], 1);
  EXPECT_EQ(p["gravityx"], 0);
  ASSERT_NE(loaded.emitter, nullptr);
  EXPECT_FLOAT_EQ(loaded.emitter->params.speed, 12.13f);
  EXPECT_FLOAT_EQ(loaded.emitter->x, 5);
}

TEST_F(PexTest, SharedReaderReadsDocumentsAndResources) {
  const fs::path docs = dir_ / "docs";
  fs::create_directories(docs);
  engine::setDocumentsDirectory(docs);
  std::ofstream(docs / "levels.json") << R"({"n": 3})";
  std::ofstream(docs / "bad.json") << "not json";
  // Without a folder argument the reader looks in the documents directory; Folder::Resource makes
  // it use the asset root instead.
  EXPECT_EQ((*game::pex::load("levels.json"))["n"], 3);
  // Unparsable and missing files give the same empty result, so a caller can't tell them apart.
  EXPECT_FALSE(game::pex::load("bad.json"));
  EXPECT_FALSE(game::pex::load("missing.json"));
  EXPECT_EQ((*game::pex::load("assets/emitters/puff.rg", game::pex::Folder::Resource))["duration"],
            2);
  // The fixture's own TearDown restores just the asset root, and this directory lies inside the
  // folder it deletes.
  engine::setDocumentsDirectory({});
}

// The definitions the game ships: each makes an emitter whose texture is in the built tree
// and that puts particles out within its first frames.
TEST(ShippedEmitters, EveryDefinitionLoadsAndEmits) {
  // There is no fixture here, so the test resets the runtime itself, before and after.
  engine::resetRuntime();
  const std::string previous = engine::assetRoot();
  engine::setAssetRoot(HOVIX_ASSET_ROOT);
  for (const char* name : {"hit", "coin", "dust", "damage2", "damage3", "golden", "ropehit",
                           "blood", "blood_green", "fire", "cannonfire", "wind", "artifact"}) {
    SCOPED_TRACE(name);
    const std::string path = std::string("assets/emitters/") + name + ".rg";
    auto loaded = game::pex::loadRG(nullptr, 0, 0, path, {{"texturePath", "assets/emitters/"}});
    ASSERT_NE(loaded.emitter, nullptr);
    // Checked separately because a load succeeds even when the image is absent.
    EXPECT_TRUE(engine::assetExists(loaded.emitter->texture)) << loaded.emitter->texture;
    // Six steps of a sixtieth make 0.1 seconds, within which at least one particle must be out.
    for (int i = 0; i < 6; ++i) loaded.emitter->update(1.0 / 60);
    EXPECT_GT(loaded.emitter->liveCount(), 0);
    loaded.emitter->removeSelf();
  }
  engine::setAssetRoot(previous);
  engine::resetRuntime();
}
