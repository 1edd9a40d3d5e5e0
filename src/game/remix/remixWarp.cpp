/*
 * Builds the warp offer over the level's silhouette and routes the touches of both buttons to one
 * callback, which does all the deciding.
 */
#include "game/remix/remixWarp.h"

#include "game/game.h"
#include "game/remix/remixStyle.h"
#include "main/globals.h"

namespace game::remix::remixWarp {

RemixWarpRef newWarp(ChoiceFn choice) {
  auto w = std::make_shared<RemixWarp>();
  w->name = "remixWarp";
  // The picture by level; the sky is not used here.
  newSilhouette(*w, silhouetteImage(global::GAME->currentLevel, false));
  const Column col = newColumn(*w);
  engine::Group* g = col.group.get();
  newRemixText(g, "WARP TO LEVEL 10?", 80, kCentreX, col.top + 65);
  auto pass = [choice](std::shared_ptr<engine::Button>& button) {
    // The handler is stored inside the button itself, so a shared pointer here would keep the
    // button alive for good.
    std::weak_ptr<engine::Button> weak = button;
    button->options.onEvent = [choice, weak](const engine::TouchEvent& e) {
      if (auto b = weak.lock(); b && choice) choice(e, *b);
      return false;  // the button still looks pressed and released
    };
  };
  // The release action stays empty because the choice travels through onEvent, set by pass below.
  w->yes = newRemixButton(g, {"YES", 22, 160, 40, 20, kCentreX, kCentreY - 55}, {});
  w->yes->name = "yes";
  w->no = newRemixButton(g, {"No thanks", 22, 160, 40, 20, kCentreX, kCentreY}, {});
  w->no->name = "no";
  pass(w->yes);
  pass(w->no);
  return w;
}

}  // namespace game::remix::remixWarp
