#include "main.h"

#include <engine/audio.h>
#include <engine/dump.h>
#include <engine/log.h>
#include <engine/random.h>
#include <engine/render.h>
#include <engine/runtime.h>
#include <engine/savebox.h>
#include <engine/scene.h>
#include <engine/services.h>
#include <engine/system.h>
#include <engine/time.h>
#include <engine/tween.h>
#include <engine/window.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "game/GA.h"
#include "game/Vungle.h"
#include "game/afterIntroScreen.h"
#include "game/cameraShake.h"
#include "game/confettiCannon.h"
#include "game/consent/consentScreen.h"
#include "game/creditsScreen.h"
#include "game/cutScene.h"
#include "game/game.h"
#include "game/levelModeSelect.h"
#include "game/levelSelect.h"
#include "game/loadLevel.h"
#include "game/loadLevelFromServer.h"
#include "game/needHelpScreen.h"
#include "game/playButtons.h"
#include "game/playerLevelSelect.h"
#include "game/playerLevelSelect2.h"
#include "game/scoreSpeedView.h"
#include "game/scoreView2.h"
#include "game/scoreViewEditor.h"
#include "game/settingsScreen.h"
#include "game/sideCharacter.h"
#include "game/sound.h"
#include "game/speedRunScreen.h"
#include "game/superBackground.h"
#include "game/titleScreen.h"

