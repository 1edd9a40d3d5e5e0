// Platform facts and the few system services the game calls.
#include <SDL.h>
#include <engine/log.h>
#include <engine/system.h>
#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace fs = std::filesystem;
namespace {

// Everything the setters here change and the lists of opened and shared items, in one struct so
// that resetSystemServices() can restore the defaults with one assignment.
struct SystemState {
  std::string localeOverride;
  fs::path documents;
  std::string organisation = "engine";
  std::string application = "app";
  std::string launchUrl;
  UrlOpener opener;
  std::vector<std::string> opened;
  std::vector<std::string> shared;
};

SystemState& state() {
  static SystemState s;
  return s;
}

bool sdlOpenUrl(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) != 0) {
    logf(LogLevel::Warning, "system", "openURL %s failed: %s", url.c_str(), SDL_GetError());
    return false;
  }
  return true;
}

// A scheme of letters, digits, '+', '-' or '.', then ':'; no control characters anywhere.
bool acceptableUrl(const std::string& url) {
  // Read as unsigned, so bytes of 0x80 and above pass instead of turning negative and counting as
  // control characters.
  for (unsigned char c : url)
    if (c < 0x20 || c == 0x7f) return false;
  std::size_t colon = url.find(':');
  // The scheme needs at least one character and must begin with a letter: "mailto:a" passes, while
  // ":a" and "1a:b" are refused.
  if (colon == std::string::npos || colon == 0) return false;
  if (!std::isalpha(static_cast<unsigned char>(url[0]))) return false;
  for (std::size_t i = 1; i < colon; ++i) {
    unsigned char c = static_cast<unsigned char>(url[i]);
    if (!(std::isalnum(c) || c == '+' || c == '-' || c == '.')) return false;
  }
  return true;
}

// An unset variable gives an empty string, the same as a locale without a country.
std::string envCountry(const char* name) {
  const char* v = std::getenv(name);
  return v ? countryOfLocaleName(v) : std::string();
}

}  // namespace

// Settled at compile time. Android is tested by its own macro, as it would otherwise end up as
// "linux"; Apple systems need the second test to tell iOS from macOS.
std::string platformName() {
#if defined(__ANDROID__)
  return "android";
#elif defined(__APPLE__)
#if TARGET_OS_IPHONE
  return "ios";
#else
  return "macos";
#endif
#elif defined(_WIN32)
  return "windows";
#else
  return "linux";
#endif
}

bool isSimulator() { return false; }

std::string countryOfLocaleName(const std::string& locale) {
  // language[_COUNTRY][.charset][@modifier]
  std::size_t end = locale.find_first_of(".@");
  // "en_US.UTF-8" is cut to "en_US" and gives "US". "C" has no separator and "es_419" has digits
  // after it, so both give an empty string.
  std::string head = locale.substr(0, end);
  std::size_t sep = head.find_first_of("_-");
  if (sep == std::string::npos) return "";
  std::string country = head.substr(sep + 1);
  if (country.empty()) return "";
  for (unsigned char c : country)
    if (!std::isalpha(c)) return "";
  return country;
}

// The first source that yields a country wins: the override, LC_ALL, LANG, then SDL's list of
// preferred locales.
std::string localeCountry() {
  const SystemState& s = state();
  if (!s.localeOverride.empty()) return s.localeOverride;
  // LC_ALL overrides LANG when both are set; "C" and "POSIX" carry no country.
  if (const char* all = std::getenv("LC_ALL"); all && *all) {
    std::string c = countryOfLocaleName(all);
    if (!c.empty()) return c;
  }
  if (std::string c = envCountry("LANG"); !c.empty()) return c;
  std::string country;
  if (SDL_Locale* list = SDL_GetPreferredLocales()) {
    // SDL ends the list with an entry whose language is null. Entries without a country are passed
    // over.
    for (SDL_Locale* l = list; l->language; ++l)
      if (l->country && *l->country) {
        // Copied into the string before the list is freed, as the entry's text goes with it.
        country = l->country;
        break;
      }
    SDL_free(list);
  }
  return country;
}

// An empty country removes the override, and localeCountry() looks at the environment again.
void setLocaleCountry(std::string country) { state().localeOverride = std::move(country); }

