/*
 * Turns the command line into AppOptions and an input script into a list of ScriptedEvents, and
 * holds the usage and help texts. Both parsers read from front to back, stop at the first mistake,
 * describe it in `error` and return nullopt, so a caller gets a complete result or none. The small
 * converters at the top refuse a number with anything left over behind it. Nothing is applied
 * here: events come back in the order of their lines, and runApp sorts them by frame before
 * playing them.
 */
#include <engine/app.h>
#include <engine/dialogs.h>

#include <cerrno>
#include <cstdlib>
#include <istream>
#include <sstream>

namespace engine {
namespace {

// Succeeds only when the number runs to the end of the string: "12" gives 12, while "12x" stops at
// the x and fails. `out` is written on success only, so a failed call leaves the caller's value as
// it was.
bool toLong(const std::string& s, long& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  // strtol reports a number too large for a long through errno and does not clear it on success,
  // so an old error has to be wiped first.
  errno = 0;
  const long v = std::strtol(s.c_str(), &end, 10);
  if (errno != 0 || *end != '\0') return false;
  out = v;
  return true;
}

// Same rules as toLong, for decimals: "12.5" passes, "12.5px" does not.
bool toFloat(const std::string& s, float& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  errno = 0;
  const float v = std::strtof(s.c_str(), &end);
  if (errno != 0 || *end != '\0') return false;
  out = v;
  return true;
}

// "FRAME:FILE"
bool framedFile(const std::string& s, std::pair<long, std::string>& out) {
  // The first colon splits, so the file name may hold more of them: "120:a:b.png" gives frame 120
  // and the file "a:b.png".
  const auto colon = s.find(':');
  if (colon == std::string::npos) return false;
  long frame = 0;
  if (!toLong(s.substr(0, colon), frame) || frame < 0) return false;
  out = {frame, s.substr(colon + 1)};
  // `out` is already filled at this point; "120:" still fails because it names no file.
  return !out.second.empty();
}

// Case matters: "a", "7" and "space" pass, "A" and "f1" do not.
bool validKeyName(const std::string& k) {
  static const char* const kNames[] = {"left",  "right",  "up",   "down",
                                       "space", "escape", "back", "enter"};
  for (const char* n : kNames)
    if (k == n) return true;
  return k.size() == 1 && ((k[0] >= 'a' && k[0] <= 'z') || (k[0] >= '0' && k[0] <= '9'));
}

}  // namespace

std::string appUsage(const std::string& program) {
  // The 8 covers "usage: " (7 characters) and the space after the program's name, so the further
  // lines start under the first option. A program called "game" gets 12 spaces.
  const std::string pad(program.size() + 8, ' ');
  return "usage: " + program + " [--help] [--version] [--verbose] [--headless] [--frames N]\n" +
         pad + "[--seed S] [--window WxH] [--assets DIR] [--save-dir DIR] [--url URL]\n" + pad +
         "[--locale CC] [--scene NAME [--params JSON]] [--screenshot FRAME:FILE.png]...\n" + pad +
         "[--dump FRAME:FILE.json]... [--input FILE]\n";
}

std::string appHelp(const std::string& program) {
  return appUsage(program) +
         "\n"
         "Options:\n"
         "  --help              print this help and exit\n"
         "  --version           print the version and exit\n"
         "  --verbose           also print the trace lines (every sound, every service call)\n"
         "  --headless          run without a window or display (offscreen drawing, game time\n"
         "                      as fast as it goes); without it a display is needed\n"
         "  --frames N          stop after N frames (60 frames a second)\n"
         "  --seed S            seed of the random numbers (default: 1 headless, else the clock)\n"
         "  --window WxH        window size in pixels (default 1136x640)\n"
         "  --assets DIR        where the game's assets are (default: the build's own)\n"
         "  --save-dir DIR      keep the saved game in DIR instead of the user's data folder\n"
         "  --url URL           start as if opened by this link (a published level's link)\n"
         "  --locale CC         the country the device reports (two letters, e.g. DE)\n"
         "  --scene NAME        open this screen instead of the first one (e.g. game.levelSelect)\n"
         "  --params JSON       the parameters of --scene, a JSON object\n"
         "  --screenshot F:FILE after drawing frame F, write the screen to FILE (PNG); repeatable\n"
         "  --dump F:FILE       after frame F, write the game's state to FILE (JSON); repeatable\n"
         "  --input FILE        play the input script FILE (below)\n"
         "\n"
         "Input script: one event per line, '#' starts a comment; frames count from 1:\n"
         "  <frame> touch began|moved|ended <id> <x> <y>   (x, y in the 480 x 320 content area)\n"
         "  <frame> key down|up <name>                     (left right up down space escape back\n"
         "                                                  enter a..z 0..9)\n"
         "  <frame> app start|suspend|resume|exit|open [url]\n"
         "\n"
         "Exit status: 0 fine, 1 no display or window, 2 bad options, input script or --scene,\n"
         "3 a screenshot or dump could not be written.\n";
}

std::optional<AppOptions> parseAppOptions(int argc, const char* const* argv, std::string& error) {
  AppOptions o;
  bool paramsGiven = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Takes the next argument as the option's value and moves `i` past it, so the loop does not
    // read it as an option too. It is taken whatever it looks like: in "--url --verbose" the URL
    // becomes "--verbose".
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        error = arg + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    std::string v;
    if (arg == "--help" || arg == "-h") {
      // Arguments after this one are not looked at, while a mistake before it has already ended
      // the parse.
      o.help = true;
      return o;
    } else if (arg == "--version") {
      o.version = true;
      return o;
    } else if (arg == "--verbose") {
      o.verbose = true;
    } else if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--frames") {
      if (!value(v)) return std::nullopt;
      // 0 is allowed and ends the run before its first frame. runApp reads a negative count as no
      // limit, so one given here is refused.
      if (!toLong(v, o.frames) || o.frames < 0) {
        error = "--frames wants a number of frames, not \"" + v + "\"";
        return std::nullopt;
      }
    } else if (arg == "--seed") {
      if (!value(v)) return std::nullopt;
      char* end = nullptr;
      errno = 0;
      const unsigned long long s = std::strtoull(v.c_str(), &end, 10);
      // strtoull would turn "-1" into a huge number instead of failing, hence the look at the
      // first character. toLong does not serve here because a seed may be larger than a long can
      // hold.
      if (v.empty() || v[0] == '-' || errno != 0 || *end != '\0') {
        error = "--seed wants a whole number, not \"" + v + "\"";
        return std::nullopt;
      }
      o.seed = s;
    } else if (arg == "--window") {
      if (!value(v)) return std::nullopt;
      const auto x = v.find('x');
      long w = 0, h = 0;
      // "1280x720" splits at the first x into 1280 and 720; in "1280x720x2" the height would be
      // "720x2", which toLong refuses. The upper limit also keeps both values within an int for
      // the casts below.
      if (x == std::string::npos || !toLong(v.substr(0, x), w) || !toLong(v.substr(x + 1), h) ||
          w < 1 || h < 1 || w > 16384 || h > 16384) {
        error = "--window wants WIDTHxHEIGHT in pixels, not \"" + v + "\"";
        return std::nullopt;
      }
      o.width = static_cast<int>(w);
      o.height = static_cast<int>(h);
    } else if (arg == "--assets") {
      if (!value(o.assets)) return std::nullopt;
    } else if (arg == "--save-dir") {
      if (!value(o.saveDir)) return std::nullopt;
    } else if (arg == "--url") {
      if (!value(o.url)) return std::nullopt;
    } else if (arg == "--locale") {
      if (!value(o.locale)) return std::nullopt;
    } else if (arg == "--scene") {
      if (!value(o.scene)) return std::nullopt;
    } else if (arg == "--params") {
      if (!value(v)) return std::nullopt;
      // With exceptions off, malformed JSON comes back as a discarded value instead of throwing.
      // Valid JSON that is not an object, such as "[1]", is refused as well.
      o.sceneParams = nlohmann::json::parse(v, nullptr, false);
      if (o.sceneParams.is_discarded() || !o.sceneParams.is_object()) {
        error = "--params wants a JSON object, not \"" + v + "\"";
        return std::nullopt;
      }
      paramsGiven = true;
    } else if (arg == "--screenshot" || arg == "--dump") {
      if (!value(v)) return std::nullopt;
      std::pair<long, std::string> f;
      if (!framedFile(v, f)) {
        error = arg + " wants FRAME:FILE, not \"" + v + "\"";
        return std::nullopt;
      }
      (arg == "--dump" ? o.dumps : o.screenshots).push_back(f);
    } else if (arg == "--input") {
      if (!value(o.inputFile)) return std::nullopt;
    } else {
      error = "unknown option \"" + arg + "\"";
      return std::nullopt;
    }
  }
  // Checked after the loop, so --params may stand before or after --scene.
  if (paramsGiven && o.scene.empty()) {
    error = "--params goes with --scene";
    return std::nullopt;
  }
  return o;
}