namespace hovix {

float CAMERA_LERP = REMIX ? 0.1f : 0.08f;
bool loggedIntoGC = false;

const Palette color{};
const FontTable font{};
ScreenRect screen{};
const RenderProfiles render_profiles{};
const RenderProfile& RENDER_PROFILE = render_profiles.LOW;

std::optional<std::string> Palette::byName(std::string_view n) const {
  struct Entry {
    const char* name;
    const std::string Palette::*field;
  };
  static const Entry entries[] = {
      {"mainBack", &Palette::mainBack},       {"button", &Palette::button},
      {"grey", &Palette::grey},               {"greyLight", &Palette::greyLight},
      {"greyLighter", &Palette::greyLighter}, {"green1", &Palette::green1},
      {"green2", &Palette::green2},           {"green3", &Palette::green3},
      {"green4", &Palette::green4},           {"green5", &Palette::green5},
      {"yellow", &Palette::yellow},           {"yellow2", &Palette::yellow2},
      {"darkBlue", &Palette::darkBlue},       {"darkBlue2", &Palette::darkBlue2},
      {"speedrunYellow", &Palette::speedrunYellow},
      {"darkTurkos", &Palette::darkTurkos},   {"ljusTurkos", &Palette::ljusTurkos},
      {"darkerTurkos", &Palette::darkerTurkos}, {"delete", &Palette::delete_},
      {"ljusRosa", &Palette::ljusRosa},       {"white", &Palette::white},
      {"blueLight", &Palette::blueLight},     {"blueLight2", &Palette::blueLight2},
      {"greyYellow", &Palette::greyYellow},   {"transparent", &Palette::transparent},
      {"pink", &Palette::pink},               {"caveTint", &Palette::caveTint},
      {"black", &Palette::black},
  };
  for (const Entry& e : entries)
    if (n == e.name) return this->*e.field;
  return std::nullopt;
}

ScreenRect computeScreen(float originX, float originY, float scaleX, float scaleY) {
  ScreenRect s;
  s.left = originX;
  s.top = originY;
  s.right = 480 - originX;
  s.bottom = 320 - originY;
  s.width = (480 - 2 * originX) / scaleX;
  s.height = (320 - 2 * originY) / scaleY;
  return s;
}

// ---- colours -----------------------------------------------------------------------------

namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::array<float, 3> parseHex(std::string_view hex) {
  if (hex.size() != 7) throw std::invalid_argument(kHexError);
  std::string digits;
  for (char c : hex)
    if (c != '#') digits += c;
  if (digits.size() < 6) throw std::invalid_argument(kHexError);
  std::array<float, 3> out{};
  for (int i = 0; i < 3; ++i) {
    int hi = hexDigit(digits[2 * i]), lo = hexDigit(digits[2 * i + 1]);
    if (hi < 0 || lo < 0) throw std::invalid_argument(kHexError);
    out[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return out;
}

}  // namespace

engine::Color rgb(std::string_view hex) {
  auto c = parseHex(hex);
  return engine::Color{c[0], c[1], c[2], 1};
}

std::array<float, 4> rgba(std::string_view hex) {
  auto c = parseHex(hex);
  return {c[0], c[1], c[2], 1};
}

// ---- text and numbers --------------------------------------------------------------------

std::string formatTime(double ms) {
  // Floored modulo, so a negative time still gives digits in range.
  double rest = ms - 1000.0 * std::floor(ms / 1000.0);
  long long hundredths = static_cast<long long>(std::floor(std::floor(rest) / 10.0));
  long long seconds = static_cast<long long>(std::floor(ms / 1000.0));
  long long minutes = static_cast<long long>(std::floor(static_cast<double>(seconds) / 60.0));
  seconds -= 60 * minutes;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%2lld:%02lld.%02lld", minutes, seconds, hundredths);
  return buf;
}

json& mergeTables(json& a, const json& b) {
  if (a.is_object() && b.is_object()) {
    for (auto it = b.begin(); it != b.end(); ++it) {
      auto mine = a.find(it.key());
      bool bothTables = mine != a.end() && it->is_structured() && mine->is_structured() &&
                        it->type() == mine->type();
      if (bothTables)
        mergeTables(*mine, *it);
      else
        a[it.key()] = *it;
    }
  } else if (a.is_array() && b.is_array()) {
    for (size_t k = 0; k < b.size(); ++k) {
      if (k < a.size() && b[k].is_structured() && a[k].is_structured() &&
          b[k].type() == a[k].type())
        mergeTables(a[k], b[k]);
      else if (k < a.size())
        a[k] = b[k];
      else
        a.push_back(b[k]);
    }
  }
  return a;
}

std::vector<std::string>& split(std::string_view text, std::string_view sep,
                                std::vector<std::string>& list) {
  if (sep.empty()) throw std::invalid_argument("split: the separator must not be empty");
  size_t pos = 0;
  for (;;) {
    size_t at = text.find(sep, pos);
    if (at == std::string_view::npos) {
      list.emplace_back(text.substr(pos));
      return list;
    }
    list.emplace_back(text.substr(pos, at - pos));
    pos = at + sep.size();
  }
}

std::vector<std::string> split(std::string_view text, std::string_view sep) {
  std::vector<std::string> list;
  split(text, sep, list);
  return list;
}

namespace {
const char* luaTypeName(const json& v) {
  switch (v.type()) {
    case json::value_t::null:
    case json::value_t::discarded: return "nil";
    case json::value_t::boolean: return "boolean";
    case json::value_t::string: return "string";
    case json::value_t::object:
    case json::value_t::array: return "table";
    default: return "number";
  }
}
}  // namespace

int indexOf(const json& list, const json& value) {
  if (!list.is_structured())
    throw std::invalid_argument(std::string("table.indexOf expects table for first argument, ") +
                                luaTypeName(list) + " given");
  if (!list.is_array()) return -1;  // a record without positions holds nothing at 1..n
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == value) return static_cast<int>(i) + 1;
  return -1;
}

json reverseCopy(const json& list) {
  json out = json::array();
  if (!list.is_array()) return out;
  for (auto it = list.rbegin(); it != list.rend(); ++it) out.push_back(*it);
  return out;
}

double clamp(double v, double lo, double hi) { return std::min(std::max(lo, v), hi); }

double roundToDecimals(double v, int n) {
  double m = std::pow(10.0, n);
  return std::floor(v * m + 0.5) / m;
}

std::optional<long long> makeTimeStamp(std::string_view text) {
  // The first three digit runs joined by single hyphens: year-month-day.
  auto digitsAt = [&](size_t i) {
    size_t j = i;
    while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
    return j;
  };
  for (size_t i = 0; i < text.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) continue;
    if (i > 0 && std::isdigit(static_cast<unsigned char>(text[i - 1]))) continue;
    size_t y1 = digitsAt(i);
    if (y1 >= text.size() || text[y1] != '-') continue;
    size_t m0 = y1 + 1, m1 = digitsAt(m0);
    if (m1 == m0 || m1 >= text.size() || text[m1] != '-') continue;
    size_t d0 = m1 + 1, d1 = digitsAt(d0);
    if (d1 == d0) continue;
    if (y1 - i > 9 || m1 - m0 > 9 || d1 - d0 > 9) continue;  // no calendar number is that long
    std::tm tm{};
    tm.tm_year = std::stoi(std::string(text.substr(i, y1 - i))) - 1900;
    tm.tm_mon = std::stoi(std::string(text.substr(m0, m1 - m0))) - 1;
    tm.tm_mday = std::stoi(std::string(text.substr(d0, d1 - d0)));
    tm.tm_isdst = -1;
    return static_cast<long long>(std::mktime(&tm));
  }
  return std::nullopt;
}

}  // namespace hovix

