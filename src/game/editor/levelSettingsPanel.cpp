/*
 * Builds the panel where a level gets its title, author, scene and colour, and reports the choice
 * when OK is pressed. newLevelSettingsPanel makes the controls, wires them to selectScene,
 * selectColour and ok, and ends with a random selection. The selection lives in scene_,
 * colourIndex_ and colour_, and the white outlines follow it; setInfo replaces it with the values
 * of a given level. ok merges the selection into a copy of the scene's template and passes it on
 * with both texts through onClose; with no onClose set, nothing is reported.
 */
#include "game/editor/levelSettingsPanel.h"

#include <engine/random.h>

#include "game/editor/editorRules.h"
#include "game/game.h"
#include "game/hovixUI.h"
#include "main/globals.h"
#include "main/helpers.h"
#include "main/sound.h"

namespace game::editor::levelSettingsPanel {

using global::GAME;
using nlohmann::json;

namespace {

constexpr float kPictureW = 88.75f, kPictureH = 50;
constexpr float kOkY = 150, kOkH = 50;  // below the plate

std::shared_ptr<engine::Text> label(engine::Group* parent, const char* text, const char* colour,
                                    float x, float y) {
  auto t = hovixUI::newLabel(parent, text, 13, x, y, 0, engine::TextAlign::Left);
  t->anchorX = 0;  // placed by its left end
  t->fill = engine::Paint::solid(global::rgb(colour));
  return t;
}

std::shared_ptr<engine::TextField> field(engine::Group* parent, const char* hint, float y) {
  engine::TextFieldOptions o;
  o.left = -144;
  o.y = y;
  o.width = 90;
  o.height = 30;
  o.font = global::font.main;
  o.fontSize = 16;
  o.hint = hint;
  o.maxBytes = kMaxTextBytes;
  return engine::newTextField(parent, o);
}

void outline(const std::shared_ptr<engine::Shape>& s, bool on) {
  s->stroke = engine::Paint::solid({1, 1, 1, 1});
  s->strokeWidth = on ? 3 : 0;
}

}  // namespace

// Seven two-byte letters make 14 bytes and come back as six letters, 12 bytes.
std::string cutText(const std::string& text) { return engine::utf8Truncate(text, kMaxTextBytes); }

json chosenConfig(const std::vector<json>& sceneSettings, int scene, const std::string& colour) {
  // The range is tested on the signed int before the cast, so scene 0 cannot wrap round to a huge
  // index. A scene without a template starts from an empty object.
  json c = scene >= 1 && scene <= static_cast<int>(sceneSettings.size())
               ? sceneSettings[static_cast<std::size_t>(scene - 1)]
               : json::object();
  // On a template that is an array or a string, the keyed writes below would throw.
  if (!c.is_object()) c = json::object();
  c["scene"] = scene;
  c["c1"] = colour;
  c["c2"] = colour;
  return c;
}

// Fills the right column first: 1 gives (98.75, -63), 2 gives (2, -63), 3 gives (98.75, -5) and 4
// gives (2, -5). The integer division i / 3 is 0 for 1 and 2, and 1 for 3 and 4.
engine::Vec2 scenePlace(int i) {
  return {(kPictureW + 8) * static_cast<float>(i % 2) + 2,
          (kPictureH + 8) * static_cast<float>(i / 3) - 63};
}

// Two rows of eight, relative to the circles' group: 8 ends the first row at (210, 0) and 9 starts
// the second at (0, 28).
engine::Vec2 colourPlace(int i) {
  return {30.0f * static_cast<float>((i - 1) % 8), 28.0f * static_cast<float>((i - 1) / 8)};
}

LevelSettingsPanelRef newLevelSettingsPanel() {
  auto p = std::make_shared<LevelSettingsPanel>();
  p->name = "levelSettingsPanel";
  p->x = 225;
  // The second argument is the lower edge of OK seen from the panel's centre: 150 + 50 / 2 = 175.
  p->y = editorRules::panelCentreY(160, kOkY + kOkH / 2, global::screen.bottom);
  auto plate = hovixUI::newPanel(320, 240, hovixUI::grey(0.4f));
  plate->x = 0;
  plate->y = 0;
  plate->onTouch = [](const engine::TouchEvent&) { return true; };
  p->insert(plate);
  // The handlers capture a plain pointer because the panel itself owns the objects that hold them;
  // a shared pointer in there would form a cycle and keep the panel alive for good.
  LevelSettingsPanel* self = p.get();
  p->okButton = hovixUI::newMenuButton(p.get(), {"OK", 30, hovixUI::kCyan, 150, kOkH, 0, kOkY},
                                       [self] { self->ok(); });
  p->okButton->name = "ok";

  p->textName = field(p.get(), "UNTITLED", -78);
  p->textName->name = "textName";
  label(p.get(), "TITLE", "#57e5c4", -144, -98);
  p->textAuthor = field(p.get(), "NO NAME", -30);
  p->textAuthor->name = "textAuthor";
  label(p.get(), "CREATED BY", "#dde45c", -144, -50);
  label(p.get(), "LEVEL COLOR", "#f46f95", -144, 24);
  label(p.get(), "THEME", "#99ca5a", -40, -98);

  for (int i = 1; i <= 4; ++i) {
    const engine::Vec2 at = scenePlace(i);
    auto pic = engine::newImage(p.get(), "assets/editor/back" + std::to_string(i) + "_simple.png",
                                kPictureW, kPictureH);
    pic->name = "scene" + std::to_string(i);
    pic->x = at.x;
    pic->y = at.y;
    outline(pic, false);
    pic->onTouch = [self, i](const engine::TouchEvent& e) {
      if (e.phase == engine::TouchPhase::Ended) self->selectScene(i, true);
      return true;
    };
    p->scenes[static_cast<std::size_t>(i - 1)] = pic;
  }
  auto circles = engine::newGroup(p.get());
  circles->x = -130;
  circles->y = 48;
  for (int i = 1; i <= 16; ++i) {
    const engine::Vec2 at = colourPlace(i);
    auto c = engine::newCircle(circles.get(), at.x, at.y, 12);
    c->name = kColours[static_cast<std::size_t>(i - 1)];
    c->fill = engine::Paint::solid(global::rgb(kColours[static_cast<std::size_t>(i - 1)]));
    outline(c, false);
    c->onTouch = [self, i](const engine::TouchEvent& e) {
      if (e.phase == engine::TouchPhase::Ended) self->selectColour(i, true);
      return true;
    };
    p->circles[static_cast<std::size_t>(i - 1)] = c;
  }
  // Has to follow both loops: selecting draws outlines through the pointers in scenes and circles,
  // which are null until then.
  p->selectScene(static_cast<int>(engine::random(4)), false);
  p->selectColour(static_cast<int>(engine::random(16)), false);
  return p;
}

void LevelSettingsPanel::selectScene(int scene, bool tapped) {
  if (scene < 1 || scene > 4) return;  // no picture for it: the selection stays
  if (tapped) global::snd("buttonSmall");
  // The old outline goes off before the new one goes on, so choosing the selected picture again
  // leaves it outlined. scene_ is 0 before the first selection, when there is nothing to clear.
  if (scene_ >= 1) outline(scenes[static_cast<std::size_t>(scene_ - 1)], false);
  outline(scenes[static_cast<std::size_t>(scene - 1)], true);
  scene_ = scene;
}

void LevelSettingsPanel::selectColour(int index, bool tapped) {
  if (index < 1 || index > 16) return;
  if (tapped) global::snd("buttonSmall");
  if (colourIndex_ >= 1) outline(circles[static_cast<std::size_t>(colourIndex_ - 1)], false);
  outline(circles[static_cast<std::size_t>(index - 1)], true);
  colourIndex_ = index;
  colour_ = kColours[static_cast<std::size_t>(index - 1)];
}

void LevelSettingsPanel::setInfo(const std::optional<std::string>& name,
                                 const std::optional<std::string>& author, const json& cc) {
  if (name) textName->setText(*name);
  if (author) textAuthor->setText(*author);
  // Without a config object the current selection stays, at first the random one.
  if (!cc.is_object()) return;
  // contains comes first because [] on a const json must not be given a missing key. The
  // comparison is exact, so "#F46F95" in capitals matches no circle and the colour stays.
  if (cc.contains("c1") && cc["c1"].is_string())
    for (int i = 1; i <= 16; ++i)
      if (cc["c1"].get<std::string>() == kColours[static_cast<std::size_t>(i - 1)])
        selectColour(i, false);
  if (cc.contains("scene") && cc["scene"].is_number_integer())
    selectScene(cc["scene"].get<int>(), false);
}

void LevelSettingsPanel::setShown(bool shown) {
  isVisible = shown;
  if (!shown) {
    textName->endEditing();
    textAuthor->endEditing();
  }
}

void LevelSettingsPanel::ok() {
  // The event holds its own copies, complete before the handler runs. The panel does not hide
  // itself here.
  CloseEvent e{cutText(textName->text()), cutText(textAuthor->text()),
               chosenConfig(GAME->editorSceneSettings, scene_, colour_)};
  if (onClose) onClose(e);
  GAME->click();
}

}  // namespace game::editor::levelSettingsPanel
