#pragma once
// What the game asks of the system it runs on: the platform's name, the player's country,
// the documents folder, the URL the application was opened with, opening a web page and
// sharing a text.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// "android", "ios", "linux", "windows" or "macos".
std::string platformName();
// Whether this is a desktop simulator of a phone build (never, in these builds).
bool isSimulator();

// The two-letter country of the player's locale, as the system writes it ("DE"); empty when
// unknown. Taken from setLocaleCountry (--locale), else LC_ALL, else LANG, else SDL's list of
// preferred locales.
std::string localeCountry();
void setLocaleCountry(std::string country);  // empty: back to the system's
// The country part of a POSIX locale name ("de_DE.UTF-8" -> "DE"); empty when it has none.
std::string countryOfLocaleName(const std::string& locale);

// The folder the application keeps its files in: setDocumentsDirectory (--save-dir) when
// given, else SDL's preference folder for the names given to setAppNames. Created on demand.
std::filesystem::path documentsDirectory();
void setDocumentsDirectory(std::filesystem::path dir);  // empty: back to the preference folder
void setAppNames(std::string organisation, std::string application);
// The preference folder SDL gives for these names, without making it (on Linux the XDG data
// folder: $XDG_DATA_HOME, else ~/.local/share, then the organisation and the application, an
// empty organisation left out). Empty where that cannot be known.
std::filesystem::path preferenceFolder(const std::string& organisation,
                                       const std::string& application);
// Whether the documents folder can be kept: it is made when missing, and a small file is
// written, flushed and removed in it. Empty when it can, else what went wrong.
std::string documentsProblem();

// The URL the application was launched with (--url, or the platform's); empty when none.
const std::string& launchUrl();
void setLaunchUrl(std::string url);

// Opens a web page (or a store link) outside the game; logs, and records the URL. False when
// the URL is refused (control characters, no scheme) or the system could not open it.
bool openUrl(const std::string& url);
// Replaces how URLs are opened (SDL_OpenURL by default): headless runs and tests record only.
using UrlOpener = std::function<bool(const std::string& url)>;
void setUrlOpener(UrlOpener opener);
const std::vector<std::string>& openedUrls();

// Offers a text to share. On desktops the text goes to the clipboard and the log.
bool shareText(const std::string& text);
const std::vector<std::string>& sharedTexts();

// Forgets the recorded URLs and shares, and every override above (for tests).
void resetSystemServices();

}  // namespace engine