// ---- stage-wide effects ------------------------------------------------------------------------

namespace hovix {

game::Game* GAME = nullptr;
game::Vungle* VUNGLE = nullptr;
game::GA* GA = nullptr;
game::confettiCannon::ConfettiCannon* cannon = nullptr;
game::sideCharacter::SideCharacter* char1 = nullptr;
game::sideCharacter::SideCharacter* char2 = nullptr;
StageLayers layers;
float sparksCounterValue = 0;
std::string requestedScene;

// Outside services: the social network's analytics and the platform game service.
void startAnalytics();
void startGameCenter();
void startAndroidGameServices();

namespace {
// Effects' timers and tweens belong to this owner: the stage lives for the whole process.
engine::Owner& effectsOwner() {
  static engine::Owner owner;
  return owner;
}
engine::Timer bigMessageFade;
engine::Tween bigMessageFadeTween;
float backStep = 0;
}  // namespace

game::cameraShake::Shake& stageShake() {
  static auto shake = game::cameraShake::newShake();
  return *shake;
}

long long stepSparksCounter(float& value, long long sparks) {
  value += (static_cast<float>(sparks) - value) * 0.1f;
  if (std::fabs(static_cast<float>(sparks) - value) < 2) return sparks;
  return static_cast<long long>(std::floor(value));
}

void roundTransitionIn(float x, float y, double delay) {
  auto iris = layers.irisRect;
  if (!iris) return;
  iris->isVisible = true;
  iris->maskX = x;
  iris->maskY = y;
  iris->maskScaleX = iris->maskScaleY = 0.001f;
  engine::TweenOptions o;
  o.time = REMIX ? 500 : 700;
  o.delay = delay;
  o.easing = engine::Easing::InCubic;
  std::weak_ptr<engine::DisplayObject> weak = iris;
  o.onComplete = [weak] {
    if (auto r = weak.lock()) r->isVisible = false;
  };
  engine::tweenTo(iris, {{"maskScaleX", 3}, {"maskScaleY", 3}}, o);
}

void roundTransitionOut(float x, float y) {
  auto iris = layers.irisRect;
  if (!iris) return;
  iris->isVisible = true;
  iris->maskScaleX = iris->maskScaleY = 3;
  iris->maskX = x;
  iris->maskY = y;
  engine::TweenOptions o;
  o.time = REMIX ? 500 : 600;
  o.easing = engine::Easing::OutCubic;
  engine::tweenTo(iris, {{"maskScaleX", 0.0001f}, {"maskScaleY", 0.0001f}}, o);
}

void roundTransitionCancel() {
  auto iris = layers.irisRect;
  if (!iris) return;
  iris->maskScaleX = iris->maskScaleY = 3;
  iris->isVisible = false;
}

void flash() {
  auto f = layers.flashRect;
  if (!f) return;
  f->alpha = 0.7f;
  f->isVisible = true;
  engine::TweenOptions o;
  o.delay = 100;
  o.time = 1200;
  o.easing = engine::Easing::InQuad;
  std::weak_ptr<engine::DisplayObject> weak = f;
  o.onComplete = [weak] {
    if (auto r = weak.lock()) r->isVisible = false;
  };
  engine::tweenTo(f, {{"alpha", 0}}, o);
}

void bigMessage(const std::string& text, float x, float y) {
  auto t = layers.bigMessageText;
  if (!t) return;
  t->x = x;
  t->y = y;
  t->text = text;
  // A new message restarts: the earlier one's fade must not hide this one.
  bigMessageFade.cancel();
  bigMessageFadeTween.cancel();
  t->toFront();
  t->alpha = 1;
  t->xScale = 5;
  t->yScale = 4;
  t->isVisible = true;
  engine::TweenOptions grow;
  grow.time = 250;
  grow.easing = engine::Easing::OutBounce;
  grow.cancelOthers = true;  // an earlier message's growth must not fight this one
  engine::tweenTo(t, {{"xScale", 1}, {"yScale", 1}}, grow);
  engine::startTimer(effectsOwner().life(), 100, [] { global_shake(5, 1000, 0.4f); });
  std::weak_ptr<engine::Text> weak = t;
  bigMessageFade = engine::startTimer(t->life(), 1000, [weak] {
    auto m = weak.lock();
    if (!m) return;
    engine::TweenOptions fade;
    fade.time = 200;
    fade.onComplete = [weak] {
      if (auto r = weak.lock()) r->isVisible = false;
    };
    bigMessageFadeTween = engine::tweenTo(m, {{"alpha", 0}}, fade);
  });
}

void global_shake(float amount, float speed, float damping) {
  engine::logf(engine::LogLevel::Info, "main", "SHAKE!!!");
  stageShake().shake(amount, speed, damping);
}

void setBackColor(const std::string& hex) {
  if (layers.global_back) layers.global_back->fill = engine::Paint::solid(rgb(hex));
}

void global_adsTime() {
  auto text = layers.adsText;
  if (!text) return;
  engine::sceneLayer()->isVisible = false;
  if (layers.menuBackdrop) layers.menuBackdrop->isVisible = false;
  setBackColor("#000000");
  text->x = screen.right + 300;
  text->text = "HERE YOU GO!";
  text->isVisible = true;
  engine::setMusicVolume(0);
  engine::TweenOptions in;
  in.time = 250;
  engine::tweenTo(text, {{"x", 240}}, in);
  std::weak_ptr<engine::Text> weak = text;
  engine::startTimer(text->life(), 2700, [weak] {
    auto t = weak.lock();
    if (!t) return;
    engine::TweenOptions out;
    out.time = 250;
    out.onComplete = [weak] {
      engine::sceneLayer()->isVisible = true;
      if (layers.menuBackdrop) layers.menuBackdrop->isVisible = true;
      setBackColor(color.mainBack);
      if (auto r = weak.lock()) r->isVisible = false;
      applyMusicVolume();
    };
    engine::tweenTo(t, {{"x", screen.left - 300}}, out);
  });
}

void toggleBackLayer(bool visible) {
  if (REMIX) return;
  for (const engine::Ref& r : {engine::Ref(layers.menuBackdrop), layers.global_back,
                               layers.global_scrollBack})
    if (r) r->isVisible = visible;
}

void global_backUpdate() {
  auto scroll = layers.global_scrollBack;
  if (!scroll) return;
  backStep += 3;
  if (layers.menuBackdrop) layers.menuBackdrop->update(backStep);
  auto wrap = [](float v) {
    v -= 0.015f;
    while (v <= -1) v += 1;
    return v;
  };
  scroll->fill.x = wrap(scroll->fill.x);
  scroll->fill.y = wrap(scroll->fill.y);
}

void onGlobalFrame() {
  auto& shake = stageShake();
  engine::stage().x = std::floor(shake.target.x);
  engine::stage().y = std::floor(shake.target.y);
  shake.update();
  if (layers.global_takenText && GAME)
    layers.global_takenText->text = std::to_string(stepSparksCounter(sparksCounterValue, GAME->SPARKS));
}

// ---- side characters -------------------------------------------------------------------------

void charTrigger(int kind) {
  if (!char1 || !char2) return;
  bool leftFirst = engine::random() < 0.5;
  game::sideCharacter::SideCharacter* first = leftFirst ? char1 : char2;
  game::sideCharacter::SideCharacter* second = leftFirst ? char2 : char1;
  int firstSide = leftFirst ? 0 : 1, secondSide = leftFirst ? 1 : 0;
  first->say("fast", firstSide, kind);
  double r = engine::random();
  if (r <= 0.85) return;
  double delay = r > 0.88 ? 20 : engine::random() * 1000;
  engine::startTimer(second->group->life(), delay,
                     [second, secondSide, kind] { second->say("fast", secondSide, kind); });
  if (engine::random() < 0.75)
    engine::startTimer(effectsOwner().life(), 1000 + engine::random() * 500,
                       [kind] { charTrigger(kind); });
}

}  // namespace hovix

