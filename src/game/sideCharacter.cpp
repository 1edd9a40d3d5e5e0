/*
 * Shows one character image at a time, sliding it in from a bottom corner and back out again.
 * say() picks the image, sound and positions, then starts a timer that calls hide(); hide() slides
 * the image back and its completion calls cleanUp(). isActive spans that whole path, and currVal
 * carries the start point from say() to hide().
 */
#include "game/sideCharacter.h"

#include <engine/log.h>
#include <engine/random.h>

#include <cstdio>

#include "game/game.h"
#include "main/globals.h"
#include "main/helpers.h"
#include "main/sound.h"

namespace game::sideCharacter {

SideCharacter::SideCharacter(const std::string& imageBase) : group(engine::newGroup()) {
  group->name = "side character " + imageBase;
  const std::string files[2] = {imageBase + ".png", imageBase + "_02.png"};
  for (int k = 0; k < 2; ++k) {
    auto img = engine::newImage(group.get(), files[k], 174.25f, 193.75f);
    img->anchorX = 0.5f;
    img->anchorY = 1;
    img->x = 240;
    img->y = global::screen.bottom;
    img->isVisible = false;
    images[k] = img;
  }
  messages = {
      {"1", {{"1.mp3", "Not very good!"}, {"2.mp3", "Cmon this is embarrasing"}}},
      {"2", {{"10.mp3", "You should try harder next time"}, {"4.mp3", "Haha anyone can do better"}}},
      {"3", {{"3.mp3", "That's more my cup of tea"}, {"9.mp3", "Good good it's getting better wiho!"}}},
      {"4", {{"7.mp3", "Very niiiiice"}, {"12.mp3", "ASTOUNDING"}, {"8.mp3", "I'm loving it tihi"}}},
      {"fast", {{"5.mp3", "prestitdje"}, {"11.mp3", "ooooohh"}, {"6.mp3", "straaaaule"}}},
  };
}

void SideCharacter::say(const std::string& mood, int side, int kind) {
  // A request made during an appearance, including its slide out, is dropped and not queued.
  if (isActive) return;
  if (global::GAME->SILHOUETTE_MODE) return;
  if (global::GAME->getSetting("sideCharsOn") == false) return;
  // Any side but 1 becomes 0 and any kind but 2 becomes 1. This keeps the image index at 0 or 1
  // and the sound name among four, for example side 1 with kind 2 gives "char_1_2".
  side = side == 1 ? 1 : 0;
  kind = kind == 2 ? 2 : 1;
  shown_ = images[kind - 1];
  global::snd("char_" + std::to_string(side) + "_" + std::to_string(kind));
  shown_->isVisible = true;

  // An unknown mood still shows the character, but lastLine_ keeps the line of an earlier
  // appearance.
  auto it = messages.find(mood);
  if (it != messages.end() && !it->second.empty()) {
    const auto& lines = it->second;
    // The draw is used as 1-based, hence the minus 1. lastLine_ points into `messages`, so
    // changing that mood's list can leave it dangling.
    lastLine_ = &lines[static_cast<size_t>(engine::random(static_cast<long>(lines.size()))) - 1];
    engine::logf(engine::LogLevel::Debug, "sideCharacter", "SAY!: %s", lastLine_->text.c_str());
  }

  const auto& s = global::screen;
  float rotation;
  if (side == 0) {
    currVal = {{s.left - 85, s.bottom + 20}, {s.left + 36, s.bottom + 10}};
    rotation = 10;
    shown_->xScale = 1;
  } else {
    currVal = {{s.right + 95, s.bottom + 20}, {s.right - 35, s.bottom + 10}};
    rotation = -10;
    shown_->xScale = -1;  // mirrored
  }
  isActive = true;
  shown_->rotation = rotation;
  shown_->x = currVal.start.x;
  shown_->y = currVal.start.y;
  group->isVisible = true;

  // The hold counts from the start of the 500 ms slide in, not from its end: 450 to 1000 ms for
  // "fast", 2000 ms for other moods.
  double hold = mood == "fast" ? 450 + engine::random() * 550 : 2000;
  engine::startTimer(group->life(), hold, [this] { hide(); });
  engine::TweenOptions o;
  o.time = 500;
  o.easing = engine::Easing::OutElastic;
  engine::tweenTo(shown_, {{"x", currVal.end.x}, {"y", currVal.end.y}}, o);
}

void SideCharacter::hide() {
  engine::logf(engine::LogLevel::Debug, "sideCharacter", "HID!!");
  // Nothing has been shown before the first say(), so there is no image to slide and only the
  // state is reset.
  if (!shown_) return cleanUp();
  engine::TweenOptions o;
  o.time = 250;
  o.easing = engine::Easing::OutBack;
  o.onComplete = [this] { cleanUp(); };
  o.owner = group->life();
  engine::tweenTo(shown_, {{"x", currVal.start.x}, {"y", currVal.start.y}}, o);
}

void SideCharacter::cleanUp() {
  if (shown_) shown_->isVisible = false;
  group->isVisible = false;
  isActive = false;
}

std::unique_ptr<SideCharacter> newSideCharacter(const std::string& imageBase) {
  return std::make_unique<SideCharacter>(imageBase);
}

}  // namespace game::sideCharacter