// Reads one event per line, split at white space; the second word decides how many words must
// follow and what they mean. An empty script gives an empty list, not an error.
std::optional<std::vector<ScriptedEvent>> parseInputScript(std::istream& in, std::string& error) {
  std::vector<ScriptedEvent> events;
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    // Counted before blank and comment lines are skipped, so the number in an error message
    // matches the line in the file.
    ++lineNo;
    // The cut comes before the words are split and applies anywhere in the line, so neither a URL
    // nor a text can contain a '#': "5 app open page#2" opens "page".
    const auto hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    if (w.empty()) continue;
    // Lets a check set the message and leave the parser in one statement; the events read so far
    // are dropped.
    auto fail = [&](const std::string& why) {
      error = "input line " + std::to_string(lineNo) + ": " + why;
      return std::nullopt;
    };
    ScriptedEvent e;
    // Frame 0 is accepted and played together with frame 1, as runApp raises smaller numbers to 1.
    if (!toLong(w[0], e.frame) || e.frame < 0) return fail("a frame number comes first");
    if (w.size() < 2) return fail("touch, key, app or text follows the frame");
    if (w[1] == "touch") {
      // The count includes the frame and the word itself, as in "30 touch began 1 240 160".
      if (w.size() != 6) return fail("touch began|moved|ended <id> <x> <y>");
      e.kind = ScriptedEvent::Kind::Touch;
      if (w[2] == "began")
        e.touchPhase = TouchPhase::Began;
      else if (w[2] == "moved")
        e.touchPhase = TouchPhase::Moved;
      else if (w[2] == "ended")
        e.touchPhase = TouchPhase::Ended;
      else
        return fail("touch phase \"" + w[2] + "\"");
      if (!toLong(w[3], e.id)) return fail("touch id \"" + w[3] + "\"");
      if (!toFloat(w[4], e.x) || !toFloat(w[5], e.y)) return fail("touch x y");
    } else if (w[1] == "key") {
      if (w.size() != 4) return fail("key down|up <name>");
      e.kind = ScriptedEvent::Kind::Key;
      if (w[2] == "down")
        e.keyPhase = KeyPhase::Down;
      else if (w[2] == "up")
        e.keyPhase = KeyPhase::Up;
      else
        return fail("key phase \"" + w[2] + "\"");
      if (!validKeyName(w[3])) return fail("key name \"" + w[3] + "\"");
      e.key = w[3];
    } else if (w[1] == "app") {
      if (w.size() < 3) return fail("app start|suspend|resume|exit|open [url]");
      e.kind = ScriptedEvent::Kind::App;
      if (w[2] == "start")
        e.app.type = AppEventType::Start;
      else if (w[2] == "suspend")
        e.app.type = AppEventType::Suspend;
      else if (w[2] == "resume")
        e.app.type = AppEventType::Resume;
      else if (w[2] == "exit")
        e.app.type = AppEventType::Exit;
      else if (w[2] == "open")
        e.app.type = AppEventType::Open;
      else
        return fail("application event \"" + w[2] + "\"");
      // The URL is optional even for open: "10 app open" passes and leaves `url` unset by the
      // script.
      if (w.size() > 4 || (w.size() == 4 && e.app.type != AppEventType::Open))
        return fail("only open takes a url");
      if (w.size() == 4) e.app.url = w[3];
    } else if (w[1] == "text") {
      // Everything after the word, spaces inside kept, the line's own ends trimmed.
      e.kind = ScriptedEvent::Kind::Text;
      // The frame is a plain number, so the first "text" in the line is the keyword itself. In "12
      // text  hi  there " it stands at 3, the search starts at 7, `from` is 9 and `to` is 17,
      // which gives the 9 characters "hi  there". With nothing behind the keyword the text is
      // empty.
      const std::size_t from = line.find_first_not_of(" \t", line.find("text") + 4);
      const std::size_t to = line.find_last_not_of(" \t\r");
      e.text = from == std::string::npos || to < from ? "" : line.substr(from, to - from + 1);
      // typeText cuts the text into pieces between characters, so its bytes have to form whole
      // ones.
      if (!utf8Valid(e.text)) return fail("text that is not UTF-8");
    } else {
      return fail("\"" + w[1] + "\" is not touch, key, app or text");
    }
    events.push_back(std::move(e));
  }
  return events;
}

}  // namespace engine