// ---- start-up ----------------------------------------------------------------------------------

namespace hovix {

namespace {

std::unique_ptr<game::Game> g_game;
std::unique_ptr<game::Vungle> g_vungle;
std::unique_ptr<game::GA> g_ga;
std::unique_ptr<game::confettiCannon::ConfettiCannon> g_cannon;
std::unique_ptr<game::sideCharacter::SideCharacter> g_char1, g_char2;
std::string g_firstScene;
std::string g_firstLevel;  // id of the level the first scene was given, if any

bool validObjectId(const std::string& id) {
  if (id.empty()) return false;
  for (char c : id)
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

void makeBackLayers() {
  if (REMIX) return;  // remix builds draw no menu backdrop, pattern or tint
  auto& stage = engine::stage();
  // The animated menu background: background set 3, a little larger and raised.
  if (const auto* set = GAME->backgroundSet(3)) {
    layers.menuBackdrop = game::superBackground::newSuperBackground(*set);
    layers.menuBackdrop->name = "menuBackdrop";
    layers.menuBackdrop->xScale = layers.menuBackdrop->yScale = 1.05f;
    layers.menuBackdrop->y = -20;
    stage.insert(layers.menuBackdrop);
  }

  auto back = engine::newRect(&stage, 240, 160, 693, screen.height);
  back->alpha = 0.2f;
  back->fill = engine::Paint::solid(rgb(color.mainBack));
  back->name = "global_back";
  layers.global_back = back;

  float w = screen.width + 30, h = screen.height;
  auto scroll = engine::newRect(&stage, 0, 0, w, h);
  scroll->name = "global_scrollBack";
  engine::Paint p = engine::Paint::imageFill("assets/pattern.png");
  p.wrapX = engine::WrapMode::Repeat;
  p.wrapY = engine::WrapMode::MirroredRepeat;
  p.scaleX = p.scaleY = 0.03f;
  if (w > h)
    p.scaleY *= w / h;
  else
    p.scaleX *= h / w;
  scroll->fill = p;
  scroll->alpha = 0.02f;
  layers.global_scrollBack = scroll;
}

std::shared_ptr<engine::Text> stageText(engine::Group& parent, const std::string& text, float size,
                                       float x, float y) {
  engine::TextOptions o;
  o.text = text;
  o.font = font.main;
  o.fontSize = size;
  o.x = x;
  o.y = y;
  o.align = engine::TextAlign::Center;
  return engine::newText(&parent, o);
}

void makeTopLayers() {
  auto& stage = engine::stage();
  // Confetti pool below everything; the cannon and the characters above the scenes.
  stage.insert(0, g_cannon->cache);
  stage.insert(g_cannon->group);
  stage.insert(g_char1->group);
  stage.insert(g_char2->group);

  float coverW = screen.width, coverH = screen.height;
  if (coverW < 500) {
    coverW *= 2;
    coverH *= 2;
  }
  auto flashRect = engine::newRect(&stage, 0, 0, coverW, coverH);
  flashRect->name = "flashRect";
  flashRect->fill = engine::Paint::solid({1, 1, 1, 1});
  flashRect->blendMode = engine::BlendMode::Add;
  flashRect->alpha = 0;
  flashRect->isVisible = false;
  layers.flashRect = flashRect;

  layers.adsText = stageText(stage, "ADSTIME!", 50, 240, 150);
  layers.adsText->name = "adsText";
  layers.adsText->isVisible = false;

  layers.bigMessageText = stageText(stage, "BIG MESSAGE TEXT", 40, 240, 160);
  layers.bigMessageText->name = "bigMessageText";
  layers.bigMessageText->fill = engine::Paint::solid(rgb("#e7ee97"));
  layers.bigMessageText->blendMode = engine::BlendMode::Add;
  layers.bigMessageText->isVisible = false;

  if (screen.top < 0) {
    float barH = -screen.top;
    auto top = engine::newRect(&stage, 240, screen.top + barH / 2, 580, barH);
    auto bottom = engine::newRect(&stage, 240, screen.bottom - barH / 2, 580, barH);
    for (auto& bar : {top, bottom}) {
      bar->fill = engine::Paint::solid(rgb(color.black));
      bar->alpha = 0;
      bar->isVisible = false;
    }
    top->name = "topBar";
    bottom->name = "bottomBar";
    GAME->topBar = top;
    GAME->bottomBar = bottom;
  }

  layers.global_takenText = stageText(stage, "30", 20, screen.right - 27, screen.top + 14);
  layers.global_takenText->align = engine::TextAlign::Right;
  layers.global_takenText->name = "global_takenText";
  layers.global_takenText->anchorX = 1;
  layers.global_takenText->fill = engine::Paint::solid(rgb("#ffffff"));

  auto icon = engine::newGroup(&stage);
  icon->name = "global_takenIcon";
  icon->blendMode = engine::BlendMode::Add;
  auto glow = engine::newImage(icon.get(), "assets/sparkglow.png", 28, 28);
  glow->blendMode = engine::BlendMode::Add;
  glow->alpha = 0.5f;
  glow->xScale = glow->yScale = 1.5f;
  auto dot = engine::newCircle(icon.get(), 0, 0, 5);
  dot->fill = engine::Paint::solid({1, 1, 1, 1});
  icon->x = screen.right - 27 + 8;
  icon->y = screen.top + 14 - 1;
  layers.global_takenIcon = icon;

  auto iris = engine::newRect(&stage, 0, 0, coverW, coverH);
  iris->name = "irisRect";
  iris->fill = engine::Paint::solid({0, 0, 0, 1});
  iris->maskImage = "assets/circle_mask.png";
  iris->maskScaleX = iris->maskScaleY = 0.0001f;
  iris->isVisible = false;
  layers.irisRect = iris;
}

void onAppStartServices(const engine::AppEvent& event) {
  if (event.type != engine::AppEventType::Start) return;
  startAnalytics();
  if (engine::platformName() != "android") startGameCenter();
}

void saveScreenshot() {
  engine::startTimer(effectsOwner().life(), 100, [] {
    std::time_t t = std::time(nullptr);
    std::tm lt = *std::localtime(&t);
    auto vp = engine::viewport();
    char name[128];
    std::snprintf(name, sizeof name, "%dx%d_%d%d%d%d%d%d.png", vp.pixelWidth, vp.pixelHeight,
                  lt.tm_year + 1900, lt.tm_mon + 1, lt.tm_mday, lt.tm_hour, lt.tm_min, lt.tm_sec);
    engine::captureScreen((engine::documentsDirectory() / name).string());
  });
}

bool onSimulatorKey(const engine::KeyEvent& e) {
  if (e.phase != engine::KeyPhase::Up) return false;
  if (e.name == "s") saveScreenshot();
  if (e.name == "b") bigMessage("+200");
  return false;
}

void registerDump() {
  engine::addDumpProvider("game", [] { return GAME ? GAME->dumpState() : json(nullptr); });
  engine::addDumpProvider("save", [] { return GAME ? GAME->save().contents() : json(nullptr); });
  engine::addDumpProvider("startup", [] {
    return json{{"firstScene", g_firstScene},
                {"firstLevel", g_firstLevel.empty() ? json(nullptr) : json(g_firstLevel)},
                {"requestedScene", requestedScene}};
  });
}

// Every scene module registers its factory here, before the first scene change.
void registerScenes() {
  game::loadLevel::registerScene();
  game::playButtons::registerScene();
  game::titleScreen::registerScene();
  game::levelSelect::registerScene();
  game::needHelpScreen::registerScene();
  game::scoreView2::registerScene();
  game::cutScene::registerScene();
  game::consent::consentScreen::registerScene();
  game::afterIntroScreen::registerScene();
  game::settingsScreen::registerScene();
  game::speedRunScreen::registerScene();
  game::scoreSpeedView::registerScene();
  game::creditsScreen::registerScene();
  game::levelModeSelect::registerScene();
  game::loadLevelFromServer::registerScene();
  game::playerLevelSelect2::registerScene();
  game::playerLevelSelect::registerScene();
  game::scoreViewEditor::registerScene();
}

void requestScene(const std::string& name, engine::SceneChange change = {}) {
  requestedScene = name;
  engine::gotoScene(name, std::move(change));
}

}  // namespace

std::optional<std::string> levelLinkId(const std::string& url) {
  if (url.size() <= 5) return std::nullopt;
  auto pieces = split(url, "://");
  if (pieces.size() < 2 || !validObjectId(pieces[1])) return std::nullopt;
  return pieces[1];
}

void openLevelLink(const std::string& url) {
  if (GAME) GAME->clearOnBack();
  auto id = levelLinkId(url);
  if (!id) {
    if (url.size() > 5)
      engine::logf(engine::LogLevel::Info, "main",
                   "openLevelLink: refused a link without a level id");
    return;
  }
  engine::SceneChange change;
  change.params.data = {{"objectId", *id}};
  requestScene("game.loadLevelFromServer", std::move(change));
}

std::string chooseFirstScene(bool consentPending, bool introFinished) {
  if (consentPending) return "game.consent.consentScreen";
  if (introFinished) return "game.titleScreen";
  return "game.playButtons";
}

void onSystemEvent(const engine::AppEvent& event) {
  using T = engine::AppEventType;
  switch (event.type) {
    case T::Open:
      if (!event.url.empty()) openLevelLink(event.url);
      return;
    case T::Suspend:
      engine::logf(engine::LogLevel::Info, "main", "suspend");
      return;
    case T::Exit:
      engine::logf(engine::LogLevel::Info, "main", "exit");
      return;
    case T::Start:
    case T::Resume:
      break;
  }
  if (!event.url.empty()) {
    openLevelLink(event.url);
  } else {
    GAME->increasePlays();
    if (GAME->getPlays() > 2 && !GAME->getRated() && engine::platformName() != "android" &&
        !engine::isSimulator())
      engine::logf(engine::LogLevel::Info, "main", "Showing 'Rate Me' popup");
  }
  if (event.type == T::Start) startAnalytics();
  applyMusicVolume();
  if (!GAME->needsToAskForConsent()) VUNGLE->init();
}

bool onGlobalKey(const engine::KeyEvent& e) {
  if (e.phase != engine::KeyPhase::Down) return false;
  if (char1 && char2) {
    if (e.name == "1") char1->say();
    if (e.name == "2") char1->say("fast", 0, 2);
    if (e.name == "3") char2->say("fast", 1, 1);
    if (e.name == "4") char2->say("fast", 1, 2);
  }
  if (e.name == "5") charTrigger(1);
  if (e.name == "6") charTrigger(2);
  // Escape is this platform's back key on a desktop keyboard.
  if (e.name == "escape" && GAME) GAME->callOnBack();
  if (e.name == "back") {
    if (GAME) GAME->callOnBack();
    return true;  // always consumed: the system must never close the game on it
  }
  if (e.name == "menu") engine::logf(engine::LogLevel::Info, "main", "menu");
  return false;
}

void startup(const LaunchOptions& launch) {
  // 1-2. Constants and switches; nothing to hide on a desktop (no status bar).
  CAMERA_LERP = REMIX ? 0.1f : 0.08f;
  loggedIntoGC = false;
  sparksCounterValue = 0;
  g_firstScene.clear();
  g_firstLevel.clear();
  requestedScene.clear();

  // 3. Services: the social network's analytics start now; the scenes become known.
  startAnalytics();
  registerScenes();

  // 5. The visible area of this window, and the pixels the render profile draws it with.
  engine::setSoftwarePixelLimit(RENDER_PROFILE.softwarePixelsPerUnit);
  auto vp = engine::viewport();
  screen = computeScreen(vp.originX, vp.originY, vp.contentScaleFactor, vp.contentScaleFactor);
  engine::registerFont(font.main, "assets/fonts/HandDrawnShapes-Regular.otf");

  // 7. GAME and the service wrappers.
  g_game = game::init(std::make_unique<engine::SaveBox>(game::saveBoxName()), game::loadGameData());
  GAME = g_game.get();
  g_vungle = game::initVungle();
  VUNGLE = g_vungle.get();
  g_ga = game::initGA();
  GA = g_ga.get();

  // 8-10. Stage layers around the scene layer.
  makeBackLayers();
  engine::stage().insert(engine::sceneLayer());
  g_cannon = game::confettiCannon::newCannon();
  g_cannon->init(250);
  cannon = g_cannon.get();
  g_char1 = game::sideCharacter::newSideCharacter("assets/characters/1");
  g_char2 = game::sideCharacter::newSideCharacter("assets/characters/2");
  char1 = g_char1.get();
  char2 = g_char2.get();
  makeTopLayers();

  // 11-12. Listeners of the whole process.
  const engine::Life forever = effectsOwner().life();
  engine::addAppListener(forever, onAppStartServices);
  engine::addFrameListener(forever, onGlobalFrame);
  if (engine::isSimulator()) engine::addKeyListener(forever, onSimulatorKey);
  registerDump();

  // 13. Android logs in to its game service here.
  if (engine::platformName() == "android") startAndroidGameServices();
  engine::logf(engine::LogLevel::Info, "main", "STARTED!");

  // 14. finishStartup.
  stopMusic();
  applyMusicVolume();
  const std::string url = !launch.url.empty() ? launch.url : engine::launchUrl();
  bool linkOpened = false;
  if (!url.empty()) {
    openLevelLink(url);
    linkOpened = levelLinkId(url).has_value();
  }
  game::sound::loadAll();
  game::sound::initHaptic();
  if (REMIX) {
    GAME->startRemixGame();
    GAME->restoreRemixProgress();
  } else {
    engine::loadScene("game.levelSelect");
    g_firstScene = chooseFirstScene(GAME->needsToAskForConsent(), GAME->getIntroFinished());
    // A level link at launch wins over the first scene: the player asked for that level.
    if (!linkOpened) {
      engine::SceneChange change;
      if (g_firstScene == "game.playButtons") {
        change.params.data = GAME->introLevel;
        g_firstLevel = GAME->introLevel.value("id", "");
      }
      requestScene(g_firstScene, std::move(change));
    }
  }
  engine::addAppListener(forever, onSystemEvent);
  engine::addKeyListener(forever, onGlobalKey);

  // 15. The first scene opens through a growing circle.
  roundTransitionIn(240, 160);
}

}  // namespace hovix

// ---- outside services ---------------------------------------------------------------------------

namespace hovix {

void startAnalytics() { engine::analytics().start(); }

void startGameCenter() {
  engine::gameServices().init(effectsOwner(), [](const engine::GameServices::Event& e) {
    // onGameCenterInit: an event that carries the player's data means logged in.
    if (GAME) GAME->setGameCenterStatus(!e.data.is_null());
  });
}

void startAndroidGameServices() {
  engine::logf(engine::LogLevel::Info, "main", "Initializing GPGS");
  engine::gameServices().init(effectsOwner(), [](const engine::GameServices::Event& e) {
    engine::logf(engine::LogLevel::Info, "main", "Init event: %s",
                 json{{"name", e.name}, {"isError", e.isError}}.dump().c_str());
    if (e.isError) return;
    engine::logf(engine::LogLevel::Info, "main", "Trying to login");
    engine::gameServices().login(false, effectsOwner(), [](const engine::GameServices::Event& l) {
      engine::logf(engine::LogLevel::Info, "main", "Login event: %s",
                   json{{"name", l.name}, {"phase", l.phase}}.dump().c_str());
      if (l.phase == "logged in") loggedIntoGC = true;
    });
  });
}

}  // namespace hovix

// ---- sound and music ---------------------------------------------------------------------------

namespace hovix {

namespace {
std::string g_musicFile;  // the file now playing; empty for none
}

void snd(const std::string& name, bool noHaptic) {
  engine::logf(engine::LogLevel::Info, "main", "SOUND EVENT: %s", name.c_str());
  game::sound::play(name, noHaptic);
}

void playSoundEvent(const std::string& name) { snd(name, false); }

void applyMusicVolume() {
  bool on = GAME && GAME->getSetting("musicOn") == true;
  engine::setMusicVolume(on ? MUSIC_VOLUME : 0);
}

void playMusic(const std::string& file, bool keepIfSame, int fadeIn) {
  applyMusicVolume();
  if (keepIfSame && !g_musicFile.empty() && file == g_musicFile) return;
  g_musicFile = file;
  engine::stopMusic();
  engine::MusicOptions o;
  o.loops = -1;
  o.fadeInMs = fadeIn;
  engine::playMusic(file, o);
  applyMusicVolume();
}

void stopMusic() {
  engine::stopMusic();
  g_musicFile.clear();
}

}  // namespace hovix