// Uses the folder that was set, else SDL's preference folder, else the working folder. A set
// folder is returned even when it cannot be made; documentsProblem() is the way to find that out.
fs::path documentsDirectory() {
  SystemState& s = state();
  if (!s.documents.empty()) {
    std::error_code ec;
    fs::create_directories(s.documents, ec);
    if (ec)
      logf(LogLevel::Warning, "system", "documents folder %s cannot be made: %s",
           s.documents.c_str(), ec.message().c_str());
    return s.documents;
  }
  if (char* pref = SDL_GetPrefPath(s.organisation.c_str(), s.application.c_str())) {
    fs::path p(pref);
    SDL_free(pref);
    return p;
  }
  logf(LogLevel::Warning, "system", "no preference folder (%s); using the working folder",
       SDL_GetError());
  return fs::current_path();
}

void setDocumentsDirectory(fs::path dir) { state().documents = std::move(dir); }

// Only works out a path and makes no folder. With XDG_DATA_HOME unset or empty and HOME at "/h",
// the names "engine" and "app" give "/h/.local/share/engine/app". An empty result means there is
// no answer.
fs::path preferenceFolder(const std::string& organisation, const std::string& application) {
#if defined(__linux__)
  fs::path base;
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) {
    base = data;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = fs::path(home) / ".local" / "share";
  } else {
    return {};
  }
  if (!organisation.empty()) base /= organisation;
  return base / application;
#else
  (void)organisation;
  (void)application;
  return {};
#endif
}

// Tries a real write instead of reading permissions, and returns an empty string when it works,
// else a message to show.
std::string documentsProblem() {
  const fs::path dir = documentsDirectory();
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return dir.string() + " is not a folder that can be made";
  // The process id keeps two running copies from using the same probe file.
  const fs::path probe = dir / (".write-test-" + std::to_string(::getpid()));
  std::FILE* f = std::fopen(probe.c_str(), "wb");
  if (f == nullptr) return dir.string() + ": " + std::strerror(errno);
  // fputs() may only fill the buffer; the flush makes a full disk show up here.
  const bool written = std::fputs("ok", f) >= 0 && std::fflush(f) == 0;
  // Saved now because fclose() and the removal may change errno.
  const int err = errno;
  std::fclose(f);
  fs::remove(probe, ec);
  if (!written) return dir.string() + ": " + std::strerror(err);
  return "";
}

// Used by the next documentsDirectory() call that asks SDL, so set the names before anything is
// stored there.
void setAppNames(std::string organisation, std::string application) {
  state().organisation = std::move(organisation);
  state().application = std::move(application);
}

// The reference points into the shared state, so a later setLaunchUrl() or reset changes what it
// shows.
const std::string& launchUrl() { return state().launchUrl; }
void setLaunchUrl(std::string url) { state().launchUrl = std::move(url); }

bool openUrl(const std::string& url) {
  SystemState& s = state();
  if (!acceptableUrl(url)) {
    // The refused text is left out of the log, since it may hold control characters.
    logf(LogLevel::Warning, "system", "openURL refused: not a URL");
    return false;
  }
  logf(LogLevel::Info, "system", "openURL %s", url.c_str());
  // Noted before the attempt, so openedUrls() also lists URLs that then failed to open, but not
  // refused ones.
  s.opened.push_back(url);
  // An opener that was set takes the place of SDL entirely, and its answer is returned.
  return s.opener ? s.opener(url) : sdlOpenUrl(url);
}

void setUrlOpener(UrlOpener opener) { state().opener = std::move(opener); }
const std::vector<std::string>& openedUrls() { return state().opened; }

bool shareText(const std::string& text) {
  SystemState& s = state();
  logf(LogLevel::Info, "system", "share: %s", text.c_str());
  // Noted first, so sharedTexts() has the text even when the clipboard cannot take it.
  s.shared.push_back(text);
  // SDL's clipboard belongs to its video subsystem, so without that the call is not tried.
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    logf(LogLevel::Warning, "system", "share: no clipboard without a video driver");
    return false;
  }
  if (SDL_SetClipboardText(text.c_str()) != 0) {
    logf(LogLevel::Warning, "system", "share: clipboard refused the text: %s", SDL_GetError());
    return false;
  }
  return true;
}

const std::vector<std::string>& sharedTexts() { return state().shared; }

// Clears overrides, the opener and both lists, and puts the default app names back.
void resetSystemServices() { state() = SystemState{}; }

}  // namespace engine
