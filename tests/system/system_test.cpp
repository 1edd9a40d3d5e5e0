/*
 * Checks what the engine reports about its machine and what it passes on to it: locale country,
 * documents folder, launch link, opened links and shared text. Tests steer it from two sides,
 * through environment variables set by EnvVar and through the engine's own setters. EnvVar puts
 * its variable back at the end of its scope, while the fixture resets the engine's side after each
 * test.
 */
#include <SDL.h>
#include <engine/system.h>
#include <gtest/gtest.h>
#include <support/temp_dir.h>

#include <cstdlib>
#include <optional>

namespace {

// Sets an environment variable for one test and puts the old value back.
class EnvVar {
 public:
  EnvVar(const char* name, const char* value) : name_(name) {
    // The old value is copied into a string before setenv runs, since the pointer from getenv may
    // not survive the change. An empty old_ means the variable was unset, and the destructor
    // unsets it again.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) ::setenv(name, value, 1); else ::unsetenv(name);
  }
  ~EnvVar() {
    if (old_) ::setenv(name_, old_->c_str(), 1); else ::unsetenv(name_);
  }

 private:
  // Kept as a pointer, not copied: the name must outlive the object, as a string literal does.
  const char* name_;
  std::optional<std::string> old_;
};

class SystemTest : public testing::Test {
 protected:
  void TearDown() override { engine::resetSystemServices(); }
};

TEST_F(SystemTest, ThisBuildIsLinuxAndNoSimulator) {
  EXPECT_EQ(engine::platformName(), "linux");
  EXPECT_FALSE(engine::isSimulator());
}

TEST_F(SystemTest, CountryOfLocaleNames) {
  struct Case { const char* locale; const char* country; };
  // The country is the two letters after _ or -, without what follows from . or @, so pt-BR gives
  // BR. A name with no such letters gives an empty string.
  for (auto c : {Case{"de_DE.UTF-8", "DE"}, Case{"en_GB", "GB"}, Case{"sv_SE@euro", "SE"},
                 Case{"pt-BR", "BR"}, Case{"C", ""}, Case{"POSIX", ""}, Case{"C.UTF-8", ""},
                 Case{"", ""}, Case{"fr_", ""}, Case{"xx_1.utf8", ""}})
    EXPECT_EQ(engine::countryOfLocaleName(c.locale), c.country) << c.locale;
}

TEST_F(SystemTest, LocaleCountryPrefersOverrideThenLcAllThenLang) {
  EnvVar all("LC_ALL", "fr_FR.UTF-8");
  EnvVar lang("LANG", "de_AT.UTF-8");
  EXPECT_EQ(engine::localeCountry(), "FR");
  engine::setLocaleCountry("CH");
  EXPECT_EQ(engine::localeCountry(), "CH");
  engine::setLocaleCountry("");
  {
    EnvVar plain("LC_ALL", "C");  // carries no country: LANG decides
    EXPECT_EQ(engine::localeCountry(), "AT");
  }
  {
    EnvVar none("LC_ALL", nullptr);
    EXPECT_EQ(engine::localeCountry(), "AT");
  }
}

TEST_F(SystemTest, DocumentsFolderFollowsOverrideElsePreferenceFolder) {
  const auto base = testsupport::makeTempDir("hovix_system");
  EnvVar data("XDG_DATA_HOME", base.c_str());
  engine::setAppNames("Studio", "Game");
  // The trailing "" adds a final separator, which counts when paths are compared; the override
  // below comes back without one.
  EXPECT_EQ(engine::documentsDirectory(), base / "Studio" / "Game" / "");
  EXPECT_TRUE(std::filesystem::is_directory(base / "Studio" / "Game"));
  engine::setDocumentsDirectory(base / "given" / "deeper");
  EXPECT_EQ(engine::documentsDirectory(), base / "given" / "deeper");
  EXPECT_TRUE(std::filesystem::is_directory(base / "given" / "deeper")) << "made on demand";
  std::filesystem::remove_all(base);
}

TEST_F(SystemTest, LaunchUrlIsKept) {
  EXPECT_EQ(engine::launchUrl(), "");
  engine::setLaunchUrl("hovx://AbC123xyz0");
  EXPECT_EQ(engine::launchUrl(), "hovx://AbC123xyz0");
}

TEST_F(SystemTest, OpenUrlGoesThroughTheOpenerAndIsRecorded) {
  std::vector<std::string> opened;
  engine::setUrlOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  EXPECT_TRUE(engine::openUrl("https://example.org/level/abc"));
  EXPECT_TRUE(engine::openUrl("market://details?id=x"));
  // These three never reach the opener: no scheme, a line break inside, an empty scheme.
  EXPECT_FALSE(engine::openUrl("no scheme here"));
  EXPECT_FALSE(engine::openUrl("https://x/\n--flag"));
  EXPECT_FALSE(engine::openUrl(":nothing"));
  const std::vector<std::string> expected{"https://example.org/level/abc", "market://details?id=x"};
  EXPECT_EQ(opened, expected);
  EXPECT_EQ(engine::openedUrls(), expected);
}

TEST_F(SystemTest, ShareCopiesToTheClipboardWhenThereIsOne) {
  EXPECT_FALSE(engine::shareText("before video")) << "no clipboard without video";
  {
    // SDL picks its video driver at init, so the variable has to be set first.
    EnvVar driver("SDL_VIDEODRIVER", "offscreen");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    // SDL keeps its own clipboard when the driver has none.
    EXPECT_TRUE(engine::shareText("Play my level! https://example.org/l/abc"));
    char* text = SDL_GetClipboardText();
    EXPECT_STREQ(text, "Play my level! https://example.org/l/abc");
    SDL_free(text);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  EXPECT_EQ(engine::sharedTexts(),
            (std::vector<std::string>{"before video", "Play my level! https://example.org/l/abc"}));
}

}  // namespace
