/*
 * Shows the credits picture with a row of four icons, the version and a back button. Touches on
 * the icons go through openIcon to a store page or the social page. The back button and the game's
 * back handler both run goBack, which returns to the title.
 */
#include "game/creditsScreen.h"

#include <engine/runtime.h>
#include <engine/system.h>

#include "config.h"
#include "game/game.h"
#include "game/hovixUI.h"
#include "main/globals.h"
#include "main/helpers.h"
#include "main/stage.h"

namespace game::creditsScreen {

using global::GAME;
using global::screen;

// Icons count from 1 and the table from 0, so icon 3 reads entry 2. Amazon builds have no store
// link for any icon.
std::optional<std::string> storeLink(int icon, const std::string& platform, bool amazon) {
  if (amazon || icon < 1 || icon > 3) return std::nullopt;
  const auto& l = config::kCreditsGames[icon - 1];
  return std::string(platform == "android" ? l.android : l.other);
}

void openSocialPage() {
  // The app's own address is tried first; the web page opens only when that call reports failure.
  if (!engine::openUrl(config::kCreditsSocialApp)) engine::openUrl(config::kCreditsSocialWeb);
}

void goBack() {
  GAME->click();
  engine::gotoScene("game.titleScreen");
  GAME->clearOnBack();
}

void CreditsScreen::create(const engine::SceneParams&) {
  engine::Group& v = view();
  auto picture = engine::newImage(&v, "assets/credits.png", 261, 271);
  picture->x = 240;
  picture->y = 160;
  static const char* const kIcons[4] = {"game1", "game2", "game3", "social"};
  for (int i = 0; i < 4; ++i) {
    auto icon = engine::newImage(&v, std::string("assets/credits/") + kIcons[i] + ".png", 51, 53);
    icon->name = kIcons[i];
    // Subtracting 1.5 centres the four icons on 240, at x 135, 205, 275 and 345.
    icon->x = 240 + (i - 1.5f) * 70;
    icon->y = 160 + 90;
    // The handler needs its own copy of the number, since i is gone by the time a touch arrives.
    const int n = i + 1;
    icon->onTouch = [this, n](const engine::TouchEvent& e) {
      if (e.phase == engine::TouchPhase::Ended) openIcon(n);
      return true;
    };
    icons_[i] = icon;
  }
  // In the corner, under the spark counter that the stage keeps there.
  auto version = hovixUI::newLabel(&v, kVersion, 12, screen.right - 5, screen.top + 36, 0,
                                   engine::TextAlign::Right);
  // Anchored at its right edge, the label grows leftwards and keeps its 5-unit margin whatever the
  // version's length.
  version->anchorX = 1;
  version->name = "version";
  back_ = hovixUI::newBackButton(&v, screen.left + 32, screen.top + 25, [] { goBack(); });
}

void CreditsScreen::openIcon(int icon) {
  if (icon == 4) {
    openSocialPage();
    return;
  }
  if (auto url = storeLink(icon, engine::platformName(), global::AMAZON)) engine::openUrl(*url);
}

void CreditsScreen::show(engine::ScenePhase phase, const engine::SceneParams&) {
  if (phase == engine::ScenePhase::Will) {
    global::setBackColor(global::color.green1);
    hovixUI::showLetterbox(true);
    // The handler is tied to GAME's life and not to this showing, so it does not end with the
    // screen; goBack clears it.
    GAME->setOnBack(GAME->life(), [](const engine::TouchEvent&) { goBack(); });
    return;
  }
  engine::addFrameListener(showLife(), [] { global::global_backUpdate(); });
}

void CreditsScreen::hide(engine::ScenePhase phase) {
  // Waiting for Did keeps the letterbox up until the screen has finished hiding.
  if (phase == engine::ScenePhase::Did) hovixUI::showLetterbox(false);
}

// Repeated calls keep the first registration.
void registerScene() {
  if (engine::sceneRegistered(kSceneName)) return;
  engine::registerScene(kSceneName, [] { return std::make_shared<CreditsScreen>(); });
}

}  // namespace game::creditsScreen
